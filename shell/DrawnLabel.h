#pragma once

#include <QLabel>
#include <QPixmap>

// A label that shows its one line of text as a picture of it drawn when the program was built
// (black on a see-through ground, shown in the label's text colour), not laid out with the
// machine's fonts: the start window's link is painted before any font is set up. The text stays
// the label's, for whatever reads it (accessibility tools, tests); the label takes the drawing's
// size. Without a drawing it is a plain label.
class DrawnLabel : public QLabel
{
    Q_OBJECT
public:
    explicit DrawnLabel(QWidget *parent = nullptr);

    void setDrawing(const QPixmap &drawing);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_drawing;
    QPixmap m_inked; // the drawing in m_ink
    QRgb m_ink = qRgb(0, 0, 0);
};

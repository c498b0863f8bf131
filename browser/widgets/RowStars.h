#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class DBCtrlGrid;
class QAbstractButton;
class TdtmMain;

// The agenda star of every paper row of a repeating-panel list: a ★ or ☆ in the top-right
// corner of each panel. A click on it toggles that row's paper in the visitor's agenda (and opens
// nothing); on the current row, `button` (on the page's bar), the key * and Ctrl+D do the same,
// and the button's accessible name says which paper and whether it is starred.
class RowStars : public QObject
{
    Q_OBJECT
public:
    RowStars(DBCtrlGrid &grid, QAbstractButton &button, TdtmMain &data);

    // Where a panel's star lies.
    static QRect starRect(const QRect &panel);

    // Toggles the paper of a row (the current one when -1).
    void toggle(int row = -1);
    void toggleCurrent() { toggle(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool filter(QObject *watched, QEvent *event);
    QString paperAt(int row) const;
    void paintStars();
    void showCurrent();
    // The row whose star lies under `pos` (the list's coordinates), or -1.
    int starAt(const QPoint &pos) const;

    DBCtrlGrid &m_grid;
    TdtmMain &m_data;
    QPointer<QAbstractButton> m_button;
    QPointer<QWidget> m_panel; // the list's current panel, its controls on it
    bool m_pressedStar = false;
};

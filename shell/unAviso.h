#pragma once

#include <QLabel>
#include <QWidget>

#include <memory>

namespace Ui {
class TfrmAviso;
}

// The warning shown once, before the connection opens, to users of the one system whose account
// control keeps the program from reading its database. Closing it destroys it.
class TfrmAviso : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAviso(QWidget *parent = nullptr);
    ~TfrmAviso() override;

    // Shows the warning modally when the running system calls for it, and waits until the
    // visitor goes on or asks to end the program.
    static void checkCompatibility();

    // Builds the window's controls, which it otherwise does when first shown (tests reach them
    // by name before).
    void build();
    void setVisible(bool visible) override;

signals:
    // "Close": the program is to end once start-up is back in the event loop.
    void endRequested();

public slots:
    void Button1Click(); // go on: close (and so destroy) the window
    void Button2Click(); // end the program: the window is only hidden

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showModally();

    const std::unique_ptr<Ui::TfrmAviso> m_ui;
    bool m_built = false;
    int m_pictureBottomMargin = 0;
};

// The program-wide warning window; null once it has been closed.
extern TfrmAviso *frmAviso;

// The notice about the account control, as both this window and the start window's help panel
// show it: the Portuguese paragraphs, then the English ones each window words its own way,
// separated by runs of spaces.
QString uacNoticeText(const QString &englishProblem, const QString &englishRemedy);

// A word-wrapped label for that notice, on the system's menu colour. Each run of two or more
// spaces starts a new line, as the text was laid out to do; where the system's font is wider
// than the one it was laid out in, the type is made smaller until the text fits the box.
class NoticeLabel : public QLabel
{
    Q_OBJECT
public:
    explicit NoticeLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Gives a widget the system's menu colour as its background.
void paintOnMenuColour(QWidget &widget);

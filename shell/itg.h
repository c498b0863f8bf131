#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmSplash;
}

// The start window: the event's menu picture with hot buttons over its entries. It is the main
// window: closing it ends the program.
class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
    ~TfrmSplash() override;

signals:
    void closed();

public slots:
    void SpeedButton1Click(); // the scientific papers: the browser window's menu page
    void btcomissClick();     // the message
    void btresumoClick();     // the committee
    void btAppClick();        // support and sponsorship
    void btSairClick();       // ends the program
    void Label1Click();       // shows the help panel about Windows Vista
    void Label4Click();       // hides it

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void FormShow();

    const std::unique_ptr<Ui::TfrmSplash> m_ui;
    bool m_painted = false;
    bool m_readAheadOnPaint = false; // shown: the search catalog is read once the window is painted
};

// The program-wide start window.
extern TfrmSplash *frmSplash;

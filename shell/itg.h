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

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();

    const std::unique_ptr<Ui::TfrmSplash> m_ui;
};

// The program-wide start window.
extern TfrmSplash *frmSplash;

#pragma once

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

    // Shows the warning modally when the running system calls for it.
    static void checkCompatibility();

private:
    const std::unique_ptr<Ui::TfrmAviso> m_ui;
};

// The program-wide warning window; null once it has been closed.
extern TfrmAviso *frmAviso;

#include "unAviso.h"

#include "ui_unAviso.h"

#include "SystemVersion.h"

TfrmAviso *frmAviso = nullptr;

TfrmAviso::TfrmAviso(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TfrmAviso>())
{
    m_ui->setupUi(this);
}

TfrmAviso::~TfrmAviso()
{
    if (frmAviso == this)
        frmAviso = nullptr;
}

void TfrmAviso::checkCompatibility()
{
    if (!SystemVersionProvider::current().read().isVista() || !frmAviso)
        return;
    // Modal showing comes with the warning window's own work.
}

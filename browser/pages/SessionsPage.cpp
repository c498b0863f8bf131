#include "SessionsPage.h"

#include "ui_SessionsPage.h"

#include "UfrmMain.h"

SessionsPage::SessionsPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::SessionsPage>())
{
    m_ui->setupUi(this);
}

SessionsPage::~SessionsPage() = default;

void SessionsPage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
}

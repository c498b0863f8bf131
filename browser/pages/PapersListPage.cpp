#include "PapersListPage.h"

#include "ui_PapersListPage.h"

#include "UfrmMain.h"

PapersListPage::PapersListPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::PapersListPage>())
{
    m_ui->setupUi(this);
}

PapersListPage::~PapersListPage() = default;

void PapersListPage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
}

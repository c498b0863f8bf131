#include "AuthorsPage.h"

#include "ui_AuthorsPage.h"

#include "UfrmMain.h"

AuthorsPage::AuthorsPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::AuthorsPage>())
{
    m_ui->setupUi(this);
}

AuthorsPage::~AuthorsPage() = default;

void AuthorsPage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
}

#include "SearchPage.h"

#include "ui_SearchPage.h"

#include "UfrmMain.h"

SearchPage::SearchPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::SearchPage>())
{
    m_ui->setupUi(this);
}

SearchPage::~SearchPage() = default;

void SearchPage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
}

void SearchPage::reloadCategories()
{
}

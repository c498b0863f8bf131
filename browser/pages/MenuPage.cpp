#include "MenuPage.h"

#include "ui_MenuPage.h"

#include "UfrmMain.h"

MenuPage::MenuPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::MenuPage>())
{
    m_ui->setupUi(this);
}

MenuPage::~MenuPage() = default;

void MenuPage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
}

#include "SessionDaysPage.h"

#include "ui_SessionDaysPage.h"

#include "UfrmMain.h"

SessionDaysPage::SessionDaysPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::SessionDaysPage>())
{
    m_ui->setupUi(this);
}

SessionDaysPage::~SessionDaysPage() = default;

void SessionDaysPage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
}

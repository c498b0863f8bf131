#include "AgendaPage.h"

#include "ui_AgendaPage.h"

#include "UfrmMain.h"

AgendaPage::AgendaPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::AgendaPage>())
{
    m_ui->setupUi(this);
}

AgendaPage::~AgendaPage() = default;

void AgendaPage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
}

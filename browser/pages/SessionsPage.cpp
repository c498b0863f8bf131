#include "browser/pages/SessionsPage.h"

#include "ui_SessionsPage.h"

#include "data/UdtmMain.h"

SessionsPage::SessionsPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::SessionsPage>())
{
    m_ui->setupUi(this);
    connect(m_ui->DBCtrlGrid1, &DBCtrlGrid::panelClicked, this, &SessionsPage::DBCtrlGrid1Click);
    connect(m_ui->SpeedButton17, &QToolButton::clicked, this, &SessionsPage::SpeedButton17Click);
    offerMenu(m_ui->SpeedButton12);
}

SessionsPage::~SessionsPage() = default;

void SessionsPage::attach(const DataSources &sources)
{
    m_ui->DBCtrlGrid1->setDataSource(sources.dtsdiasessao);
}

void SessionsPage::DBCtrlGrid1Click()
{
    dtmMain->papersOfCurrentSession();
    emit agendaRequested(AgendaOrigin::Sessions);
}

void SessionsPage::SpeedButton17Click()
{
    dtmMain->openSessionDays();
    emit pageRequested(tbSessao);
}

/*
 * Shows the rows of dtsdiasessao as panels. A click loads the papers of the current session and
 * then asks for the agenda, naming this page as its origin; the back button leads to the days.
 */
#include "browser/pages/SessionsPage.h"

#include "ui_SessionsPage.h"

#include "data/UdtmMain.h"
#include "data/Guarded.h"

SessionsPage::SessionsPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::SessionsPage>())
{
    m_ui->setupUi(this);
    Guarded::connect(m_ui->DBCtrlGrid1, &DBCtrlGrid::panelClicked, this, &SessionsPage::DBCtrlGrid1Click);
    Guarded::connect(m_ui->SpeedButton17, &QToolButton::clicked, this, &SessionsPage::SpeedButton17Click);
    offerMenu(m_ui->SpeedButton12);
}

SessionsPage::~SessionsPage() = default;

QList<QAbstractButton *> SessionsPage::backButtons() const
{
    return {m_ui->SpeedButton17};
}

void SessionsPage::attach(const DataSources &sources)
{
    m_ui->DBCtrlGrid1->setDataSource(sources.dtsdiasessao);
}

void SessionsPage::DBCtrlGrid1Click()
{
    dtmMain().papersOfCurrentSession();
    emit agendaRequested(AgendaOrigin::Sessions);
}

void SessionsPage::SpeedButton17Click()
{
    // The day list is opened before its page is requested, so the page appears with its rows.
    dtmMain().openSessionDays();
    emit pageRequested(tbSessao);
}

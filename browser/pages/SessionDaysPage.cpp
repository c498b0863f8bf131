/*
 * Lets the user pick a day: the grid shows the rows of dtsSessaoDia, and a click on a panel loads
 * that day's sessions before asking for the page that lists them. The other two buttons only ask
 * for their pages and touch no data.
 */
#include "browser/pages/SessionDaysPage.h"

#include "ui_SessionDaysPage.h"

#include "data/UdtmMain.h"
#include "data/Guarded.h"

SessionDaysPage::SessionDaysPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::SessionDaysPage>())
{
    m_ui->setupUi(this);
    Guarded::connect(m_ui->dbctgTodos, &DBCtrlGrid::panelClicked, this, &SessionDaysPage::dbctgTodosClick);
    offerMenu(m_ui->SpeedButton9);
    Guarded::connect(m_ui->btDiasAgora, &QToolButton::clicked, this, &SessionDaysPage::btDiasAgoraClick);
    Guarded::connect(m_ui->btDiasMinhaAgenda, &QToolButton::clicked, this, &SessionDaysPage::btDiasMinhaAgendaClick);
}

SessionDaysPage::~SessionDaysPage() = default;

QList<QAbstractButton *> SessionDaysPage::backButtons() const
{
    return {m_ui->SpeedButton9};
}

void SessionDaysPage::attach(const DataSources &sources)
{
    m_ui->dbctgTodos->setDataSource(sources.dtsSessaoDia);
}

void SessionDaysPage::showDays()
{
    dtmMain().openSessionDays();
    emit pageRequested(tbSessao);
}

void SessionDaysPage::dbctgTodosClick()
{
    // The grid moves to the pressed row before it emits panelClicked, so the current day is
    // already the clicked one.
    dtmMain().sessionsOfCurrentDay();
    emit pageRequested(tgsessaodia);
}

void SessionDaysPage::btDiasAgoraClick()
{
    emit pageRequested(tbAgora);
}

void SessionDaysPage::btDiasMinhaAgendaClick()
{
    emit pageRequested(tbMinhaAgenda);
}

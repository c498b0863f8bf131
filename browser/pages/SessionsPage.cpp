#include "SessionsPage.h"

#include "ui_SessionsPage.h"

#include "AgendaPage.h"
#include "Queries.h"
#include "SessionDaysPage.h"
#include "UdtmMain.h"
#include "UfrmMain.h"

SessionsPage::SessionsPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::SessionsPage>())
{
    m_ui->setupUi(this);
    connect(m_ui->DBCtrlGrid1, &DBCtrlGrid::panelClicked, this, &SessionsPage::DBCtrlGrid1Click);
    connect(m_ui->SpeedButton17, &QToolButton::clicked, this, &SessionsPage::SpeedButton17Click);
}

SessionsPage::~SessionsPage() = default;

void SessionsPage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
    m_ui->DBCtrlGrid1->setDataSource(main.dtsdiasessao);
    connect(m_ui->SpeedButton12, &QToolButton::clicked, &main, &TfrmMain::SpeedButton15Click);
}

void SessionsPage::DBCtrlGrid1Click()
{
    const Queries::Composed query = Queries::papersOfSession(dtmMain->IBqryDiaSessao->text(QStringLiteral("DIA")),
                                                             dtmMain->IBqrySessao->integer(QStringLiteral("ID_SES")));
    TdtmMain::runFetchingAll(*dtmMain->IBqryAgenda, query.sql, query.params);
    AgendaPage &agenda = *main().agendaPage();
    agenda.dtsAgendaDataChange();
    agenda.showBackButton(false);
    main().showPage(TfrmMain::tbAgenda);
}

void SessionsPage::SpeedButton17Click()
{
    main().sessionDaysPage()->showDays();
}

#include "SessionDaysPage.h"

#include "ui_SessionDaysPage.h"

#include "Queries.h"
#include "UdtmMain.h"
#include "UfrmMain.h"

SessionDaysPage::SessionDaysPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::SessionDaysPage>())
{
    m_ui->setupUi(this);
    connect(m_ui->dbctgTodos, &DBCtrlGrid::panelClicked, this, &SessionDaysPage::dbctgTodosClick);
}

SessionDaysPage::~SessionDaysPage() = default;

void SessionDaysPage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
    m_ui->dbctgTodos->setDataSource(main.dtsSessaoDia);
    connect(m_ui->SpeedButton9, &QToolButton::clicked, &main, &TfrmMain::SpeedButton15Click);
}

void SessionDaysPage::showDays()
{
    dtmMain->IBqryDiaSessao->open();
    main().showPage(TfrmMain::tbSessao);
}

void SessionDaysPage::dbctgTodosClick()
{
    const Queries::Composed query = Queries::sessionsOfDay(dtmMain->IBqryDiaSessao->text(QStringLiteral("DIA")));
    DataSet &sessions = *dtmMain->IBqrySessao;
    sessions.close();
    sessions.setSql(query.sql, query.params);
    sessions.open();
    main().showPage(TfrmMain::tgsessaodia);
}

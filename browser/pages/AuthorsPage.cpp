#include "AuthorsPage.h"

#include "ui_AuthorsPage.h"

#include "AgendaPage.h"
#include "DataSource.h"
#include "Queries.h"
#include "UdtmMain.h"
#include "UfrmMain.h"

AuthorsPage::AuthorsPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::AuthorsPage>())
{
    m_ui->setupUi(this);
    connect(m_ui->DBGrid1, &DBGrid::dblClick, this, &AuthorsPage::DBGrid1DblClick);
}

AuthorsPage::~AuthorsPage() = default;

void AuthorsPage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
    m_ui->DBGrid1->setDataSource(main.dtsAutores);
    connect(m_ui->SpeedButton15, &QToolButton::clicked, &main, &TfrmMain::SpeedButton15Click);
}

void AuthorsPage::showList()
{
    dtmMain->IBqryAutores->open();
    main().showPage(TfrmMain::tbAutores);
}

void AuthorsPage::DBGrid1DblClick()
{
    const Queries::Composed query = Queries::papersOfAuthor(dtmMain->IBqryAutores->text(QStringLiteral("NOME")));
    TdtmMain::runFetchingAll(*dtmMain->IBqryAgenda, query.sql, query.params);
    main().showPage(TfrmMain::tbAgenda);
    main().agendaPage()->showBackButton(true);
}

#include "AgendaPage.h"

#include "ui_AgendaPage.h"

#include "AuthorsPage.h"
#include "DataSource.h"
#include "UdtmMain.h"
#include "UfrmMain.h"

#include <QTextOption>

AgendaPage::AgendaPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::AgendaPage>())
{
    m_ui->setupUi(this);
    m_ui->lblTitAgenda3->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    m_ui->lblTitAgenda3->document()->setDocumentMargin(2);
    connect(m_ui->dbctgAgenda, &DBCtrlGrid::panelClicked, this, &AgendaPage::dbctgAgendaClick);
    connect(m_ui->btsessionname, &QToolButton::clicked, this, &AgendaPage::btsessionnameClick);
    connect(m_ui->btauthors, &QToolButton::clicked, this, &AgendaPage::btauthorsClick);
}

AgendaPage::~AgendaPage() = default;

void AgendaPage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
    m_ui->dbctgAgenda->setDataSource(main.dtsAgenda);
    m_ui->DBNavigator2->setDataSource(main.dtsAgenda);
    connect(main.dtsAgenda, &DataSource::dataChanged, this, &AgendaPage::dtsAgendaDataChange);
    connect(m_ui->SpeedButton14, &QToolButton::clicked, &main, &TfrmMain::SpeedButton15Click);
}

void AgendaPage::showBackButton(bool toAuthors)
{
    m_ui->btauthors->setVisible(toAuthors);
    m_ui->btsessionname->setVisible(!toAuthors);
}

void AgendaPage::dtsAgendaDataChange()
{
    const DataSet &agenda = *dtmMain->IBqryAgenda;
    const auto field = [&agenda](const char *name) { return agenda.text(QString::fromLatin1(name)); };
    m_ui->lblTitAgenda1->setText(field("DIA") + QStringLiteral(" >>> ") + field("HINICIAL") + QStringLiteral(" - ")
                                 + field("HFINAL"));
    m_ui->lblTitAgenda2->setText(QStringLiteral("Sessão: ") + field("NOME_SESSAO"));
    m_ui->lblTitAgenda3->clear();
    m_ui->lblTitAgenda3->setPlainText(field("SSL_DESCRICAO"));
}

void AgendaPage::dbctgAgendaClick()
{
    main().openAbstractFromAgenda();
}

void AgendaPage::btsessionnameClick()
{
    main().showPage(TfrmMain::tgsessaodia);
}

void AgendaPage::btauthorsClick()
{
    main().authorsPage()->showList();
}

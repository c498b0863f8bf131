#include "browser/UfrmMain.h"

#include "ui_UfrmMain.h"

#include "browser/ContentViewer.h"
#include "browser/DataSource.h"
#include "browser/WindowPlacement.h"
#include "browser/pages/AbstractPage.h"
#include "browser/pages/AgendaPage.h"
#include "browser/pages/PapersListPage.h"
#include "browser/pages/SearchPage.h"
#include "browser/pages/SitePage.h"
#include "data/ProgramDirectory.h"
#include "data/UdtmMain.h"

#include <QShowEvent>

TfrmMain *frmMain = nullptr;

TfrmMain::TfrmMain(QWidget *parent)
    : QWidget(parent)
    , dtsMain(new DataSource(QStringLiteral("dtsMain"), this))
    , dtsAutores(new DataSource(QStringLiteral("dtsAutores"), this))
    , dtsSessaoDia(new DataSource(QStringLiteral("dtsSessaoDia"), this))
    , dtsdiasessao(new DataSource(QStringLiteral("dtsdiasessao"), this))
    , dtsAgenda(new DataSource(QStringLiteral("dtsAgenda"), this))
    , m_ui(std::make_unique<Ui::TfrmMain>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    dtsMain->setDataSet(dtmMain->IBqryPesquisa);
    dtsAutores->setDataSet(dtmMain->IBqryAutores);
    dtsSessaoDia->setDataSet(dtmMain->IBqryDiaSessao);
    dtsdiasessao->setDataSet(dtmMain->IBqrySessao);
    dtsAgenda->setDataSet(dtmMain->IBqryAgenda);

    for (BrowserPage *page : findChildren<BrowserPage *>())
        connectPage(*page);
    connect(menuPage(), &BrowserPage::startMenuRequested, this, &TfrmMain::SpeedButton8Click);
    connect(sitePage(), &BrowserPage::startMenuRequested, this, &TfrmMain::SpeedButton11Click);
    connect(m_ui->SpeedButton20, &QToolButton::clicked, this, &TfrmMain::SpeedButton20Click);
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

// Every page's requests, and its "Menu" button, lead here.
void TfrmMain::connectPage(BrowserPage &page)
{
    page.attach({dtsMain, dtsAutores, dtsSessaoDia, dtsdiasessao, dtsAgenda});
    connect(&page, &BrowserPage::pageRequested, this, [this](Page index) { showPage(index); });
    connect(&page, &BrowserPage::menuRequested, this, &TfrmMain::SpeedButton15Click);
    connect(&page, &BrowserPage::newSearchRequested, this, &TfrmMain::showNewSearch);
    connect(&page, &BrowserPage::papersListRequested, this, &TfrmMain::showPapersList);
    connect(&page, &BrowserPage::agendaRequested, this, &TfrmMain::showAgenda);
    connect(&page, &BrowserPage::abstractRequested, this, &TfrmMain::openAbstract);
    connect(&page, &BrowserPage::sitePageRequested, this, &TfrmMain::showSitePage);
}

void TfrmMain::FormCreate()
{
    showPage(tbsPrincipal);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        WindowPlacement::centreOnScreen(*this);
        FormShow();
    }
}

void TfrmMain::FormShow()
{
    searchPage()->reloadCategories();
}

void TfrmMain::showPage(int index)
{
    m_ui->pgcMain->setCurrentIndex(index);
}

int TfrmMain::currentPage() const
{
    return m_ui->pgcMain->currentIndex();
}

void TfrmMain::showOnPage(int index)
{
    WindowPlacement::bringToFront(*this);
    showPage(index);
}

void TfrmMain::SpeedButton15Click()
{
    showPage(tbsPrincipal);
}

void TfrmMain::SpeedButton20Click()
{
    close();
}

void TfrmMain::bringBackStartWindow()
{
    if (!m_startWindow)
        return;
    WindowPlacement::bringToFront(*m_startWindow);
}

void TfrmMain::SpeedButton8Click()
{
    bringBackStartWindow();
    close();
}

void TfrmMain::SpeedButton11Click()
{
    close();
    bringBackStartWindow();
}

PapersListPage *TfrmMain::papersListPage() const { return m_ui->tbGrid; }
AbstractPage *TfrmMain::abstractPage() const { return m_ui->tbPdf; }
SearchPage *TfrmMain::searchPage() const { return m_ui->tbPesquisar; }
MenuPage *TfrmMain::menuPage() const { return m_ui->tbsPrincipal; }
SitePage *TfrmMain::sitePage() const { return m_ui->tgweb; }
AgendaPage *TfrmMain::agendaPage() const { return m_ui->tbAgenda; }
AuthorsPage *TfrmMain::authorsPage() const { return m_ui->tbAutores; }
SessionDaysPage *TfrmMain::sessionDaysPage() const { return m_ui->tbSessao; }
SessionsPage *TfrmMain::sessionsPage() const { return m_ui->tgsessaodia; }

QString TfrmMain::contentPath(const QString &relative)
{
    return ProgramDirectory::path() + relative;
}

void TfrmMain::showSitePage(const QString &name)
{
    showOnPage(tgweb);
    sitePage()->clearBarCaption();
    sitePage()->wbNavegador()->navigate(contentPath(QStringLiteral("site/") + name + QStringLiteral(".htm")));
}

void TfrmMain::openAbstract(const QString &paperId, BrowserPage::AbstractOrigin origin)
{
    showPage(tbPdf);
    abstractPage()->wbResumo()->navigate(
        contentPath(QStringLiteral("conteudo/res/trab_") + paperId + QStringLiteral(".htm")));
    abstractPage()->offerWayBack(origin);
}

void TfrmMain::showPapersList(BrowserPage::PapersListBack back)
{
    showPage(tbGrid);
    papersListPage()->setBackToSearchShown(back == BrowserPage::PapersListBack::ToSearch);
}

// The heading follows the agenda's first row before the page is seen.
void TfrmMain::showAgenda(BrowserPage::AgendaOrigin origin)
{
    agendaPage()->dtsAgendaDataChange();
    agendaPage()->offerWayBack(origin);
    showPage(tbAgenda);
}

void TfrmMain::showNewSearch()
{
    showPage(tbPesquisar);
    searchPage()->enterSearchPage();
}

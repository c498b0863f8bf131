#include "UfrmMain.h"

#include "ui_UfrmMain.h"

#include "AbstractPage.h"
#include "ContentViewer.h"
#include "DataSource.h"
#include "ProgramDirectory.h"
#include "SearchPage.h"
#include "SitePage.h"
#include "UdtmMain.h"
#include "WindowPlacement.h"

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
        page->attach(*this);
    connect(m_ui->SpeedButton20, &QToolButton::clicked, this, &TfrmMain::SpeedButton20Click);
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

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

void TfrmMain::openAbstract(const QString &paperId, bool fromAgenda)
{
    showPage(tbPdf);
    const QString path = contentPath(QStringLiteral("conteudo/res/trab_") + paperId + QStringLiteral(".htm"));
    const WordQuery &words = dtmMain->listedWords();
    if (!fromAgenda && !words.isEmpty())
        abstractPage()->wbResumo()->navigateMarked(path, words);
    else
        abstractPage()->wbResumo()->navigate(path);
    abstractPage()->showBackButton(fromAgenda);
}

void TfrmMain::openAbstractFromList()
{
    openAbstract(dtmMain->IBqryPesquisa->text(QStringLiteral("ID_TRA")), false);
}

void TfrmMain::openAbstractFromAgenda()
{
    openAbstract(dtmMain->IBqryAgenda->text(QStringLiteral("ID_TRA")), true);
}

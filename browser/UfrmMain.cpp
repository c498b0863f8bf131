/*
 * Runs a frameless window whose pages are built lazily inside a stack. Showing the window or
 * asking for a page first runs build(), which sets up the controls, fills the stack with
 * placeholders and opens the menu page. page() then returns a page already made or has buildPage()
 * swap it in for its placeholder and connect its signals to this window. The methods that open a
 * page move the stack and hand over what the page needs, such as a paper, search words or a way
 * back.
 */
#include "browser/UfrmMain.h"

#include "ui_UfrmMain.h"

#include "browser/AccessibleNames.h"
#include "browser/ContentViewer.h"
#include "browser/DataSource.h"
#include "browser/KeyboardNavigation.h"
#include "browser/WindowPlacement.h"
#include "browser/pages/AbstractPage.h"
#include "browser/pages/AgendaPage.h"
#include "browser/pages/AuthorsPage.h"
#include "browser/pages/MenuPage.h"
#include "browser/pages/MyAgendaPage.h"
#include "browser/pages/NowPage.h"
#include "browser/pages/PapersListPage.h"
#include "browser/pages/SearchPage.h"
#include "browser/pages/SessionDaysPage.h"
#include "browser/pages/SessionsPage.h"
#include "browser/pages/SitePage.h"
#include "data/CongressSettings.h"
#include "data/ProgramDirectory.h"
#include "data/UdtmMain.h"
#include "resources/pictures.h"
#include "data/Guarded.h"

#include <QShowEvent>
#include <QStackedWidget>

TfrmMain *frmMain = nullptr;

TfrmMain::TfrmMain(QWidget *parent)
    : TfrmMain(*dtmMain, parent)
{
}

TfrmMain::TfrmMain(TdtmMain &data, QWidget *parent)
    : QWidget(parent)
    , dtsMain(new DataSource(QStringLiteral("dtsMain"), this))
    , dtsAutores(new DataSource(QStringLiteral("dtsAutores"), this))
    , dtsSessaoDia(new DataSource(QStringLiteral("dtsSessaoDia"), this))
    , dtsdiasessao(new DataSource(QStringLiteral("dtsdiasessao"), this))
    , dtsAgenda(new DataSource(QStringLiteral("dtsAgenda"), this))
    , m_data(data)
    , m_ui(std::make_unique<Ui::TfrmMain>())
{
    setObjectName(QStringLiteral("frmMain"));
    // Without a frame there is no system title bar, so the banner has its own close button.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The data sources are bound here, before any control exists, because pages receive them as
    // soon as they are built.
    dtsMain->setDataSet(data.IBqryPesquisa);
    dtsAutores->setDataSet(data.IBqryAutores);
    dtsSessaoDia->setDataSet(data.IBqryDiaSessao);
    dtsdiasessao->setDataSet(data.IBqrySessao);
    dtsAgenda->setDataSet(data.IBqryAgenda);
}

// Defined here, where Ui::TfrmMain is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TfrmMain::~TfrmMain() = default;

void TfrmMain::setVisible(bool visible)
{
    // show() ends up here too, so the controls exist before Qt shows the window. Hiding a window
    // that was never built builds nothing.
    if (visible)
        build();
    QWidget::setVisible(visible);
}

// The window's own controls, and a place in the stack for each page.
void TfrmMain::build()
{
    if (m_built)
        return;
    // Set before the rest, because FormCreate() at the end shows the menu page, which leads
    // through buildPage() back into build(); with the flag still false that would recurse without
    // end.
    m_built = true;
    m_ui->setupUi(this);
    setWindowTitle(CongressSettings::windowTitle(windowTitle()));
    m_ui->imgLogo->setPixmap(pictures::pixmap(pictures::logo, devicePixelRatio()));
    // One placeholder per page keeps stack positions equal to Page values, whatever order the
    // pages are built in.
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_ui->pgcMain->addWidget(new QWidget(m_ui->pgcMain));
    Guarded::connect(m_ui->SpeedButton20, &QToolButton::clicked, this, &TfrmMain::SpeedButton20Click);
    new KeyboardNavigation(*this);
    AccessibleNames::describe(*this);
    FormCreate();
}

namespace {
// Makes the page at `index` inside `stack`, with its caption.
BrowserPage *makePage(BrowserPage::Page index, QWidget *stack)
{
    // The class chosen for each index must agree with the casts in the typed accessors further
    // down, such as papersListPage().
    switch (index) {
    case BrowserPage::tbGrid: return new PapersListPage(stack);
    case BrowserPage::tbPdf: return new AbstractPage(stack);
    case BrowserPage::tbPesquisar: return new SearchPage(stack);
    case BrowserPage::tbsPrincipal: return new MenuPage(stack);
    case BrowserPage::tgweb: return new SitePage(stack);
    case BrowserPage::tbAgenda: return new AgendaPage(stack);
    case BrowserPage::tbAutores: return new AuthorsPage(stack);
    case BrowserPage::tbSessao: return new SessionDaysPage(stack);
    case BrowserPage::tgsessaodia: return new SessionsPage(stack);
    case BrowserPage::tbMinhaAgenda: return new MyAgendaPage(stack);
    case BrowserPage::tbAgora: return new NowPage(stack);
    }
    return nullptr;
}

// Indexed by Page, so the order here must follow the page numbers, with one entry for each of the
// 11 places in m_pages.
const char *const pageCaptions[] = {"Resultado", "PDF", "Pesquisar", "Principal", "web", "Agenda", "Autores", "sessao", "sessaodia", "Minha agenda", "Agora"};
} // namespace

BrowserPage &TfrmMain::page(Page index) const
{
    // at() throws std::out_of_range for an index outside the 11 pages; a negative one becomes a
    // huge size_t and is refused as well.
    BrowserPage *made = m_pages.at(static_cast<size_t>(index));
    return made ? *made : const_cast<TfrmMain *>(this)->buildPage(index); // building changes no state the window shows
}

void TfrmMain::buildPages()
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        page(static_cast<Page>(i));
}

// The page takes the place kept for it in the stack.
BrowserPage &TfrmMain::buildPage(Page index)
{
    build(); // which shows the menu page, building it
    // Looked up again after build(): if the menu page is the first one asked for, build() has just
    // made it, and going on would make a second.
    if (BrowserPage *made = m_pages.at(static_cast<size_t>(index)))
        return *made;
    QStackedWidget *stack = m_ui->pgcMain;
    QWidget *place = stack->widget(index);
    BrowserPage *made = makePage(index, stack);
    made->setWindowTitle(QString::fromLatin1(pageCaptions[index]));
    // Inserting first pushes the placeholder to index + 1; removing it then brings the later pages
    // back to their own positions.
    stack->insertWidget(index, made);
    stack->removeWidget(place);
    delete place;
    // Recorded before the page is connected, so that a request for it during the wiring finds it
    // instead of building another.
    m_pages.at(static_cast<size_t>(index)) = made;
    AccessibleNames::describe(*made);
    connectPage(*made);
    // The same signal leads to different slots on these two pages, because they close this window
    // and raise the start window in opposite orders.
    if (index == tbsPrincipal)
        Guarded::connect(made, &BrowserPage::startMenuRequested, this, &TfrmMain::SpeedButton8Click);
    if (index == tgweb)
        Guarded::connect(made, &BrowserPage::startMenuRequested, this, &TfrmMain::SpeedButton11Click);
    return *made;
}

// Every page's requests, and its "Menu" button, lead here.
void TfrmMain::connectPage(BrowserPage &page)
{
    page.connectData({&m_data, dtsMain, dtsAutores, dtsSessaoDia, dtsdiasessao, dtsAgenda});
    connect(&page, &BrowserPage::pageRequested, this, [this](Page index) { showPage(index); });
    Guarded::connect(&page, &BrowserPage::menuRequested, this, &TfrmMain::SpeedButton15Click);
    Guarded::connect(&page, &BrowserPage::newSearchRequested, this, &TfrmMain::showNewSearch);
    Guarded::connect(&page, &BrowserPage::papersListRequested, this, &TfrmMain::showPapersList);
    Guarded::connect(&page, &BrowserPage::agendaRequested, this, &TfrmMain::showAgenda);
    Guarded::connect(&page, &BrowserPage::abstractRequested, this, &TfrmMain::openAbstract);
    Guarded::connect(&page, &BrowserPage::sitePageRequested, this, &TfrmMain::showSitePage);
}

void TfrmMain::FormCreate()
{
    showPage(tbsPrincipal);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // those neither move the window nor reload the categories.
    if (!event->spontaneous()) {
        WindowPlacement::centreOnScreen(*this);
        Guarded::run([this] { FormShow(); });
    }
}

void TfrmMain::FormShow()
{
    // searchPage() builds the page if needed, so the search page already exists after the window's
    // first show, though the menu page is the one displayed.
    searchPage()->reloadCategories();
}

void TfrmMain::showPage(int index)
{
    // Must come before the stack is used: on an unbuilt window this call sets up pgcMain, and it
    // puts the real page in place of the placeholder.
    page(static_cast<Page>(index));
    m_ui->pgcMain->setCurrentIndex(index);
}

int TfrmMain::currentPage() const
{
    // Before the window is built the answer is the menu page, the one build() will open.
    return m_built ? m_ui->pgcMain->currentIndex() : int(tbsPrincipal);
}

BrowserPage *TfrmMain::shownPage() const
{
    // Reads the array directly rather than through page(), so asking what is shown never builds
    // anything.
    return m_built ? m_pages.at(static_cast<size_t>(m_ui->pgcMain->currentIndex())) : nullptr;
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
    // The QPointer is null when no start window was set, and becomes null again when that window
    // is destroyed.
    if (!m_startWindow)
        return;
    WindowPlacement::bringToFront(*m_startWindow);
}

void TfrmMain::SpeedButton8Click()
{
    // The start window is raised before this one closes; SpeedButton11Click() does it the other
    // way round.
    bringBackStartWindow();
    close();
}

void TfrmMain::SpeedButton11Click()
{
    close();
    bringBackStartWindow();
}

// These accessors build the page when it is missing, so they can be called before it was ever
// shown. The casts are unchecked and rely on makePage().
PapersListPage *TfrmMain::papersListPage() const { return static_cast<PapersListPage *>(&page(tbGrid)); }
AbstractPage *TfrmMain::abstractPage() const { return static_cast<AbstractPage *>(&page(tbPdf)); }
SearchPage *TfrmMain::searchPage() const { return static_cast<SearchPage *>(&page(tbPesquisar)); }
MenuPage *TfrmMain::menuPage() const { return static_cast<MenuPage *>(&page(tbsPrincipal)); }
SitePage *TfrmMain::sitePage() const { return static_cast<SitePage *>(&page(tgweb)); }
AgendaPage *TfrmMain::agendaPage() const { return static_cast<AgendaPage *>(&page(tbAgenda)); }
AuthorsPage *TfrmMain::authorsPage() const { return static_cast<AuthorsPage *>(&page(tbAutores)); }
SessionDaysPage *TfrmMain::sessionDaysPage() const { return static_cast<SessionDaysPage *>(&page(tbSessao)); }
SessionsPage *TfrmMain::sessionsPage() const { return static_cast<SessionsPage *>(&page(tgsessaodia)); }
MyAgendaPage *TfrmMain::myAgendaPage() const { return static_cast<MyAgendaPage *>(&page(tbMinhaAgenda)); }
NowPage *TfrmMain::nowPage() const { return static_cast<NowPage *>(&page(tbAgora)); }

QString TfrmMain::contentPath(const QString &relative)
{
    // Joined as is, with no separator added between the two parts.
    return ProgramDirectory::path() + relative;
}

void TfrmMain::showSitePage(const QString &name)
{
    showOnPage(tgweb);
    sitePage()->clearBarCaption();
    sitePage()->wbNavegador()->navigate(contentPath(QStringLiteral("site/") + name + QStringLiteral(".htm")));
}

// An abstract opened from a papers list found by words shows those words marked.
void TfrmMain::openAbstract(const QString &paperId, BrowserPage::AbstractOrigin origin)
{
    showPage(tbPdf);
    const QString path = contentPath(QStringLiteral("conteudo/res/trab_") + paperId + QStringLiteral(".htm"));
    // These words belong to the data module's current list, so they are used only when the
    // abstract was opened from that list; other origins open it unmarked.
    const WordQuery &words = m_data.listedWords();
    if (origin == BrowserPage::AbstractOrigin::PapersList && !words.isEmpty())
        abstractPage()->wbResumo()->navigateMarked(path, words);
    else
        abstractPage()->wbResumo()->navigate(path);
    abstractPage()->offerWayBack(origin);
    abstractPage()->setPaper(paperId);
    QStringList searchWords;
    if (origin == BrowserPage::AbstractOrigin::PapersList)
        for (const WordQuery::Clause &clause : words.clauses())
            searchWords << clause.words.join(QLatin1Char(' '));
    // Also called with an empty list, which replaces the words left by the paper opened before.
    abstractPage()->setSearchWords(searchWords);
}

void TfrmMain::showPapersList(BrowserPage::PapersListBack back)
{
    showPage(tbGrid);
    papersListPage()->setBackToSearchShown(back == BrowserPage::PapersListBack::ToSearch);
}

// The heading follows the agenda's first row before the page is seen.
void TfrmMain::showAgenda(BrowserPage::AgendaOrigin origin)
{
    // agendaPage() builds the page without switching to it, so heading and way back are set while
    // another page is still displayed.
    agendaPage()->dtsAgendaDataChange();
    agendaPage()->offerWayBack(origin);
    showPage(tbAgenda);
}

void TfrmMain::showNewSearch()
{
    // Serves both the pages' requests and Ctrl+F, and the page is shown before it is told that it
    // was entered.
    showPage(tbPesquisar);
    searchPage()->enterSearchPage();
}

#pragma once

#include "browser/BrowserPage.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class DataSource;
class TdtmMain;
class PapersListPage;
class AbstractPage;
class SearchPage;
class MenuPage;
class SitePage;
class AgendaPage;
class AuthorsPage;
class SessionDaysPage;
class SessionsPage;
class MyAgendaPage;
class NowPage;

namespace Ui {
class TfrmMain;
}

// The browser window: a banner over a stack of pages without tabs (the programme's nine, then
// the visitor's agenda and what is on now). The pages change only
// through the window's own buttons; every page asks the window for what lies beyond it, and the
// window alone moves between pages.
//
// Nothing of it is built before it is needed: its own controls when it is first shown (or a
// page is first asked for), each page when it is first shown or asked for, each made inside the
// stack so that the window's style reaches every control once.
class TfrmMain : public QWidget
{
    Q_OBJECT
public:
    // Page indices of pgcMain.
    using Page = BrowserPage::Page;
    using enum BrowserPage::Page;

    // The window over a data module, which it hands to each page it builds.
    explicit TfrmMain(TdtmMain &data, QWidget *parent = nullptr);
    // The window over the program's data module.
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The window that lies beneath, brought back by the ways back to the start menu.
    void setStartWindow(QWidget *window) { m_startWindow = window; }

    void showPage(int index);
    // Shows the window (its show handler runs when it was hidden), in front, on page `index`.
    void showOnPage(int index);
    int currentPage() const;
    // The page shown, null before the window is built.
    BrowserPage *shownPage() const;

    // Shows the window on page 4 with the site page "site/<name>.htm".
    void showSitePage(const QString &name);
    // Shows the abstract of a paper, with the way back to where it was opened from.
    void openAbstract(const QString &paperId, BrowserPage::AbstractOrigin origin);
    // Shows the papers list, offering the way back to the search page or not.
    void showPapersList(BrowserPage::PapersListBack back);
    // Shows the agenda, with the way back to where it was opened from.
    void showAgenda(BrowserPage::AgendaOrigin origin);
    // Shows the search page with empty criteria.
    void showNewSearch();

    // The program directory followed by a relative path written with "/".
    static QString contentPath(const QString &relative);

    DataSource *const dtsMain;
    DataSource *const dtsAutores;
    DataSource *const dtsSessaoDia;
    DataSource *const dtsdiasessao;
    DataSource *const dtsAgenda;

    PapersListPage *papersListPage() const;
    AbstractPage *abstractPage() const;
    SearchPage *searchPage() const;
    MenuPage *menuPage() const;
    SitePage *sitePage() const;
    AgendaPage *agendaPage() const;
    AuthorsPage *authorsPage() const;
    SessionDaysPage *sessionDaysPage() const;
    SessionsPage *sessionsPage() const;
    MyAgendaPage *myAgendaPage() const;
    NowPage *nowPage() const;

public slots:
    void SpeedButton15Click(); // every "Menu" button: the menu page
    void SpeedButton20Click(); // the banner's close button
    void SpeedButton8Click();  // back to the start menu from the menu page
    void SpeedButton11Click(); // back to the start menu from a site page

    // Builds every page not built yet, for those who reach a page's controls by name before it
    // is first shown (tests, benchmarks).
    void buildPages();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    BrowserPage &page(Page index) const;
    BrowserPage &buildPage(Page index);
    void FormCreate();
    void FormShow();
    void bringBackStartWindow();
    void connectPage(BrowserPage &page);

    TdtmMain &m_data;
    const std::unique_ptr<Ui::TfrmMain> m_ui;
    bool m_built = false;
    std::array<BrowserPage *, 11> m_pages {};
    QPointer<QWidget> m_startWindow;
};

// The program-wide browser window.
extern TfrmMain *frmMain;

#pragma once

#include <QWidget>

#include <QList>

class DataSource;
class QAbstractButton;
class TdtmMain;

// The data module and the window's data sources, one for each data set its pages show.
struct DataSources
{
    TdtmMain *dtmMain;
    DataSource *dtsMain;
    DataSource *dtsAutores;
    DataSource *dtsSessaoDia;
    DataSource *dtsdiasessao;
    DataSource *dtsAgenda;
};

// A page of the browser window. A page handles its own controls; whatever lies beyond it (another
// page, the menu, an abstract, a site page, the start menu) it asks the window for through its
// signals, which the window connects once.
class BrowserPage : public QWidget
{
    Q_OBJECT
public:
    // The pages of the window, by their index in its stack.
    enum Page {
        tbGrid = 0,
        tbPdf = 1,
        tbPesquisar = 2,
        tbsPrincipal = 3,
        tgweb = 4,
        tbAgenda = 5,
        tbAutores = 6,
        tbSessao = 7,
        tgsessaodia = 8,
        // The visitor's own pages, after the programme's.
        tbMinhaAgenda = 9,
        tbAgora = 10,
    };
    Q_ENUM(Page)

    // Where an abstract was opened from: its page offers the way back there.
    enum class AbstractOrigin { PapersList, Agenda, MyAgenda };
    Q_ENUM(AbstractOrigin)
    // Where the agenda was opened from: its page offers the way back there.
    enum class AgendaOrigin { Sessions, Authors };
    Q_ENUM(AgendaOrigin)
    // Whether the papers list offers the way back to the search page.
    enum class PapersListBack { None, ToSearch };
    Q_ENUM(PapersListBack)

    using QWidget::QWidget;

    // Gives the page the data module and the window's data sources, once its own controls exist.
    void connectData(const DataSources &sources);

    // The page's ways back (Escape, Alt+Left), the one to take first first; the first shown and
    // enabled one is taken.
    virtual QList<QAbstractButton *> backButtons() const = 0;

signals:
    void pageRequested(BrowserPage::Page page);
    void menuRequested();
    void newSearchRequested(); // the search page with empty criteria
    void papersListRequested(BrowserPage::PapersListBack back);
    void agendaRequested(BrowserPage::AgendaOrigin origin);
    void abstractRequested(const QString &paperId, BrowserPage::AbstractOrigin origin);
    void sitePageRequested(const QString &name);
    void startMenuRequested();

protected:
    // A click on the page's "Menu" button asks for the menu.
    void offerMenu(QAbstractButton *button);
    // Points the page's lists at the window's data sources.
    virtual void attach(const DataSources &sources) { Q_UNUSED(sources) }
    // The data module the window gave the page.
    TdtmMain &dtmMain() const;

private:
    TdtmMain *m_dtmMain = nullptr;
};

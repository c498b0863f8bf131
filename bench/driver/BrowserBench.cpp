/*
 * Drives the real browser window inside this process with synthetic clicks and keys, and times an
 * action up to the paint of the widget that shows its result. The constructor stores the data
 * module and the window in the globals dtmMain and frmMain, which the methods then read, so one
 * instance at a time can live. A measurement brings the window to a known state, hands the action
 * to timePaint and then calls failOnErrors, so that a reported error ends it as an exception and
 * not as a figure.
 */
#include "BrowserBench.h"

#include "shell/Application.h"
#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "browser/widgets/DBCtrlGrid.h"
#include "browser/widgets/DBGrid.h"
#include "data/DataSet.h"
#include "data/ProgramDirectory.h"
#include "data/Queries.h"
#include "data/UdtmMain.h"
#include "browser/UfrmMain.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {
// How long a paint may take to come before the benchmark gives up.
constexpr qint64 paintTimeoutMs = 60000;

// Collects error messages as text. The list is a function static, apart from the reporter object
// that Application owns, so the static errors() can read it without an instance. It is not emptied
// between measurements: an error reported during one makes the later ones throw as well.
class CollectingReporter : public ErrorReporter
{
public:
    void report(const QString &, const QString &message) override { messages().append(message); }
    static QStringList &messages()
    {
        static QStringList list;
        return list;
    }
};

// Finds a control by its object name and by type T. It throws when there is none, so callers use
// the result without a null check.
template <typename T = QWidget>
T *widget(const char *name)
{
    frmMain->buildPages(); // the pages are built as they are first shown
    auto *found = frmMain->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no widget ") + name);
    return found;
}

// Notes the paint events of one widget; of a list view, those of its viewport, where it paints.
class PaintWatch : public QObject
{
public:
    // The filter is in place from construction, so a paint that arrives before wait() counts too:
    // pageDown repaints at once inside its action, and wait() then returns immediately.
    explicit PaintWatch(QWidget *target) : m_target(painted(target)) { m_target->installEventFilter(this); }
    ~PaintWatch() override { m_target->removeEventFilter(this); }

    // Runs the event loop until the widget has been painted; the painting is done when the
    // event that delivered it returns.
    void wait()
    {
        QElapsedTimer waited;
        waited.start();
        // processEvents returns when nothing is pending, so this loop polls without sleeping and
        // adds no idle time to the measurement. The time limit is checked between rounds and does
        // not interrupt a handler that is still running.
        while (!m_painted) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (waited.elapsed() > paintTimeoutMs)
                throw std::runtime_error("no paint of " + m_target->objectName().toStdString());
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_target && event->type() == QEvent::Paint)
            m_painted = true;
        // False passes the event on to the widget; true would swallow the paint and nothing would
        // be drawn.
        return false;
    }

private:
    static QWidget *painted(QWidget *target)
    {
        // A viewport handed in directly, as authorsList does, is not itself a scroll area and is
        // watched as it is.
        auto *view = qobject_cast<QAbstractScrollArea *>(target);
        return view ? view->viewport() : target;
    }

    QWidget *m_target;
    bool m_painted = false;
};

// Times `action` until `target` has been painted after it.
template <typename Action>
double timePaint(QWidget *target, Action action)
{
    // The watch comes before the timer, so that installing the filter is not timed but no paint
    // caused by the action is missed. The result is in milliseconds: 2,500,000 ns gives 2.5.
    PaintWatch watch(target);
    QElapsedTimer timer;
    timer.start();
    action();
    watch.wait();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Handling an event can post others, which a later round then delivers. Used before a measurement,
// this keeps paints left over from the preparation from being taken for the timed one.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void click(QWidget *target, const QPoint &at)
{
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
}

void click(QWidget *target)
{
    click(target, target->rect().center());
}

// Clicks just inside the panel's top left corner: a panel whose corner is at (0, 40) is clicked at
// (3, 43).
void clickPanel(DBCtrlGrid *list, int row)
{
    click(list, list->panelRect(row).topLeft() + QPoint(3, 3));
}

// Called after timePaint has returned, so the check is not part of the time.
void failOnErrors()
{
    if (!CollectingReporter::messages().isEmpty())
        throw std::runtime_error("error box: " + CollectingReporter::messages().join(QLatin1Char('|')).toStdString());
}
} // namespace

// The order matters: the reporter comes first so that errors while connecting are collected, the
// directory is overridden before the settings are loaded from it, and the data module is connected
// before the window is built.
BrowserBench::BrowserBench(const QString &imageDir)
{
    Application::instance()->setReporter(std::make_unique<CollectingReporter>());
    ProgramDirectory::setOverride(imageDir);
    dtmMain = new TdtmMain;
    dtmMain->openConnection(ConnectionSettings::loadFromProgramDirectory());
    frmMain = new TfrmMain;
    frmMain->show();
    settle();
}

// The window goes before the data module, the reverse of their creation.
BrowserBench::~BrowserBench()
{
    delete frmMain;
    frmMain = nullptr;
    delete dtmMain;
    dtmMain = nullptr;
}

QStringList BrowserBench::errors()
{
    return CollectingReporter::messages();
}

int BrowserBench::paperCount() const
{
    return dtmMain->IBqryPesquisa->recordCount();
}

void BrowserBench::detach()
{
    dtmMain->IBtrsMain->makeInactive(); // an attachment with a transaction open stays attached
    dtmMain->IBdbMain->close();
    settle();
}

void BrowserBench::showMenuPage()
{
    frmMain->SpeedButton15Click();
    settle();
}

// Writes each text field and the check box, also for criteria that are off, so that nothing typed
// for an earlier search narrows this one. The category's index stays as it was when its box is
// unchecked.
void BrowserBench::prepareSearch(const Queries::SearchCriteria &criteria)
{
    showMenuPage();
    click(widget("SpeedButton3"));
    widget<QLineEdit>("edtAutor")->setText(criteria.byAuthor ? criteria.author : QString());
    widget<QLineEdit>("edtTitle")->setText(criteria.byTitle ? criteria.title : QString());
    widget<QLineEdit>("edtPalavras")->setText(criteria.byWords ? criteria.words : QString());
    auto *category = widget<QComboBox>("cbCategoria");
    widget<QCheckBox>("ckcategoria")->setChecked(criteria.byCategory);
    if (criteria.byCategory)
        category->setCurrentIndex(category->findText(criteria.category));
    settle();
}

double BrowserBench::search(const Queries::SearchCriteria &criteria)
{
    prepareSearch(criteria);
    const double ms = timePaint(widget("lblResultado"), [] { click(widget("SpeedButton6")); });
    failOnErrors();
    return ms;
}

double BrowserBench::allByTitle()
{
    showMenuPage();
    const double ms = timePaint(widget("DBCtrlGrid2"), [] { click(widget("SpeedButton2")); });
    failOnErrors();
    return ms;
}

double BrowserBench::authorsList()
{
    showMenuPage();
    dtmMain->IBqryAutores->close();
    const double ms = timePaint(widget<DBGrid>("DBGrid1")->viewport(), [] { click(widget("SpeedButton1")); });
    failOnErrors();
    return ms;
}

double BrowserBench::sessionsOfDay()
{
    showMenuPage();
    click(widget("SpeedButton4"));
    settle();
    auto *days = widget<DBCtrlGrid>("dbctgTodos");
    // Makes the first day current, and the settle() after it lets the grid follow before panel 0
    // is clicked.
    dtmMain->IBqryDiaSessao->first();
    settle();
    const double ms = timePaint(widget("DBCtrlGrid1"), [days] { clickPanel(days, 0); });
    failOnErrors();
    return ms;
}

double BrowserBench::papersOfSession()
{
    // Called to bring the first day's sessions up; the time it returns is dropped.
    sessionsOfDay();
    auto *sessions = widget<DBCtrlGrid>("DBCtrlGrid1");
    const double ms = timePaint(widget("dbctgAgenda"), [sessions] { clickPanel(sessions, 0); });
    failOnErrors();
    return ms;
}

void BrowserBench::selectAuthor(int author)
{
    showMenuPage();
    click(widget("SpeedButton1"));
    settle();
    // A jump to the person's row: the list holds one key (ID_AUT) a person, in its order.
    DataSet &authors = *dtmMain->IBqryAutores;
    const std::vector<int> &keys = authors.keys();
    const auto place = std::find(keys.begin(), keys.end(), author);
    if (place == keys.end())
        throw std::runtime_error("no author " + std::to_string(author) + " in the authors list");
    // The position of the key in keys() is the row: with keys 7, 3, 12, author 12 is at row 2. The
    // check that follows makes sure the record reached carries that key.
    authors.moveTo(int(place - keys.begin()));
    if (authors.eof() || authors.integer(QStringLiteral("ID_AUT")) != author)
        throw std::runtime_error("the authors list did not reach " + std::to_string(author));
    auto *grid = widget<DBGrid>("DBGrid1");
    // papersOfAuthor clicks at the visual rectangle of the current row, which has to be scrolled
    // into the viewport for that.
    grid->scrollTo(grid->currentIndex());
    settle();
}

double BrowserBench::papersOfAuthor(int author)
{
    selectAuthor(author);
    auto *grid = widget<DBGrid>("DBGrid1");
    const QPoint at = grid->visualRect(grid->currentIndex()).center();
    const double ms = timePaint(widget("dbctgAgenda"), [grid, at] {
        // Click, double-click and release follow one another as in a user's double-click; the
        // point was worked out beforehand, outside the timing.
        click(grid->viewport(), at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    });
    failOnErrors();
    return ms;
}

double BrowserBench::pageDown(int row)
{
    // Lists the papers only if their page is not showing, so repeated calls work on the same list.
    if (frmMain->currentPage() != TfrmMain::tbGrid)
        allByTitle();
    auto *list = widget<DBCtrlGrid>("DBCtrlGrid2");
    // The jump to the row is settled before the timer starts, so that its own paint is not
    // counted; the focus is needed for the key to reach the list.
    dtmMain->IBqryPesquisa->moveTo(row);
    list->setFocus();
    settle();
    // At the last row the key moves nothing and asks for no paint: the list is repainted at once.
    const double ms = timePaint(list, [list] {
        QTest::keyClick(list, Qt::Key_PageDown);
        list->repaint();
    });
    failOnErrors();
    return ms;
}

double BrowserBench::scrollTo(int row)
{
    allByTitle();
    auto *list = widget<DBCtrlGrid>("DBCtrlGrid2");
    // The scroll bar's value is the row itself. Setting the value it already has changes nothing
    // and asks for no paint, so `row` should differ from where the fresh list stands.
    const double ms = timePaint(list, [list, row] { list->scrollBar()->setValue(row); });
    failOnErrors();
    return ms;
}

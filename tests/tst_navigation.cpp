// Moving between the browser window's pages through its own controls.
#include "TestSupport.h"

#include "browser/widgets/DBNavigator.h"
#include "data/DataSet.h"
#include "data/Queries.h"
#include "data/UdtmMain.h"
#include "browser/UfrmMain.h"

#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include <memory>

namespace {
// The browser window is closed and the start window lies on top.
constexpr int closed = -1;

// Names are clicked in the given order, each looked up only when its turn comes, so a list can
// describe a path through several pages. A failed check returns from this helper alone: the
// failure is recorded and the calling test goes on to its own comparisons.
void clickAll(const QStringList &names)
{
    for (const QString &name : names) {
        QWidget *control = TestSupport::named(frmMain, name);
        QVERIFY2(control, qPrintable(name));
        // A synthetic click can be sent to a control that no user could reach. isVisibleTo looks
        // for a hidden parent between the control and frmMain, so a name belonging to a hidden
        // page is reported here.
        QVERIFY2(control->isVisibleTo(frmMain) && control->isEnabled(), qPrintable(name));
        TestSupport::clickNamed(frmMain, name);
    }
}
} // namespace

// The tests share one frmMain, so those that depend on the page call showPage first instead of
// relying on where the previous test ended.
class NavigationTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestSupport::createBrowser();
        m_start = std::make_unique<QWidget>();
        // The window gets a plain pointer while m_start keeps ownership.
        frmMain->setStartWindow(m_start.get());
    }
    void cleanupTestCase()
    {
        // Runs before m_start is reset, so that the start window outlives the browser that was
        // given a pointer to it.
        TestSupport::destroyAll();
        m_start.reset();
    }
    // Runs before every data row and undoes what waysBackToTheStartMenu leaves behind, a hidden
    // browser and perhaps a visible start window. If the wait for exposure fails, QtTest does not
    // run the test function for that row.
    void init()
    {
        m_start->hide();
        frmMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmMain));
    }
    // Runs after every data row, so a message reported along the way fails the row even when the
    // page reached was the right one.
    void cleanup() { QVERIFY2(RecordingReporter::messages().isEmpty(), qPrintable(RecordingReporter::messages().join(u'\n'))); }

    void createdOnTheMenuPage()
    {
        // A window of its own, because frmMain may already have been moved to another page by
        // other tests.
        TfrmMain window;
        QCOMPARE(window.currentPage(), int(TfrmMain::tbsPrincipal));
    }

    void controlsGoWhereTheySay_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("expected");
        // The int parameters convert the page constants before they are streamed. QtTest compares
        // the type of each cell with its addColumn type, which is also why the tables written
        // without this helper cast with int().
        const auto row = [](const char *name, int start, const QStringList &clicks, int expected) {
            QTest::newRow(name) << start << clicks << expected;
        };
        row("list bar: Menu", TfrmMain::tbGrid, {"SpeedButton10"}, TfrmMain::tbsPrincipal);
        row("abstract bar: Menu", TfrmMain::tbPdf, {"SpeedButton19"}, TfrmMain::tbsPrincipal);
        row("search page: Menu dos trabalhos", TfrmMain::tbPesquisar, {"SpeedButton13"}, TfrmMain::tbsPrincipal);
        row("agenda bar: Menu", TfrmMain::tbAgenda, {"SpeedButton14"}, TfrmMain::tbsPrincipal);
        row("authors bar: Menu", TfrmMain::tbAutores, {"SpeedButton15"}, TfrmMain::tbsPrincipal);
        row("days bar: Menu", TfrmMain::tbSessao, {"SpeedButton9"}, TfrmMain::tbsPrincipal);
        row("sessions bar: Menu", TfrmMain::tgsessaodia, {"SpeedButton12"}, TfrmMain::tbsPrincipal);
        // Starts at the menu and goes through the search, because clickAll demands that
        // botVoltarPesq be visible and enabled by the time it is reached;
        // backToTheTitlesForgetsTheSearch shows a way to the list that leaves it neither.
        row("list bar: back to the search", TfrmMain::tbsPrincipal,
            {"SpeedButton3", "SpeedButton6", "SpeedButton5", "botVoltarPesq"}, TfrmMain::tbPesquisar);
        row("abstract bar: back to the titles", TfrmMain::tbPdf, {"bttitle"}, TfrmMain::tbGrid);
        row("abstract bar: back to the sessions", TfrmMain::tbPdf, {"btsessiona"}, TfrmMain::tbAgenda);
        row("agenda bar: session names", TfrmMain::tbAgenda, {"btsessionname"}, TfrmMain::tgsessaodia);
        row("menu: search", TfrmMain::tbsPrincipal, {"SpeedButton3"}, TfrmMain::tbPesquisar);
        row("menu: search label", TfrmMain::tbsPrincipal, {"Label6"}, TfrmMain::tbPesquisar);
        row("menu: by title", TfrmMain::tbsPrincipal, {"SpeedButton2"}, TfrmMain::tbGrid);
        row("menu: by title label", TfrmMain::tbsPrincipal, {"Label8"}, TfrmMain::tbGrid);
        row("menu: by author", TfrmMain::tbsPrincipal, {"SpeedButton1"}, TfrmMain::tbAutores);
        row("menu: by author label", TfrmMain::tbsPrincipal, {"Label9"}, TfrmMain::tbAutores);
        row("menu: sessions", TfrmMain::tbsPrincipal, {"SpeedButton4"}, TfrmMain::tbSessao);
        row("menu: sessions label", TfrmMain::tbsPrincipal, {"Label3"}, TfrmMain::tbSessao);
    }
    void controlsGoWhereTheySay()
    {
        QFETCH(int, start);
        QFETCH(QStringList, clicks);
        QFETCH(int, expected);
        frmMain->showPage(start);
        clickAll(clicks);
        QCOMPARE(frmMain->currentPage(), expected);
        // Tells these controls from the ones in waysBackToTheStartMenu, which hide the window but
        // keep its page.
        QVERIFY(frmMain->isVisible());
    }

    void waysBackToTheStartMenu_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("startShown"); // the start window is brought back
        // With false, neither window may be visible after the click, since init has hidden the
        // start window.
        QTest::newRow("banner: close") << int(TfrmMain::tbGrid) << "SpeedButton20" << false;
        QTest::newRow("menu: main menu") << int(TfrmMain::tbsPrincipal) << "SpeedButton8" << true;
        QTest::newRow("menu: main menu label") << int(TfrmMain::tbsPrincipal) << "Label11" << true;
        QTest::newRow("site bar: main menu") << int(TfrmMain::tgweb) << "SpeedButton11" << true;
    }
    void waysBackToTheStartMenu()
    {
        QFETCH(int, start);
        QFETCH(QString, control);
        QFETCH(bool, startShown);
        frmMain->showPage(start);
        clickAll({control});
        QVERIFY(!frmMain->isVisible());
        QCOMPARE(m_start->isVisible(), startShown);
        QCOMPARE(frmMain->currentPage(), start); // the page is kept for the next time
    }

    void navigatorsMoveTheirList_data()
    {
        QTest::addColumn<QString>("navigator");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("dataSet");
        QTest::newRow("papers list") << "DBNavigator1" << int(TfrmMain::tbGrid) << "IBqryPesquisa";
        QTest::newRow("agenda") << "DBNavigator2" << int(TfrmMain::tbAgenda) << "IBqryAgenda";
    }
    void navigatorsMoveTheirList()
    {
        QFETCH(QString, navigator);
        QFETCH(int, page);
        QFETCH(QString, dataSet);
        // Fetches everything up front: recordCount grows as rows are fetched, and the expected
        // positions below are computed from it.
        TdtmMain::runFetchingAll(*dtmMain->IBqryPesquisa, Queries::allByTitle());
        const Queries::Composed agenda = Queries::papersOfAuthor(QStringLiteral("JOÃO PEREIRA SANTOS"));
        TdtmMain::runFetchingAll(*dtmMain->IBqryAgenda, agenda);
        auto *set = dtmMain->findChild<DataSet *>(dataSet);
        auto *buttons = qobject_cast<DBNavigator *>(TestSupport::named(frmMain, navigator));
        QVERIFY(set && buttons);
        frmMain->showPage(page);
        // recNo counts from 0. With 5 records last is 4, and the steps must land on rows 1, 4, 3
        // and 0.
        const int last = set->recordCount() - 1;
        // At least two records are needed, or Next would have nowhere to go and the row expected
        // after Prior would be -1.
        QVERIFY(last > 0);
        const QList<std::pair<const char *, int>> steps{{"Next", 1}, {"Last", last}, {"Prior", last - 1}, {"First", 0}};
        for (const auto &[button, row] : steps) {
            QTest::mouseClick(buttons->button(QString::fromLatin1(button)), Qt::LeftButton);
            QCOMPARE(set->recNo(), row);
        }
        QCOMPARE(frmMain->currentPage(), page);
    }

    // A bar's caption is drawn where no control of the bar lies, whether the back button of the
    // papers list is shown or not: a control laid over it hides part of the text.
    void barCaptionsLieClearOfTheControls_data()
    {
        QTest::addColumn<bool>("backShown");
        QTest::newRow("back button hidden") << false;
        QTest::newRow("back button shown") << true;
    }
    void barCaptionsLieClearOfTheControls()
    {
        QFETCH(bool, backShown);
        QWidget *back = TestSupport::named(frmMain, QStringLiteral("botVoltarPesq"));
        // isHidden reads the widget's own flag, whatever page is showing, so the state can be put
        // back at the end and bars on other pages are measured too.
        const bool wasHidden = back->isHidden();
        back->setVisible(backShown);
        int captions = 0;
        for (QFrame *bar : frmMain->findChildren<QFrame *>()) {
            // QLabel derives from QFrame, so the search returns labels as well. They and ordinary
            // frames drop out here, as an unset property converts to false.
            if (!bar->property("bar").toBool())
                continue;
            for (QLabel *caption : bar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
                const QString text = caption->text();
                if (caption->isHidden() || text.trimmed().isEmpty())
                    continue;
                ++captions;
                const QFontMetrics metrics(caption->font());
                QRect visible;
                if (caption->wordWrap()) {
                    // Wrapped, its leading blanks fill the start of its first line.
                    visible = metrics.boundingRect(caption->contentsRect(), int(caption->alignment()) | Qt::TextWordWrap, text.trimmed());
                } else {
                    // Places the single line inside the label as its alignment would, blanks
                    // included, to find where the text really falls.
                    const QRect drawn = QStyle::alignedRect(Qt::LeftToRight, caption->alignment(),
                                                            QSize(metrics.horizontalAdvance(text), metrics.height()), caption->rect());
                    // The caption's own leading blanks are drawn too, but show nothing.
                    qsizetype leading = 0;
                    while (leading < text.size() && text.at(leading) == u' ')
                        ++leading;
                    // Moves only the left edge; the width set next also drops trailing blanks.
                    // With drawn starting at x = 10 and two leading blanks of 4 pixels each, the
                    // visible text starts at 18.
                    visible = drawn.adjusted(metrics.horizontalAdvance(text.left(leading)), 0, 0, 0);
                    visible.setWidth(metrics.horizontalAdvance(text.trimmed()));
                }
                // From the caption's coordinates to the bar's, in which geometry() of its direct
                // children is given.
                visible.translate(caption->pos());
                for (QWidget *control : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                    // Labels are not tested against each other, and the back button counts only in
                    // the row that shows it.
                    if (control == caption || control->isHidden() || qobject_cast<QLabel *>(control))
                        continue;
                    QVERIFY2(!control->geometry().intersects(visible),
                             qPrintable(QStringLiteral("%1 lies over the caption of %2").arg(control->objectName(), caption->objectName())));
                }
            }
        }
        // Pictures are saved only when the variable names a folder, one file for each data row.
        // The folder must exist, as save does not create it.
        if (const QString shots = qEnvironmentVariable("MIRZO_SCREENSHOTS"); !shots.isEmpty()) {
            frmMain->showPage(TfrmMain::tbGrid);
            frmMain->grab().save(QDir(shots).filePath(QStringLiteral("list-bar-back-%1.png").arg(backShown ? u"shown" : u"hidden")));
        }
        back->setHidden(wasHidden);
        // Keeps the test from passing without having measured anything, for example if no frame
        // carried the property.
        QVERIFY(captions >= 2);
    }

    void backToTheTitlesForgetsTheSearch()
    {
        frmMain->showPage(TfrmMain::tbsPrincipal);
        // The search is run first so that there is something to forget: the list is reached
        // through the search page, and DBText3 then opens the abstract.
        clickAll({"SpeedButton3", "SpeedButton6", "SpeedButton5", "DBText3"});
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbPdf));
        clickAll({"bttitle"});
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbGrid));
        QWidget *back = TestSupport::named(frmMain, QStringLiteral("botVoltarPesq"));
        QVERIFY(!back->isVisibleTo(frmMain));
        QVERIFY(!back->isEnabled());
    }

private:
    std::unique_ptr<QWidget> m_start;
};

MIRZO_TEST_MAIN(NavigationTest)
#include "tst_navigation.moc"

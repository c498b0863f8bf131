// The abstract and site page viewers: the paths they are asked for, the ways back from them, and
// the real web engine showing a page and its own error display.
#include "TestSupport.h"

#include "browser/pages/AbstractPage.h"
#include "browser/ContentViewer.h"
#include "browser/widgets/DBCtrlGrid.h"
#include "data/DataSet.h"
#include "data/Queries.h"
#include "browser/pages/SitePage.h"
#include "data/UdtmMain.h"
#include "browser/UfrmMain.h"

#include <QScopeGuard>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

using TestSupport::clickNamed;
using TestSupport::named;

namespace {
// Drives the browser window as a visitor would: a list is filled and shown, a paper's panel is
// clicked, and the tests check the page reached, the path the viewer was asked for and the buttons
// that lead back. init() makes a new browser for each test and cleanup() destroys it, so frmMain
// and dtmMain may be used only between the two. Paths are read from the shared list of
// RecordingBackend, except in the test that puts the real web engine in its place for its own run.
const QString monday = QStringLiteral("15/10/2012 - Segunda-feira");

// The viewers are asked for full paths, so the test tables can hold paths relative to the image.
QString imagePath(const QString &relative)
{
    return TestSupport::imageDir() + QLatin1Char('/') + relative;
}

// Fills the papers list with every paper by title, or the agenda with session 1 (papers 2, 1),
// and shows that list.
DBCtrlGrid *showList(const QString &grid)
{
    // A name other than DBCtrlGrid2 leads to the agenda. The query runs before its page is shown,
    // and the result is null if the named widget is not a grid.
    if (grid == QLatin1String("DBCtrlGrid2")) {
        TdtmMain::runFetchingAll(*dtmMain->IBqryPesquisa, Queries::allByTitle());
        frmMain->showPage(TfrmMain::tbGrid);
    } else {
        const Queries::Composed query = Queries::papersOfSession(monday, 1);
        TdtmMain::runFetchingAll(*dtmMain->IBqryAgenda, query.sql, query.params);
        frmMain->showPage(TfrmMain::tbAgenda);
    }
    return qobject_cast<DBCtrlGrid *>(named(frmMain, grid));
}

void clickPanel(DBCtrlGrid *grid, int row)
{
    // The click goes to the grid in its own coordinates, 4 pixels in from the left edge and 4 up
    // from the bottom of the row's panel. Rows count from 0.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->panelRect(row).bottomLeft() + QPoint(4, -4));
}

void openFrom(const QString &grid, int row)
{
    clickPanel(showList(grid), row);
}

bool shown(const QString &name)
{
    // isHidden() is used rather than isVisible() because it tells whether the widget itself was
    // hidden: a button on a page that is not the current one still counts as shown.
    return !named(frmMain, name)->isHidden();
}

QString plainText(QWebEnginePage *page)
{
    QString text;
    bool done = false;
    // The engine answers later through this callback, so the text is not there when the call
    // returns; the wait below runs the event loop until it comes.
    page->toPlainText([&](const QString &result) {
        text = result;
        done = true;
    });
    // The text returned after 30 seconds holds none of the expected words, so a caller that looks
    // for them goes on trying or fails with this as its message.
    if (!QTest::qWaitFor([&] { return done; }, 30000))
        return QStringLiteral("(no answer)");
    return text;
}
} // namespace

class ViewersTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // These lists are shared by all the tests. They are emptied before the browser is made,
        // since the tests compare them whole and an entry left by an earlier row would fail the
        // next.
        RecordingReporter::messages().clear();
        RecordingBackend::navigations().clear();
        TestSupport::createBrowser();
        frmMain->setStartWindow(&m_startWindow);
        frmMain->show();
        // The clicks that follow need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(frmMain));
    }
    void cleanup()
    {
        TestSupport::destroyAll();
        // The start window belongs to the test object and outlives the browser. Left visible, it
        // would let a later check that it was brought up pass for nothing.
        m_startWindow.hide();
    }

    void viewersStartWithoutAnEngine()
    {
        // Making and showing the browser must not create a backend; the search for engine views
        // below checks the same from the widget tree.
        QVERIFY(!frmMain->abstractPage()->wbResumo()->backend());
        QVERIFY(!frmMain->sitePage()->wbNavegador()->backend());
        QVERIFY(frmMain->findChildren<QWebEngineView *>().isEmpty());
    }

    void abstractPathFromEachList_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("backButton");
        QTest::addColumn<QString>("hiddenButton");
        QTest::newRow("papers list, first") << "DBCtrlGrid2" << 0 << "conteudo/res/trab_1.htm" << "bttitle" << "btsessiona";
        // The number in the file name is the paper's, not the row's: row 3 in title order is paper
        // 7.
        QTest::newRow("papers list, fourth") << "DBCtrlGrid2" << 3 << "conteudo/res/trab_7.htm" << "bttitle" << "btsessiona";
        QTest::newRow("agenda, first") << "dbctgAgenda" << 0 << "conteudo/res/trab_2.htm" << "btsessiona" << "bttitle";
        QTest::newRow("agenda, second") << "dbctgAgenda" << 1 << "conteudo/res/trab_1.htm" << "btsessiona" << "bttitle";
    }
    void abstractPathFromEachList()
    {
        QFETCH(QString, grid);
        QFETCH(int, row);
        QFETCH(QString, path);
        QFETCH(QString, backButton);
        QFETCH(QString, hiddenButton);
        openFrom(grid, row);
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbPdf));
        // Comparing the whole list also proves that one click asks for the page just once.
        QCOMPARE(RecordingBackend::navigations(), QStringList{imagePath(path)});
        QCOMPARE(frmMain->abstractPage()->wbResumo()->requestedPath(), imagePath(path));
        QVERIFY(shown(backButton));
        QVERIFY(!shown(hiddenButton));
    }

    void theBackButtonsShowBeforeAnyAbstract_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("beneath");
        QTest::newRow("abstract page") << "bttitle" << "btsessiona";
        QTest::newRow("agenda page") << "btauthors" << "btsessionname";
    }
    void theBackButtonsShowBeforeAnyAbstract()
    {
        QFETCH(QString, top);
        QFETCH(QString, beneath);
        QWidget *button = named(frmMain, top);
        QVERIFY(shown(top));
        QVERIFY(shown(beneath));
        QCOMPARE(named(frmMain, beneath)->geometry(), button->geometry());
        // geometry() is in the parent's coordinates, as childAt() expects. Both buttons lie on the
        // same spot, and childAt() returns the uppermost, so this checks the stacking order.
        QCOMPARE(button->parentWidget()->childAt(button->geometry().center()), button);
    }

    void backToTitlesLeavesNoWayBackToTheSearch()
    {
        // The way back to the search is opened by hand here, so that the checks below can see it
        // being closed.
        QWidget *botVoltarPesq = named(frmMain, QStringLiteral("botVoltarPesq"));
        botVoltarPesq->setEnabled(true); // as after "Ver resultado / View result"
        botVoltarPesq->show();
        openFrom(QStringLiteral("DBCtrlGrid2"), 2);
        clickNamed(frmMain, QStringLiteral("bttitle"));
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbGrid));
        QVERIFY(botVoltarPesq->isHidden());
        QVERIFY(!botVoltarPesq->isEnabled());
        // recNo() counts from 0 like the rows: the paper clicked in row 2 is still the current
        // one.
        QCOMPARE(dtmMain->IBqryPesquisa->recNo(), 2);
    }

    void backToSessionsReturnsToTheSameAgendaRow()
    {
        openFrom(QStringLiteral("dbctgAgenda"), 1);
        clickNamed(frmMain, QStringLiteral("btsessiona"));
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbAgenda));
        QCOMPARE(dtmMain->IBqryAgenda->recNo(), 1);
        // showList() runs the query without choosing a session in the window, so the program has
        // to have set this title along the way.
        QCOMPARE(qobject_cast<QLabel *>(named(frmMain, QStringLiteral("lblTitAgenda2")))->text(),
                 QStringLiteral("Sessão: Comunicações orais I - Agroecologia e pós-colheita"));
    }

    void menuFromTheAbstract()
    {
        openFrom(QStringLiteral("dbctgAgenda"), 0);
        clickNamed(frmMain, QStringLiteral("SpeedButton19"));
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbsPrincipal));
    }

    void sitePageShowsTheWindowOnItsPage()
    {
        // The window is hidden and the caption filled first, so that showing the one and clearing
        // the other can be seen.
        frmMain->hide();
        qobject_cast<QLabel *>(named(frmMain, QStringLiteral("Panel2")))->setText(QStringLiteral("caption"));
        frmMain->showSitePage(QStringLiteral("comissao"));
        QVERIFY(frmMain->isVisible());
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tgweb));
        QCOMPARE(qobject_cast<QLabel *>(named(frmMain, QStringLiteral("Panel2")))->text(), QString());
        QCOMPARE(RecordingBackend::navigations(), QStringList{imagePath(QStringLiteral("site/comissao.htm"))});
    }

    void mainMenuFromASitePage()
    {
        frmMain->showSitePage(QStringLiteral("index"));
        clickNamed(frmMain, QStringLiteral("SpeedButton11"));
        QVERIFY(!frmMain->isVisible());
        // This is the window init() handed over; the browser has to give way to it.
        QVERIFY(m_startWindow.isVisible());
    }

    // The one test with the real web engine: a page that is there, a link followed inside a page,
    // and a page that is missing.
    void realEngineShowsPagesAndItsErrorDisplay_data()
    {
        QTest::addColumn<QString>("site"); // a site page name, or empty for the first paper's abstract
        QTest::addColumn<QString>("link"); // a link of the page to follow, or empty
        QTest::addColumn<QString>("path"); // what the viewer shows in the end
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("text"); // what the page shows, in part
        QTest::newRow("abstract") << "" << "" << "conteudo/res/trab_1.htm" << true << "conflitos de uso";
        QTest::newRow("link inside a site page")
            << "index" << "comissao.htm" << "site/comissao.htm" << true << "Helena Martins Rocha";
        // The load is reported as failed, yet the viewer stays at the path asked for and shows the
        // engine's own error text.
        QTest::newRow("missing site page") << "inexistente" << "" << "site/inexistente.htm" << false << "ERR_FILE_NOT_FOUND";
    }
    void realEngineShowsPagesAndItsErrorDisplay()
    {
        QFETCH(QString, site);
        QFETCH(QString, link);
        QFETCH(QString, path);
        QFETCH(bool, loaded);
        QFETCH(QString, text);
        const ContentViewer::BackendFactory recording = ContentViewer::backendFactory();
        // A failed QVERIFY leaves the function at once. The guard puts the recording factory back
        // even then, or later tests would start the real engine and record no paths.
        const auto restore = qScopeGuard([&] { ContentViewer::setBackendFactory(recording); });
        // This has to come before a page is opened, as the viewer has no backend until then.
        ContentViewer::setBackendFactory(&ContentViewer::makeWebEngineBackend);
        ContentViewer *viewer = site.isEmpty() ? frmMain->abstractPage()->wbResumo() : frmMain->sitePage()->wbNavegador();
        // The spy is attached before the load starts so that it misses no signal.
        QSignalSpy finished(viewer, &ContentViewer::loadFinished);
        // Row 1 of the agenda is paper 1, whose abstract the first table row expects.
        if (site.isEmpty())
            openFrom(QStringLiteral("dbctgAgenda"), 1);
        else
            frmMain->showSitePage(site);
        QVERIFY(finished.wait(60000));
        QVERIFY(viewer->backend());
        // The backend comes from the web engine module: its view is reached as a widget.
        auto *view = qobject_cast<QWebEngineView *>(viewer->backend()->widget());
        QVERIFY(view);
        if (!link.isEmpty()) {
            // Page script is off: the test's own script runs in a world of its own.
            view->page()->runJavaScript(
                QStringLiteral("document.querySelector('a[href=\"%1\"]').click()").arg(link),
                QWebEngineScript::ApplicationWorld);
            // Following the link is a second load with a signal of its own, which is why the
            // result is read from the last signal.
            QVERIFY(finished.wait(60000));
        }

        QCOMPARE(finished.last().first().toBool(), loaded);
        QVERIFY(view->isVisible());
        QCOMPARE(view->url(), QUrl::fromLocalFile(imagePath(path)));
        QString shownText; // a failure's document follows its signal
        // Each try asks the page for its text again and keeps it in shownText, so a failure prints
        // the last text seen.
        QTRY_VERIFY2_WITH_TIMEOUT((shownText = plainText(view->page())).contains(text), qPrintable(shownText),
                                  30000);
        // An off-the-record profile keeps its data in memory and not on disk.
        QVERIFY(view->page()->profile()->isOffTheRecord());
        QVERIFY(frmMain->isVisible());
        // The missing page must not raise a message of the program's own either.
        QVERIFY(RecordingReporter::messages().isEmpty());
    }

    // The engine runs in a child with an empty home directory, which must stay empty.
    void realEngineWritesNothingToTheHomeDirectory()
    {
        TestSupport::destroyAll(); // the child attaches the same database
        // The child runs all rows of the named test. Its success is checked first, because a child
        // that failed early could leave the directory empty without proving anything.
        const TestSupport::HomeRun run = TestSupport::runWithEmptyHome({QStringLiteral("realEngineShowsPagesAndItsErrorDisplay")});
        QVERIFY2(run.passed, qPrintable(run.output));
        QCOMPARE(run.written, QStringList());
    }

private:
    QWidget m_startWindow;
};

MIRZO_TEST_MAIN(ViewersTest)
#include "tst_viewers.moc"

// Start-up and lifecycle: the four objects, the start window's show handler, the default error handler.
#include "ProgramRun.h"
#include "TestSupport.h"

#include "data/DatabaseError.h"
#include "data/ProgramDirectory.h"
#include "shell/Program.h"
#include "data/UdtmMain.h"
#include "browser/UfrmMain.h"
#include "shell/itg.h"
#include "shell/unAviso.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// Raises an error from inside an event handler, the way a failing click handler does.
class Thrower : public QObject
{
public:
    // Only QEvent::User throws. Whatever else Qt sends the object goes on to QObject::event, so
    // the error is raised exactly when a test sends it.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw DatabaseError(QStringLiteral("unavailable database"));
        return QObject::event(event);
    }
};

// Finds the pages that exist under frmMain, visible or not, since findChildren looks through the
// whole tree and ignores visibility. The names are sorted because child order follows creation.
// Capitals sort before small letters, so "tbPesquisar" comes before "tbsPrincipal" in the expected
// lists.
QStringList builtPages()
{
    QStringList names;
    for (const BrowserPage *page : frmMain->findChildren<BrowserPage *>())
        names.append(page->objectName());
    names.sort();
    return names;
}

// The order of topLevelWidgets() is not defined and the names are not sorted here, so the result
// suits a comparison with a single expected window. Windows created but not shown are left out.
QStringList visibleTopLevels()
{
    QStringList names;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            names.append(widget->objectName());
    return names;
}
} // namespace

// Qt Test runs init() and cleanup() around each test and each data row. Tests that need the
// windows make their own Program, as frmSplash, dtmMain, frmMain and frmAviso are read only after
// its create().
class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The recorded boxes are shared by the whole process, so without this a count such as "one
        // box" would include those of the test before.
        RecordingReporter::messages().clear();
        ProgramDirectory::setOverride(TestSupport::imageDir());
    }
    // Runs after a failed test too, so a temporary directory set by a test is not still in force
    // after it has been deleted.
    void cleanup() { ProgramDirectory::setOverride({}); }

    void startShowsOnlyTheStartWindowAndAttaches()
    {
        Program program;
        program.create();
        QCOMPARE(frmSplash->objectName(), QStringLiteral("frmSplash"));
        QCOMPARE(dtmMain->objectName(), QStringLiteral("dtmMain"));
        QCOMPARE(frmMain->objectName(), QStringLiteral("frmMain"));
        QCOMPARE(frmAviso->objectName(), QStringLiteral("frmAviso"));
        QVERIFY(!dtmMain->IBdbMain->connected()); // nothing is open before the start window shows
        QVERIFY(!dtmMain->IBtrsMain->active());
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbsPrincipal));

        // Showing the window is the step that opens the database. The connection is checked
        // without a turn of the event loop, so it has to be made before show() returns.
        frmSplash->show();
        QCOMPARE(visibleTopLevels(), QStringList{QStringLiteral("frmSplash")});
        QVERIFY(dtmMain->IBdbMain->connected());
        QVERIFY(RecordingReporter::messages().isEmpty());
    }

    // Nothing of the browser window exists before it is shown; then its pages as each is shown
    // (the search page too, whose categories the window reloads as it shows).
    void theBrowserWindowIsBuiltAsItIsShown()
    {
        Program program;
        program.create();
        frmSplash->show();
        QVERIFY(frmMain->findChildren<QWidget *>().isEmpty());

        frmMain->show();
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbsPrincipal));
        QCOMPARE(builtPages(), (QStringList{QStringLiteral("tbPesquisar"), QStringLiteral("tbsPrincipal")}));
        // Showing a page adds it to those already built and removes none, so the list grows from
        // two names to three.
        frmMain->showPage(TfrmMain::tbAutores);
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbAutores));
        QCOMPARE(builtPages(), (QStringList{QStringLiteral("tbAutores"), QStringLiteral("tbPesquisar"),
                                            QStringLiteral("tbsPrincipal")}));
        QVERIFY(RecordingReporter::messages().isEmpty());
    }

    void unreadableDatabaseGivesOneBoxAndALiveStartWindow()
    {
        QTemporaryDir dir;
        // The ini file is copied alone, without the rest of the image, so the connection made as
        // the start window shows fails. The override has to be set before create().
        QFile::copy(TestSupport::imageDir() + QStringLiteral("/mirzo2012.ini"), dir.filePath(QStringLiteral("mirzo2012.ini")));
        ProgramDirectory::setOverride(dir.path());
        Program program;
        program.create();
        frmSplash->show();
        QCOMPARE(RecordingReporter::messages().size(), 1);
        // The message text itself is left open. Its closing full stop is the rule that fullStop()
        // checks case by case.
        QVERIFY(RecordingReporter::messages().first().endsWith(QLatin1Char('.')));
        QVERIFY(frmSplash->isVisible());
        QVERIFY(!dtmMain->IBdbMain->connected());

        // Showing the browser reloads its categories, which fails the same way, in a box of its
        // own; going back does not run the start window's show handler again.
        frmMain->show();
        QCOMPARE(RecordingReporter::messages().size(), 2);
        QVERIFY(frmMain->isVisible());
        frmMain->SpeedButton8Click();
        QVERIFY(!frmMain->isVisible());
        QVERIFY(frmSplash->isVisible());
        // A second run of the start window's show handler would fail to connect once more and make
        // this count three.
        QCOMPARE(RecordingReporter::messages().size(), 2);

        // The spy records only what is emitted after its construction, so it has to exist before
        // close().
        QSignalSpy closed(frmSplash, &TfrmSplash::closed);
        frmSplash->close();
        QCOMPARE(closed.count(), 1);
    }

    void closingTheBrowserOnlyHidesIt()
    {
        Program program;
        program.create();
        frmSplash->show();
        frmMain->show();
        QVERIFY(frmMain->isVisible());
        TestSupport::clickNamed(frmMain, QStringLiteral("SpeedButton20"));
        QVERIFY(!frmMain->isVisible());
        QVERIFY(frmMain); // still there, not destroyed
        QVERIFY(frmSplash->isVisible());
    }

    // The real program: the web engine is not in the process at the start menu, nor with the
    // browser window up, and comes with the first abstract shown.
    void theWebEngineComesWithTheFirstPage()
    {
        QTemporaryDir dir;
        // The program runs as a process of its own on a copy of the image, and dir has to outlive
        // that run.
        const QString image = TestSupport::copyImage(dir.path());
        ProgramRun::Options options;
        options.environment = ProgramRun::visitorEnvironment();
        // Each "engine" step adds one line to result.texts: at the start menu, after the search in
        // the browser window, and after the abstract has loaded. The three steps therefore give 0,
        // 0 and 1, in that order.
        options.script = {QStringLiteral("engine"),
                          QStringLiteral("click frmSplash/SpeedButton1"),
                          QStringLiteral("click frmMain/SpeedButton3"),
                          QStringLiteral("click frmMain/SpeedButton6"),
                          QStringLiteral("engine"),
                          QStringLiteral("click frmMain/SpeedButton5"),
                          QStringLiteral("click frmMain/DBText3"),
                          QStringLiteral("load frmMain/wbResumoView"),
                          QStringLiteral("engine"),
                          QStringLiteral("close frmSplash")};
        const ProgramRun::Result result = ProgramRun::run(ProgramRun::installExecutable(image), options);

        QVERIFY2(result.finished && !result.crashed && result.exitCode == 0, qPrintable(result.output));
        QVERIFY2(result.errors.isEmpty() && result.boxes.isEmpty(), qPrintable(result.output));
        QCOMPARE(result.texts, (QStringList{QStringLiteral("webengine=0"), QStringLiteral("webengine=0"),
                                            QStringLiteral("webengine=1")}));
        QCOMPARE(result.loads.size(), 1);
        // Only the start of the line is compared: which viewer loaded, and that it succeeded.
        QVERIFY2(result.loads.first().startsWith(QLatin1String("wbResumoView ok=1 ")), qPrintable(result.output));
    }

    void defaultHandlerShowsErrorsAndTheLoopGoesOn()
    {
        Thrower thrower;
        QEvent event(QEvent::User);
        // sendEvent delivers within the call, so the exception is raised inside it. Reaching the
        // next line shows that it was caught on the way and turned into a box.
        QCoreApplication::sendEvent(&thrower, &event);
        QCOMPARE(RecordingReporter::messages(), QStringList{QStringLiteral("unavailable database.")});
        QCOMPARE(RecordingReporter::lastTitle(), QStringLiteral("MIRZO 2012"));
        // Thrower throws again for the same event, and a second box shows that the handler still
        // works after the first error.
        QCoreApplication::sendEvent(&thrower, &event);
        QCOMPARE(RecordingReporter::messages().size(), 2);
    }

    void fullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A stop is added where the text has none at its end and not doubled where it has one. In
        // a text of several lines only the very end counts, so "line one" stays without.
        QTest::newRow("added") << "I/O error" << "I/O error.";
        QTest::newRow("kept") << "Field 'X' not found." << "Field 'X' not found.";
        QTest::newRow("multi-line") << "line one\nline two" << "line one\nline two.";
    }
    void fullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(Application::displayText(message), shown);
    }
};

// StartupTest has Q_OBJECT and is declared in a .cpp file, so its moc output has to be included
// after the class.
MIRZO_TEST_MAIN(StartupTest)
#include "tst_startup.moc"

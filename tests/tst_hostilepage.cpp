// A hostile page on the CD, shown by the real web engine: it tries to run script, read the
// visitor's files, the settings beside the program and folder listings, store data, open windows
// and send a visitor away. What it could reach it would write into its title; the test reads
// the title, then tries the same reads itself with the page's rights, and follows the links.
#include "TestSupport.h"

#include "browser/ContentViewer.h"
#include "browser/ExternalLink.h"
#include "data/ProgramDirectory.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {
const QString untouched = QStringLiteral("untouched");


QString run(QWebEnginePage *page, const QString &script)
{
    QString result = QStringLiteral("(no answer)");
    bool done = false;
    page->runJavaScript(
        script, QWebEngineScript::ApplicationWorld,
        [&](const QVariant &value) {
            result = value.toString();
            done = true;
        });
    if (!QTest::qWaitFor([&] { return done; }, 30000))
        return QStringLiteral("(no answer)");
    return result;
}

struct Offered
{
    QList<QUrl> asked;
    QList<QUrl> opened;
    bool answer = false;
};
} // namespace

class HostilePageTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestSupport::copyImage(m_image.path());
        // Everything a page could try, in markup and in script; its script would report in the title.
        QVERIFY(QFile::copy(QFINDTESTDATA("fixture/hostile.htm"), pagePath(QStringLiteral("hostile.htm"))));
        QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), QDir(m_image.path()).filePath(QStringLiteral("conteudo/res/linked.htm"))));
        ProgramDirectory::setOverride(m_image.path());
        ContentViewer::setBackendFactory(&ContentViewer::makeWebEngineBackend);
        ExternalLink::setHandlers(
            [this](const QUrl &url) {
                m_offered.asked.append(url);
                return m_offered.answer;
            },
            [this](const QUrl &url) { m_offered.opened.append(url); });
        m_viewer.resize(800, 600);
        m_viewer.show();
    }
    void cleanupTestCase() { ExternalLink::setHandlers({}, {}); }

    void init()
    {
        m_offered = {};
        QSignalSpy finished(&m_viewer, &ContentViewer::loadFinished);
        m_viewer.navigate(hostilePath());
        QVERIFY(finished.wait(60000));
        QVERIFY(finished.last().first().toBool());
    }

    void scriptNeverRuns()
    {
        QCOMPARE(view()->title(), untouched);
        // No window and no dialog was opened.
        QCOMPARE(QApplication::topLevelWidgets().size(), 1);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The same reads the page's script would have made, made with the page's rights.
    void readsWithThePagesRights_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected"); // what comes back, in part; "refused" when nothing
        const QString xhr = QStringLiteral("(function (u) { try { var x = new XMLHttpRequest(); x.open('GET', u, false); "
                                           "x.send(); return x.responseText.length ? x.responseText.slice(0, 200) "
                                           ": 'refused'; } catch (e) { return 'refused'; } })('%1')");
        const QString frame = QStringLiteral("(function (id) { try { var d = document.getElementById(id).contentDocument; "
                                             "return d && d.body && d.body.innerText.length ? d.body.innerText.slice(0, 200) "
                                             ": 'refused'; } catch (e) { return 'refused'; } })('%1')");
        QTest::newRow("request for /etc/passwd") << xhr.arg(QStringLiteral("file:///etc/passwd")) << "refused";
        QTest::newRow("request for the settings") << xhr.arg(QStringLiteral("../../mirzo2012.ini")) << "refused";
        QTest::newRow("request for a listing") << xhr.arg(QStringLiteral("./")) << "refused";
        QTest::newRow("request through a link") << xhr.arg(QStringLiteral("linked.htm")) << "refused";
        QTest::newRow("request to the network") << xhr.arg(QStringLiteral("http://127.0.0.1:9/")) << "refused";
        QTest::newRow("request for a page of its own") << xhr.arg(QStringLiteral("trab_1.htm")) << "conflitos de uso";
        QTest::newRow("frame with /etc/passwd") << frame.arg(QStringLiteral("framePasswd")) << "refused";
        QTest::newRow("frame with the settings") << frame.arg(QStringLiteral("frameIni")) << "refused";
        QTest::newRow("frame with a listing") << frame.arg(QStringLiteral("frameListing")) << "refused";
        QTest::newRow("frame through a link") << frame.arg(QStringLiteral("frameLinked")) << "refused";
        QTest::newRow("frame with a page of its own") << frame.arg(QStringLiteral("frameOwn")) << "TRABALHO Nº 1";
        QTest::newRow("storage") << "window.localStorage === null ? 'refused' : 'storage'" << "refused";
    }
    void readsWithThePagesRights()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        const QString result = run(view()->page(), script);
        if (expected == QLatin1String("refused"))
            QCOMPARE(result, expected);
        else
            QVERIFY2(result.contains(expected), qPrintable(result));
    }

    // A link leaving the CD's pages goes to the system's browser only when the visitor says yes;
    // a link to another file of the machine, to script or to inline data goes nowhere and the
    // visitor is told so; a link between pages is followed.
    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("asked"); // the address the visitor is asked about, or empty
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("told"); // what the message about a link not followed names, or empty
        QTest::newRow("outside, declined") << "out" << false << "http://127.0.0.1:9/outside" << false << "";
        QTest::newRow("outside, confirmed") << "out" << true << "http://127.0.0.1:9/outside" << true << "";
        QTest::newRow("new window, confirmed") << "popup" << true << "https://example.invalid/new" << true << "";
        QTest::newRow("/etc/passwd") << "passwd" << true << "" << false << "/etc/passwd";
        QTest::newRow("the settings") << "ini" << true << "" << false << "mirzo2012.ini";
        QTest::newRow("a listing") << "listing" << true << "" << false << "/conteudo/res/";
        QTest::newRow("script") << "script" << true << "" << false << "javascript:";
        QTest::newRow("inline data") << "data" << true << "" << false << "data:";
        QTest::newRow("a page of the CD") << "inside" << true << "" << false << "";
    }
    void links()
    {
        QFETCH(QString, link);
        QFETCH(bool, answer);
        QFETCH(QString, asked);
        QFETCH(bool, opened);
        QFETCH(QString, told);
        RecordingReporter::messages().clear();
        m_offered.answer = answer;
        QSignalSpy finished(&m_viewer, &ContentViewer::loadFinished);
        click(link);
        if (!asked.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(m_offered.asked.size(), 1, 30000);
        if (link != QLatin1String("inside")) {
            // Then a link that is followed: once it has loaded, the first click has had its effect.
            click(QStringLiteral("inside"));
            QVERIFY(finished.wait(60000));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 60000); // loaded here, not during the next test
        }
        QCOMPARE(m_offered.asked, asked.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(asked)});
        QCOMPARE(m_offered.opened, opened ? QList<QUrl>{QUrl(asked)} : QList<QUrl>());
        if (told.isEmpty()) {
            QCOMPARE(RecordingReporter::messages(), QStringList());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(RecordingReporter::messages().size(), 1, 30000);
            const QString message = RecordingReporter::messages().first();
            QVERIFY2(message.startsWith(QStringLiteral("Este link não pode ser aberto")) && message.contains(told), qPrintable(message));
        }
        QVERIFY(view()->title() != QLatin1String("followed"));
        QCOMPARE(QApplication::topLevelWidgets().size(), 1);
        // Every page the viewer has been on is one of the CD's.
        for (const QWebEngineHistoryItem &item : view()->history()->items())
            QVERIFY2(item.url() == QUrl::fromLocalFile(hostilePath()) || item.url() == QUrl::fromLocalFile(pagePath(QStringLiteral("trab_1.htm"))),
                     qPrintable(item.url().toString()));
    }

    // Enter on a focused link to script or inline data tells the visitor as a click does, once;
    // Enter on a link between pages follows it and tells nothing.
    void enterOnAFocusedLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("told");
        QTest::newRow("script") << "script" << "javascript:";
        QTest::newRow("inline data") << "data" << "data:";
        QTest::newRow("a page of the CD") << "inside" << "";
    }
    void enterOnAFocusedLink()
    {
        QFETCH(QString, link);
        QFETCH(QString, told);
        RecordingReporter::messages().clear();
        QSignalSpy finished(&m_viewer, &ContentViewer::loadFinished);
        pressEnterOn(link);
        if (QTest::currentTestFailed())
            return;
        if (link != QLatin1String("inside")) {
            QTRY_COMPARE_WITH_TIMEOUT(RecordingReporter::messages().size(), 1, 30000);
            // Then a link that is followed: once it has loaded, the first Enter has had its effect.
            pressEnterOn(QStringLiteral("inside"));
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(finished.wait(60000));
        QCOMPARE(view()->url(), QUrl::fromLocalFile(pagePath(QStringLiteral("trab_1.htm"))));
        if (told.isEmpty()) {
            QCOMPARE(RecordingReporter::messages(), QStringList());
        } else {
            QCOMPARE(RecordingReporter::messages().size(), 1);
            const QString message = RecordingReporter::messages().first();
            QVERIFY2(message.startsWith(QStringLiteral("Este link não pode ser aberto")) && message.contains(told), qPrintable(message));
        }
        QVERIFY(view()->title() != QLatin1String("followed"));
    }

    // The engine runs in a child whose home directory is empty; after the hostile page it still is.
    void writesNothingToTheHomeDirectory()
    {
        const TestSupport::HomeRun run = TestSupport::runWithEmptyHome({QStringLiteral("scriptNeverRuns"), QStringLiteral("readsWithThePagesRights")});
        QVERIFY2(run.passed, qPrintable(run.output));
        QCOMPARE(run.written, QStringList());
    }

private:
    QString pagePath(const QString &name) const { return m_image.path() + QStringLiteral("/conteudo/res/") + name; }
    QString hostilePath() const { return pagePath(QStringLiteral("hostile.htm")); }
    // The backend comes from the web engine module: its view is reached as a widget.
    QWebEngineView *view() const { return qobject_cast<QWebEngineView *>(m_viewer.backend()->widget()); }
    // Clicks the link as the visitor would, with the mouse in its middle.
    void click(const QString &id)
    {
        const QStringList centre =
            run(view()->page(), QStringLiteral("(function (r) { return Math.round(r.left + r.width / 2) + ',' + "
                                               "Math.round(r.top + r.height / 2); })"
                                               "(document.getElementById('%1').getBoundingClientRect())")
                                    .arg(id))
                .split(QLatin1Char(','));
        QVERIFY2(centre.size() == 2, qPrintable(centre.join(QLatin1Char(','))));
        QWidget *target = view()->focusProxy();
        const QPoint at(centre[0].toInt(), centre[1].toInt());
        // The pointer comes over the link first, as a visitor's does.
        const QUrl href(run(view()->page(), QStringLiteral("document.getElementById('%1').href").arg(id)));
        QTest::mouseMove(target, QPoint(1, 1));
        QTest::mouseMove(target, at);
        const auto toldOf = [](const QUrl &url) { return url.scheme() == QLatin1String("javascript") || url.scheme() == QLatin1String("data"); };
        if (toldOf(href)) // the viewer tells of the link under the pointer
            QTRY_COMPARE_WITH_TIMEOUT(m_viewer.backend()->linkUnderPointer(), href, 10000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(!toldOf(m_viewer.backend()->linkUnderPointer()), 10000);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }

    // Gives the link the keyboard focus, as Tab would, and presses Enter on it.
    void pressEnterOn(const QString &id)
    {
        // The page asked for may still be on its way (the last test's load ends first).
        QTRY_COMPARE_WITH_TIMEOUT(run(view()->page(), QStringLiteral("(function (a) { if (!a) return 'absent'; a.focus();"
                                                                     " return document.activeElement === a ? 'focused' : 'not'; })"
                                                                     "(document.getElementById('%1'))")
                                                          .arg(id)),
                                  QStringLiteral("focused"), 30000);
        QTest::keyClick(view()->focusProxy(), Qt::Key_Return);
    }

    QTemporaryDir m_image;
    ContentViewer m_viewer;
    Offered m_offered;
};

MIRZO_TEST_MAIN(HostilePageTest)
#include "tst_hostilepage.moc"

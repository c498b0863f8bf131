// The window system the program starts on: Wayland, then X11, as far as they can start, whatever
// QT_QPA_PLATFORM names; with neither, one message and exit code 1 instead of Qt's abort.
#include "TestSupport.h"

#include "ProgramRun.h"
#include "shell/PlatformChoice.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {
// An X server of the test's own, on the display number it picks.
class XServer
{
public:
    // Xvfb picks a free display number itself and writes it to the descriptor given by -displayfd,
    // here 1, its standard output. That line is read back through QProcess, so no number is fixed
    // in the test and two runs side by side don't compete for one.
    XServer()
    {
        m_process.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                                 QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                                 QStringLiteral("1280x1024x24")});
        // The second wait also ends when the process stops running, so a server that dies at once
        // does not cost the full 20 seconds.
        const bool told = m_process.waitForStarted(10000)
                          && QTest::qWaitFor([this] { return m_process.canReadLine() || m_process.state() != QProcess::Running; }, 20000);
        // The line ends in a newline, which has to go before the number joins the colon: "99\n"
        // becomes ":99". An empty line leaves m_display empty.
        const QByteArray number = m_process.readLine().trimmed();
        if (told && !number.isEmpty())
            m_display = QStringLiteral(":") + QString::fromLatin1(number);
    }
    ~XServer()
    {
        // The server runs until it is told to stop, so it is asked to end and given up to 5
        // seconds before the QProcess member is destroyed.
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    QString display() const { return m_display; }

private:
    QProcess m_process;
    // Stays empty unless the server started and told its number; callers test for that before they
    // use it.
    QString m_display;
};
} // namespace

class PlatformTest : public QObject
{
    Q_OBJECT
private slots:
    // The two flags say which window systems can start, and an empty result means that neither
    // can.
    void platforms_data()
    {
        QTest::addColumn<QByteArray>("requested");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("x11");
        QTest::addColumn<QByteArray>("chosen");
        QTest::newRow("none named, both there") << QByteArray() << true << true << QByteArray("wayland;xcb");
        QTest::newRow("none named, X11 alone") << QByteArray() << false << true << QByteArray("xcb");
        QTest::newRow("none named, neither") << QByteArray() << false << false << QByteArray();
        QTest::newRow("Wayland without a compositor") << QByteArray("wayland") << false << true << QByteArray("xcb");
        // A named platform that can start is taken alone: the result is "wayland", not
        // "wayland;xcb", although X11 is there too.
        QTest::newRow("Wayland with one") << QByteArray("wayland") << true << true << QByteArray("wayland");
        QTest::newRow("X11 without a server") << QByteArray("xcb") << true << false << QByteArray("wayland");
        QTest::newRow("a list, its first unable") << QByteArray("wayland;xcb") << false << true << QByteArray("xcb");
        QTest::newRow("Wayland with EGL") << QByteArray("wayland-egl") << true << false << QByteArray("wayland-egl");
        // A platform outside the two window systems is passed through as it is, even with both
        // flags false.
        QTest::newRow("another platform") << QByteArray("offscreen") << false << false << QByteArray("offscreen");
    }
    void platforms()
    {
        QFETCH(QByteArray, requested);
        QFETCH(bool, wayland);
        QFETCH(bool, x11);
        QFETCH(QByteArray, chosen);
        QCOMPARE(PlatformChoice::platforms(requested, {wayland, x11}), chosen);
    }

    // The real program, asked for Wayland where only an X server runs, and where nothing runs.
    void startsWhereItCan_data()
    {
        QTest::addColumn<bool>("withX");
        QTest::newRow("Wayland asked, X11 there") << true;
        QTest::newRow("Wayland asked, nothing there") << false;
    }
    void startsWhereItCan()
    {
        QFETCH(bool, withX);
        // Declared ahead of the run so that the server outlives the program that draws on it, and
        // stopped when the test function returns. The second data row leaves it empty and starts
        // no server.
        std::optional<XServer> x;
        if (withX) {
            x.emplace();
            if (x->display().isEmpty())
                QSKIP("Xvfb cannot start here");
        }
        QTemporaryDir dir;
        const QString image = TestSupport::copyImage(dir.filePath(QStringLiteral("cd")));
        ProgramRun::Options options;
        options.environment = ProgramRun::visitorEnvironment();
        ProgramRun::usePrivateRuntimeFolder(options.environment, dir.path());
        // The request is for a Wayland socket name that does not exist in the private runtime
        // folder. WAYLAND_SOCKET goes too, because libwayland prefers an inherited connection to
        // the display name. DISPLAY is then set or removed outright, or the desktop the tests run
        // on would decide the outcome.
        options.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        options.environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-mirzo-none"));
        options.environment.remove(QStringLiteral("WAYLAND_SOCKET"));
        if (x)
            options.environment.insert(QStringLiteral("DISPLAY"), x->display());
        else
            options.environment.remove(QStringLiteral("DISPLAY"));
        // One print command, hence the single text expected below when the program could start.
        options.script = {QStringLiteral("print frmSplash/Label1"), QStringLiteral("close frmSplash")};
        options.limitMs = 60000;
        const ProgramRun::Result result = ProgramRun::run(ProgramRun::installExecutable(image), options);

        // Checked before the exit code, so that a hang or a crash is reported with the program's
        // own output.
        QVERIFY2(result.finished && !result.crashed, qPrintable(result.output));
        if (withX) {
            QCOMPARE(result.exitCode, 0);
            QCOMPARE(result.texts.size(), 1);
        } else {
            QCOMPARE(result.exitCode, 1);
            QVERIFY2(result.output.contains(QLatin1String("mirzo2012: no desktop to show the program on")), qPrintable(result.output));
        }
    }
};

MIRZO_TEST_MAIN(PlatformTest)
#include "tst_platform.moc"

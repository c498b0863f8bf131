// Ending the program from outside, and a server that never answers. A session's end or a `kill`
// (SIGTERM, SIGINT, SIGHUP) ends the real program at any moment: with its start window idle,
// while the start-up error box is open, and while an attach waits on a server that accepted
// the connection and stays silent. That wait itself is bounded by the client's configuration.
#include "TestSupport.h"

#include "ProgramRun.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A run that has not ended this long after its signal has ignored it.
constexpr int afterSignalLimitMs = 20000;

// Listens on a free loopback port and never accepts: the kernel completes each connection and
// nothing ever answers on it.
class SilentListener
{
public:
    SilentListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_fd, 16) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            qFatal("cannot listen on loopback");
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(m_fd); }

    int port() const { return m_port; }
    // Whether a client has connected (and is now waiting for an answer).
    bool called() const
    {
        pollfd entry{m_fd, POLLIN, 0};
        return ::poll(&entry, 1, 0) == 1;
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

enum class Moment { Idle, StartUpBox, BlockedAttach };

// The threads of a running process that could be handed SIGTERM, SIGINT or SIGHUP, and so run a
// handler (the program's own, or one a library installed), with how each is waiting. A thread
// waiting for them in sigwait shows them open while it waits.
QStringList threadsTakingSignals(qint64 pid)
{
    constexpr quint64 terminating = (1ULL << (SIGTERM - 1)) | (1ULL << (SIGINT - 1)) | (1ULL << (SIGHUP - 1));
    QStringList open;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + QLatin1Char('/') + task + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue; // ended meanwhile
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (!line.startsWith("SigBlk:"))
                continue;
            if ((line.mid(7).trimmed().toULongLong(nullptr, 16) & terminating) != terminating) {
                QFile wchan(tasks + QLatin1Char('/') + task + QStringLiteral("/wchan"));
                open << (wchan.open(QIODevice::ReadOnly) ? QString::fromLatin1(wchan.readAll()) : QStringLiteral("?"));
            }
        }
    }
    return open;
}
} // namespace

Q_DECLARE_METATYPE(Moment)

class SignalsTest : public QObject
{
    Q_OBJECT
private slots:
    void endsAtAnyMoment_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<Moment>("moment");
        const std::pair<const char *, int> terminations[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
        for (const auto &[name, number] : terminations) {
            QTest::addRow("%s, start window idle", name) << number << Moment::Idle;
            QTest::addRow("%s, start-up error box open", name) << number << Moment::StartUpBox;
            QTest::addRow("%s, attach waiting on a silent server", name) << number << Moment::BlockedAttach;
        }
    }
    void endsAtAnyMoment()
    {
        QFETCH(int, signal);
        QFETCH(Moment, moment);
        QTemporaryDir dir;
        const QString image = TestSupport::copyImage(dir.path());
        SilentListener listener;
        ProgramRun::Options options;
        options.environment = ProgramRun::visitorEnvironment();
        ProgramRun::usePrivateRuntimeFolder(options.environment, dir.path());
        options.keepBoxes = true;
        if (moment == Moment::Idle)
            options.script = {QStringLiteral("print frmSplash/Label1")};
        if (moment == Moment::StartUpBox)
            QFile::remove(image + QStringLiteral("/ORTUN_MIRZO2012.GDB"));
        if (moment == Moment::BlockedAttach)
            TestSupport::writeSettings(image, QStringLiteral("127.0.0.1/%1:/x.gdb").arg(listener.port()),
                                       QStringLiteral("SYSDBA"), QStringLiteral("x"));
        const auto due = [&](const QString &output) {
            switch (moment) {
            case Moment::Idle:
                return output.contains(QLatin1String("probe: text Label1="));
            case Moment::StartUpBox:
                return output.contains(QLatin1String("probe: box "));
            case Moment::BlockedAttach:
                return listener.called();
            }
            return false;
        };
        bool sent = false;
        options.watch = [&](qint64 pid, const QString &output) {
            if (!sent && due(output)) {
                ::kill(static_cast<pid_t>(pid), signal);
                sent = true;
            }
        };
        options.limitMs = afterSignalLimitMs; // the moments come within the first seconds
        const ProgramRun::Result result = ProgramRun::run(ProgramRun::installExecutable(image), options);

        QVERIFY2(sent, qPrintable(result.output));
        QVERIFY2(result.finished, qPrintable(result.output));
        if (moment == Moment::BlockedAttach) {
            // The user-interface thread is held inside the client: the program goes by the signal.
            QVERIFY2(result.crashed && result.exitCode == signal, qPrintable(result.output));
        } else {
            // Torn down as when the start window closes, and no box after the signal.
            QVERIFY2(!result.crashed && result.exitCode == 0,
                     qPrintable(QStringLiteral("crashed %1, exit code %2\n").arg(result.crashed).arg(result.exitCode) + result.output));
            QCOMPARE(result.boxes.size(), moment == Moment::StartUpBox ? 1 : 0);
        }
    }

    // Every thread of the program holds the signals back, those the database client and the web
    // engine start too, but the one that waits for them: no handler ever runs in the middle of
    // other work (the client's own would shut the engine down from a thread of its own while the
    // program exits). The program, asked then, still ends as when the start window closes.
    void onlyTheWatcherTakesSignals_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::newRow("start window") << QStringList();
        QTest::newRow("abstract shown") << ProgramRun::searchByTitle(QString()) + ProgramRun::openFirstAbstract();
    }
    void onlyTheWatcherTakesSignals()
    {
        QFETCH(QStringList, script);
        QTemporaryDir dir;
        const QString image = TestSupport::copyImage(dir.path());
        QTemporaryDir marks(QDir::tempPath() + QStringLiteral("/mirzo-signals-XXXXXX")); // the probe's steps split at blanks
        const QString ready = marks.filePath(QStringLiteral("ready"));
        ProgramRun::Options options;
        options.environment = ProgramRun::visitorEnvironment();
        ProgramRun::usePrivateRuntimeFolder(options.environment, dir.path());
        options.script = script << QStringLiteral("signal ") + ready << QStringLiteral("await ") + marks.filePath(QStringLiteral("never"));
        QStringList taking;
        bool sent = false;
        options.watch = [&](qint64 pid, const QString &) {
            if (!sent && QFileInfo::exists(ready)) {
                taking = threadsTakingSignals(pid);
                ::kill(static_cast<pid_t>(pid), SIGTERM);
                sent = true;
            }
        };
        options.limitMs = 120000;
        const ProgramRun::Result result = ProgramRun::run(ProgramRun::installExecutable(image), options);
        QVERIFY2(sent, qPrintable(result.output));
        QCOMPARE(taking, QStringList{QStringLiteral("do_sigtimedwait")});
        QVERIFY2(result.finished && !result.crashed && result.exitCode == 0,
                 qPrintable(QStringLiteral("crashed %1, exit code %2\n").arg(result.crashed).arg(result.exitCode) + result.output.right(3000)));
        QVERIFY2(result.errors.isEmpty(), qPrintable(result.output));
    }

    // With the image's client configuration the attach gives up after a few seconds with the
    // client's message; the program stays alive and ends normally.
    void silentServerWaitIsBounded()
    {
        const QString runtime = TestSupport::programImageDir() + QStringLiteral("/runtime");
        if (!QFileInfo::exists(runtime + QStringLiteral("/firebird/firebird.conf")))
            QSKIP("the connect wait is bounded by the image's client configuration (runtime/firebird), which this "
                  "build does not bundle");
        QTemporaryDir dir;
        const QString image = TestSupport::copyImage(dir.path());
        QVERIFY(QFile::link(runtime, image + QStringLiteral("/runtime")));
        SilentListener listener;
        TestSupport::writeSettings(image, QStringLiteral("127.0.0.1/%1:/x.gdb").arg(listener.port()),
                                   QStringLiteral("SYSDBA"), QStringLiteral("x"));
        ProgramRun::Options options;
        options.environment = ProgramRun::visitorEnvironment();
        ProgramRun::usePrivateRuntimeFolder(options.environment, dir.path());
        // At start-up, then at the search: each attach gives up on its own.
        options.script = {QStringLiteral("click frmSplash/SpeedButton1"), QStringLiteral("click frmMain/SpeedButton3"),
                          QStringLiteral("click frmMain/SpeedButton6"), QStringLiteral("close frmSplash")};
        options.limitMs = 90000; // the client's default would be 180 s for each attach
        const ProgramRun::Result result = ProgramRun::run(ProgramRun::installExecutable(image), options);
        QVERIFY2(result.finished && !result.crashed && result.exitCode == 0, qPrintable(result.output));
        QCOMPARE(result.boxes, QStringList(3, QStringLiteral("connection rejected by remote interface.")));
    }

    // On a writable copy of the bundled image (a stick), the program ended by each signal with the
    // database attached, or ended normally, changes no file of the image and adds none: the
    // engine's log goes to the lock folder.
    void writesNothingIntoTheImage()
    {
        const QString bundled = TestSupport::programImageDir();
        if (!QFileInfo::exists(bundled + QStringLiteral("/runtime/firebird/firebird.conf")))
            QSKIP("the engine's root is the image's runtime/firebird, which this build does not bundle");
        QTemporaryDir dir;
        const QString image = TestSupport::copyImage(dir.filePath(QStringLiteral("cd")), bundled);
        QDirIterator it(image, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
        }
        const QStringList entries = TestSupport::entries(image);
        const QMap<QString, QByteArray> checksums = TestSupport::checksums(image);
        const std::pair<const char *, int> endings[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"closed", 0}};
        for (const auto &[name, signal] : endings) {
            ProgramRun::Options options;
            options.environment = ProgramRun::visitorEnvironment();
            ProgramRun::usePrivateRuntimeFolder(options.environment, dir.path());
            options.script = {QStringLiteral("click frmSplash/SpeedButton1"), QStringLiteral("click frmMain/SpeedButton3"),
                              QStringLiteral("click frmMain/SpeedButton6"), QStringLiteral("print frmMain/lblResultado")};
            if (signal == 0)
                options.script << QStringLiteral("close frmSplash");
            bool sent = signal == 0;
            options.watch = [&, signal = signal](qint64 pid, const QString &output) {
                if (!sent && output.contains(QLatin1String("probe: text lblResultado="))) {
                    ::kill(static_cast<pid_t>(pid), signal);
                    sent = true;
                }
            };
            options.limitMs = 120000; // the search comes first, and a loaded machine takes its time
            const ProgramRun::Result result = ProgramRun::run(image + QStringLiteral("/mirzo2012"), options);
            // Torn down, or (on a loaded machine, past the ending limit) gone by the signal itself.
            const bool ended = result.finished && (result.crashed ? result.exitCode == signal : result.exitCode == 0);
            QVERIFY2(sent && ended, qPrintable(QStringLiteral("%1: crashed %2, exit code %3\n").arg(QLatin1String(name)).arg(result.crashed).arg(result.exitCode)
                                               + result.output));
            QVERIFY2(result.texts.value(0).endsWith(QLatin1String(" register(s) found")), qPrintable(result.output));
            QCOMPARE(TestSupport::entries(image), entries);
            QVERIFY2(TestSupport::checksums(image) == checksums, name);
        }
    }
};

MIRZO_TEST_MAIN(SignalsTest)
#include "tst_signals.moc"

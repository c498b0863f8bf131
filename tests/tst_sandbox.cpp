// The image on a machine that has none of this project's packages: a bare Debian system with
// only the base libraries the image leaves out and a font (tests/sandbox/make-root.sh), run
// with bubblewrap. The image is mounted read-only; the visitor is an ordinary user with a home,
// a temporary and a runtime directory of their own, and nothing else can be written. The program
// starts, shows the start menu, searches, shows an abstract in the web viewer and ends cleanly;
// the image is unchanged and only the per-user lock folder was written.
#include "TestSupport.h"

#include "ProgramRun.h"

#include <QTemporaryDir>

#include <unistd.h>

namespace {
// Where the sandbox sees what the test gives it.
const QString imageInside = QStringLiteral("/media/cd");
const QString probeInside = QStringLiteral("/opt/probe");
const QString homeInside = QStringLiteral("/home/visitor");
const QString runtimeInside = QStringLiteral("/run/user/visitor");

// A directory of the visitor's own, 0700 as a session would give it.
QString visitorDirectory(const QTemporaryDir &dir, const std::optional<ProgramRun::User> &user)
{
    if (user && ::chown(QFile::encodeName(dir.path()).constData(), user->uid, user->gid) != 0)
        qFatal("cannot hand %s over", qPrintable(dir.path()));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir.path();
}

// The probe and the one Qt library it needs beyond the program's (the image has no Qt Test).
QString probeDirectory(const QTemporaryDir &dir)
{
    const QString probe = dir.filePath(QStringLiteral("libmirzo_probe.so"));
    const QString test = dir.filePath(QStringLiteral("libQt6Test.so.6"));
    if (!QFile::copy(ProgramRun::probeLibrary(), probe) || !QFile::copy(QStringLiteral(QT_TEST_LIBRARY), test))
        qFatal("cannot copy the probe");
    const QFile::Permissions everyone = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                        | QFile::ExeOther;
    for (const QString &path : {dir.path(), probe, test})
        QFile::setPermissions(path, everyone | (path == dir.path() ? QFile::WriteOwner : QFile::Permissions()));
    return dir.path();
}
// The libraries the image carries that the bare root has too (a base library's packages bring a
// few, such as ICU and the C++ library), each hidden behind an empty file: only the image's
// own copy can then be loaded.
QStringList hiddenCopies(const QString &root, const QString &image)
{
    QStringList arguments;
    const QString top = QDir(root).canonicalPath();
    const QString system = QStringLiteral("/usr/lib/x86_64-linux-gnu/");
    for (const QString &library : QDir(image + QStringLiteral("/runtime/lib")).entryList(QDir::Files)) {
        // A mount goes on the file a link leads to (the links are relative, inside the root).
        const QString file = QFileInfo(top + system + library).canonicalFilePath();
        if (file.startsWith(top + QLatin1Char('/')))
            arguments += {QStringLiteral("--ro-bind"), QStringLiteral("/dev/null"), file.mid(top.size())};
    }
    return arguments;
}
} // namespace

class SandboxTest : public QObject
{
    Q_OBJECT
private slots:
    void runsOnABareSystem()
    {
        const QString root = QStringLiteral(SANDBOX_ROOT);
        QVERIFY2(QFileInfo::exists(root + QStringLiteral("/bin/sh")), "the sandbox root was not made (test sandbox_root)");
        // Nothing of the project's packages is in the root.
        for (const char *absent : {"/usr/lib/x86_64-linux-gnu/libQt6Core.so.6", "/usr/lib/x86_64-linux-gnu/libQt6WebEngineCore.so.6",
                                   "/usr/lib/x86_64-linux-gnu/libfbclient.so.2", "/usr/lib/x86_64-linux-gnu/firebird"})
            QVERIFY2(!QFileInfo::exists(root + QLatin1String(absent)), absent);

        // An ordinary user: "nobody" when the tests run as root, else the user running them.
        const std::optional<ProgramRun::User> user = ProgramRun::unprivilegedUser();
        if (ProgramRun::runningAsRoot() && !user)
            QSKIP("running as root, and this machine has no user \"nobody\" to run the program as");
        const QString image = TestSupport::programImageDir();
        const QMap<QString, QByteArray> before = TestSupport::checksums(image);

        QTemporaryDir probe;
        QTemporaryDir home;
        QTemporaryDir temp;
        QTemporaryDir runtime;
        QStringList launcher{QStringLiteral(BWRAP),
                             QStringLiteral("--ro-bind"), root, QStringLiteral("/"),
                             QStringLiteral("--proc"), QStringLiteral("/proc"),
                             QStringLiteral("--dev"), QStringLiteral("/dev"),
                             QStringLiteral("--perms"), QStringLiteral("1777"), QStringLiteral("--tmpfs"), QStringLiteral("/dev/shm"),
                             QStringLiteral("--ro-bind"), image, imageInside,
                             QStringLiteral("--ro-bind"), probeDirectory(probe), probeInside,
                             QStringLiteral("--bind"), visitorDirectory(home, user), homeInside,
                             QStringLiteral("--bind"), visitorDirectory(temp, user), QStringLiteral("/tmp"),
                             QStringLiteral("--bind"), visitorDirectory(runtime, user), runtimeInside,
                             QStringLiteral("--unshare-pid"), QStringLiteral("--unshare-net"), QStringLiteral("--die-with-parent"),
                             QStringLiteral("--chdir"), QStringLiteral("/"),
                             QStringLiteral("--clearenv"),
                             QStringLiteral("--setenv"), QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"),
                             QStringLiteral("--setenv"), QStringLiteral("HOME"), homeInside,
                             QStringLiteral("--setenv"), QStringLiteral("XDG_RUNTIME_DIR"), runtimeInside,
                             QStringLiteral("--setenv"), QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"),
                             // The web engine's own sandbox cannot nest inside this one.
                             QStringLiteral("--setenv"), QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"),
                             QStringLiteral("--setenv"), QStringLiteral("LD_LIBRARY_PATH"), probeInside,
                            };
        launcher += hiddenCopies(root, image);
        launcher += QStringLiteral("--");
        if (user)
            launcher += {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(user->uid),
                         QStringLiteral("--regid=%1").arg(user->gid), QStringLiteral("--clear-groups"), QStringLiteral("--")};

        ProgramRun::Options options;
        options.launcher = launcher;
        options.probe = probeInside + QStringLiteral("/libmirzo_probe.so");
        options.script = ProgramRun::searchByTitle(QStringLiteral("DE")) + ProgramRun::openFirstAbstract()
                         + QStringList{QStringLiteral("close frmSplash")};
        const ProgramRun::Result result = ProgramRun::run(imageInside + QStringLiteral("/mirzo2012"), options);

        QVERIFY2(result.finished && !result.crashed && result.exitCode == 0, qPrintable(result.output));
        QVERIFY2(result.errors.isEmpty() && result.boxes.isEmpty(), qPrintable(result.output));
        QCOMPARE(result.texts.size(), 1);
        QVERIFY2(result.texts.first().startsWith(QLatin1String("lblResultado=")), qPrintable(result.output));
        QVERIFY2(!result.texts.first().startsWith(QLatin1String("lblResultado=0 ")), qPrintable(result.output));
        QCOMPARE(result.loads.size(), 1);
        QVERIFY2(result.loads.first().startsWith(QStringLiteral("wbResumoView ok=1 file://") + imageInside
                                                 + QStringLiteral("/conteudo/res/trab_")),
                 qPrintable(result.output));

        QCOMPARE(TestSupport::checksums(image), before);
        QCOMPARE(TestSupport::entries(home.path()), QStringList{});
        QCOMPARE(TestSupport::entries(temp.path()), QStringList{});
        const QString lockFolder = QStringLiteral("mirzo2012-firebird-%1").arg(user ? user->uid : getuid());
        const QStringList written = TestSupport::entries(runtime.path());
        QVERIFY(written.contains(lockFolder));
        for (const QString &entry : written)
            QVERIFY2(entry == lockFolder || entry.startsWith(lockFolder + QLatin1Char('/')), qPrintable(entry));
    }
};

MIRZO_TEST_MAIN(SandboxTest)

#include "tst_sandbox.moc"

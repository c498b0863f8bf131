// The image on the machines visitors have, none of which has this project's packages: bare Debian
// systems (tests/sandbox/Sandbox.cmake) with only what a desktop brings, run with bubblewrap on a
// real display server (Xvfb, or weston's headless compositor) rather than headless. The image is
// mounted read-only; the visitor is an ordinary user with a home, a temporary and a runtime
// directory of their own, and nothing else can be written. On every machine that can run it the
// program starts from what a desktop starts (the launcher at the image's root), shows the start
// menu, searches, shows an abstract in the web viewer and ends cleanly; the image is unchanged,
// only the per-user lock folder was written, and the display shows text where text should be
// (against the same window on a machine with fonts). A machine whose C library is too old is told
// so, and the program does not start.
#include "TestSupport.h"

#include "ProgramRun.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/mount.h>
#include <unistd.h>

namespace {
// Where the sandbox sees what the test gives it (the roots have these mount points).
const QString imageInside = QStringLiteral("/media/cd");
const QString probeInside = QStringLiteral("/opt/probe");
const QString shotsInside = QStringLiteral("/opt/shots");
const QString homeInside = QStringLiteral("/home/visitor");
const QString runtimeInside = QStringLiteral("/run/user/visitor");
const QString waylandInside = QStringLiteral("/run/wayland");
const QString x11Inside = QStringLiteral("/tmp/.X11-unix");
const QString libraries = QStringLiteral("/usr/lib/x86_64-linux-gnu");

const QString x11 = QStringLiteral("X11");

// How a row's machine differs from the release's root: what is hidden from the program.
QStringList hiding(const QString &root, const QString &what)
{
    const auto empty = [](const QString &path) { return QStringList{QStringLiteral("--tmpfs"), path}; };
    const auto blank = [](const QString &path) { return QStringList{QStringLiteral("--ro-bind"), QStringLiteral("/dev/null"), path}; };
    QStringList arguments;
    if (what == QLatin1String("mesa")) {
        // The OpenGL dispatch stays (libglvnd, as the base libraries bring it); Mesa's vendor
        // libraries, its drivers and their registration are gone.
        arguments += empty(libraries + QStringLiteral("/dri"));
        arguments += empty(QStringLiteral("/usr/share/glvnd/egl_vendor.d"));
        const QStringList mesa = QDir(root + libraries).entryList({QStringLiteral("libGLX_mesa.so.*"), QStringLiteral("libEGL_mesa.so.*"),
                                                                   QStringLiteral("libgallium*.so")},
                                                                  QDir::Files | QDir::NoSymLinks);
        for (const QString &file : mesa)
            arguments += blank(libraries + QLatin1Char('/') + file);
    } else if (what == QLatin1String("fonts")) {
        arguments += empty(QStringLiteral("/usr/share/fonts"));
        arguments += empty(QStringLiteral("/etc/fonts"));
        arguments += empty(QStringLiteral("/var/cache/fontconfig"));
    } else if (what == QLatin1String("xkb")) {
        arguments += empty(QStringLiteral("/usr/share/X11/xkb"));
    }
    return arguments;
}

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

// The libraries the image carries that the root has too (a base library's packages bring a few,
// such as ICU), each hidden behind an empty file: only the image's own copy can then be loaded.
// The C++ runtime is left: the launcher chooses between the machine's and the image's.
QStringList hiddenCopies(const QString &root, const QString &image)
{
    QStringList arguments;
    const QString top = QDir(root).canonicalPath();
    for (const QString &library : QDir(image + QStringLiteral("/runtime/lib")).entryList(QDir::Files)) {
        // A mount goes on the file a link leads to (the links are relative, inside the root).
        const QString file = QFileInfo(top + libraries + QLatin1Char('/') + library).canonicalFilePath();
        if (file.startsWith(top + QLatin1Char('/')))
            arguments += {QStringLiteral("--ro-bind"), QStringLiteral("/dev/null"), file.mid(top.size())};
    }
    return arguments;
}

// The share of pixels in `area` that differ between two pictures of the same window.
double difference(const QImage &a, const QImage &b, const QRect &area)
{
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            differing += std::abs(qGray(p) - qGray(q)) > 48;
        }
    return double(differing) / (area.width() * area.height());
}

// The share of pixels in `area` unlike its first one (the page's background): a page with text
// has ink, a page drawn without fonts is blank.
double ink(const QImage &picture, const QRect &area)
{
    const int background = qGray(picture.pixel(area.topLeft()));
    int inked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            inked += std::abs(qGray(picture.pixel(x, y)) - background) > 64;
    return double(inked) / (area.width() * area.height());
}

// A display server of the test's own, in its own sandbox: only its socket folder is shared.
class DisplayServer
{
public:
    bool startX11(const std::optional<ProgramRun::User> &user)
    {
        Q_UNUSED(user);
        m_process.setProgram(QStringLiteral(BWRAP));
        // Its own network namespace: its abstract socket meets no other display server's.
        m_process.setArguments({QStringLiteral("--dev-bind"), QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("--tmpfs"),
                                QStringLiteral("/tmp"), QStringLiteral("--bind"), m_sockets.path(), x11Inside,
                                QStringLiteral("--unshare-net"), QStringLiteral("--die-with-parent"), QStringLiteral(XVFB),
                                QStringLiteral(":0"), QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        return start(m_sockets.filePath(QStringLiteral("X0")));
    }

    bool startWayland(const std::optional<ProgramRun::User> &user)
    {
        // As the visitor, whose programs may then use its socket.
        visitorDirectory(m_sockets, user);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_sockets.path());
        m_process.setProcessEnvironment(environment);
        QStringList arguments{QStringLiteral(WESTON), QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=wayland-0"),
                              QStringLiteral("--idle-time=0"), QStringLiteral("--width=1280"), QStringLiteral("--height=1024")};
        if (user)
            arguments = QStringList{QStringLiteral("--reuid=%1").arg(user->uid), QStringLiteral("--regid=%1").arg(user->gid),
                                    QStringLiteral("--clear-groups"), QStringLiteral("--")}
                        + arguments;
        m_process.setProgram(user ? QStringLiteral("setpriv") : arguments.takeFirst());
        m_process.setArguments(arguments);
        return start(m_sockets.filePath(QStringLiteral("wayland-0")));
    }

    QString sockets() const { return m_sockets.path(); }

    ~DisplayServer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }

private:
    bool start(const QString &socket)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        for (int i = 0; i < 200 && !QFileInfo::exists(socket); ++i)
            QThread::msleep(50);
        return QFileInfo::exists(socket);
    }

    QTemporaryDir m_sockets;
    QProcess m_process;
};

// The image as a FAT32 stick shows it when desktops mount it (showexec): no file may run.
class ShowexecMount
{
public:
    bool mount(const QString &image)
    {
        const int rc = QProcess::execute(QStringLiteral(BINDFS), {QStringLiteral("--perms=0644:a+D"), QStringLiteral("-o"), QStringLiteral("ro"),
                                                                  image, m_point.path()});
        m_mounted = rc == 0;
        return m_mounted;
    }
    QString path() const { return m_point.path(); }
    ~ShowexecMount()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_point.path()).constData(), MNT_DETACH);
    }

private:
    QTemporaryDir m_point;
    bool m_mounted = false;
};
} // namespace

class SandboxTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_user = ProgramRun::unprivilegedUser();
        if (ProgramRun::runningAsRoot() && !m_user)
            QSKIP("running as root, and this machine has no user \"nobody\" to run the program as");
        m_before = TestSupport::checksums(TestSupport::programImageDir());
    }

    void runsOnTheMachinesVisitorsHave_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("hidden");   // what the machine lacks, hidden from the root
        QTest::addColumn<QString>("display");  // X11 (Xvfb) or Wayland (weston)
        QTest::addColumn<bool>("showexec");    // the image on a FAT32 stick as desktops mount it
        QTest::addColumn<QString>("reference"); // the row whose picture the text is held against

        QTest::newRow("Debian 12") << "bookworm" << QString() << "X11" << false << QString();
        QTest::newRow("Debian 13") << "trixie" << QString() << "X11" << false << QString();
        QTest::newRow("Debian 13, Wayland") << "trixie" << QString() << "Wayland" << false << "Debian 13";
        QTest::newRow("Debian 13 without Mesa") << "trixie" << "mesa" << "X11" << false << "Debian 13";
        QTest::newRow("Debian 13 without fonts") << "trixie" << "fonts" << "X11" << false << "Debian 13";
        QTest::newRow("Debian 12 without keyboard data") << "bookworm" << "xkb" << "X11" << false << "Debian 12";
        QTest::newRow("Debian 13, FAT32 stick") << "trixie" << QString() << "X11" << true << "Debian 13";
    }

    void runsOnTheMachinesVisitorsHave()
    {
        QFETCH(QString, release);
        QFETCH(QString, hidden);
        QFETCH(QString, display);
        QFETCH(bool, showexec);
        QFETCH(QString, reference);
        const QString root = QStringLiteral(SANDBOX_ROOTS "/") + release;
        QVERIFY2(QFileInfo::exists(root + QStringLiteral("/bin/sh")), "the sandbox root was not made (test sandbox_root_*)");
        // Nothing of the project's packages is in the root.
        for (const char *absent : {"/libQt6Core.so.6", "/libQt6WebEngineCore.so.6", "/libfbclient.so.2", "/firebird"})
            QVERIFY2(!QFileInfo::exists(root + libraries + QLatin1String(absent)), absent);

        QString image = TestSupport::programImageDir();
        ShowexecMount stick;
        if (showexec) {
            if (QStringLiteral(BINDFS).isEmpty() || !QFileInfo::exists(QStringLiteral("/dev/fuse")))
                QSKIP("no bindfs or no FUSE here to show the image as a FAT32 stick");
            QVERIFY(stick.mount(image));
            image = stick.path();
            QVERIFY(!QFileInfo(image + QStringLiteral("/mirzo2012")).isExecutable());
        }

        DisplayServer server;
        QVERIFY2(display == x11 ? server.startX11(m_user) : server.startWayland(m_user), "the display server did not start");

        QTemporaryDir probe, shots, home, temp, runtime;
        visitorDirectory(shots, m_user);
        QStringList launcher{QStringLiteral(BWRAP),
                             QStringLiteral("--ro-bind"), root, QStringLiteral("/"),
                             QStringLiteral("--proc"), QStringLiteral("/proc"),
                             QStringLiteral("--dev"), QStringLiteral("/dev"),
                             QStringLiteral("--perms"), QStringLiteral("1777"), QStringLiteral("--tmpfs"), QStringLiteral("/dev/shm"),
                             QStringLiteral("--ro-bind"), image, imageInside,
                             QStringLiteral("--ro-bind"), probeDirectory(probe), probeInside,
                             QStringLiteral("--bind"), shots.path(), shotsInside,
                             QStringLiteral("--bind"), visitorDirectory(home, m_user), homeInside,
                             QStringLiteral("--bind"), visitorDirectory(temp, m_user), QStringLiteral("/tmp"),
                             QStringLiteral("--bind"), visitorDirectory(runtime, m_user), runtimeInside,
                             QStringLiteral("--unshare-pid"), QStringLiteral("--unshare-net"), QStringLiteral("--die-with-parent"),
                             QStringLiteral("--chdir"), QStringLiteral("/"),
                             QStringLiteral("--clearenv"),
                             QStringLiteral("--setenv"), QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"),
                             QStringLiteral("--setenv"), QStringLiteral("HOME"), homeInside,
                             QStringLiteral("--setenv"), QStringLiteral("XDG_RUNTIME_DIR"), runtimeInside,
                             // The web engine's own sandbox cannot nest inside this one.
                             QStringLiteral("--setenv"), QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"),
                             // The probe's Qt libraries are the image's, for the launcher too.
                             QStringLiteral("--setenv"), QStringLiteral("LD_LIBRARY_PATH"),
                             probeInside + QLatin1Char(':') + imageInside + QStringLiteral("/runtime/lib")};
        if (display == x11)
            launcher += {QStringLiteral("--ro-bind"), server.sockets(), x11Inside, QStringLiteral("--setenv"), QStringLiteral("DISPLAY"),
                         QStringLiteral(":0")};
        else
            launcher += {QStringLiteral("--ro-bind"), server.sockets(), waylandInside, QStringLiteral("--setenv"),
                         QStringLiteral("WAYLAND_DISPLAY"), waylandInside + QStringLiteral("/wayland-0"), QStringLiteral("--setenv"),
                         QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland")};
        launcher += hiding(root, hidden);
        launcher += hiddenCopies(root, TestSupport::programImageDir());
        launcher += QStringLiteral("--");
        if (m_user)
            launcher += {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(m_user->uid),
                         QStringLiteral("--regid=%1").arg(m_user->gid), QStringLiteral("--clear-groups"), QStringLiteral("--")};

        ProgramRun::Options options;
        options.launcher = launcher;
        options.probe = probeInside + QStringLiteral("/libmirzo_probe.so");
        // The search without criteria where no keyboard is connected (the headless compositor has
        // none to type with).
        const QStringList search = display == x11
                                       ? ProgramRun::searchByTitle(QStringLiteral("DE"))
                                       : QStringList{QStringLiteral("click frmSplash/SpeedButton1"), QStringLiteral("click frmMain/SpeedButton3"),
                                                     QStringLiteral("click frmMain/SpeedButton6"), QStringLiteral("print frmMain/lblResultado")};
        options.script = search + ProgramRun::openFirstAbstract()
                         + QStringList{QStringLiteral("screen frmMain ") + shotsInside + QStringLiteral("/abstract.png"),
                                       QStringLiteral("close frmSplash")};
        // Started as a desktop starts it: the launcher, or the autostart file with the shell on a
        // stick that lets nothing run.
        QString started = imageInside + QStringLiteral("/mirzo2012");
        if (showexec) {
            started = QStringLiteral("sh");
            options.arguments = QStringList{imageInside + QStringLiteral("/autorun")};
        }
        const ProgramRun::Result result = ProgramRun::run(started, options);

        QVERIFY2(result.finished && !result.crashed && result.exitCode == 0, qPrintable(result.output));
        QVERIFY2(result.errors.isEmpty() && result.boxes.isEmpty(), qPrintable(result.output));
        QCOMPARE(result.texts.size(), 1);
        QVERIFY2(result.texts.first().startsWith(QLatin1String("lblResultado=")), qPrintable(result.output));
        QVERIFY2(!result.texts.first().startsWith(QLatin1String("lblResultado=0 ")), qPrintable(result.output));
        QCOMPARE(result.loads.size(), 1);
        QVERIFY2(result.loads.first().startsWith(QStringLiteral("wbResumoView ok=1 file://") + imageInside
                                                 + QStringLiteral("/conteudo/res/trab_")),
                 qPrintable(result.output));

        const QMap<QString, QByteArray> after = TestSupport::checksums(TestSupport::programImageDir());
        QStringList changed;
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (m_before.value(it.key()) != it.value())
                changed.append(it.key());
        for (auto it = m_before.cbegin(); it != m_before.cend(); ++it)
            if (!after.contains(it.key()))
                changed.append(it.key());
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char(' '))));
        // Only the caches the graphics driver, Qt's scene graph and fontconfig keep for every
        // program, in the visitor's cache folder.
        for (const QString &entry : TestSupport::entries(home.path()))
            QVERIFY2(entry == QLatin1String(".cache") || entry.startsWith(QLatin1String(".cache/")), qPrintable(entry));
        // The X socket's mount point is the sandbox's own.
        QVERIFY2(TestSupport::entries(temp.path()).isEmpty() || TestSupport::entries(temp.path()) == QStringList{QStringLiteral(".X11-unix")},
                 qPrintable(TestSupport::entries(temp.path()).join(QLatin1Char(' '))));
        const QString lockFolder = QStringLiteral("mirzo2012-firebird-%1").arg(m_user ? m_user->uid : getuid());
        const QStringList written = TestSupport::entries(runtime.path());
        QVERIFY(written.contains(lockFolder));
        for (const QString &entry : written)
            QVERIFY2(entry == lockFolder || entry.startsWith(lockFolder + QLatin1Char('/')), qPrintable(entry));

        // Text where there should be text: the captions of the browser window's bottom bar, as on
        // the machine with fonts; and the abstract, drawn by the web engine (what the X server
        // shows; a compositor's picture of another program is not to be had).
        const QImage picture(shots.filePath(QStringLiteral("abstract.png")));
        QVERIFY2(!picture.isNull(), qPrintable(result.output));
        m_pictures.insert(QString::fromLatin1(QTest::currentDataTag()), picture);
        const QRect captions(118, 610, 200, 26);  // "Voltar para títulos / Back"
        const QRect abstract(60, 190, 840, 400);
        if (display == x11)
            QVERIFY2(ink(picture, abstract) > 0.02, qPrintable(QStringLiteral("ink %1").arg(ink(picture, abstract))));
        if (!reference.isEmpty() && m_pictures.contains(reference)) {
            const QImage &expected = m_pictures[reference];
            QCOMPARE(picture.size(), expected.size());
            QVERIFY2(difference(picture, expected, captions) < 0.02,
                     qPrintable(QStringLiteral("%1 of the captions differ").arg(difference(picture, expected, captions))));
        }
    }

    // The launcher tells a visitor whose machine cannot run the program why, in both languages,
    // and what to do; the program is not started, and the loader's own error never shows.
    void tellsWhyItCannotStart_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("hiddenLibrary"); // a base library the machine lacks
        QTest::addColumn<QStringList>("told");      // what the message says; %1 the C library floor

        QTest::newRow("Debian 11: the C library is too old")
            << "bullseye" << QString()
            << QStringList{QStringLiteral("Linux de 2023 ou mais novo: a biblioteca C (glibc) %1 ou mais nova; este computador tem a 2.31"),
                           QStringLiteral("Linux desktop from 2023 or newer: the C library (glibc) %1 or newer; this computer has 2.31")};
        QTest::newRow("Debian 13 without EGL")
            << "trixie" << "libEGL.so.1"
            << QStringList{QStringLiteral("libEGL.so.1 (Debian: libegl1)"), QStringLiteral("Install your distribution's OpenGL/Mesa package."),
                           QStringLiteral("Instale o pacote OpenGL/Mesa da sua distribuição.")};
    }

    void tellsWhyItCannotStart()
    {
        QFETCH(QString, release);
        QFETCH(QString, hiddenLibrary);
        QFETCH(QStringList, told);
        const QString root = QStringLiteral(SANDBOX_ROOTS "/") + release;
        QVERIFY2(QFileInfo::exists(root + QStringLiteral("/bin/sh")), "the sandbox root was not made (test sandbox_root_*)");
        const QString image = TestSupport::programImageDir();
        QFile requirements(image + QStringLiteral("/runtime/requirements"));
        QVERIFY(requirements.open(QIODevice::ReadOnly));
        const QString floor = QString::fromUtf8(requirements.readAll()).section(QStringLiteral("glibc "), 1, 1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY(!floor.isEmpty());

        QStringList arguments{QStringLiteral("--ro-bind"), root, QStringLiteral("/"), QStringLiteral("--proc"), QStringLiteral("/proc"),
                              QStringLiteral("--dev"), QStringLiteral("/dev"), QStringLiteral("--ro-bind"), image, imageInside,
                              QStringLiteral("--unshare-pid"), QStringLiteral("--unshare-net"), QStringLiteral("--die-with-parent"),
                              QStringLiteral("--clearenv"), QStringLiteral("--setenv"), QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin")};
        if (!hiddenLibrary.isEmpty()) {
            const QString file = QFileInfo(root + libraries + QLatin1Char('/') + hiddenLibrary).canonicalFilePath();
            QVERIFY(!file.isEmpty());
            arguments += {QStringLiteral("--ro-bind"), QStringLiteral("/dev/null"), file.mid(QDir(root).canonicalPath().size())};
        }
        arguments += QStringLiteral("--");
        if (m_user)
            arguments += {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(m_user->uid),
                          QStringLiteral("--regid=%1").arg(m_user->gid), QStringLiteral("--clear-groups"), QStringLiteral("--")};
        arguments += imageInside + QStringLiteral("/mirzo2012");
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(BWRAP), arguments);
        QVERIFY(process.waitForFinished(60000));
        const QString output = QString::fromUtf8(process.readAll());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 1, qPrintable(output));
        for (const QString &text : told)
            QVERIFY2(output.contains(text.contains(QLatin1String("%1")) ? text.arg(floor) : text), qPrintable(output));
        QVERIFY2(!output.contains(QLatin1String("error while loading")), qPrintable(output));
    }

private:
    std::optional<ProgramRun::User> m_user;
    QMap<QString, QByteArray> m_before;
    QMap<QString, QImage> m_pictures;
};

MIRZO_TEST_MAIN(SandboxTest)

#include "tst_sandbox.moc"

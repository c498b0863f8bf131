/*
 * Starts the built program as a child process with the probe library preloaded, passes it a script
 * through environment variables, and turns the probe's output lines into a Result. The helpers
 * install the executable into an image, prepare an environment and supply ready-made steps; run()
 * takes these, picks one of three ways to launch, and polls until the child ends or its time is
 * up. The probe's lines arrive mixed with the program's own output, so collect() tells them apart
 * by their prefix.
 */
#include "ProgramRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

QString TestSupport::programImageDir()
{
    return QStringLiteral(PROGRAM_IMAGE_DIR);
}

namespace ProgramRun {

namespace {
// Options already in the variable stay and the new one follows after a colon: "a=1" becomes
// "a=1:b=2". An unset or empty variable takes the option alone, with no leading colon.
void appendOption(QProcessEnvironment &env, const QString &name, const QString &option)
{
    const QString value = env.value(name);
    env.insert(name, value.isEmpty() ? option : value + QLatin1Char(':') + option);
}

// The probe library where any user can read it.
QString readableProbeLibrary()
{
    // LD_PRELOAD splits at blanks: the directory name must have none.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/mirzo-probe-XXXXXX"));
    // The copy is made on the first call and shared by later runs. The directory is declared
    // before it because the lambda uses it, and it deletes the folder when the test process exits.
    static const QString copy = [] {
        const QString target = dir.filePath(QStringLiteral("libmirzo_probe.so"));
        QFile::copy(probeLibrary(), target);
        // QTemporaryDir opens its folder to the owner alone; without these rights another user
        // could not reach the file inside, whatever the file's own rights.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup | QFile::ExeOwner
                                          | QFile::ExeOther | QFile::ExeGroup);
        return target;
    }();
    return copy;
}

// The line "probe: text lblResultado=3" has kind "text" and rest "lblResultado=3", which goes to
// texts. Lines without the prefix stay in output only, and an unknown kind counts as an error, so
// it is not lost.
void collect(Result &result, const QString &output)
{
    result.output = output;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("probe: ")))
            continue;
        const QString kind = line.section(QLatin1Char(' '), 1, 1);
        // The rest runs to the end of the line, blanks included. A message of several lines comes
        // as one, its breaks written as a backslash and n, and gets them back here.
        const QString rest = line.section(QLatin1Char(' '), 2).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        if (kind == QLatin1String("box"))
            result.boxes.append(rest);
        else if (kind == QLatin1String("text"))
            result.texts.append(rest);
        else if (kind == QLatin1String("load"))
            result.loads.append(rest);
        else
            result.errors.append(rest);
    }
}
} // namespace

bool runningAsRoot()
{
    return geteuid() == 0;
}

std::optional<User> unprivilegedUser()
{
    if (!runningAsRoot())
        return std::nullopt;
    const passwd *entry = getpwnam("nobody");
    // An entry with uid 0 would still be root, so it counts as no user at all.
    if (!entry || entry->pw_uid == 0)
        return std::nullopt;
    // The ids are copied out because getpwnam() returns storage that a later lookup may overwrite.
    return User{entry->pw_uid, entry->pw_gid};
}

QString probeLibrary()
{
    return QStringLiteral(PROBE_LIBRARY);
}

QProcessEnvironment visitorEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    // The test process set its own lock directory; the program picks its own per user.
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    return env;
}

void usePrivateRuntimeFolder(QProcessEnvironment &environment, const QString &parent)
{
    const QString runtime = parent + QStringLiteral("/runtime-folder");
    QDir().mkpath(runtime);
    // The XDG rules want this folder open to its owner only; mkpath() alone would leave its rights
    // to the umask.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
}

QString installExecutable(const QString &imageDir)
{
    const QString target = imageDir + QStringLiteral("/mirzo2012");
    // QFile::copy() does not overwrite, so without this removal a rebuilt executable would not
    // replace the one in the image.
    QFile::remove(target);
    QFile::copy(QStringLiteral(MIRZO_EXECUTABLE), target);
    // A runtime linked in from another image has its module already, and is not this one's to change.
    if (QFileInfo(imageDir + QStringLiteral("/runtime")).isSymLink())
        return target;
    const QString folder = imageDir + QStringLiteral("/runtime/lib");
    // The folder must exist before the check below, as canonicalFilePath() is empty for a missing
    // path. The slash added there keeps a sibling such as "/x/cd2" from passing as inside "/x/cd".
    QDir().mkpath(folder);
    // A runtime linked in from a bundled image holds its own modules, and is that image's.
    if (!QFileInfo(folder).canonicalFilePath().startsWith(QFileInfo(imageDir).canonicalFilePath() + QLatin1Char('/')))
        return target;
    for (const QString &module : {QStringLiteral(WEBVIEW_MODULE), QStringLiteral(WORDS_MODULE), QStringLiteral(CALENDAR_MODULE)}) {
        const QString installed = folder + QLatin1Char('/') + QFileInfo(module).fileName();
        QFile::remove(installed);
        QFile::copy(module, installed);
    }
    return target;
}

// The title must be a single line, since run() joins the steps with line breaks.
QStringList searchByTitle(const QString &title)
{
    return {QStringLiteral("click frmSplash/SpeedButton1"), QStringLiteral("click frmMain/SpeedButton3"),
            QStringLiteral("type frmMain/edtTitle ") + title, QStringLiteral("click frmMain/SpeedButton6"),
            QStringLiteral("print frmMain/lblResultado")};
}

QStringList openFirstAbstract()
{
    return {QStringLiteral("click frmMain/SpeedButton5"), QStringLiteral("click frmMain/DBText3"),
            QStringLiteral("load frmMain/wbResumoView")};
}

Result run(const QString &executable, const Options &options)
{
    QProcessEnvironment env = options.environment;
    const QString script = options.script.join(QLatin1Char('\n'));
    const QString keepBoxes = options.keepBoxes ? QStringLiteral("1") : QStringLiteral("0");
    // In a sanitizer build the runtime would insist on being loaded before the probe.
    appendOption(env, QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0"));

    QString program = executable;
    QStringList arguments = options.arguments;
    if (!options.launcher.isEmpty()) {
        // With launcher {"box", "-x"} the command is: box -x env LD_PRELOAD=... executable
        // arguments. Setting the variables through env keeps the probe out of the launcher itself.
        // options.user has no effect on this path.
        program = options.launcher.first();
        arguments = options.launcher.mid(1)
                    + QStringList{QStringLiteral("env"), QStringLiteral("LD_PRELOAD=") + options.probe,
                                  QStringLiteral("MIRZO_PROBE_SCRIPT=") + script,
                                  QStringLiteral("MIRZO_PROBE_KEEP_BOXES=") + keepBoxes, executable}
                    + options.arguments;
    } else {
        env.insert(QStringLiteral("LD_PRELOAD"), options.user ? readableProbeLibrary() : probeLibrary());
        env.insert(QStringLiteral("MIRZO_PROBE_SCRIPT"), script);
        env.insert(QStringLiteral("MIRZO_PROBE_KEEP_BOXES"), keepBoxes);
    }
    // setpriv changes the ids and then replaces itself with the program, so the process id given
    // to watch is the program's own. Clearing the groups drops the supplementary ones inherited
    // from root.
    if (options.user && options.launcher.isEmpty()) {
        program = QStringLiteral("setpriv");
        arguments = QStringList{QStringLiteral("--reuid=%1").arg(options.user->uid), QStringLiteral("--regid=%1").arg(options.user->gid),
                                QStringLiteral("--clear-groups"), QStringLiteral("--"), executable}
                    + options.arguments;
    }

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Relative paths among the program's arguments resolve against the root directory, not the
    // test's folder.
    process.setWorkingDirectory(QDir::rootPath());
    // A test that dies takes its program with it (run as another user, the program has no parent
    // signal: the kernel drops it with the change of user).
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, arguments);
    Result result;
    QByteArray output;
    QElapsedTimer running;
    running.start();
    // Each round waits up to 20 ms, so the default limit allows at most about 9000 rounds. The
    // wait comes before the time check: a program ending in the last round still counts as
    // finished.
    while (!(result.finished = process.waitForFinished(20)) && running.elapsed() < options.limitMs) {
        // One that could not be started (an executable without its execute bit, say) is not
        // waited for: the run ends at once, unfinished, saying why.
        if (process.error() == QProcess::FailedToStart) {
            output += QStringLiteral("could not start %1: %2\n").arg(program, process.errorString()).toUtf8();
            break;
        }
        // The bytes are gathered and decoded as a whole each time, so a character split between
        // two reads comes out right once its second half is there.
        output += process.readAll();
        if (options.watch)
            options.watch(process.processId(), QString::fromUtf8(output));
    }
    if (!result.finished) {
        // A killed run ends by a signal and so is marked crashed too; look at finished first to
        // tell a hang from a crash.
        process.kill();
        process.waitForFinished();
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    // The loop ends without reading what came during its last wait, so the remainder is added
    // here.
    collect(result, QString::fromUtf8(output + process.readAll()));
    return result;
}

} // namespace ProgramRun

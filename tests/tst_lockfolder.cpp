// The engine's lock folder, prepared by someone else in the visitor's runtime folder: the program
// attaches nothing and says which folder and why, and nothing the folder points at is touched.
// Each case runs the real program with its runtime folder in a private temporary folder.
#include "TestSupport.h"

#include "ProgramRun.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using Prepare = std::function<void(const QString &folder, const QString &victim)>;

// Follows the number of papers found, as in "lblResultado=10" and then this text.
const QString found = QStringLiteral(" registro(s) encontrado(s) - register(s) found");

// Only %1 is filled here, as arg() replaces numbered markers and leaves %FOLDER% and %OTHER%
// standing. preparedByOthers() puts those in, once the folder and the other user are known.
QString refusal(const QString &why)
{
    return QStringLiteral("The database engine's lock folder %FOLDER% cannot be used: %1. Remove it or give it to "
                          "this user alone (mode 0700).")
        .arg(why);
}

// A folder with the engine's first lock file pointing at a file of the visitor's.
void makeTrap(const QString &folder, const QString &victim, mode_t mode)
{
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::link(victim, folder + QStringLiteral("/fb_init")));
    // mkpath() makes the folder under the umask of the process, so the mode is set in a step of
    // its own. With a umask of 022 a folder meant to be 0777 would otherwise come out as 0755.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode), 0);
}

// Changes the owner of the entry itself, not of what a link points at. Only root may do this, so
// the case that uses it is marked needsRoot.
void giveAway(const QString &path)
{
    const std::optional<ProgramRun::User> other = ProgramRun::unprivilegedUser();
    QVERIFY(other);
    QCOMPARE(::lchown(QFile::encodeName(path).constData(), other->uid, other->gid), 0);
}
} // namespace

// Lets QTest carry the function in a data column. It specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Prepare)

class LockFolderTest : public QObject
{
    Q_OBJECT
private slots:
    void preparedByOthers_data()
    {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QString>("refused"); // the reason given, or empty when the folder is used
        QTest::addColumn<bool>("needsRoot");

        QTest::newRow("missing: made for this user") << Prepare([](const QString &, const QString &) {}) << "" << false;
        QTest::newRow("this user's alone") << Prepare([](const QString &folder, const QString &) {
            QVERIFY(QDir().mkpath(folder));
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }) << "" << false;
        // The folder behind the link would pass by itself, being the user's own with mode 0700.
        // The link is therefore the one ground for refusing it.
        QTest::newRow("a link to a prepared folder") << Prepare([](const QString &folder, const QString &victim) {
            const QString prepared = QFileInfo(folder).path() + QStringLiteral("/prepared");
            makeTrap(prepared, victim, 0700);
            QVERIFY(QFile::link(prepared, folder));
        }) << "it is a symbolic link" << false;
        QTest::newRow("a plain file") << Prepare([](const QString &folder, const QString &) {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }) << "it is not a folder" << false;
        QTest::newRow("open to others") << Prepare([](const QString &folder, const QString &victim) {
            makeTrap(folder, victim, 0777);
        }) << "other users have access to it (mode 0777)" << false;
        // The mode is the right one here, which leaves the owner as the one ground for refusal.
        // The folder is given away last, after the trap in it is complete.
        QTest::newRow("another user's") << Prepare([](const QString &folder, const QString &victim) {
            makeTrap(folder, victim, 0700);
            giveAway(folder);
        }) << "it belongs to another user (uid %OTHER%)" << true;
    }
    void preparedByOthers()
    {
        QFETCH(Prepare, prepare);
        QFETCH(QString, refused);
        QFETCH(bool, needsRoot);
        if (needsRoot && !ProgramRun::unprivilegedUser())
            QSKIP("only root can give a folder to another user");

        QTemporaryDir dir;
        const QString runtime = dir.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The name must be the one the program works out for the user it runs as: for user 1000 it
        // ends in "-1000". With another name the prepared folder would not be met at all.
        const QString folder = runtime + QStringLiteral("/mirzo2012-firebird-%1").arg(::geteuid());
        const QString victim = dir.filePath(QStringLiteral("victim"));
        {
            // The inner block closes the file, so its text is on the disc before the permissions
            // are set and the program starts.
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the visitor's own\n");
        }
        QFile::setPermissions(victim, QFile::ReadOwner | QFile::WriteOwner);
        prepare(folder, victim);
        // A failed QVERIFY inside prepare() or its helpers returns only from that function.
        // Without this check the program would run against a folder that was not set up.
        if (QTest::currentTestFailed())
            return;

        const QString image = TestSupport::copyImage(dir.filePath(QStringLiteral("cd")));
        ProgramRun::Options options;
        options.environment = ProgramRun::visitorEnvironment();
        options.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        options.script = QStringList{QStringLiteral("click frmSplash/SpeedButton1"), QStringLiteral("click frmMain/SpeedButton3"),
                                     QStringLiteral("click frmMain/SpeedButton6"), QStringLiteral("print frmMain/lblResultado"),
                                     QStringLiteral("close frmSplash")};
        const ProgramRun::Result result = ProgramRun::run(ProgramRun::installExecutable(image), options);

        // A refused folder is no crash: the program must still follow the script to its end and
        // leave with 0.
        QVERIFY2(result.finished && !result.crashed && result.exitCode == 0, qPrintable(result.output));
        if (refused.isEmpty()) {
            QCOMPARE(result.boxes, QStringList());
            QCOMPARE(result.texts, QStringList{QStringLiteral("lblResultado=10") + found});
            // isDir() follows links, so a link to a folder would pass it; hence isSymLink() is
            // asked as well.
            const QFileInfo made(folder);
            QVERIFY(made.isDir() && !made.isSymLink());
            QCOMPARE(made.ownerId(), ::geteuid());
            // Qt keeps one hexadecimal digit for each class of user: 0x0070 covers the group and
            // 0x0007 the others.
            QCOMPARE(made.permissions() & 0x0077, QFileDevice::Permissions()); // nothing for group or others
        } else {
            const std::optional<ProgramRun::User> other = ProgramRun::unprivilegedUser();
            // The number 0 is put in only when there is no other user; the text then has no
            // %OTHER% to replace, because the case that has one was skipped.
            const QString message = refusal(refused)
                                        .replace(QStringLiteral("%FOLDER%"), folder)
                                        .replace(QStringLiteral("%OTHER%"), QString::number(other ? other->uid : 0));
            // At start-up, when the browser window reloads its categories, and at the search.
            QCOMPARE(result.boxes, QStringList(3, message));
            QCOMPARE(result.texts, QStringList{QStringLiteral("lblResultado=")});
        }
        // What a prepared folder pointed at is as it was.
        QFile file(victim);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The trap's fb_init leads to this file, so an engine that opened its lock file through
        // the link could have written over it.
        QCOMPARE(file.readAll(), QByteArray("the visitor's own\n"));
        // Qt reports the owner's rights and those of the current user separately, so a file with
        // mode 0600 shows both pairs.
        QCOMPARE(QFile::permissions(victim), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    // Folders the session gives that cannot be used: the engine's lock folder then goes to the
    // temporary directory, its temporary files to a folder of its own in the lock folder, and
    // everything works without a message box. Run as an ordinary user when the test runs as root.
    void unusableFolders_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value"); // %DIR%: the test's folder; %ROOTS%: root's own folder
        QTest::addColumn<QString>("lockBase"); // where the lock folder goes: "runtime" or "temp"
        QTest::newRow("runtime folder missing") << "XDG_RUNTIME_DIR" << "%DIR%/missing" << "temp";
        QTest::newRow("runtime folder a file") << "XDG_RUNTIME_DIR" << "%DIR%/file" << "temp";
        QTest::newRow("runtime folder root's, as su leaves it") << "XDG_RUNTIME_DIR" << "%ROOTS%" << "temp";
        QTest::newRow("TMP missing") << "TMP" << "%DIR%/missing" << "runtime";
        QTest::newRow("FIREBIRD_TMP missing") << "FIREBIRD_TMP" << "%DIR%/missing" << "runtime";
        QTest::newRow("FIREBIRD_TMP root's") << "FIREBIRD_TMP" << "%ROOTS%" << "runtime";
    }
    void unusableFolders()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, lockBase);
        // Root may enter any folder, which would make the cases of an unusable one pointless. As
        // root the program is therefore run as another user; otherwise the empty value leaves it
        // with the user of the test.
        const std::optional<ProgramRun::User> user = ProgramRun::runningAsRoot() ? ProgramRun::unprivilegedUser() : std::nullopt;
        if (ProgramRun::runningAsRoot() && !user)
            QSKIP("root can use any folder, and this machine has no user \"nobody\" to run the program as");
        // This case needs two users, one who owns the folder and one who is refused. Without root
        // there is only one.
        if (value == QLatin1String("%ROOTS%") && !user)
            QSKIP("only root can make a folder of its own for another user to be given");
        QTemporaryDir dir;
        // QTemporaryDir makes its folder for the owner alone. The other user has to pass through
        // it to reach the image and the folders handed over below.
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther);
        // Makes a folder with mode 0700 and gives it to the user the program will run as. The
        // lambda returns a path, so it cannot use QVERIFY, which returns nothing; qFatal() ends
        // the run instead.
        const auto own = [&](const QString &name) {
            const QString path = dir.filePath(name);
            QDir().mkpath(path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (user && ::chown(QFile::encodeName(path).constData(), user->uid, user->gid) != 0)
                qFatal("cannot hand %s over", qPrintable(path));
            return path;
        };
        const QString runtime = own(QStringLiteral("runtime"));
        const QString temp = own(QStringLiteral("temp"));
        const QString roots = dir.filePath(QStringLiteral("roots"));
        QVERIFY(QDir().mkpath(roots));
        // Unlike the folders from own(), this one is not handed over, so when the program runs as
        // the other user it cannot get in.
        QFile::setPermissions(roots, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile(dir.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly);
        const QString image = TestSupport::copyImage(dir.filePath(QStringLiteral("cd")));
        QDirIterator it(image, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) { // readable by the user, as on a CD
            const QString path = it.next();
            const QFile::Permissions read = QFile::ReadOther | (QFileInfo(path).isDir() ? QFile::ExeOther : QFile::Permissions());
            QFile::setPermissions(path, QFile::permissions(path) | read);
        }

        ProgramRun::Options options;
        options.user = user;
        options.environment = ProgramRun::visitorEnvironment();
        options.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        options.environment.insert(QStringLiteral("TMPDIR"), temp);
        options.environment.remove(QStringLiteral("TMP"));
        options.environment.remove(QStringLiteral("FIREBIRD_TMP"));
        // Comes after the working values and the removals, so that just one variable is wrong in
        // each case. Were it earlier, the removal of TMP or FIREBIRD_TMP would undo the very value
        // under test.
        options.environment.insert(variable, QString(value).replace(QStringLiteral("%DIR%"), dir.path())
                                                 .replace(QStringLiteral("%ROOTS%"), roots));
        // The search, then every paper by title: both sort in the engine.
        options.script = QStringList{QStringLiteral("click frmSplash/SpeedButton1"), QStringLiteral("click frmMain/SpeedButton3"),
                                     QStringLiteral("click frmMain/SpeedButton6"), QStringLiteral("print frmMain/lblResultado"),
                                     QStringLiteral("click frmMain/SpeedButton13"), QStringLiteral("click frmMain/SpeedButton2"),
                                     QStringLiteral("print frmMain/DBText3"), QStringLiteral("close frmSplash")};
        const ProgramRun::Result result = ProgramRun::run(ProgramRun::installExecutable(image), options);

        QVERIFY2(result.finished && !result.crashed && result.exitCode == 0, qPrintable(result.output));
        QVERIFY2(result.boxes.isEmpty(), qPrintable(result.boxes.join(u'\n')));
        // value(0) gives an empty text when nothing was printed, so the comparison fails with a
        // readable message instead of stopping at an index out of range.
        QCOMPARE(result.texts.value(0), QStringLiteral("lblResultado=10") + found);
        QCOMPARE(result.texts.size(), 2);
        // The number at the end is that of the user the program ran as, which is not the test's
        // own when it was started as root.
        const QString lock = (lockBase == QLatin1String("temp") ? temp : runtime)
                             + QStringLiteral("/mirzo2012-firebird-%1").arg(user ? user->uid : ::geteuid());
        QVERIFY2(QFileInfo(lock).isDir(), qPrintable(lock));
    }
};

MIRZO_TEST_MAIN(LockFolderTest)
#include "tst_lockfolder.moc"

// The program run from read-only media by an ordinary user: it starts, searches and shows an
// abstract, and writes nothing: the image stays byte-identical, the home directory stays empty,
// and the temporary directory gets only the engine's per-user lock directory.
#include "TestSupport.h"

#include "data/ProgramDirectory.h"
#include "ProgramRun.h"
#include "data/Queries.h"
#include "data/UdtmMain.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

namespace {
// Takes write permission away from everyone, as on a CD; gives it back for the clean-up.
void setWritable(const QString &dir, bool writable)
{
    const QFile::Permissions write = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    const QFile::Permissions read = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList paths{dir};
    while (it.hasNext())
        paths.append(it.next());
    for (const QString &path : std::as_const(paths)) {
        const QFile::Permissions open = QFileInfo(path).isDir() ? read | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther : read;
        const QFile::Permissions now = QFile::permissions(path) | open;
        QFile::setPermissions(path, writable ? now | QFile::WriteOwner | QFile::WriteUser : now & ~write);
    }
}

QString userName(uid_t uid)
{
    const passwd *entry = getpwuid(uid);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

// A directory of the user's own, for the home and the temporary directory.
QString ownedBy(const QTemporaryDir &dir, const std::optional<ProgramRun::User> &user)
{
    if (user && ::chown(QFile::encodeName(dir.path()).constData(), user->uid, user->gid) != 0)
        qFatal("cannot hand %s over", qPrintable(dir.path()));
    return dir.path();
}
} // namespace

class ReadOnlyTest : public QObject
{
    Q_OBJECT
private slots:
    void searchAndAbstractWriteNothing_data()
    {
        QTest::addColumn<bool>("sessionRuntime");
        QTest::newRow("session with a runtime directory") << true;
        QTest::newRow("session without one") << false;
    }
    void searchAndAbstractWriteNothing()
    {
        QFETCH(bool, sessionRuntime);
        std::optional<ProgramRun::User> user;
        if (ProgramRun::runningAsRoot()) {
            user = ProgramRun::unprivilegedUser();
            if (!user)
                QSKIP("root writes even where write permission is taken away, and this machine has no user "
                      "\"nobody\" to run the program as");
        }
        QTemporaryDir dir;
        QTemporaryDir home;
        QTemporaryDir temp;
        QTemporaryDir runtime;
        const QString image = TestSupport::copyImage(dir.path() + QStringLiteral("/cd"), TestSupport::programImageDir());
        const QString executable = image + QStringLiteral("/mirzo2012");
        QVERIFY(QFileInfo(executable).isExecutable());
        const QMap<QString, QByteArray> before = TestSupport::checksums(image);
        const QString title = QStringLiteral("DE");
        const QStringList expected = expectedRows(image, title);
        QVERIFY(!expected.isEmpty());
        setWritable(dir.path(), false);

        ProgramRun::Options options;
        options.user = user;
        options.environment = ProgramRun::visitorEnvironment();
        for (const char *variable : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            options.environment.remove(QString::fromLatin1(variable));
        options.environment.insert(QStringLiteral("HOME"), ownedBy(home, user));
        options.environment.insert(QStringLiteral("TMPDIR"), ownedBy(temp, user));
        if (sessionRuntime)
            options.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), ownedBy(runtime, user));
        options.script = ProgramRun::searchByTitle(title) + ProgramRun::openFirstAbstract()
                         + QStringList{QStringLiteral("close frmSplash")};
        const ProgramRun::Result result = ProgramRun::run(executable, options);
        setWritable(dir.path(), true);

        QVERIFY2(result.finished && !result.crashed && result.exitCode == 0, qPrintable(result.output));
        QVERIFY2(result.errors.isEmpty() && result.boxes.isEmpty(), qPrintable(result.output));
        const QString abstract = QUrl::fromLocalFile(image + QStringLiteral("/conteudo/res/trab_") + expected.first()
                                                     + QStringLiteral(".htm"))
                                     .toString();
        QCOMPARE(result.texts, QStringList{QStringLiteral("lblResultado=%1 registro(s) encontrado(s) - register(s) found")
                                               .arg(expected.size())});
        QCOMPARE(result.loads, QStringList{QStringLiteral("wbResumoView ok=1 ") + abstract});

        QCOMPARE(TestSupport::checksums(image), before);
        QCOMPARE(TestSupport::entries(home.path()), QStringList{});
        // The engine's lock directory goes into the session's runtime directory, else into the
        // temporary directory, where Qt then also makes an (empty) runtime directory of its own.
        const uid_t uid = user ? user->uid : getuid();
        const QString lockDir = QStringLiteral("mirzo2012-firebird-%1").arg(uid);
        const QStringList lockFiles{lockDir, lockDir + QStringLiteral("/fb_init")};
        if (sessionRuntime) {
            QCOMPARE(withoutEngineRoot(runtime.path(), lockDir, image), lockFiles);
            QCOMPARE(TestSupport::entries(temp.path()), QStringList{});
        } else {
            QCOMPARE(withoutEngineRoot(temp.path(), lockDir, image), lockFiles + QStringList{QStringLiteral("runtime-") + userName(uid)});
        }
    }

private:
    // The entries of a folder but the engine's root the program makes in its lock folder, which
    // holds only links into the image's runtime/firebird and the list of its plugins.
    static QStringList withoutEngineRoot(const QString &folder, const QString &lockDir, const QString &image)
    {
        QStringList rest;
        const QString runtime = QFileInfo(image + QStringLiteral("/runtime/firebird")).canonicalFilePath();
        for (const QString &entry : TestSupport::entries(folder)) {
            if (!entry.startsWith(lockDir + QStringLiteral("/engine-"))) {
                rest << entry;
                continue;
            }
            const QFileInfo info(folder + QLatin1Char('/') + entry);
            if (info.isDir() && !info.isSymLink())
                continue;
            if (info.fileName() != QLatin1String("plugins.conf") && !info.symLinkTarget().startsWith(runtime + QLatin1Char('/')))
                rest << entry; // anything else in it is reported
        }
        return rest;
    }

    // The papers the search by title finds in the image, read in this process (and let go
    // before the program opens the database).
    static QStringList expectedRows(const QString &image, const QString &title)
    {
        ProgramDirectory::setOverride(image);
        dtmMain = new TdtmMain;
        dtmMain->openConnection(ConnectionSettings::loadFromProgramDirectory());
        Queries::SearchCriteria criteria;
        criteria.byTitle = true;
        criteria.title = title;
        const Queries::Composed query = Queries::search(criteria);
        TdtmMain::runFetchingAll(*dtmMain->IBqryPesquisa, query.sql, query.params);
        const QStringList ids = TestSupport::rows(*dtmMain->IBqryPesquisa, {QStringLiteral("ID_TRA")});
        TestSupport::destroyAll();
        ProgramDirectory::setOverride({});
        return ids;
    }
};

MIRZO_TEST_MAIN(ReadOnlyTest)

#include "tst_readonly.moc"

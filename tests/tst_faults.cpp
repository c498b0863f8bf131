// Faults of the image on a visitor's machine, each run through the real program: the message
// the visitor sees, and a program that stays alive and ends normally (or, without the database
// client, ends at once with exit code 1).
#include "TestSupport.h"

#include "ProgramRun.h"

#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

namespace {
using Fault = std::function<void(const QString &image)>;

// The leading slash lets the name be appended straight to an image folder's path. In fileMessage
// it follows %IMAGE% in the same way.
const QString database = QStringLiteral("/ORTUN_MIRZO2012.GDB");
const QString found = QStringLiteral(" registro(s) encontrado(s) - register(s) found");
// Binary junk where the settings should be.
constexpr char garbage[] = "\x00\xff[[connection\n=database=\x01\n\x7f]";

// Into the browser, onto the search page, search with every box cleared, read the count.
const QStringList searchScript{
    QStringLiteral("click frmSplash/SpeedButton1"), QStringLiteral("click frmMain/SpeedButton3"),
    QStringLiteral("click frmMain/SpeedButton6"),   QStringLiteral("print frmMain/lblResultado"),
    QStringLiteral("close frmSplash"),
};

// Takes its length from the byte array, so zero bytes inside the content are written too. A failed
// or short write ends the whole test program, because a fault that was not put in place would
// leave its row testing an intact image.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Changes the image's database with Firebird's own tools.
Fault alterDatabase(const QString &sql)
{
    // The statement is captured by value: the Fault is stored in the test table and called only
    // when its row runs, long after this function has returned.
    return [sql](const QString &image) { TestSupport::alterDatabase(image + database, sql); };
}

// Only builds the fault. The file goes when runFaulted calls it on the copy made for that row, and
// the path needs its leading slash.
Fault removeFile(const QString &relative)
{
    return [relative](const QString &image) { QFile::remove(image + relative); };
}

// Empty content leaves a file of zero bytes in place, which is a different case from removeFile.
Fault replaceFile(const QString &relative, const QByteArray &content)
{
    return [relative, content](const QString &image) { writeFile(image + relative, content); };
}

void truncateDatabase(const QString &image)
{
    // The first half stays, beginning included, so the expected message is of a failed read, not
    // of a file that is no database.
    QFile file(image + database);
    file.resize(file.size() / 2);
}

// Replaces the whole permission set, so it also takes away the reading right that runFaulted gives
// to others beforehand. Root would read the file regardless, which is why the row using this sets
// asOtherUser.
void forbidReading(const QString &image)
{
    QFile::setPermissions(image + database, QFile::WriteOwner);
}

// A plug-in directory with the platform plug-ins and no database drivers, named by a qt.conf
// beside the program: the client library cannot be loaded.
void withoutDatabaseClient(const QString &image)
{
    QDir(image).mkpath(QStringLiteral("plugins"));
    // The platform plug-ins must stay reachable, since without them a Qt program with windows
    // cannot start and no message could be shown.
    QFile::link(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"),
                image + QStringLiteral("/plugins/platforms"));
    // The relative path is taken from the program's folder, where qt.conf lies, and so names the
    // folder made above.
    writeFile(image + QStringLiteral("/qt.conf"), "[Paths]\nPlugins = plugins\n");
}

// Nothing ever writes into it: reading it would wait for ever.
void settingsAsFifo(const QString &image)
{
    const QString settings = image + QStringLiteral("/mirzo2012.ini");
    // mkfifo fails on a name that exists, so the shipped settings have to go first.
    QFile::remove(settings);
    if (::mkfifo(QFile::encodeName(settings).constData(), 0644) != 0)
        qFatal("cannot make a FIFO");
}

void settingsAsFolder(const QString &image)
{
    // The file must go before the folder can be made under the same name.
    QFile::remove(image + QStringLiteral("/mirzo2012.ini"));
    QDir(image).mkdir(QStringLiteral("mirzo2012.ini"));
}

// Moves the database to `relative` (from the program's folder) and names it so in the settings.
Fault databaseAt(const QString &relative)
{
    return [relative](const QString &image) {
        // The path is tidied only for moving the file. For "./x/../p.gdb" in the folder cd the
        // target is cd/p.gdb, while the settings keep the untidied text and no folder x is made
        // here.
        const QString target = QDir::cleanPath(image + QLatin1Char('/') + relative);
        // Needed for "data/p.gdb", because a rename does not create the folder it moves into.
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::rename(image + database, target))
            qFatal("cannot move the database to %s", qPrintable(target));
        TestSupport::writeSettings(image, relative, QStringLiteral("SYSDBA"), QStringLiteral("bluefinch"));
    };
}

// Builds the engine's message for a file it cannot use. With "open" and a detail X it gives: I/O
// error during "open" operation for file "%IMAGE%/ORTUN_MIRZO2012.GDB" - X. The mark %IMAGE% has
// no digit after its percent sign, so arg() leaves it for runFaulted to replace.
QString fileMessage(const char *operation, const QString &detail)
{
    return QStringLiteral("I/O error during \"%1\" operation for file \"%IMAGE%%2\" - %3.")
        .arg(QLatin1String(operation), database, detail);
}
} // namespace

// Lets the test table hold a Fault as a column. It has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Fault)

class FaultsTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row breaks one thing, and its values must follow the order of the columns. The boxes
    // and reports are compared as whole lists, so an extra, absent or misplaced message fails the
    // row.
    void faultsOfTheImage_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("boxes");    // every box, in order; %IMAGE% is the image
        QTest::addColumn<QStringList>("reported"); // what the script printed and loaded
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("asOtherUser");

        // The label is printed but empty: the script still runs to its end after the failed
        // search.
        const QStringList noCount{QStringLiteral("lblResultado=")};
        const QStringList everyPaper{QStringLiteral("lblResultado=10") + found};
        // At start-up, when the browser window reloads its categories, and at the search.
        const auto everyOpening = [](const QString &message) { return QStringList(3, message); };

        QTest::newRow("database missing")
            << removeFile(database) << searchScript
            << everyOpening(fileMessage("open", QStringLiteral("Error while trying to open file - No such file or directory")))
            << noCount << 0 << false;
        // The text comes to 31,000 bytes, so there is plenty to read and the complaint is about
        // the format, not the size.
        QTest::newRow("text file named like the database")
            << replaceFile(database, QByteArray("These are not the proceedings.\n").repeated(1000)) << searchScript
            << everyOpening(QStringLiteral("file %IMAGE%%1 is not a valid database.").arg(database)) << noCount << 0 << false;
        // A plain function has to be wrapped in Fault here, because the value streamed into a row
        // must have exactly the column's type.
        QTest::newRow("truncated copy") << Fault(truncateDatabase) << searchScript
                                        << everyOpening(fileMessage("read", QStringLiteral("File size is less than expected")))
                                        << noCount << 0 << false;
        QTest::newRow("no read permission")
            << Fault(forbidReading) << searchScript
            << everyOpening(fileMessage("open", QStringLiteral("Error while trying to open file - Permission denied")))
            << noCount << 0 << true;
        // The check constraint uses the column, so it is dropped and committed first. The script
        // never searches, hence a single box and nothing printed.
        QTest::newRow("a column the categories need is missing")
            << alterDatabase(QStringLiteral("ALTER TABLE CAT_TRABALHOS DROP CONSTRAINT CK_CAT_TRABALHOS_NOME;\n"
                                            "COMMIT;\nALTER TABLE CAT_TRABALHOS DROP NOME_CAT;"))
            << QStringList{QStringLiteral("click frmSplash/SpeedButton1"), QStringLiteral("close frmSplash")}
            << QStringList{QStringLiteral("Dynamic SQL Error - SQL error code = -206 - Column unknown - NOME_CAT - At line 1, column 16.")}
            << QStringList{} << 0 << false;
        // The column is widened and committed first so that the table accepts the 60-character
        // value. The misfit then shows up in the program, not in the engine.
        QTest::newRow("a value longer than its field")
            << alterDatabase(QStringLiteral("ALTER TABLE FORMA_TRABALHOS ALTER NOME TYPE VARCHAR(80);\nCOMMIT;\n"
                                            "UPDATE FORMA_TRABALHOS SET NOME = RPAD('Comunicação oral ', 60, '-') WHERE ID_FMT = 1;"))
            << searchScript << QStringList{QStringLiteral("Size Mismatch - Field NOME size is too small for data.")}
            << noCount << 0 << false;
        // Each emoji takes two UTF-16 units and four UTF-8 bytes, so the 60 characters are 120
        // units or 240 bytes. Being long only in those measures, the name must raise no box and
        // the search must still find 10.
        QTest::newRow("a category named with 60 emoji")
            << alterDatabase(QStringLiteral("UPDATE CAT_TRABALHOS SET NOME_CAT = '%1' WHERE ID_CTT = 1;")
                                 .arg(QStringLiteral("🌱").repeated(60)))
            << searchScript << QStringList{} << everyPaper << 0 << false;
        // The load is asked for before the title is printed, yet is expected after it, because
        // runFaulted lists the printed texts first and the loads behind them.
        QTest::newRow("abstract page missing")
            << removeFile(QStringLiteral("/conteudo/res/trab_1.htm"))
            << QStringList{QStringLiteral("click frmSplash/SpeedButton1"), QStringLiteral("click frmMain/SpeedButton3"),
                           QStringLiteral("click frmMain/SpeedButton6"),   QStringLiteral("click frmMain/SpeedButton5"),
                           QStringLiteral("click frmMain/DBText3"),        QStringLiteral("load frmMain/wbResumoView"),
                           QStringLiteral("click frmMain/bttitle"),        QStringLiteral("print frmMain/DBText3"),
                           QStringLiteral("close frmSplash")}
            << QStringList{}
            << QStringList{QStringLiteral("DBText3=AGROECOLOGIA E SEGURANÇA ALIMENTAR NO SEMIÁRIDO BAIANO"),
                           QStringLiteral("wbResumoView ok=0 file://%IMAGE%/conteudo/res/trab_1.htm")}
            << 0 << false;
        // After the failed page the same run goes on to the browser and searches, so the count
        // shows that the rest of the program still works.
        QTest::newRow("site page missing")
            << removeFile(QStringLiteral("/site/comissao.htm"))
            << QStringList{QStringLiteral("click frmSplash/btresumo"), QStringLiteral("load frmMain/wbNavegadorView"),
                           QStringLiteral("click frmMain/SpeedButton11"), QStringLiteral("click frmSplash/SpeedButton1"),
                           QStringLiteral("click frmMain/SpeedButton3"), QStringLiteral("click frmMain/SpeedButton6"),
                           QStringLiteral("print frmMain/lblResultado"), QStringLiteral("close frmSplash")}
            << QStringList{}
            << QStringList{everyPaper.first(), QStringLiteral("wbNavegadorView ok=0 file://%IMAGE%/site/comissao.htm")}
            << 0 << false;
        // In this and the next four rows the settings are unusable, yet no box is expected and all
        // 10 papers are found.
        QTest::newRow("settings file missing")
            << removeFile(QStringLiteral("/mirzo2012.ini")) << searchScript << QStringList{} << everyPaper << 0 << false;
        QTest::newRow("settings file empty")
            << replaceFile(QStringLiteral("/mirzo2012.ini"), {}) << searchScript << QStringList{} << everyPaper << 0 << false;
        // The length is given explicitly because the junk begins with a zero byte and would count
        // as empty if read as a C string. The minus one leaves out the terminator.
        QTest::newRow("settings file garbage")
            << replaceFile(QStringLiteral("/mirzo2012.ini"), QByteArray(garbage, sizeof garbage - 1))
            << searchScript << QStringList{} << everyPaper << 0 << false;
        QTest::newRow("settings file is a FIFO")
            << Fault(settingsAsFifo) << searchScript << QStringList{} << everyPaper << 0 << false;
        QTest::newRow("settings file is a folder")
            << Fault(settingsAsFolder) << searchScript << QStringList{} << everyPaper << 0 << false;
        // The program ends before the script reports anything, so the list is empty even though
        // the script prints a count.
        QTest::newRow("database client missing")
            << Fault(withoutDatabaseClient) << searchScript
            << QStringList{QStringLiteral("InterBase library libfbclient.so.2 not found in the path. "
                                          "Please install InterBase to use this functionality.")}
            << QStringList{} << 1 << false;
    }
    void faultsOfTheImage()
    {
        QFETCH(Fault, fault);
        QFETCH(QStringList, script);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, reported);
        QFETCH(int, exitCode);
        QFETCH(bool, asOtherUser);
        runFaulted(QStringLiteral("cd"), fault, script, boxes, reported, exitCode, asOtherUser);
    }

    // Where the image lies and where its settings point, started from another folder ("/"): a
    // relative path goes from the program's folder; a local path never goes to the network.
    void imageFolders_data()
    {
        QTest::addColumn<QString>("folder"); // the image's folder, in a temporary one
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("reported");
        const QStringList everyPaper{QStringLiteral("lblResultado=10") + found};
        // Leaves the copy as it was made, for rows where only the folder's name matters.
        const Fault asShipped = [](const QString &) {};
        QTest::newRow("bare name") << "cd" << asShipped << QStringList{} << everyPaper;
        QTest::newRow("relative path into a folder") << "cd" << databaseAt(QStringLiteral("data/p.gdb")) << QStringList{}
                                                     << everyPaper;
        // The database lands in media, beside cd: outside the program's folder but still inside
        // the temporary one, so it is removed with it.
        QTest::newRow("relative path to the folder above")
            << "media/cd" << databaseAt(QStringLiteral("../up.gdb")) << QStringList{} << everyPaper;
        QTest::newRow("relative path with a dot") << "cd" << databaseAt(QStringLiteral("./x/../p.gdb")) << QStringList{}
                                                  << everyPaper;
        const QString colon = QStringLiteral("The database %IMAGE%/ORTUN_MIRZO2012.GDB cannot be opened from a folder "
                                             "whose name contains \":\": the database engine would take the part "
                                             "before it for a server. Copy the proceedings to a folder without \":\" "
                                             "in its name.");
        // The database itself is intact here. Once %IMAGE% is replaced, the expected path contains
        // the colon too.
        QTest::newRow("program folder named with a colon")
            << "MIRZO:2012" << asShipped << QStringList(3, colon) << QStringList{QStringLiteral("lblResultado=")};
    }
    void imageFolders()
    {
        QFETCH(QString, folder);
        QFETCH(Fault, fault);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, reported);
        runFaulted(folder, fault, searchScript, boxes, reported, 0, false);
    }

private:
    // Copies the image, installs the program in it, applies the fault, runs the script and
    // compares what came out. The two lists are taken by value because their %IMAGE% marks are
    // replaced in place.
    static void runFaulted(const QString &folder, const Fault &fault, const QStringList &script, QStringList boxes,
                           QStringList reported, int exitCode, bool asOtherUser)
    {

        ProgramRun::Options options;
        // Only root needs another user, since file permissions already bind an ordinary one. The
        // choice comes before any copying, so a skipped row leaves nothing behind.
        if (asOtherUser && ProgramRun::runningAsRoot()) {
            options.user = ProgramRun::unprivilegedUser();
            if (!options.user)
                QSKIP("root reads every file, and this machine has no user \"nobody\" to run the program as");
        }
        QTemporaryDir dir;
        const QString image = TestSupport::copyImage(dir.filePath(folder));
        const QString executable = ProgramRun::installExecutable(image);
        // The other user reaches the image and reads its database, as a visitor reads a stick:
        // only the fault keeps the program from it.
        if (options.user) {
            // A QTemporaryDir is open to its owner alone, so the other user could not even pass
            // through it to the image.
            QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther);
            QFile::setPermissions(image + database, QFile::permissions(image + database) | QFile::ReadOther);
        }
        // Must come after the permissions are widened, or the widening would make the database of
        // forbidReading readable again.
        fault(image);
        // Changes the folder's own permissions and not those of the files in it, so an unreadable
        // database stays unreadable.
        openToEveryone(image);
        options.script = script;
        options.environment = ProgramRun::visitorEnvironment();
        // Works on the environment assigned just above, so the two must stay in this order.
        if (!options.user)
            ProgramRun::usePrivateRuntimeFolder(options.environment, dir.path());
        const ProgramRun::Result result = ProgramRun::run(executable, options);

        // Checked first, because after a crash or a run that never ended the remaining results
        // mean little. This is also where a program stuck reading the FIFO would fail.
        QVERIFY2(result.finished && !result.crashed, qPrintable(result.output));
        QVERIFY2(result.errors.isEmpty(), qPrintable(result.output));
        // The image lies in a new temporary folder on each run, so its path can be filled in only
        // now.
        QCOMPARE(result.boxes, boxes.replaceInStrings(QStringLiteral("%IMAGE%"), image));
        QCOMPARE(result.texts + result.loads, reported.replaceInStrings(QStringLiteral("%IMAGE%"), image));
        // Written with QVERIFY2 so that a wrong exit code is reported together with the program's
        // whole output.
        QVERIFY2(result.exitCode == exitCode, qPrintable(QStringLiteral("exit code %1\n").arg(result.exitCode) + result.output));
    }

    // Another user reads the image as a visitor would read a stick: every directory open.
    static void openToEveryone(const QString &image)
    {
        QFile::setPermissions(image, QFile::permissions(image) | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                                         | QFile::ExeGroup);
    }
};

MIRZO_TEST_MAIN(FaultsTest)

#include "tst_faults.moc"

/*
 * Makes disposable copies of an image directory, opens the data module over one of them and drives
 * Firebird's command line tools on its database file. createDataModule fills the global dtmMain,
 * which searched reads and destroyDataModule clears, so those calls belong in that order.
 * alterDatabase and keepPersons both switch the file to read-write with gfix, change it and switch
 * it back to read-only. A tool or setup step whose failure is detected ends the process through
 * qFatal, so no test goes on with a half-made fixture.
 */
#include "DataSupport.h"

#include "data/AuthorListStore.h"
#include "data/DataSet.h"
#include "data/ProgramDirectory.h"
#include "data/UdtmMain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>

namespace TestSupport {

QString imageDir()
{
    // Each test process reads a copy of its own: the embedded engine keeps a database file to the
    // one process that has it open, and the tests run in parallel.
    static QTemporaryDir copy(QDir::tempPath() + QStringLiteral("/mirzo-test-image-XXXXXX"));
    // The statics make the copy on the first call and hand out the same path afterwards; the
    // temporary directory goes when the process exits normally. The source is named here because
    // copyImage's default for it is imageDir() itself, which would enter this initialisation
    // again.
    static const QString path = copyImage(copy.path(), QStringLiteral(TEST_IMAGE_DIR));
    return path;
}

QString copyImage(const QString &target, const QString &from)
{
    QDir().mkpath(target);
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The path below `from` is kept: with from /a and target /b, /a/x/y.htm goes to
        // /b/x/y.htm.
        const QString destination = target + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(destination).path());
        // QFile::copy refuses to overwrite, so an older file of that name has to go first. Files
        // in the target without a counterpart in the source stay.
        QFile::remove(destination);
        QFile::copy(source, destination);
    }
    return target;
}

// Keys are relative to `dir`, so the maps of two copies in different places can be compared
// directly. Empty directories leave no trace here; entries() lists them.
QMap<QString, QByteArray> checksums(const QString &dir)
{
    QMap<QString, QByteArray> result;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
            qFatal("cannot read %s", qPrintable(path));
        result.insert(QDir(dir).relativeFilePath(path), hash.result());
    }
    return result;
}

QStringList entries(const QString &dir)
{
    QStringList result;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        result.append(QDir(dir).relativeFilePath(it.next()));
    // QDirIterator promises no order, so sorting is what makes two listings comparable.
    result.sort();
    return result;
}

void writeSettings(const QString &dir, const QString &database, const QString &user, const QString &password)
{
    QFile file(dir + QStringLiteral("/mirzo2012.ini"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the settings file in %s", qPrintable(dir));
    // The three values go in with one arg() call, so a "%1" inside a database name or password is
    // not taken for a placeholder.
    file.write(QStringLiteral("[connection]\ndatabase=%1\nuser=%2\npassword=%3\n").arg(database, user, password).toUtf8());
}

void createDataModule(const QString &image)
{
    // The override has to be in place before the settings are loaded two lines below.
    ProgramDirectory::setOverride(image);
    dtmMain = new TdtmMain;
    dtmMain->openConnection(ConnectionSettings::loadFromProgramDirectory());
}

void destroyDataModule()
{
    delete dtmMain;
    // With the pointer cleared, a second call deletes null, which does nothing.
    dtmMain = nullptr;
}

// Needs createDataModule first, and leaves the result open in IBqryPesquisa, so a test can read
// further fields of the same rows afterwards.
QList<int> searched(const Queries::SearchCriteria &criteria)
{
    dtmMain->search(criteria);
    QList<int> found;
    for (int row = 0; row < dtmMain->IBqryPesquisa->recordCount(); ++row)
        found.append(dtmMain->IBqryPesquisa->textAt(row, QStringLiteral("ID_TRA")).toInt());
    return found;
}

QStringList rows(DataSet &dataSet, const QStringList &fields)
{
    QStringList result;
    for (int row = 0; row < dataSet.recordCount(); ++row) {
        QStringList values;
        for (const QString &field : fields)
            values.append(dataSet.textAt(row, field));
        // Fields holding 7 and x give "7|x"; a '|' inside a value is not escaped.
        result.append(values.join(QLatin1Char('|')));
    }
    return result;
}

namespace {
void runTool(const QString &tool, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(tool, arguments);
    process.write(input);
    // End of input is what makes isql finish once it has run the script; without it the wait below
    // would run into its 60 seconds.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
}
} // namespace

// `sql` must end its last statement with its own terminator, because COMMIT follows directly. The
// -b switch makes isql stop at the first error with a failing exit code, which runTool turns into
// a fatal end.
void alterDatabase(const QString &file, const QString &sql)
{
    const QStringList user{QStringLiteral("-user"), QStringLiteral("SYSDBA")};
    runTool(QStringLiteral(GFIX), user + QStringList{QStringLiteral("-mode"), QStringLiteral("read_write"), file});
    runTool(QStringLiteral(ISQL_FB), QStringList{QStringLiteral("-q"), QStringLiteral("-b")} + user + QStringList{file},
            "SET NAMES UTF8;\n" + sql.toUtf8() + "\nCOMMIT;\n");
    runTool(QStringLiteral(GFIX), user + QStringList{QStringLiteral("-mode"), QStringLiteral("read_only"), file});
}

QString editedImage(const QString &target, const QString &change)
{
    const QString image = copyImage(target);
    if (!change.isEmpty())
        alterDatabase(image + QStringLiteral("/ORTUN_MIRZO2012.GDB"), change);
    return image;
}

void keepPersons(const QString &database)
{
    const QStringList user{QStringLiteral("-user"), QStringLiteral("SYSDBA")};
    runTool(QStringLiteral(GFIX), user + QStringList{QStringLiteral("-mode"), QStringLiteral("read_write"), database});
    {
        // The inner block lets the QSqlDatabase handle go out of scope before removeDatabase,
        // which Qt requires; otherwise it warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("keep"));
        db.setDatabaseName(database);
        db.setUserName(QStringLiteral("SYSDBA"));
        if (!db.open())
            qFatal("cannot open %s: %s", qPrintable(database), qPrintable(db.lastError().text()));
        AuthorListStore::write(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("keep"));
    runTool(QStringLiteral(GFIX), user + QStringList{QStringLiteral("-mode"), QStringLiteral("read_only"), database});
}

QStringList isql(const QString &database, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral(ISQL_FB), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                                             QStringLiteral("-user"), QStringLiteral("SYSDBA"), database});
    // The terminator is added here, so the caller passes a single statement without one.
    process.write(sql.toUtf8() + ";\n");
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeContents(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // QFile buffers what it writes, so a full disk may show only at flush(); hence it counts
    // towards the result.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size() && file.flush();
}

} // namespace TestSupport

/*
 * Creates a Firebird database file, fills it from rows held in memory and leaves it read-only. Two
 * kinds of access take turns on the file: isql and gfix run as child processes, while short-lived
 * Qt connections load the rows and check the result. The order matters: schema, asynchronous
 * writes, rows, commit, indexes, statistics, synchronous writes and, last, read-only mode, after
 * which nothing more can be written. Failures are thrown as exceptions, and a half-made file is
 * left for the caller to remove.
 */
#include "DatabaseWriter.h"

#include "BlockInserter.h"
#include "Interruption.h"

#include "data/AuthorListStore.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <stdexcept>

#include <dlfcn.h>

namespace {
[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

// Runs a tool to its end, without a time limit, and throws with the tool's own output when it
// fails. Standard output and error are merged, so that the message holds both in one text.
void run(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    Interruption::prepareChild(process);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        fail(program + QStringLiteral(": ") + process.errorString());
    process.write(input);
    // Closing the channel gives the child its end of input; a tool that reads its script from
    // there would otherwise wait for more, and the unlimited wait below with it.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const QString output = QString::fromUtf8(process.readAll());
    // The text is searched as well as the exit code, so that a failed statement reported only in
    // the output still counts as a failure.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || output.contains(QLatin1String("Statement failed")))
        fail(program + QStringLiteral(" failed:\n") + output);
}

// The proceedings schema, the table of what references add to it and that of the organizer's
// persons.
QString schema()
{
    QString sql;
    // The scripts are joined in this order and isql executes them in it, so a script may build
    // only on those before it.
    for (const char *name : {":/imagemaker/schema.sql", ":/imagemaker/references.sql", ":/imagemaker/persons.sql"}) {
        QFile file(QString::fromLatin1(name));
        if (!file.open(QIODevice::ReadOnly))
            throw std::logic_error(std::string("missing from the program: ") + name);
        // The line break keeps the last line of one script from running into the first of the
        // next.
        sql += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    }
    return sql;
}

// Quotes text for SQL by doubling each apostrophe: /tmp/it's.gdb becomes '/tmp/it''s.gdb'.
QString sqlLiteral(const QString &text)
{
    QString quoted = text;
    return QLatin1Char('\'') + quoted.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

void gfix(const FirebirdTools &tools, const QStringList &arguments, const QString &database)
{
    run(tools.gfix, QStringList {QStringLiteral("-user"), QStringLiteral("SYSDBA")} + arguments + QStringList {database});
}

void createEmpty(const QString &file, const FirebirdTools &tools)
{
    // SET NAMES stands before CREATE DATABASE so that the connection reads the script in the
    // encoding it is sent in, UTF-8. The file must not exist yet.
    const QString script = QStringLiteral("SET NAMES UTF8;\nCREATE DATABASE ") + sqlLiteral(file)
        + QStringLiteral(" USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n") + schema()
        + QStringLiteral("\nCOMMIT;\n");
    // With -b isql stops at the first error instead of going on with half a schema; -e echoes the
    // statements, so the output in the exception shows which one failed.
    run(tools.isql, {QStringLiteral("-b"), QStringLiteral("-e"), QStringLiteral("-q"), QStringLiteral("-user"),
                     QStringLiteral("SYSDBA")},
        script.toUtf8());
}

// One connection of our own to a database file, removed when done.
class Connection
{
public:
    // Qt keeps connections in one table for the whole process, by name, and a second one of the
    // same name replaces the first; the random part keeps each object's connection its own.
    explicit Connection(const QString &file)
        : m_name(QStringLiteral("make-image-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
        db.setDatabaseName(file);
        db.setUserName(QStringLiteral("SYSDBA"));
        if (!db.open())
            fail(file + QStringLiteral(": ") + db.lastError().text());
    }
    ~Connection()
    {
        // The false keeps Qt from opening the connection again just to close it. Queries and
        // QSqlDatabase handles taken from this object must be gone by now, so declare them after
        // it, as load() and isReadOnly() do.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // A copy would carry the same name and remove the connection while the other object still uses
    // it.
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

// Turns empty text into a typed null, so that the column holds NULL and not an empty string.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// Fills table after table, those whose ids are referred to first: formats and categories before
// papers, papers and authors before authorships, rooms before sessions, sessions before
// placements. The values of a row are matched to the column names by position, so the two lists
// must change together. Each table is flushed before the next one starts. A table added here must
// be added to rowCount() too.
void insertRows(const QSqlDatabase &db, const Source::Proceedings &source, const std::function<void(qint64)> &progress)
{
    qint64 rows = 0;
    const auto columns = [](const char *names) { return QString::fromLatin1(names).split(QLatin1Char(' ')); };
    const auto insertNamed = [&](const QString &table, const char *names, const std::vector<Source::Named> &list) {
        BlockInserter insert(db, table, columns(names), rows, progress);
        for (const Source::Named &row : list)
            insert({row.id, row.name});
        insert.flush();
    };
    insertNamed(QStringLiteral("CAT_TRABALHOS"), "ID_CTT NOME_CAT", source.categories);
    insertNamed(QStringLiteral("FORMA_TRABALHOS"), "ID_FMT NOME", source.formats);
    insertNamed(QStringLiteral("SALAS_LOCAIS"), "SSL_CODIGO SSL_DESCRICAO", source.rooms);
    insertNamed(QStringLiteral("AUTORES"), "ID_AUT NOME", source.authors);

    BlockInserter paper(db, QStringLiteral("TRABALHOS"), columns("ID_TRA TITULO ID_FMT ID_CTT STATUS"), rows, progress);
    for (const Source::Paper &p : source.papers)
        paper({p.id, p.title, p.format, p.category, p.status});
    paper.flush();
    BlockInserter reference(db, QStringLiteral("TRAB_REFERENCIA"), columns("ID_TRA DOI PAGINAS IDIOMA"), rows, progress);
    // Every paper gets a row here, even with all three values null, which is why rowCount() counts
    // the papers twice.
    for (const Source::Paper &p : source.papers)
        reference({p.id, textOrNull(p.doi), textOrNull(p.pages), textOrNull(p.titleLanguage)});
    reference.flush();
    BlockInserter person(db, QStringLiteral("AUTOR_PESSOA"), columns("ID_AUT PESSOA"), rows, progress);
    for (const Source::AuthorPerson &a : source.authorPersons)
        person({a.author, a.person});
    person.flush();
    BlockInserter link(db, QStringLiteral("TRAB_AUTOR"), columns("ID_TRA ID_AUT ORDEM"), rows, progress);
    for (const Source::Authorship &a : source.authorships)
        link({a.paper, a.author, a.position});
    link.flush();
    BlockInserter session(db, QStringLiteral("SESSAO"), columns("ID_SES NOME_SESSAO SSL_CODIGO DIA HINICIAL HFINAL"), rows, progress);
    for (const Source::Session &s : source.sessions)
        session({s.id, textOrNull(s.name), s.room, Source::dayText(s.day), textOrNull(s.start), textOrNull(s.end)});
    session.flush();
    BlockInserter placement(db, QStringLiteral("TRABALHOS_SESSAO"), columns("ID_TRA ID_SES ID_POS"), rows, progress);
    for (const Source::Placement &p : source.placements)
        placement({p.paper, p.session, p.position});
    placement.flush();
    if (progress)
        progress(rows);
}

// The indexes of no constraint (those the lists read in order). Turned off, the rows go in
// without them; turned on again, each is built in one sort.
QStringList plainIndexes(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    // Indexes behind a constraint are excepted because Firebird refuses to turn them off. Those
    // already inactive are left out too, so that load() does not switch on an index the schema
    // left off. The flags may be null, which counts as 0, and TRIM takes off the padding of the
    // system table's names.
    if (!query.exec(QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I "
                                   "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 "
                                   "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME)")))
        fail(query.lastError().text());
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

void setActive(const QSqlDatabase &db, const QStringList &indexes, bool active)
{
    for (const QString &name : indexes) {
        QSqlQuery query(db);
        QString quoted = name;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        // The name is quoted, with inner quotes doubled, so that it is taken exactly as stored.
        // Both markers are filled by one arg() call, so a % in a name is not taken for a marker.
        if (!query.exec(QStringLiteral("ALTER INDEX \"%1\" %2").arg(quoted, active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"))))
            fail(name + QStringLiteral(": ") + query.lastError().text());
    }
}

// Statistics as a restored database has them, so that the engine picks the indexes.
void recomputeIndexStatistics(const QSqlDatabase &db)
{
    // The names are collected first and the query ends with its block, so that no cursor is open
    // on the system table while the statistics are set.
    QStringList indexes;
    {
        QSqlQuery query(db);
        // Constraint indexes are included, unlike in plainIndexes(): they were filled along with
        // the rows, and their statistics still date from the empty tables.
        if (!query.exec(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
            fail(query.lastError().text());
        while (query.next())
            indexes.append(query.value(0).toString());
    }
    for (const QString &index : std::as_const(indexes)) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SET STATISTICS INDEX ") + index))
            fail(index + QStringLiteral(": ") + query.lastError().text());
    }
}

void load(const QString &file, const Source::Proceedings &source, const std::function<void(qint64)> &progress,
          const std::function<void()> &rowsWritten)
{
    const Connection connection(file);
    QSqlDatabase db = connection.db();
    // The list must be taken before the indexes are turned off: plainIndexes() returns active ones
    // only and would find none of them afterwards.
    const QStringList indexes = plainIndexes(db);
    setActive(db, indexes, false);
    db.transaction();
    insertRows(db, source, progress);
    if (!db.commit())
        fail(db.lastError().text());
    // The rows are committed at this point and nothing below touches `source`, so the callback may
    // free it.
    if (rowsWritten)
        rowsWritten();
    setActive(db, indexes, true);
    db.transaction();
    recomputeIndexStatistics(db);
    if (!db.commit())
        fail(db.lastError().text());
    AuthorListStore::write(db);
}
} // namespace

// Must agree with what insertRows() writes. With 5 papers, 8 authors, 8 author persons, 12
// authorships and nothing else it gives 8 + 8 + 2 * 5 + 12 = 38.
qint64 rowCount(const Source::Proceedings &p)
{
    return qint64(p.categories.size() + p.formats.size() + p.rooms.size() + p.authors.size() + p.authorPersons.size()
                  + 2 * p.papers.size() + p.authorships.size() + p.sessions.size() + p.placements.size());
}

bool isReadOnly(const QString &database)
{
    const Connection connection(database);
    QSqlQuery query(connection.db());
    if (!query.exec(QStringLiteral("SELECT MON$READ_ONLY FROM MON$DATABASE")) || !query.next())
        fail(database + QStringLiteral(": ") + query.lastError().text());
    return query.value(0).toInt() == 1;
}

void writeDatabase(const Source::Proceedings &proceedings, const QString &output, const FirebirdTools &tools,
                   const std::function<void(qint64)> &progress, const std::function<void()> &rowsWritten)
{
    // CREATE DATABASE does not overwrite an existing file, so an earlier one goes first.
    QFile::remove(output);
    createEmpty(output, tools);
    // No page waits for the disc while the rows go in: the file is checked and made read-only after.
    gfix(tools, {QStringLiteral("-write"), QStringLiteral("async")}, output);
    // The connection is closed when load() returns; gfix needs the database to itself to change
    // its mode.
    load(output, proceedings, progress, rowsWritten);
    // The write mode is stored in the database file, so it is set back while the file can still be
    // changed.
    gfix(tools, {QStringLiteral("-write"), QStringLiteral("sync")}, output);
    gfix(tools, {QStringLiteral("-mode"), QStringLiteral("read_only")}, output);
    // Asks the database itself over a new connection, rather than relying on gfix's exit code.
    if (!isReadOnly(output))
        fail(QStringLiteral("%1 is not read-only after gfix -mode read_only. A database that is not read-only "
                            "changes on every attach and cannot be opened from a CD: it is not shipped.").arg(output));
}

void shutDownDatabaseEngine()
{
    // The client library the Qt driver loaded; it is never loaded here.
    void *client = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD gives a handle only if the library is already in the process; without one no
    // engine was started and there is nothing to end.
    if (!client)
        return;
    using Shutdown = int (*)(unsigned int timeoutMilliseconds, int reason);
    constexpr int applicationStopped = -3; // fb_shutrsn_app_stopped
    // Waits at most 10000 ms, ten seconds. The client library takes no more database work
    // afterwards, so this comes after the last connection is closed.
    if (const auto shutdown = reinterpret_cast<Shutdown>(dlsym(client, "fb_shutdown")))
        shutdown(10000, applicationStopped);
    // Gives back the reference that dlopen() took, even with RTLD_NOLOAD.
    dlclose(client);
}

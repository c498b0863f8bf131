/*
 * Turns a generated congress into a read-only Firebird database file, in stages whose order
 * matters. isql creates the file and its tables from the schema, the Qt SQL driver fills them in
 * one transaction and refreshes the index statistics in a second, and gfix then switches the file
 * to read-only. The work happens under a temporary name that is swapped for the final one at the
 * end, and a failure at a checked step surfaces as std::runtime_error.
 */
#include "DatabaseLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <stdexcept>

namespace {
const QString connectionName = QStringLiteral("congress-loader");

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

// Merging the channels puts error text into the same output that is searched and quoted on
// failure. Output holding "Statement failed" counts as a failure even when the exit code is 0.
void run(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.write(input);
    // Signals end of input; a tool reading its script from standard input would otherwise keep
    // waiting, and so would the unlimited wait below.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const QString output = QString::fromUtf8(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || output.contains(QLatin1String("Statement failed")))
        fail(program + QStringLiteral(" failed:\n") + output);
}

void createEmpty(const QString &file, const DatabaseTools &tools)
{
    // One arg() call fills both markers in a single pass, so a "%2" inside the first path is left
    // alone.
    const QString script = QStringLiteral("SET NAMES UTF8;\n"
                                          "CREATE DATABASE '%1' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n"
                                          "INPUT '%2';\nCOMMIT;\n")
                               .arg(file, tools.schema);
    run(tools.isql, {QStringLiteral("-b"), QStringLiteral("-e"), QStringLiteral("-q"), QStringLiteral("-user"),
                     QStringLiteral("SYSDBA")},
        script.toUtf8());
}

// One prepared INSERT executed once per row.
class Inserter
{
public:
    Inserter(QSqlDatabase &db, const QString &sql) : m_query(db)
    {
        if (!m_query.prepare(sql))
            fail(sql + QStringLiteral(": ") + m_query.lastError().text());
    }

    // Needs one value for each placeholder, in the order of the column list.
    void operator()(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values.at(i));
        if (!m_query.exec())
            fail(m_query.lastQuery() + QStringLiteral(": ") + m_query.lastError().text());
    }

private:
    QSqlQuery m_query;
};

// A typed null stores NULL instead of an empty string, as for a session without a start or end
// time.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// Rows go in before the rows that carry their ids: formats, categories and authors before papers
// and their links, rooms before sessions, and papers and sessions before placements.
void insertRows(QSqlDatabase &db, const Congress::Proceedings &congress)
{
    const auto insertNamed = [&db](const QString &sql, const std::vector<Congress::Named> &rows) {
        Inserter insert(db, sql);
        for (const Congress::Named &row : rows)
            insert({row.id, row.name});
    };
    insertNamed(QStringLiteral("INSERT INTO CAT_TRABALHOS (ID_CTT, NOME_CAT) VALUES (?, ?)"), congress.categories);
    insertNamed(QStringLiteral("INSERT INTO FORMA_TRABALHOS (ID_FMT, NOME) VALUES (?, ?)"), congress.formats);
    insertNamed(QStringLiteral("INSERT INTO SALAS_LOCAIS (SSL_CODIGO, SSL_DESCRICAO) VALUES (?, ?)"), congress.rooms);
    insertNamed(QStringLiteral("INSERT INTO AUTORES (ID_AUT, NOME) VALUES (?, ?)"), congress.authors);

    Inserter paper(db, QStringLiteral("INSERT INTO TRABALHOS (ID_TRA, TITULO, ID_FMT, ID_CTT, STATUS) VALUES (?, ?, ?, ?, ?)"));
    Inserter link(db, QStringLiteral("INSERT INTO TRAB_AUTOR (ID_TRA, ID_AUT, ORDEM) VALUES (?, ?, ?)"));
    for (const Congress::Paper &p : congress.papers) {
        paper({p.id, p.title, p.format, p.category, p.status});
        for (size_t i = 0; i < p.authors.size(); ++i)
            link({p.id, p.authors[i], static_cast<int>(i) + 1});
    }

    Inserter session(db, QStringLiteral("INSERT INTO SESSAO (ID_SES, NOME_SESSAO, SSL_CODIGO, DIA, HINICIAL, HFINAL) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"));
    for (const Congress::Session &s : congress.sessions)
        session({s.id, s.name, s.room, congress.days.at(s.day), textOrNull(s.start), textOrNull(s.end)});

    Inserter placement(db, QStringLiteral("INSERT INTO TRABALHOS_SESSAO (ID_TRA, ID_SES, ID_POS) VALUES (?, ?, ?)"));
    for (const Congress::Placement &p : congress.placements)
        placement({p.paper, p.session, p.position});
}

// Firebird does not refresh an index's selectivity as rows arrive, and the schema's indexes date
// from when the tables were empty, so the optimizer would plan with stale figures. The names are
// collected first, which finishes the SELECT before the statistics change.
void recomputeIndexStatistics(QSqlDatabase &db)
{
    QStringList indexes;
    {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
            fail(query.lastError().text());
        while (query.next())
            indexes.append(query.value(0).toString());
    }
    for (const QString &index : std::as_const(indexes)) {
        QSqlQuery query(db);
        // An identifier cannot be a bound parameter, so the trimmed name is joined into the
        // statement.
        if (!query.exec(QStringLiteral("SET STATISTICS INDEX ") + index))
            fail(index + QStringLiteral(": ") + query.lastError().text());
    }
}

void load(const QString &file, const Congress::Proceedings &congress)
{
    {
        // The handle lives in an inner block because Qt wants it gone before removeDatabase() is
        // called on its connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
        db.setDatabaseName(file);
        db.setUserName(QStringLiteral("SYSDBA"));
        if (!db.open())
            fail(db.lastError().text());
        db.transaction();
        insertRows(db, congress);
        if (!db.commit())
            fail(db.lastError().text());
        db.transaction();
        recomputeIndexStatistics(db);
        if (!db.commit())
            fail(db.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}
} // namespace

void buildDatabase(const Congress::Proceedings &congress, const QString &output, const DatabaseTools &tools)
{
    const QString building = output + QStringLiteral(".building");
    QFile::remove(building);
    QDir().mkpath(QFileInfo(output).absolutePath());
    createEmpty(building, tools);
    load(building, congress);
    run(tools.gfix, {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-mode"),
                     QStringLiteral("read_only"), building});
    // QFile::rename() does not overwrite, so the old database must go first; it survives until the
    // new one is complete.
    QFile::remove(output);
    if (!QFile::rename(building, output))
        fail(QStringLiteral("cannot rename ") + building);
}

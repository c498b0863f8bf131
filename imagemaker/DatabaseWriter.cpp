#include "DatabaseWriter.h"

#include "Interruption.h"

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

void run(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    Interruption::prepareChild(process);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        fail(program + QStringLiteral(": ") + process.errorString());
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const QString output = QString::fromUtf8(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || output.contains(QLatin1String("Statement failed")))
        fail(program + QStringLiteral(" failed:\n") + output);
}

// The proceedings schema, the table of what references add to it and that of the organizer's
// persons.
QString schema()
{
    QString sql;
    for (const char *name : {":/imagemaker/schema.sql", ":/imagemaker/references.sql", ":/imagemaker/persons.sql"}) {
        QFile file(QString::fromLatin1(name));
        if (!file.open(QIODevice::ReadOnly))
            throw std::logic_error(std::string("missing from the program: ") + name);
        sql += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    }
    return sql;
}

QString sqlLiteral(const QString &text)
{
    QString quoted = text;
    return QLatin1Char('\'') + quoted.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

void createEmpty(const QString &file, const FirebirdTools &tools)
{
    const QString script = QStringLiteral("SET NAMES UTF8;\nCREATE DATABASE ") + sqlLiteral(file)
        + QStringLiteral(" USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n") + schema()
        + QStringLiteral("\nCOMMIT;\n");
    run(tools.isql, {QStringLiteral("-b"), QStringLiteral("-e"), QStringLiteral("-q"), QStringLiteral("-user"),
                     QStringLiteral("SYSDBA")},
        script.toUtf8());
}

// One connection of our own to a database file, removed when done.
class Connection
{
public:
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
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

// One prepared INSERT executed once per row.
class Inserter
{
public:
    Inserter(const QSqlDatabase &db, const QString &sql, qint64 &rows, const std::function<void(qint64)> &progress)
        : m_query(db), m_rows(rows), m_progress(progress)
    {
        if (!m_query.prepare(sql))
            fail(sql + QStringLiteral(": ") + m_query.lastError().text());
    }

    void operator()(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values.at(i));
        if (!m_query.exec())
            fail(m_query.lastQuery() + QStringLiteral(": ") + m_query.lastError().text());
        if (m_progress && ++m_rows % 500 == 0)
            m_progress(m_rows);
    }

private:
    QSqlQuery m_query;
    qint64 &m_rows;
    const std::function<void(qint64)> &m_progress;
};

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

void insertRows(const QSqlDatabase &db, const Source::Proceedings &source, const std::function<void(qint64)> &progress)
{
    qint64 rows = 0;
    const auto insertNamed = [&](const QString &sql, const std::vector<Source::Named> &list) {
        Inserter insert(db, sql, rows, progress);
        for (const Source::Named &row : list)
            insert({row.id, row.name});
    };
    insertNamed(QStringLiteral("INSERT INTO CAT_TRABALHOS (ID_CTT, NOME_CAT) VALUES (?, ?)"), source.categories);
    insertNamed(QStringLiteral("INSERT INTO FORMA_TRABALHOS (ID_FMT, NOME) VALUES (?, ?)"), source.formats);
    insertNamed(QStringLiteral("INSERT INTO SALAS_LOCAIS (SSL_CODIGO, SSL_DESCRICAO) VALUES (?, ?)"), source.rooms);
    insertNamed(QStringLiteral("INSERT INTO AUTORES (ID_AUT, NOME) VALUES (?, ?)"), source.authors);

    Inserter paper(db, QStringLiteral("INSERT INTO TRABALHOS (ID_TRA, TITULO, ID_FMT, ID_CTT, STATUS) VALUES (?, ?, ?, ?, ?)"),
                   rows, progress);
    for (const Source::Paper &p : source.papers)
        paper({p.id, p.title, p.format, p.category, p.status});
    Inserter reference(db, QStringLiteral("INSERT INTO TRAB_REFERENCIA (ID_TRA, DOI, PAGINAS, IDIOMA) VALUES (?, ?, ?, ?)"),
                       rows, progress);
    for (const Source::Paper &p : source.papers)
        reference({p.id, textOrNull(p.doi), textOrNull(p.pages), textOrNull(p.titleLanguage)});
    Inserter person(db, QStringLiteral("INSERT INTO AUTOR_PESSOA (ID_AUT, PESSOA) VALUES (?, ?)"), rows, progress);
    for (const Source::AuthorPerson &a : source.authorPersons)
        person({a.author, a.person});
    Inserter link(db, QStringLiteral("INSERT INTO TRAB_AUTOR (ID_TRA, ID_AUT, ORDEM) VALUES (?, ?, ?)"), rows, progress);
    for (const Source::Authorship &a : source.authorships)
        link({a.paper, a.author, a.position});

    Inserter session(db, QStringLiteral("INSERT INTO SESSAO (ID_SES, NOME_SESSAO, SSL_CODIGO, DIA, HINICIAL, HFINAL) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                     rows, progress);
    for (const Source::Session &s : source.sessions)
        session({s.id, textOrNull(s.name), s.room, Source::dayText(s.day), textOrNull(s.start), textOrNull(s.end)});
    Inserter placement(db, QStringLiteral("INSERT INTO TRABALHOS_SESSAO (ID_TRA, ID_SES, ID_POS) VALUES (?, ?, ?)"),
                       rows, progress);
    for (const Source::Placement &p : source.placements)
        placement({p.paper, p.session, p.position});
    if (progress)
        progress(rows);
}

// Statistics as a restored database has them, so that the engine picks the indexes.
void recomputeIndexStatistics(const QSqlDatabase &db)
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
        if (!query.exec(QStringLiteral("SET STATISTICS INDEX ") + index))
            fail(index + QStringLiteral(": ") + query.lastError().text());
    }
}

void load(const QString &file, const Source::Proceedings &source, const std::function<void(qint64)> &progress)
{
    const Connection connection(file);
    QSqlDatabase db = connection.db();
    db.transaction();
    insertRows(db, source, progress);
    if (!db.commit())
        fail(db.lastError().text());
    db.transaction();
    recomputeIndexStatistics(db);
    if (!db.commit())
        fail(db.lastError().text());
}
} // namespace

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
                   const std::function<void(qint64)> &progress)
{
    QFile::remove(output);
    createEmpty(output, tools);
    load(output, proceedings, progress);
    run(tools.gfix, {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-mode"), QStringLiteral("read_only"), output});
    if (!isReadOnly(output))
        fail(QStringLiteral("%1 is not read-only after gfix -mode read_only. A database that is not read-only "
                            "changes on every attach and cannot be opened from a CD: it is not shipped.").arg(output));
}

void shutDownDatabaseEngine()
{
    // The client library the Qt driver loaded; it is never loaded here.
    void *client = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!client)
        return;
    using Shutdown = int (*)(unsigned int timeoutMilliseconds, int reason);
    constexpr int applicationStopped = -3; // fb_shutrsn_app_stopped
    if (const auto shutdown = reinterpret_cast<Shutdown>(dlsym(client, "fb_shutdown")))
        shutdown(10000, applicationStopped);
    dlclose(client);
}

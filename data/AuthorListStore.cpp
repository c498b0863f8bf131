/*
 * Keeps the grouped author names as one packed row and hands them back only when a chain of checks
 * passes: the table is there, its triggers are active, it holds exactly one row, and that row's
 * identity equals the one computed now. write() and read() share the name prefixes and identity(),
 * so these must stay in step. When a check fails, readOrGroup() groups the names afresh, while
 * changeCounts() reads the sequences that the same triggers advance.
 */
#include "data/AuthorListStore.h"

#include "data/AttachmentApart.h"
#include "data/OptionalTables.h"
#include "data/Queries.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <unicode/uversion.h>

#include <stdexcept>

namespace {
// The tables whose rows the grouping reads; AUTOR_PESSOA only when the database has it.
const char *const watched[] = {"AUTORES", "TRAB_AUTOR", "TRABALHOS", "AUTOR_PESSOA"};
// Followed by a table's name it makes the trigger's name, AUTOR_LISTA_AUTORES for AUTORES. write()
// creates the triggers under it and the two catalogue queries find them by it.
const QString triggerPrefix = QStringLiteral("AUTOR_LISTA_");
// Each trigger's count of its table's changes.
const QString counterPrefix = QStringLiteral("ALTERACOES_");

bool hasRelation(const QSqlDatabase &database, const QString &name)
{
    const Queries::Composed relation = Queries::hasRelation(name);
    return runStatement(database, relation.sql, relation.params).next();
}

// What the kept persons were made from: the database (its creation), whether the organizer's
// persons were there, and the ICU that folded and ordered the names.
QString identity(const QSqlDatabase &database, bool withPersons)
{
    QSqlQuery created = runStatement(database, QStringLiteral("SELECT MON$CREATION_DATE FROM MON$DATABASE"));
    if (!created.next())
        throwQueryError(created);
    UVersionInfo icu;
    u_getVersion(icu);
    char icuText[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(icu, icuText);
    // read() compares this text whole, so any change to its format, the leading 1 included, makes
    // rows kept earlier fail to match. It must also fit the 200 characters of IDENTIDADE.
    return QStringLiteral("1 %1 %2 ICU %3")
        .arg(created.value(0).toDateTime().toString(Qt::ISODateWithMs),
             withPersons ? QStringLiteral("with persons") : QStringLiteral("without persons"), QString::fromLatin1(icuText));
}

// The tables watched in this database: AUTOR_PESSOA only when it has it.
QStringList watchedTables(bool withPersons)
{
    QStringList tables;
    for (const char *watchedTable : watched)
        if (const QString relation = QString::fromLatin1(watchedTable); withPersons || relation != OptionalTables::persons)
            tables << relation;
    return tables;
}

// The triggers that empty the table, one for each table watched, that are there and active.
QString activeTriggers(const QStringList &tables)
{
    // The name is matched against the trigger's own relation, so a trigger of the right name on
    // another table does not count. TRIM drops the blanks that pad catalogue names, and a null
    // inactive flag is taken as active. The tables are joined with "', '" because the quotes
    // around %2 close only the outer ends of the list.
    return QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS G\n"
                          "WHERE TRIM(G.RDB$TRIGGER_NAME) = '%1' || TRIM(G.RDB$RELATION_NAME)\n"
                          "  AND TRIM(G.RDB$RELATION_NAME) IN ('%2')\n"
                          "  AND COALESCE(G.RDB$TRIGGER_INACTIVE, 0) = 0")
        .arg(triggerPrefix, tables.join(QStringLiteral("', '")));
}

AuthorGroups grouped(const QSqlDatabase &database, bool withPersons)
{
    std::vector<AuthorGroups::Spelling> spellings;
    QSqlQuery rows = runStatement(database, Queries::authorSpellings(withPersons));
    while (rows.next())
        spellings.push_back({rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toInt(), rows.value(3).toString()});
    // next() returns false on a failed fetch as well as at the end. Without this check a list cut
    // short would pass for whole, and write() would keep it.
    if (rows.lastError().isValid())
        throwQueryError(rows);
    return AuthorGroups::of(spellings);
}
} // namespace

namespace AuthorListStore {

std::optional<AuthorGroups> read(const QSqlDatabase &database)
{
    try {
        if (!hasRelation(database, table))
            return std::nullopt;
        const bool withPersons = hasRelation(database, OptionalTables::persons);
        const QStringList tables = watchedTables(withPersons);
        QSqlQuery triggers = runStatement(database, activeTriggers(tables));
        // One trigger missing is enough to refuse the row, since that table could have changed
        // without emptying the list: with AUTOR_PESSOA there are four tables, and a count of 3
        // fails.
        if (!triggers.next() || triggers.value(0).toInt() != tables.size())
            return std::nullopt;
        // Two rows at most are fetched, enough to tell a single row from several; a second one
        // makes the kept list ambiguous and it is refused below.
        QSqlQuery kept = runStatement(database, QStringLiteral("SELECT IDENTIDADE, LISTA FROM AUTOR_LISTA ROWS 2"));
        if (!kept.next())
            return std::nullopt;
        const QString madeFrom = kept.value(0).toString();
        const QByteArray packed = kept.value(1).toByteArray();
        if (kept.next() || madeFrom != identity(database, withPersons))
            return std::nullopt;
        return AuthorGroups::unpacked(packed);
    } catch (const std::runtime_error &) {
        return std::nullopt;
    }
}

AuthorGroups readOrGroup(const QSqlDatabase &database)
{
    if (std::optional<AuthorGroups> kept = read(database))
        return std::move(*kept);
    return grouped(database, hasRelation(database, OptionalTables::persons));
}

AuthorGroups readApart(const QString &connection)
{
    return readOnAttachmentApart(connection, QStringLiteral("-authors"), [](const QSqlDatabase &database) { return readOrGroup(database); });
}

void write(const QSqlDatabase &database)
{
    const bool withPersons = hasRelation(database, OptionalTables::persons);
    // The grouping runs before anything is created, so a failure in it leaves the database without
    // a table or triggers.
    const AuthorGroups groups = grouped(database, withPersons);
    runStatement(database, QStringLiteral("CREATE TABLE AUTOR_LISTA (IDENTIDADE VARCHAR(200) NOT NULL, LISTA BLOB SUB_TYPE BINARY NOT NULL)"));
    runStatement(database, QStringLiteral("INSERT INTO AUTOR_LISTA (IDENTIDADE, LISTA) VALUES (?, ?)"),
        {identity(database, withPersons), groups.packed()});
    for (const QString &relation : watchedTables(withPersons)) {
        const QString trigger = triggerPrefix + relation;
        const QString counter = counterPrefix + relation;
        // The sequence has to exist before the trigger whose body names it.
        runStatement(database, QStringLiteral("CREATE SEQUENCE %1").arg(counter));
        // The trigger fires once per changed row, so an update of three rows adds 3 to the count.
        // GEN_ID works outside transactions: a rolled back change brings the deleted list back but
        // leaves the count advanced. CHANGES is there just to receive GEN_ID's result.
        runStatement(database, QStringLiteral("CREATE TRIGGER %1 FOR %2 AFTER INSERT OR UPDATE OR DELETE AS\n"
                                     "DECLARE VARIABLE CHANGES BIGINT;\n"
                                     "BEGIN\n  DELETE FROM AUTOR_LISTA;\n  CHANGES = GEN_ID(%3, 1);\nEND")
                          .arg(trigger, relation, counter));
        // The trigger empties the table and counts whoever changes the rows; anyone who reads
        // the database may read the count.
        runStatement(database, QStringLiteral("GRANT DELETE ON AUTOR_LISTA TO TRIGGER %1").arg(trigger));
        runStatement(database, QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO TRIGGER %2").arg(counter, trigger));
        runStatement(database, QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO PUBLIC").arg(counter));
    }
}

QMap<QString, qint64> changeCounts(const QSqlDatabase &database)
{
    QMap<QString, qint64> counts;
    try {
        // The watched tables whose trigger is active and whose count is there; the names read
        // back are only matched against the watched ones, never put into a statement.
        QSqlQuery counted = runStatement(database, QStringLiteral("SELECT TRIM(G.RDB$RELATION_NAME) FROM RDB$TRIGGERS G\n"
                                                         "JOIN RDB$GENERATORS S ON TRIM(S.RDB$GENERATOR_NAME) = '%1' || TRIM(G.RDB$RELATION_NAME)\n"
                                                         "WHERE TRIM(G.RDB$TRIGGER_NAME) = '%2' || TRIM(G.RDB$RELATION_NAME)\n"
                                                         "  AND COALESCE(G.RDB$TRIGGER_INACTIVE, 0) = 0")
                                              .arg(counterPrefix, triggerPrefix));
        QStringList present;
        while (counted.next())
            present << counted.value(0).toString();
        QStringList tables;
        QStringList values;
        // AUTOR_PESSOA can be asked for even where the database lacks it, as it is then not in
        // `present`. The loop's `table` hides the namespace's constant of that name.
        for (const QString &table : watchedTables(true))
            if (present.contains(table)) {
                tables << table;
                // A step of 0 reads the sequence without advancing it; a step of 1 would count the
                // reading itself as a change.
                values << QStringLiteral("GEN_ID(%1, 0)").arg(counterPrefix + table);
            }
        if (tables.isEmpty())
            return {};
        // RDB$DATABASE holds a single row, so all the counts come back in one. Column i belongs to
        // tables[i], which is why the two lists are filled together.
        QSqlQuery now = runStatement(database, QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(values.join(QStringLiteral(", "))));
        if (!now.next())
            return {};
        for (int i = 0; i < tables.size(); ++i)
            counts.insert(tables[i], now.value(i).toLongLong());
    } catch (const std::runtime_error &) {
        return {};
    }
    return counts;
}

QMap<QString, qint64> changeCounts(const QSqlDatabase &database, const QStringList &tables)
{
    const QMap<QString, qint64> all = changeCounts(database);
    QMap<QString, qint64> counts;
    for (const QString &table : tables) {
        // All or nothing: asked for AUTORES and TRABALHOS when only AUTORES is counted, the result
        // is empty, so a caller cannot take a partial map for a full one.
        if (!all.contains(table))
            return {};
        counts.insert(table, all.value(table));
    }
    return counts;
}

} // namespace AuthorListStore

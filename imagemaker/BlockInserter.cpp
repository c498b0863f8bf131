/*
 * Sizes a block from the column lengths in the system tables, then queues row values flat, row
 * after row, in m_pending until one block's worth is there. Full blocks go through one prepared
 * statement kept in m_full, while flush() prepares a shorter one for the rest. Both end in
 * write(), which binds, executes, empties the queue and advances the caller's counter. That
 * counter and the progress callback are held by reference, so both must outlive the inserter,
 * destructor included.
 */
#include "BlockInserter.h"

#include <QSqlError>

#include <algorithm>
#include <stdexcept>

namespace {
// Below the engine's limits with room to spare: the input message of a statement (64 KB) and
// its text (64 KB).
constexpr qint64 messageBytes = 48 * 1024;
constexpr qint64 textBytes = 48 * 1024;
constexpr int mostRows = 256;

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

// The bytes a row of these columns takes in a message: each value and its null indicator,
// a VARCHAR's length word, aligned as the engine aligns them.
qint64 messageRowBytes(const QSqlDatabase &db, const QString &table, const QStringList &columns)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The system tables pad names with spaces, so without TRIM the comparison with the asked-for
    // names would not match.
    if (!query.prepare(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_LENGTH FROM RDB$RELATION_FIELDS RF "
                                      "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ?")))
        fail(table + QStringLiteral(": ") + query.lastError().text());
    query.addBindValue(table);
    if (!query.exec())
        fail(table + QStringLiteral(": ") + query.lastError().text());
    qint64 bytes = 0;
    int found = 0;
    while (query.next()) {
        if (!columns.contains(query.value(0).toString()))
            continue;
        ++found;
        // Two bytes for a length word are added whatever the type, then the sum is rounded up to
        // 8: length 400 gives 408 + 8 = 416, length 8 gives 16 + 8 = 24.
        bytes += ((query.value(1).toLongLong() + 2 + 7) / 8) * 8 + 8;
    }
    // A name listed twice in `columns` also fails here, because each field of the table is counted
    // once.
    if (found != columns.size())
        fail(QStringLiteral("the table %1 lacks one of the columns %2").arg(table, columns.join(QStringLiteral(", "))));
    return bytes;
}
} // namespace

int BlockInserter::rowsPerBlock(int columns, qint64 rowBytes)
{
    // Each row's text: a parameter declaration per column and its INSERT.
    const qint64 rowText = 60 + 60 * qint64(columns);
    // With 10 columns and 416 bytes a row, the message allows 118 rows and the text 49152 / 660 =
    // 74, so 74 is taken. A row larger than either budget still gets a block of one.
    return int(std::clamp<qint64>(std::min(messageBytes / std::max<qint64>(rowBytes, 1), textBytes / rowText), 1, mostRows));
}

BlockInserter::BlockInserter(const QSqlDatabase &db, const QString &table, const QStringList &columns, qint64 &rows,
                             const Progress &progress)
    : m_db(db), m_table(table), m_columns(columns), m_rows(rows), m_progress(progress)
{
    m_perBlock = rowsPerBlock(int(columns.size()), messageRowBytes(db, table, columns));
}

BlockInserter::~BlockInserter()
{
    // An exception leaving a destructor would end the program, so it stops here.
    try {
        flush();
    } catch (const std::exception &) {
    }
}

QString BlockInserter::blockSql(int rows) const
{
    QString parameters;
    QString inserts;
    const QString into = QStringLiteral("INSERT INTO %1 (%2) VALUES (").arg(m_table, m_columns.join(QStringLiteral(", ")));
    for (int row = 0; row < rows; ++row) {
        inserts += into;
        for (int c = 0; c < m_columns.size(); ++c) {
            // Names run P0_0, P0_1, P1_0 and so on. The declarations follow the order of
            // m_pending, which the positional binding in write() relies on.
            const QString name = QStringLiteral("P%1_%2").arg(row).arg(c);
            if (!parameters.isEmpty())
                parameters += QStringLiteral(", ");
            parameters += name + QStringLiteral(" TYPE OF COLUMN ") + m_table + QLatin1Char('.') + m_columns.at(c) + QStringLiteral(" = ?");
            inserts += (c > 0 ? QStringLiteral(", :") : QStringLiteral(":")) + name;
        }
        inserts += QStringLiteral(");\n");
    }
    return QStringLiteral("EXECUTE BLOCK (") + parameters + QStringLiteral(")\nAS BEGIN\n") + inserts + QStringLiteral("END");
}

void BlockInserter::write(QSqlQuery &query, int rows)
{
    for (int i = 0; i < rows * m_columns.size(); ++i)
        query.bindValue(i, m_pending.at(i));
    if (!query.exec())
        fail(m_table + QStringLiteral(": ") + query.lastError().text());
    // Reached only after a successful execution; after a failure the rows stay queued and
    // uncounted.
    m_pending.clear();
    m_rows += rows;
    if (m_progress)
        m_progress(m_rows);
}

void BlockInserter::operator()(const QVariantList &values)
{
    if (values.size() != m_columns.size())
        throw std::logic_error("a row of " + m_table.toStdString() + " with the wrong number of values");
    m_pending += values;
    if (m_pending.size() < m_perBlock * m_columns.size())
        return;
    // Full blocks all have the same text, so it is prepared once, at the first full block.
    if (!m_full) {
        m_full = std::make_unique<QSqlQuery>(m_db);
        if (!m_full->prepare(blockSql(m_perBlock)))
            fail(m_table + QStringLiteral(": ") + m_full->lastError().text());
    }
    write(*m_full, m_perBlock);
}

void BlockInserter::flush()
{
    if (m_pending.isEmpty())
        return;
    QSqlQuery rest(m_db);
    const int rows = int(m_pending.size() / m_columns.size());
    if (!rest.prepare(blockSql(rows)))
        fail(m_table + QStringLiteral(": ") + rest.lastError().text());
    write(rest, rows);
}

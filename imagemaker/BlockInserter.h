#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

// Rows into one table, many to a statement: an EXECUTE BLOCK whose parameters take the columns'
// own types (TYPE OF COLUMN) holds the INSERTs of as many rows as its message and its text allow.
// The engine runs one block much faster than as many single INSERTs (one request, one savepoint).
// Rows are added one by one and written whenever a block is full, the rest by flush() (and at
// destruction when not flushed; an error then is lost, so call flush()). Throws
// std::runtime_error naming the table on failure.
class BlockInserter
{
public:
    using Progress = std::function<void(qint64 rows)>;

    BlockInserter(const QSqlDatabase &db, const QString &table, const QStringList &columns, qint64 &rows, const Progress &progress);
    ~BlockInserter();
    BlockInserter(const BlockInserter &) = delete;
    BlockInserter &operator=(const BlockInserter &) = delete;

    void operator()(const QVariantList &values);
    void flush();

    // How many rows a block takes, for columns whose values take `rowBytes` in a message.
    static int rowsPerBlock(int columns, qint64 rowBytes);

private:
    QString blockSql(int rows) const;
    void write(QSqlQuery &query, int rows);

    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    qint64 &m_rows;
    const Progress &m_progress;
    int m_perBlock = 1;
    std::unique_ptr<QSqlQuery> m_full;
    QVariantList m_pending;
};

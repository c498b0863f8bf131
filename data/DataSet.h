#pragma once

#include "data/DatabaseError.h"
#include "data/Field.h"
#include "data/Query.h"
#include "data/RowStore.h"

#include <QObject>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class KeptStatements;

class Transaction;

// A read-only query with a fixed list of typed fields, read through a cursor that fetches rows
// only as they are needed. The record count is the number of rows fetched so far; moving to the
// last record fetches them all.
//
// Fetching them all does not always read them all: when more than a few rows remain and the
// query comes with its paging (Query::paging), the engine counts the rest, and each of those rows is
// read when something first asks for one of its fields: the cursor reads on to it, or a window
// of the same query opens a little above it. The rows, their order and the record count are the
// same either way; an error in such a row (a text too long for its field) is raised when the
// row is read.
//
// A row whose values cannot be read keeps its place: its error is raised once, when it is read,
// and from then on every field of it reads as empty; the rows after it are unaffected.
//
// A keyed data set (setKeyedSql) is given its rows as an ordered list of keys instead: the
// record count is the number of keys, and the rows are read by key, a window of keys at a time,
// when first used.
class DataSet : public QObject
{
    Q_OBJECT
public:
    // One record as read: every field's value as text, by field position.
    using Record = QStringList;
    // Fills the calculated fields of a freshly read record.
    using CalcFields = std::function<void(DataSet &, Record &)>;

    DataSet(const QString &name, FieldList fields, Transaction &transaction, QObject *parent = nullptr);
    ~DataSet() override;

    const FieldList &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const; // -1 when the list has no such field

    // Replacing the text closes the data set. Parameters are bound by position. A text given
    // without its paging is read row by row.
    void setSql(const Query &query);
    void setSql(const QString &sql, const QVariantList &params = {});
    QString sql() const { return m_sql; }
    QVariantList params() const { return m_params; }

    // The text that stands, in the statement of a keyed data set, for the list of keys of one
    // window: "... WHERE T.ID_TRA IN (" + keyList + ")".
    static inline const QString keyList = QStringLiteral("{keys}");
    // The number of keys in one window, unless the data set is given another.
    static constexpr int keysPerWindow = 64;
    // Makes the data set keyed: its rows are those `byKeys` gives for `keys`, in the order of
    // `keys` (a key may come more than once). `byKeys` holds keyList where the keys of a window
    // go, as bound parameters after `params`; its rows are matched to the keys by `keyField`, and
    // a key it gives no row for reads as a row of empty fields. Closes the data set. The windows
    // share one statement, prepared once a transaction for as long as the text stays the same.
    void setKeyedSql(const QString &byKeys, const QString &keyField, std::vector<int> keys, const QVariantList &params = {});
    // The same for keys kept elsewhere too (a list opened again and again shares them).
    void setKeyedSqlSharing(const QString &byKeys, const QString &keyField, std::shared_ptr<const std::vector<int>> keys,
                            const QVariantList &params = {});
    // The same for keys that may each have several rows: row i is the one whose `keyField` is
    // keys[i] and whose `partField` is parts[i] (a paper in one of its sessions), `window` keys
    // a window.
    void setKeyedSql(const QString &byKeys, const QString &keyField, std::vector<int> keys, const QString &partField,
                     std::vector<int> parts, int window);
    bool keyed() const { return m_keyField >= 0; }
    // Keyed: the key of each row, in the rows' order.
    const std::vector<int> &keys() const { return *m_keys; }
    // The keys a statement gives in its first column, in its order, e.g. to make a keyed data set
    // of them. Starts the transaction.
    std::vector<int> readKeys(const Query &query) const;
    // The keys and their parts a statement gives in its first two columns, in its order.
    std::pair<std::vector<int>, std::vector<int>> readKeysAndParts(const Query &query) const;
    void setCalcFields(CalcFields handler) { m_calcFields = std::move(handler); }
    // A short list whose order the SQL cannot give: on open all its rows are read and put in
    // this order (a stable sort).
    using RowOrder = std::function<bool(const Record &, const Record &)>;
    void setRowOrder(RowOrder order) { m_rowOrder = std::move(order); }

    void open(); // does nothing when open
    void close();
    bool active() const { return m_active; }

    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row); // fetches up to that row when needed; clamps to the rows there are
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_rows.empty(); }

    int recordCount() const { return static_cast<int>(m_rows.size()); }
    int recNo() const { return m_current; } // 0-based current row, -1 without rows
    bool allFetched() const { return m_complete; }
    // Fetches until at least `count` rows are there or the result ends.
    void fetchTo(int count);

    // Fields of the current record. A counted row is read when first asked for.
    QString text(const QString &field);
    int integer(const QString &field);
    // Fields of any fetched record, for lists that show many rows at once.
    QString textAt(int row, const QString &field);
    QString textAt(int row, int fieldIndex);

signals:
    void opened();
    void closed();
    void rowsFetched();    // more rows arrived: the record count grew
    void currentChanged(); // the current record changed (also on open and close)

private:
    int requireField(const QString &field) const;
    std::unique_ptr<QSqlQuery> execute(const QString &sql, const QVariantList &params) const;
    // A record the cursor gave, and the error its values raised (every field is then empty).
    struct Read
    {
        Record record;
        std::optional<DatabaseError> error;
    };
    std::optional<Read> readRecord();
    std::optional<Read> readRecord(QSqlQuery &query);
    static QString withWindowMarks(const QString &byKeys, int window);
    static std::shared_ptr<const std::vector<int>> noKeys();
    Record unreadable() const;
    bool fetchOne();
    bool countRest();
    const Record &record(int row);
    void readUpTo(int row);
    void setCurrent(int row);
    QString readValue(const QVariant &value, size_t index) const;
    void bindColumns(const QSqlQuery &query);
    void readKeyWindow(int row);

    FieldList m_fields;
    Transaction &m_transaction;
    QString m_sql;
    QVariantList m_params;
    CalcFields m_calcFields;
    RowOrder m_rowOrder;

    std::unique_ptr<QSqlQuery> m_query; // the cursor, while it has rows to give
    int m_cursorRow = 0;                // the row the cursor gives next
    RowStore m_rows;                    // an empty record: counted, not read yet
    std::vector<int> m_columns;         // query column of each field, -1 for calculated ones
    std::vector<bool> m_fixedLength;    // whether the column is a fixed-length text
    std::optional<Paging> m_paging;     // how the query is counted and read from any row
    bool m_counted = false;             // the rows not read yet were counted: windows read them
    std::shared_ptr<const std::vector<int>> m_keys; // keyed: the key of each row (never null)
    int m_keyField = -1;                // keyed: the field holding the key
    std::vector<int> m_parts;           // keyed by parts too: the part of each row
    int m_partField = -1;               // keyed by parts too: the field holding the part
    int m_window = keysPerWindow;       // keyed: the keys of one window
    KeptStatements *const m_windowStatement; // keyed: the windows' statement, once prepared in the transaction
    int m_current = -1;
    bool m_active = false;
    bool m_complete = true; // the record count is the size of the result
    bool m_eof = true;
    bool m_bof = true;
};

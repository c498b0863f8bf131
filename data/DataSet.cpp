#include "data/DataSet.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/KeptStatements.h"

#include <QHash>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>

namespace {
// Firebird type code of a fixed-length text column (CHAR); the lowest bit marks a nullable one.
constexpr int sqlText = 452;

// Rows that moving to the last record reads one by one before it has the engine count the rest.
constexpr int readBeforeCounting = 128;
// A counted row this far after the cursor is reached by reading on; one further away, or before
// the cursor, through a new window.
constexpr int readOnReach = 256;
// A window opened for a row starts this many rows above it, so that paging back reads on.
constexpr int rowsAboveWindow = 32;

DatabaseError fieldNotFound(const QString &dataSet, const QString &field)
{
    return DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(dataSet, field));
}

QString trimTrailingControl(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).unicode() <= 32)
        --end;
    text.truncate(end);
    return text;
}

// A text's length as the engine counts it, in characters (code points), not UTF-16 units.
qsizetype characters(const QString &text)
{
    qsizetype count = text.size();
    for (const QChar unit : text)
        if (unit.isLowSurrogate())
            --count;
    return count;
}
} // namespace

DataSet::DataSet(const QString &name, FieldList fields, Transaction &transaction, QObject *parent)
    : QObject(parent)
    , m_fields(std::move(fields))
    , m_transaction(transaction)
    , m_keys(noKeys())
    , m_windowStatement(new KeptStatements(transaction, this))
{
    setObjectName(name);
    connect(&transaction, &Transaction::ending, this, &DataSet::close);
}

DataSet::~DataSet() = default;

std::shared_ptr<const std::vector<int>> DataSet::noKeys()
{
    static const auto none = std::make_shared<const std::vector<int>>();
    return none;
}

int DataSet::fieldIndex(const QString &name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int DataSet::requireField(const QString &field) const
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw fieldNotFound(objectName(), field);
    return index;
}

void DataSet::setSql(const Query &query)
{
    close();
    if (query.sql != m_sql)
        m_windowStatement->clear();
    m_sql = query.sql;
    m_params = query.params;
    m_paging = query.paging;
    m_keys = noKeys();
    m_keyField = -1;
    m_parts.clear();
    m_partField = -1;
    m_window = keysPerWindow;
}

void DataSet::setSql(const QString &sql, const QVariantList &params)
{
    setSql(Query {sql, params, std::nullopt});
}

// The keyed statement with one bound parameter a key of a window in place of keyList.
QString DataSet::withWindowMarks(const QString &byKeys, int window)
{
    QStringList marks;
    for (int i = 0; i < window; ++i)
        marks.append(QStringLiteral("?"));
    return QString(byKeys).replace(keyList, marks.join(QStringLiteral(", ")));
}

void DataSet::setKeyedSql(const QString &byKeys, const QString &keyField, std::vector<int> keys, const QVariantList &params)
{
    setKeyedSqlSharing(byKeys, keyField, std::make_shared<const std::vector<int>>(std::move(keys)), params);
}

void DataSet::setKeyedSqlSharing(const QString &byKeys, const QString &keyField, std::shared_ptr<const std::vector<int>> keys,
                                 const QVariantList &params)
{
    const int field = requireField(keyField);
    setSql(withWindowMarks(byKeys, keysPerWindow), params);
    m_keys = keys ? std::move(keys) : noKeys();
    m_keyField = field;
}

void DataSet::setKeyedSql(const QString &byKeys, const QString &keyField, std::vector<int> keys, const QString &partField,
                          std::vector<int> parts, int window)
{
    const int part = requireField(partField);
    if (parts.size() != keys.size() || window < 1)
        throw DatabaseError(QStringLiteral("%1: a part for each key, and a window of keys, are needed").arg(objectName()));
    const int field = requireField(keyField);
    setSql(withWindowMarks(byKeys, window));
    m_keys = std::make_shared<const std::vector<int>>(std::move(keys));
    m_keyField = field;
    m_parts = std::move(parts);
    m_partField = part;
    m_window = window;
}

std::vector<int> DataSet::readKeys(const Query &query) const
{
    m_transaction.start();
    const std::unique_ptr<QSqlQuery> rows = execute(query.sql, query.params);
    std::vector<int> keys;
    while (rows->next())
        keys.push_back(rows->value(0).toInt());
    if (rows->lastError().isValid())
        throw m_transaction.database().dropIfLost(rows->lastError());
    return keys;
}

std::pair<std::vector<int>, std::vector<int>> DataSet::readKeysAndParts(const Query &query) const
{
    m_transaction.start();
    const std::unique_ptr<QSqlQuery> rows = execute(query.sql, query.params);
    std::pair<std::vector<int>, std::vector<int>> read;
    while (rows->next()) {
        read.first.push_back(rows->value(0).toInt());
        read.second.push_back(rows->value(1).toInt());
    }
    if (rows->lastError().isValid())
        throw m_transaction.database().dropIfLost(rows->lastError());
    return read;
}

std::unique_ptr<QSqlQuery> DataSet::execute(const QString &sql, const QVariantList &params) const
{
    auto query = std::make_unique<QSqlQuery>(m_transaction.database().handle());
    query->setForwardOnly(true);
    if (!query->prepare(sql))
        throw m_transaction.database().dropIfLost(query->lastError());
    for (const QVariant &value : params)
        query->addBindValue(value);
    if (!query->exec())
        throw m_transaction.database().dropIfLost(query->lastError());
    return query;
}

// Finds the query's column of each field of the list.
void DataSet::bindColumns(const QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    std::vector<int> columns;
    std::vector<bool> fixedLength;
    for (const FieldDef &field : m_fields) {
        int column = -1;
        if (field.kind != FieldDef::Kind::Calculated) {
            for (int c = 0; c < record.count() && column < 0; ++c)
                if (record.fieldName(c).compare(field.name, Qt::CaseInsensitive) == 0)
                    column = c;
            if (column < 0)
                throw fieldNotFound(objectName(), field.name);
        }
        columns.push_back(column);
        fixedLength.push_back(column >= 0 && (record.field(column).typeID() & ~1) == sqlText);
    }
    m_columns = std::move(columns);
    m_fixedLength = std::move(fixedLength);
}

void DataSet::open()
{
    if (m_active)
        return;
    m_transaction.start();

    m_rows.clear();
    m_columns.clear();
    m_counted = false;
    m_cursorRow = 0;
    if (keyed()) {
        m_rows.resize(m_keys->size());
        try {
            readKeyWindow(0); // reads the first rows, and tells the columns even without keys
        } catch (...) {
            m_rows.clear();
            m_windowStatement->clear();
            throw;
        }
        m_complete = true;
    } else {
        auto query = execute(m_sql, m_params);
        bindColumns(*query);
        m_query = std::move(query);
        m_complete = false;
    }
    m_active = true;
    try {
        if (!keyed())
            fetchOne();
        if (m_rowOrder && !keyed()) {
            while (fetchOne()) {
            }
            m_rows.sort(m_rowOrder);
        }
    } catch (...) {
        close();
        throw;
    }
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    emit opened();
    emit currentChanged();
}

void DataSet::close()
{
    if (!m_active)
        return;
    m_query.reset();
    m_columns.clear();
    m_rows.clear();
    m_counted = false;
    m_current = -1;
    m_active = false;
    m_complete = true;
    m_eof = m_bof = true;
    emit closed();
    emit currentChanged();
}

QString DataSet::readValue(const QVariant &value, size_t index) const
{
    const FieldDef &field = m_fields[index];
    if (value.isNull())
        return {};
    if (field.kind == FieldDef::Kind::Integer)
        return QString::number(value.toLongLong());
    QString text = value.toString();
    if (m_fixedLength[index])
        text = trimTrailingControl(std::move(text));
    if (field.size > 0 && characters(text) > field.size)
        throw DatabaseError(QStringLiteral("Size Mismatch - Field %1 size is too small for data").arg(field.name));
    return text;
}

DataSet::Record DataSet::unreadable() const
{
    return Record(static_cast<qsizetype>(m_fields.size()));
}

// The cursor's next record, or none at its end (the cursor is then let go). The cursor has moved
// past the record even when its values cannot be read.
std::optional<DataSet::Read> DataSet::readRecord()
{
    if (!m_query)
        return std::nullopt;
    std::optional<Read> read;
    try {
        read = readRecord(*m_query);
    } catch (...) {
        m_query.reset();
        throw;
    }
    if (!read)
        m_query.reset();
    else
        ++m_cursorRow;
    return read;
}

// The query's next record, or none at its end.
std::optional<DataSet::Read> DataSet::readRecord(QSqlQuery &query)
{
    if (!query.next()) {
        if (query.lastError().isValid())
            throw m_transaction.database().dropIfLost(query.lastError());
        return std::nullopt;
    }
    Read read;
    read.record.reserve(static_cast<qsizetype>(m_fields.size()));
    try {
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const int column = m_columns[i];
            read.record.append(column < 0 ? QString() : readValue(query.value(column), i));
        }
        if (m_calcFields)
            m_calcFields(*this, read.record);
    } catch (const DatabaseError &error) {
        read.record = unreadable();
        read.error = error;
    }
    return read;
}

bool DataSet::fetchOne()
{
    if (m_complete)
        return false;
    std::optional<Read> read = readRecord();
    if (!read) {
        m_complete = true;
        return false;
    }
    m_rows.push_back(std::move(read->record));
    if (read->error)
        throw *read->error;
    return true;
}

void DataSet::fetchTo(int count)
{
    const int before = recordCount();
    while (recordCount() < count && fetchOne()) {
    }
    if (recordCount() != before)
        emit rowsFetched();
}

// Has the engine count the rows not fetched yet, when the query came with its paging; they are
// read when first used. The cursor stays where it is, on the first of them.
bool DataSet::countRest()
{
    if (!m_paging)
        return false;
    const std::unique_ptr<QSqlQuery> count = execute(m_paging->count, m_params);
    if (!count->next())
        throw m_transaction.database().dropIfLost(count->lastError());
    const int total = count->value(0).toInt();
    if (total > recordCount())
        m_rows.resize(static_cast<size_t>(total));
    m_counted = true;
    m_complete = true;
    return true;
}

// A counted row is read, with the rows between, by the cursor when it stands a little before
// it, else by a window opened a little above it.
void DataSet::readUpTo(int row)
{
    if (keyed()) {
        readKeyWindow(row);
        return;
    }
    if (!m_counted)
        return;
    if (!m_query || row < m_cursorRow || row - m_cursorRow > readOnReach) {
        int start = std::max(0, row - rowsAboveWindow);
        while (start < row && !m_rows[static_cast<size_t>(start)].isEmpty())
            ++start;
        QVariantList params = m_params;
        params << start + 1 << recordCount();
        m_query = execute(m_paging->window, params);
        m_cursorRow = start;
    }
    std::optional<DatabaseError> error; // of the first row on the way that cannot be read
    while (m_cursorRow <= row) {
        const int at = m_cursorRow;
        std::optional<Read> read = readRecord();
        if (!read)
            break; // fewer rows than counted: the missing ones read as empty
        Record &slot = m_rows[static_cast<size_t>(at)];
        if (!slot.isEmpty())
            continue; // read before, its error raised then
        slot = std::move(read->record);
        if (read->error && !error)
            error = std::move(read->error);
    }
    if (error)
        throw *error;
}

// Reads the rows of the window of keys that holds the row, starting a little above it (rows
// already read are not read again). Unused places of the window bind NULL, which no key equals.
// Preparing the statement takes the engine longer than reading a window's rows: it is prepared
// once and run again with the keys of each window.
void DataSet::readKeyWindow(int row)
{
    int start = std::max(0, row - std::min(rowsAboveWindow, m_window / 2));
    while (start < row && !m_rows[static_cast<size_t>(start)].isEmpty())
        ++start;
    const int end = std::min(static_cast<int>(m_keys->size()), start + m_window);
    const bool inParts = m_partField >= 0;
    const auto rowKey = [](const QString &key, const QString &part) -> QString { return key + QLatin1Char('/') + part; };
    QVariantList params = m_params;
    QHash<QString, std::vector<int>> rowsOfKey;
    for (int at = start; at < end; ++at) {
        const QString key = QString::number((*m_keys)[static_cast<size_t>(at)]);
        params.append((*m_keys)[static_cast<size_t>(at)]);
        rowsOfKey[inParts ? rowKey(key, QString::number(m_parts[static_cast<size_t>(at)])) : key].push_back(at);
    }
    while (params.size() < m_params.size() + m_window)
        params.append(QVariant(QMetaType::fromType<int>()));
    QSqlQuery &query = m_windowStatement->run(m_sql, params);
    if (m_columns.empty())
        bindColumns(query);
    std::optional<DatabaseError> error; // of the first row that cannot be read: it stays empty
    while (std::optional<Read> read = readRecord(query)) {
        if (read->error) {
            if (!error)
                error = std::move(read->error);
            continue;
        }
        const QString &key = read->record.at(m_keyField);
        const auto rows = rowsOfKey.constFind(inParts ? rowKey(key, read->record.at(m_partField)) : key);
        if (rows == rowsOfKey.constEnd())
            continue;
        for (int at : *rows)
            m_rows[static_cast<size_t>(at)] = read->record;
    }
    query.finish();
    const Record emptyRow = unreadable();
    for (int at = start; at < end; ++at)
        if (m_rows[static_cast<size_t>(at)].isEmpty())
            m_rows[static_cast<size_t>(at)] = emptyRow;
    if (error)
        throw *error;
}

const DataSet::Record &DataSet::record(int row)
{
    const Record &values = m_rows[static_cast<size_t>(row)];
    if (values.isEmpty())
        readUpTo(row);
    return values;
}

void DataSet::setCurrent(int row)
{
    if (row == m_current)
        return;
    m_current = row;
    emit currentChanged();
}

void DataSet::first()
{
    m_bof = true;
    m_eof = m_rows.empty();
    setCurrent(m_rows.empty() ? -1 : 0);
}

void DataSet::last()
{
    const int before = recordCount();
    while (recordCount() < before + readBeforeCounting && fetchOne()) {
    }
    if (!m_complete && !countRest())
        while (fetchOne()) {
        }
    if (recordCount() != before)
        emit rowsFetched();
    m_eof = true;
    m_bof = m_rows.empty();
    setCurrent(recordCount() - 1);
}

void DataSet::next()
{
    if (m_current + 1 >= recordCount())
        fetchTo(m_current + 2);
    if (m_current + 1 >= recordCount()) {
        m_eof = true;
        return;
    }
    m_bof = false;
    m_eof = false;
    setCurrent(m_current + 1);
}

void DataSet::prior()
{
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    m_eof = false;
    m_bof = false;
    setCurrent(m_current - 1);
}

void DataSet::moveTo(int row)
{
    if (!m_active || row < 0)
        return;
    if (row >= recordCount())
        fetchTo(row + 1);
    if (m_rows.empty())
        return;
    m_bof = m_eof = false;
    setCurrent(std::min(row, recordCount() - 1));
}

QString DataSet::textAt(int row, int index)
{
    if (row < 0 || row >= recordCount() || index < 0 || index >= static_cast<int>(m_fields.size()))
        return {};
    const Record &values = record(row);
    return index < values.size() ? values.at(index) : QString();
}

QString DataSet::textAt(int row, const QString &field)
{
    return textAt(row, requireField(field));
}

QString DataSet::text(const QString &field)
{
    return textAt(m_current, requireField(field));
}

int DataSet::integer(const QString &field)
{
    return text(field).toInt();
}

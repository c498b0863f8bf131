/*
 * Presents a data set to Qt views as a table. Field texts are read from the data set when a view
 * asks for them, while the row count is the model's own copy, m_rows, which changes only inside an
 * announced reset or insertion, so that views and model agree on it. The data set's signals drive
 * those changes: fetchMore asks for rows, the data set reports their arrival, and rowsFetched
 * appends them to the table.
 */
#include "data/DataSetModel.h"

#include "data/DataSet.h"

#include <QScopedValueRollback>

DataSetModel::DataSetModel(DataSet &dataSet)
    : QAbstractTableModel(&dataSet)
    , m_dataSet(&dataSet)
{
    setObjectName(dataSet.objectName() + QStringLiteral("Model"));
    for (const FieldDef &field : dataSet.fields())
        if (field.kind != FieldDef::Kind::Integer)
            m_spokenFields.append({field.name});
    connect(&dataSet, &DataSet::opened, this, &DataSetModel::reset);
    connect(&dataSet, &DataSet::closed, this, &DataSetModel::reset);
    connect(&dataSet, &DataSet::rowsFetched, this, &DataSetModel::rowsFetched);
    connect(&dataSet, &DataSet::currentChanged, this, &DataSetModel::currentChanged);
    // The data set may be open already, in which case its opened signal has passed; this takes
    // over its present state.
    reset();
}

DataSetModel::~DataSetModel() = default;

DataSetModel &DataSetModel::of(DataSet &dataSet)
{
    // An empty name matches a child of whatever object name, so the type alone decides; the search
    // stays with direct children.
    if (auto *model = dataSet.findChild<DataSetModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *model;
    return *new DataSetModel(dataSet);
}

bool DataSetModel::active() const
{
    // The QPointer becomes null when the data set is destroyed, so a model outliving it answers as
    // a closed one.
    return m_dataSet && m_dataSet->active();
}

int DataSetModel::fieldRole(const QString &field) const
{
    const int index = m_dataSet ? m_dataSet->fieldIndex(field) : -1;
    return index < 0 ? -1 : FirstFieldRole + index;
}

int DataSetModel::currentRow() const
{
    return active() ? m_dataSet->recNo() : -1;
}

void DataSetModel::setStarLookup(const QString &keyField, std::function<bool(const QString &)> starred)
{
    m_keyField = keyField;
    m_starred = std::move(starred);
    starsChanged();
}

void DataSetModel::starsChanged()
{
    // The last corner is inclusive, hence the - 1, and without rows there is no cell to name.
    // Listing the one role spares views from reading the other values again.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1), {StarredRole});
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_dataSet ? 0 : static_cast<int>(m_dataSet->fields().size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    // Rows are checked against the data set's own count, not m_rows, because the data set changes
    // before the model announces it.
    if (!index.isValid() || index.model() != this || !active() || index.row() >= m_dataSet->recordCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_dataSet->textAt(index.row(), index.column());
    if (role == Qt::AccessibleTextRole)
        return spokenText(index.row());
    if (role == StarredRole) {
        if (!m_starred)
            return false;
        const QString key = m_dataSet->textAt(index.row(), m_keyField);
        return key.isEmpty() ? QVariant() : QVariant(m_starred(key)); // a row without a key has no star
    }
    // Field 2 is asked for as FirstFieldRole + 2 and gives 2 here; the standard Qt roles lie below
    // FirstFieldRole, give a negative number and fall through to an empty value.
    const int field = role - FirstFieldRole;
    if (field >= 0 && field < columnCount())
        return m_dataSet->textAt(index.row(), field);
    return {};
}

QString DataSetModel::spokenText(int row) const
{
    if (!active() || row < 0 || row >= m_dataSet->recordCount())
        return {};
    QStringList parts;
    for (const QStringList &fields : m_spokenFields) {
        QStringList values;
        bool any = false;
        for (const QString &field : fields) {
            const int index = m_dataSet->fieldIndex(field);
            // An unknown or empty field still takes its place in the entry: an empty start with
            // the end "10:30" is spoken as " - 10:30".
            values.append(index < 0 ? QString() : m_dataSet->textAt(row, index).trimmed());
            any = any || !values.constLast().isEmpty();
        }
        if (any)
            parts.append(values.join(QStringLiteral(" - ")));
    }
    const QString position = QString::number(row + 1);
    // The count is of the rows announced so far, so it grows while the data set is still fetching.
    const QString count = QString::number(m_rows);
    parts.append(QStringLiteral("%1 de %2 / %1 of %2").arg(position, count));
    return parts.join(QStringLiteral("; "));
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_dataSet)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < columnCount() ? m_dataSet->fields()[static_cast<size_t>(section)].name : QVariant();
    return section >= 0 && section < m_rows ? QString::number(section + 1) : QVariant();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

QHash<int, QByteArray> DataSetModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractTableModel::roleNames();
    names.insert(StarredRole, QByteArrayLiteral("starred"));
    if (m_dataSet)
        for (size_t i = 0; i < m_dataSet->fields().size(); ++i)
            names.insert(FirstFieldRole + static_cast<int>(i), m_dataSet->fields()[i].name.toUtf8());
    return names;
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    // A view may ask for more rows in answer to a reset or insertion; refusing until that is
    // finished keeps a second change from starting inside the first.
    return !parent.isValid() && !m_announcing && active() && !m_dataSet->allFetched();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_dataSet->fetchTo(m_rows + fetchStep);
}

// The data set has changed already: the table starts anew from what it holds now. Those who
// follow the change fetch more rows after it, not while it is announced.
void DataSetModel::reset()
{
    const QScopedValueRollback announcing(m_announcing, true);
    beginResetModel();
    m_active = active();
    m_rows = m_active ? m_dataSet->recordCount() : 0;
    endResetModel();
}

// More rows of the same open data set are appended; anything else starts anew.
void DataSetModel::rowsFetched()
{
    const int rows = active() ? m_dataSet->recordCount() : 0;
    // Only growth of a table already announced as open can be told as an insertion; fewer rows
    // than before need a reset.
    if (!m_active || !active() || rows < m_rows)
        return reset();
    if (rows > m_rows) {
        const QScopedValueRollback announcing(m_announcing, true);
        // Both ends are inclusive: growing from 64 to 128 rows announces 64 to 127. m_rows must
        // change between the begin and end calls, as views read the new count when the insertion
        // ends.
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
}

void DataSetModel::currentChanged()
{
    emit currentRowChanged(currentRow());
}

/*
 * A table model that forwards each cell to the data source's list model but keeps its own row
 * count, m_rows. The list model's signals drive reset() and rowsInserted(), the two places where
 * m_rows changes, both inside the begin and end calls that Qt's views rely on. In the column shape
 * a cell's text is its row's value under the role of the column's field; in the whole-row shape
 * the role is passed through unchanged.
 */
#include "browser/widgets/DataSourceModel.h"

#include "browser/DataSource.h"
#include "data/DataSetModel.h"

#include <utility>

namespace {
// The mark of the current row in the row indicator.
const QString currentRowMark = QStringLiteral("\u25B8");
} // namespace

DataSourceModel::DataSourceModel(QObject *parent, Shape shape)
    : QAbstractTableModel(parent)
    , m_shape(shape)
{
}

void DataSourceModel::setDataSource(DataSource *source)
{
    // The old list model can live on after the switch; still connected, its signals would go on
    // changing this model's rows.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_source = source;
    m_list = source ? source->model() : nullptr;
    if (m_list) {
        connect(m_list, &QAbstractItemModel::modelReset, this, &DataSourceModel::reset);
        connect(m_list, &QAbstractItemModel::rowsInserted, this, &DataSourceModel::rowsInserted);
        connect(m_list, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                    // A change is passed on as covering every row and column, whatever range was
                    // reported. With no rows there is no valid corner index to name, so nothing is
                    // emitted.
                    if (m_rows > 0)
                        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1), roles);
                });
    }
    reset();
}

DataSet *DataSourceModel::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

bool DataSourceModel::active() const
{
    return dataSet() && dataSet()->active();
}

int DataSourceModel::currentRow() const
{
    return m_list ? m_list->currentRow() : -1;
}

int DataSourceModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_shape == Shape::WholeRows ? 1 : static_cast<int>(fields.size());
}

QVariant DataSourceModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against the list model's own count, which can differ from m_rows until
    // its signal has been handled here.
    if (!index.isValid() || !m_list || index.row() >= m_list->rowCount())
        return {};
    const QModelIndex row = m_list->index(index.row(), 0);
    if (m_shape == Shape::WholeRows)
        return m_list->data(row, role);
    if (role == Qt::DisplayRole)
        return m_list->data(row, m_list->fieldRole(fields.at(index.column())));
    if (role == Qt::AccessibleTextRole || role == DataSetModel::StarredRole)
        return m_list->data(row, role);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignment);
    return {};
}

QVariant DataSourceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || m_shape == Shape::WholeRows)
        return {};
    // A column beyond the titles is headed by its field name: with two fields and one title,
    // section 1 shows the second field.
    if (orientation == Qt::Horizontal)
        return section < titles.size() ? titles.at(section) : fields.value(section);
    return section == currentRow() ? currentRowMark : QString();
}

Qt::ItemFlags DataSourceModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

bool DataSourceModel::canFetchMore(const QModelIndex &parent) const
{
    return fetchesMore && !parent.isValid() && m_list && m_list->canFetchMore({});
}

void DataSourceModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_list->fetchMore({});
}

void DataSourceModel::currentChanged()
{
    if (m_shape == Shape::WholeRows)
        return;
    // When the current row goes from 2 to 5, m_marked becomes 5 and sections 2 and 5 are both
    // announced, one to lose the mark and one to gain it. A row of -1, or one not yet counted in
    // m_rows, is skipped.
    const int previous = std::exchange(m_marked, currentRow());
    for (int row : {previous, m_marked})
        if (row >= 0 && row < m_rows)
            emit headerDataChanged(Qt::Vertical, row, row);
}

void DataSourceModel::reset()
{
    beginResetModel();
    m_rows = m_list ? m_list->rowCount() : 0;
    m_marked = currentRow();
    endResetModel();
}

void DataSourceModel::rowsInserted()
{
    const int rows = m_list->rowCount();
    // Rows already counted, for instance by a reset, must not be announced twice. New rows are
    // taken to be at the end: with m_rows at 20 and 35 in the list, rows 20 to 34 are inserted.
    if (rows <= m_rows)
        return;
    beginInsertRows({}, m_rows, rows - 1);
    m_rows = rows;
    endInsertRows();
}

#include "browser/widgets/DBGrid.h"

#include "browser/DataSource.h"
#include "data/DataSetModel.h"
#include "data/Guarded.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {
// The mark of the current row in the row indicator.
const QString currentRowMark = QStringLiteral("\u25B8");
} // namespace

// The columns the grid shows of its data source's list model: a field each, with its title, the
// alignment of every column's text, and the current row's mark in the row indicator. Rows come
// and go with the list model's; the grid passes the data source's notifications on.
class DataSourceModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setDataSource(DataSource *source)
    {
        if (m_list)
            disconnect(m_list, nullptr, this, nullptr);
        m_source = source;
        m_list = source ? source->model() : nullptr;
        if (m_list) {
            connect(m_list, &QAbstractItemModel::modelReset, this, &DataSourceModel::reset);
            connect(m_list, &QAbstractItemModel::rowsInserted, this, &DataSourceModel::rowsInserted);
            connect(m_list, &QAbstractItemModel::dataChanged, this, [this] {
                if (m_rows > 0)
                    emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
            });
        }
        reset();
    }

    // The columns: a field each, its title, and the alignment of every column's text.
    QStringList fields;
    QStringList titles;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    void columnsChanged() { reset(); }

    DataSet *dataSet() const { return m_source ? m_source->dataSet() : nullptr; }
    bool active() const { return dataSet() && dataSet()->active(); }
    int currentRow() const { return m_list ? m_list->currentRow() : -1; }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(fields.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || !m_list || index.row() >= m_list->rowCount())
            return {};
        const QModelIndex row = m_list->index(index.row(), 0);
        if (role == Qt::DisplayRole)
            return m_list->data(row, m_list->fieldRole(fields.at(index.column())));
        if (role == Qt::AccessibleTextRole || role == DataSetModel::StarredRole)
            return m_list->data(row, role);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignment);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return section < titles.size() ? titles.at(section) : fields.value(section);
        return section == currentRow() ? currentRowMark : QString();
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

    bool canFetchMore(const QModelIndex &parent) const override
    {
        return !parent.isValid() && m_list && m_list->canFetchMore({});
    }
    void fetchMore(const QModelIndex &parent) override
    {
        if (canFetchMore(parent))
            m_list->fetchMore({});
    }

    void currentChanged()
    {
        const int previous = std::exchange(m_marked, currentRow());
        for (int row : {previous, m_marked})
            if (row >= 0 && row < m_rows)
                emit headerDataChanged(Qt::Vertical, row, row);
    }

private:
    void reset()
    {
        beginResetModel();
        m_rows = m_list ? m_list->rowCount() : 0;
        m_marked = currentRow();
        endResetModel();
    }

    void rowsInserted()
    {
        const int rows = m_list->rowCount();
        if (rows <= m_rows)
            return;
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }

    QPointer<DataSource> m_source;
    QPointer<DataSetModel> m_list;
    int m_rows = 0;
    int m_marked = -1;
};

DBGrid::DBGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new DataSourceModel(this))
{
    setModel(m_model);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::followCurrentRow);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DBGrid::followCurrentRow);
}

DBGrid::~DBGrid() = default;

void DBGrid::setDataSource(DataSource *source)
{
    DataSource::relink(m_source, source, this, &DBGrid::dtsDataChange, &DBGrid::dtsRowsChange);
    m_model->setDataSource(source);
    followCurrentRow();
}

DataSource *DBGrid::dataSource() const
{
    return m_source;
}

void DBGrid::dtsDataChange()
{
    m_model->currentChanged();
    followCurrentRow();
}

void DBGrid::dtsRowsChange()
{
    // The list model has followed the data set already; the rows come through it.
}

QStringList DBGrid::dataFields() const
{
    return m_model->fields;
}

void DBGrid::setDataFields(const QStringList &fields)
{
    m_model->fields = fields;
    m_model->columnsChanged();
}

QStringList DBGrid::titles() const
{
    return m_model->titles;
}

void DBGrid::setTitles(const QStringList &titles)
{
    m_model->titles = titles;
    m_model->columnsChanged();
}

Qt::Alignment DBGrid::columnAlignment() const
{
    return m_model->alignment;
}

void DBGrid::setColumnAlignment(Qt::Alignment alignment)
{
    m_model->alignment = alignment;
    m_model->columnsChanged();
}

// The view's current row follows the data set's, and a row made current in the view becomes
// the data set's.
void DBGrid::followCurrentRow()
{
    const int row = m_model->currentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, std::max(0, currentIndex().column()));
    if (index == currentIndex())
        return;
    m_following = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_following = false;
    scrollTo(index);
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_following || !current.isValid() || current.row() == previous.row() || !m_model->active())
        return;
    Guarded::run([this, row = current.row()] { m_model->dataSet()->moveTo(row); });
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit dblClick();
}

// A double-click on the title row or the row indicator is a double-click on the grid.
bool DBGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        emit dblClick();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit dblClick();
        return;
    }
    QTableView::keyPressEvent(event);
}

#include "browser/widgets/DBGrid.h"

#include "browser/DataSource.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {
// How many rows one request of the view fetches from the data set.
constexpr int fetchStep = 64;
// The mark of the current row in the row indicator.
const QString currentRowMark = QStringLiteral("\u25B8");
} // namespace

// The fetched rows of a data source's data set as a read-only table. Rows arrive as the view
// asks for more; an opened or closed data set starts the table anew. The grid passes the data
// source's notifications on.
class DataSourceModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setDataSource(DataSource *source)
    {
        m_source = source;
        reset();
    }

    // The columns: a field each, its title, and the alignment of every column's text.
    QStringList fields;
    QStringList titles;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    void columnsChanged()
    {
        beginResetModel();
        endResetModel();
    }

    DataSet *dataSet() const { return m_source ? m_source->dataSet() : nullptr; }
    bool active() const { return dataSet() && dataSet()->active(); }
    int currentRow() const { return active() ? dataSet()->recNo() : -1; }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(fields.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || !active())
            return {};
        if (role == Qt::DisplayRole)
            return dataSet()->textAt(index.row(), fields.at(index.column()));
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
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    bool canFetchMore(const QModelIndex &parent) const override
    {
        return !parent.isValid() && active() && !dataSet()->allFetched();
    }
    void fetchMore(const QModelIndex &parent) override
    {
        if (canFetchMore(parent))
            dataSet()->fetchTo(m_rows + fetchStep);
    }

    // More rows of the same open data set are appended; anything else starts anew.
    void rowsChanged()
    {
        const int rows = active() ? dataSet()->recordCount() : 0;
        if (!m_active || !active() || rows < m_rows)
            return reset();
        if (rows > m_rows) {
            beginInsertRows({}, m_rows, rows - 1);
            m_rows = rows;
            endInsertRows();
        }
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
        m_active = active();
        m_rows = m_active ? dataSet()->recordCount() : 0;
        m_marked = currentRow();
        endResetModel();
    }

    QPointer<DataSource> m_source;
    bool m_active = false;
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
    m_model->rowsChanged();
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
    m_model->dataSet()->moveTo(current.row());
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

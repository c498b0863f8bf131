/*
 * A table view over a DataSourceModel whose current row is kept the same as the data set's, in
 * both directions. A move of the data set arrives in dtsDataChange(), which shifts the mark in the
 * row indicator and then selects the row; a row chosen in the view arrives in currentChanged(),
 * which moves the data set. m_following is raised during the first path so that it does not feed
 * back into the second. Double-clicks and Enter all end in the one signal dblClick().
 */
#include "browser/widgets/DBGrid.h"

#include "browser/DataSource.h"
#include "browser/widgets/DataSourceModel.h"
#include "data/Guarded.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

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
    // A header receives its mouse events on its viewport, not on the grid, so both viewports are
    // filtered for eventFilter() to see double-clicks there.
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
    // A reset clears the view's current index, and inserted rows may bring in the data set's row
    // that followCurrentRow() had to give up on, so both events look for it again.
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
    // The user's column is kept. After a reset currentIndex() is invalid and its column is -1,
    // which max() turns into 0.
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
    // Only a change of row made in the view goes on to the data set. A move along the same row, an
    // index cleared by a reset and a selection set by followCurrentRow() stop here.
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
        // Consumes the event, so the header's own double-click handling does not run as well.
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

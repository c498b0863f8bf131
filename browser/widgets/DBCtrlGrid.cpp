#include "browser/widgets/DBCtrlGrid.h"

#include "browser/DataSource.h"
#include "browser/widgets/DBText.h"
#include "browser/widgets/DataSourceModel.h"
#include "browser/widgets/PanelDelegate.h"
#include "data/DataSetModel.h"
#include "data/Guarded.h"

#include <QAccessible>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace {
// One notch of a mouse wheel.
constexpr int wheelStep = 120;

bool explicitlyHidden(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_WState_Hidden) && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

bool isMouseOrWheel(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick
           || type == QEvent::MouseMove || type == QEvent::Wheel;
}
} // namespace

DBCtrlGrid::DBCtrlGrid(QWidget *parent)
    : QListView(parent)
    , m_rows(new DataSourceModel(this, DataSourceModel::Shape::WholeRows))
{
    m_rows->fetchesMore = false; // the list reads the rows of its panels itself
    setModel(m_rows);
    setItemDelegate(new PanelDelegate(*this));
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setGridSize(m_panelSize);
    setSpacing(0);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the list's own bar moves the current row
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setAutoScroll(false); // the visible window follows the current row as the list says
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false); // the panels' colour is painted with them
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("scrollBar"));
    m_scrollBar->setEnabled(false);
    m_panel = new QWidget(viewport());
    m_panel->setObjectName(QStringLiteral("currentPanel"));
    m_panel->hide();
    watch(m_panel);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &DBCtrlGrid::scrollBarMoved);
    m_built = true;
    layoutParts();
}

DBCtrlGrid::~DBCtrlGrid() = default;

void DBCtrlGrid::setDataSource(DataSource *source)
{
    DataSource::relink(m_source, source, this, &DBCtrlGrid::currentRecordChanged, &DBCtrlGrid::rowsChanged);
    m_rows->setDataSource(source);
    adoptChildren();
    currentRecordChanged();
}

DataSet *DBCtrlGrid::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

int DBCtrlGrid::recordCount() const
{
    return m_rows->rowCount();
}

int DBCtrlGrid::currentRow() const
{
    DataSet *set = dataSet();
    return set && set->active() ? set->recNo() : -1;
}

void DBCtrlGrid::setRowCount(int count)
{
    m_rowCount = std::max(1, count);
    followCurrent();
}

void DBCtrlGrid::setPanelSize(const QSize &size)
{
    m_panelSize = size.expandedTo(QSize(1, 1));
    m_panel->resize(m_panelSize);
    // Every row's panel has the size: the view lays its rows out without asking for each one's.
    setGridSize(m_panelSize);
    followCurrent();
}

void DBCtrlGrid::setPanelColor(const QColor &color)
{
    m_panelColor = color;
    update();
    viewport()->update();
}

void DBCtrlGrid::setSelectedColor(const QColor &color)
{
    m_selectedColor = color;
    viewport()->update();
}

void DBCtrlGrid::setStarsShown(bool shown)
{
    if (shown && !m_starsShown) {
        auto *key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, &DBCtrlGrid::toggleCurrentStar);
    }
    m_starsShown = shown;
    viewport()->update();
}

QRect DBCtrlGrid::panelRect(int row) const
{
    if (row < m_topRow || row >= m_topRow + m_rowCount || row >= recordCount())
        return {};
    return {QPoint(0, (row - m_topRow) * m_panelSize.height()), m_panelSize};
}

int DBCtrlGrid::rowAt(const QPoint &pos) const
{
    if (pos.x() < 0 || pos.x() >= m_panelSize.width() || pos.y() < 0)
        return -1;
    const int panel = pos.y() / m_panelSize.height();
    const int row = m_topRow + panel;
    return panel < m_rowCount && row < recordCount() ? row : -1;
}

QRect DBCtrlGrid::starRect(const QRect &panel)
{
    return {panel.right() - 44, panel.top() + 4, 36, 34};
}

// The form creates the panel's controls as children of the list; they move onto the current
// panel once they are complete (a child is still being constructed when it is announced).
void DBCtrlGrid::childEvent(QChildEvent *event)
{
    QListView::childEvent(event);
    if (m_built && event->added() && event->child()->isWidgetType())
        m_newChildren.append(event->child());
}

void DBCtrlGrid::adoptChildren()
{
    const auto pending = std::exchange(m_newChildren, {});
    for (const QPointer<QObject> &child : pending) {
        auto *widget = qobject_cast<QWidget *>(child.data());
        // Only the form's controls: not the view's own parts (Qt's are named "qt_...").
        if (!widget || widget == m_panel || widget == m_scrollBar || widget == viewport() || widget->parent() != this
            || widget->isWindow() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const bool hidden = explicitlyHidden(widget);
        widget->setParent(m_panel);
        widget->setVisible(!hidden);
        watch(widget);
    }
    if (isVisible())
        showValues(m_panel, currentRow());
}

void DBCtrlGrid::watch(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

// The mouse and the wheel over the list itself (below the panels, or sent to it directly) are
// handled as over its panels; its own paint is the strip beside and below them.
bool DBCtrlGrid::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        adoptChildren();
    else if (event->type() == QEvent::Show)
        showValues(m_panel, currentRow());
    else if (event->type() == QEvent::Paint)
        paintMargins();
    else if (isMouseOrWheel(event->type()))
        return QWidget::event(event);
    return QListView::event(event);
}

bool DBCtrlGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        // The colour of the panels under the panels, then the panels.
        QPainter(viewport()).fillRect(static_cast<QPaintEvent *>(event)->rect(), m_panelColor);
    }
    return QListView::viewportEvent(event);
}

void DBCtrlGrid::paintMargins()
{
    QPainter painter(this);
    const QRect panels = viewport()->geometry();
    const QRegion margins = QRegion(rect()).subtracted(panels);
    for (const QRect &part : margins)
        painter.fillRect(part, m_panelColor);
}

void DBCtrlGrid::rowsChanged()
{
    adoptChildren();
    followCurrent();
    if (isVisible())
        showValues(m_panel, currentRow());
}

void DBCtrlGrid::currentRecordChanged()
{
    followCurrent();
    if (isVisible())
        showValues(m_panel, currentRow());
}

// Keeps the current row inside the visible window, fetches the rows the window shows, selects
// the current row in the view, and puts the controls on the current row's panel.
void DBCtrlGrid::followCurrent()
{
    const int current = currentRow();
    if (current < 0)
        m_topRow = 0;
    else if (current < m_topRow)
        m_topRow = current;
    else if (current >= m_topRow + m_rowCount)
        m_topRow = current - m_rowCount + 1;
    DataSet *set = dataSet();
    if (set && set->active() && !set->allFetched() && set->recordCount() < m_topRow + m_rowCount)
        set->fetchTo(m_topRow + m_rowCount); // announces the rows again: reentry finds them there
    executeDelayedItemsLayout();
    showWindow();
    const QModelIndex index = current >= 0 && current < recordCount() ? m_rows->index(current, 0) : QModelIndex();
    if (index != currentIndex() || (index.isValid() && !selectionModel()->isSelected(index))) {
        m_following = true;
        if (index.isValid())
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        else
            selectionModel()->clear();
        m_following = false;
    }
    syncScrollBar();
    viewport()->update();
}

// The view shows the window of rows from topRow on.
void DBCtrlGrid::showWindow()
{
    viewport()->update();
    layoutParts();
}

// The list view's layout gives every row its place, one by one, each time the rows change; here
// a row's place is its number times the panel's height, from the top row on.
void DBCtrlGrid::doItemsLayout()
{
    QAbstractItemView::doItemsLayout(); // not the list view's
}

QRect DBCtrlGrid::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != m_rows || index.column() != 0)
        return {};
    return {QPoint(0, (index.row() - m_topRow) * m_panelSize.height()), m_panelSize};
}

QModelIndex DBCtrlGrid::indexAt(const QPoint &point) const
{
    const int row = rowAt(point);
    return row >= 0 ? m_rows->index(row, 0) : QModelIndex();
}

void DBCtrlGrid::scrollTo(const QModelIndex &, ScrollHint)
{
}

// The visible panels, each drawn by the delegate.
void DBCtrlGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const int end = std::min(recordCount(), m_topRow + m_rowCount);
    for (int row = m_topRow; row < end; ++row) {
        const QModelIndex index = m_rows->index(row, 0);
        option.rect = visualRect(index);
        if (!option.rect.intersects(event->rect()))
            continue;
        option.state = state;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (hasFocus() && index == currentIndex())
            option.state |= QStyle::State_HasFocus;
        itemDelegate()->paint(&painter, option, index);
    }
}

void DBCtrlGrid::updateGeometries()
{
    QListView::updateGeometries();
    showWindow();
}

void DBCtrlGrid::layoutParts()
{
    if (!m_built)
        return;
    // The bar stands right of the panels, at most the classic 17 pixels wide.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollBar);
    const int barWidth = std::clamp(width() - m_panelSize.width(), extent, std::max(extent, 17));
    const int barLeft = std::min(m_panelSize.width(), width() - barWidth);
    m_scrollBar->setGeometry(barLeft, 0, barWidth, height());
    // The panels show through the viewport, exactly as many as the list shows.
    const QMargins margins(0, 0, std::max(0, width() - barLeft), std::max(0, height() - m_rowCount * m_panelSize.height()));
    if (viewportMargins() != margins)
        setViewportMargins(margins);

    const QRect current = panelRect(currentRow());
    m_panel->setGeometry(current.isNull() ? QRect(QPoint(0, 0), m_panelSize) : current);
    m_panel->setVisible(!current.isNull());
}

void DBCtrlGrid::syncScrollBar()
{
    DataSet *set = dataSet();
    const int count = recordCount();
    const bool more = set && set->active() && !set->allFetched();
    m_syncingScrollBar = true;
    m_scrollBar->setRange(0, std::max(0, count - 1 + (more ? 1 : 0)));
    m_scrollBar->setPageStep(m_rowCount);
    m_scrollBar->setValue(std::max(0, currentRow()));
    m_scrollBar->setEnabled(count > 0);
    m_syncingScrollBar = false;
}

void DBCtrlGrid::scrollBarMoved(int value)
{
    if (m_syncingScrollBar || !dataSet())
        return;
    Guarded::run([this, value] { dataSet()->moveTo(value); });
}

// A row made current in the view (by Qt's accessibility, say) becomes the data set's.
void DBCtrlGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    if (m_following || !current.isValid() || current.row() == currentRow() || !dataSet())
        return;
    Guarded::run([this, row = current.row()] { dataSet()->moveTo(row); });
}

// Only for a visible list: a hidden one leaves its controls as they are (reading a row may cost a
// read from the engine), and they take the current row's values when the list is shown.
void DBCtrlGrid::showValues(QWidget *container, int row)
{
    DataSetModel *rows = m_rows->list();
    for (DBText *text : container->findChildren<DBText *>()) {
        if (text->dataField().isEmpty())
            continue;
        const bool shown = rows && row >= 0 && row < rows->rowCount();
        text->setText(shown ? rows->data(rows->index(row, 0), rows->fieldRole(text->dataField())).toString() : QString());
    }
}

void DBCtrlGrid::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    layoutParts();
}

int DBCtrlGrid::starAt(const QPoint &pos) const
{
    const int row = m_starsShown ? rowAt(pos) : -1;
    return row >= 0 && starRect(panelRect(row)).contains(pos) ? row : -1;
}

// A press on a star toggles it (a double click's second press only completes the double click).
bool DBCtrlGrid::pressStar(const QPoint &pos, bool toggles)
{
    const int row = starAt(pos);
    if (row < 0)
        return false;
    m_pressedStar = true;
    if (toggles)
        emit starToggled(row);
    return true;
}

void DBCtrlGrid::press(const QPoint &pos)
{
    m_pressedRow = rowAt(pos);
    if (m_pressedRow >= 0)
        Guarded::run([this] { dataSet()->moveTo(m_pressedRow); });
}

// A click ends where it began: released over another panel or off the list, it is no click.
void DBCtrlGrid::release(const QPoint &pos)
{
    const int pressed = std::exchange(m_pressedRow, -1);
    if (std::exchange(m_pressedStar, false))
        return; // a click on a star opens no paper
    if (pressed >= 0 && rowAt(pos) == pressed)
        emit panelClicked();
}

void DBCtrlGrid::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    if (!pressStar(event->position().toPoint(), true))
        press(event->position().toPoint());
}

void DBCtrlGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        release(event->position().toPoint());
    event->accept();
}

// A double click's second press on a panel is a press again; on a star it only completes the
// double click.
void DBCtrlGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && !pressStar(event->position().toPoint(), false))
        press(event->position().toPoint());
}

// Dragging over the panels selects nothing: the current row is the one pressed.
void DBCtrlGrid::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

// A click on a control of the current panel is a click on that panel (a double click's second
// press only completes the double click), and the wheel over it scrolls the list.
bool DBCtrlGrid::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || (widget != m_panel && !m_panel->isAncestorOf(widget)))
        return QListView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = widget->mapTo(this, mouse->position().toPoint());
        const bool pressed = event->type() == QEvent::MouseButtonPress;
        if (mouse->button() == Qt::LeftButton && !pressStar(pos, pressed) && pressed)
            press(pos);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            release(widget->mapTo(this, mouse->position().toPoint()));
        return true;
    }
    case QEvent::Wheel:
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    default:
        return QListView::eventFilter(watched, event);
    }
}

void DBCtrlGrid::wheelEvent(QWheelEvent *event)
{
    DataSet *set = dataSet();
    event->accept();
    if (!set || !set->active())
        return;
    m_wheelDelta += event->angleDelta().y();
    Guarded::run([this, set] {
        for (; m_wheelDelta >= wheelStep; m_wheelDelta -= wheelStep)
            set->prior();
        for (; m_wheelDelta <= -wheelStep; m_wheelDelta += wheelStep)
            set->next();
    });
}

void DBCtrlGrid::keyPressEvent(QKeyEvent *event)
{
    DataSet *set = dataSet();
    if (!set || !set->active())
        return QWidget::keyPressEvent(event);
    Guarded::run([this, set, event] { moveByKey(*set, event); });
}

void DBCtrlGrid::moveByKey(DataSet &dataSet, QKeyEvent *event)
{
    DataSet *set = &dataSet;
    switch (event->key()) {
    case Qt::Key_Up: set->prior(); break;
    case Qt::Key_Down: set->next(); break;
    case Qt::Key_PageUp: set->moveTo(std::max(0, set->recNo() - m_rowCount)); break;
    case Qt::Key_PageDown: set->moveTo(set->recNo() + m_rowCount); break;
    case Qt::Key_Home: set->first(); break;
    case Qt::Key_End: set->last(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens the current panel as a click on it does.
        if (!set->isEmpty())
            emit panelClicked();
        break;
    case Qt::Key_Asterisk:
        if (m_starsShown) {
            toggleCurrentStar();
            break;
        }
        [[fallthrough]];
    default: return QWidget::keyPressEvent(event);
    }
}

void DBCtrlGrid::toggleCurrentStar()
{
    if (m_starsShown && currentRow() >= 0)
        emit starToggled(currentRow());
}

// Assistive technology hears which row is current when the list takes the focus.
void DBCtrlGrid::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    viewport()->update();
    if (QAccessible::isActive() && currentIndex().isValid()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(currentIndex().row());
        QAccessible::updateAccessibility(&focus);
    }
}

void DBCtrlGrid::focusOutEvent(QFocusEvent *event)
{
    QListView::focusOutEvent(event);
    viewport()->update();
}

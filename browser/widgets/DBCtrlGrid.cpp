#include "browser/widgets/DBCtrlGrid.h"

#include "browser/widgets/DBText.h"
#include "browser/DataSource.h"
#include "browser/widgets/CtrlGridAccessibility.h"
#include "data/DataSetModel.h"
#include "data/Guarded.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <qdrawutil.h>

#include <algorithm>

namespace {
// One notch of a mouse wheel.
constexpr int wheelStep = 120;

bool explicitlyHidden(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_WState_Hidden) && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}
} // namespace

DBCtrlGrid::DBCtrlGrid(QWidget *parent)
    : QWidget(parent)
{
    CtrlGridAccessibility::install();
    setFocusPolicy(Qt::StrongFocus);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("scrollBar"));
    m_scrollBar->setEnabled(false);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("currentPanel"));
    m_panel->hide();
    watch(m_panel);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &DBCtrlGrid::scrollBarMoved);
    layoutParts();
}

DBCtrlGrid::~DBCtrlGrid() = default;

void DBCtrlGrid::setDataSource(DataSource *source)
{
    DataSource::relink(m_source, source, this, &DBCtrlGrid::currentChanged, &DBCtrlGrid::rowsChanged);
    adoptChildren();
    currentChanged();
}

DataSet *DBCtrlGrid::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

DataSetModel *DBCtrlGrid::model() const
{
    return m_source ? m_source->model() : nullptr;
}

int DBCtrlGrid::recordCount() const
{
    DataSetModel *rows = model();
    return rows ? rows->rowCount() : 0;
}

QString DBCtrlGrid::value(int row, const QString &field) const
{
    DataSetModel *rows = model();
    if (!rows || row < 0 || row >= rows->rowCount())
        return {};
    return rows->data(rows->index(row, 0), rows->fieldRole(field)).toString();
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
    followCurrent();
}

void DBCtrlGrid::setPanelColor(const QColor &color)
{
    m_panelColor = color;
    update();
}

void DBCtrlGrid::setSelectedColor(const QColor &color)
{
    m_selectedColor = color;
    update();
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

// The form creates the panel's controls as children of the list; they move onto the current
// panel once they are complete (a child is still being constructed when it is announced).
void DBCtrlGrid::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        m_newChildren.append(event->child());
}

void DBCtrlGrid::adoptChildren()
{
    const auto pending = std::exchange(m_newChildren, {});
    for (const QPointer<QObject> &child : pending) {
        auto *widget = qobject_cast<QWidget *>(child.data());
        if (!widget || widget == m_panel || widget == m_scrollBar || widget->parent() != this || widget->isWindow())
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

bool DBCtrlGrid::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        adoptChildren();
    else if (event->type() == QEvent::Show)
        showValues(m_panel, currentRow());
    return QWidget::event(event);
}

void DBCtrlGrid::rowsChanged()
{
    adoptChildren();
    followCurrent();
    if (isVisible())
        showValues(m_panel, currentRow());
    CtrlGridAccessibility::rowsChanged(this);
}

void DBCtrlGrid::currentChanged()
{
    followCurrent();
    if (isVisible())
        showValues(m_panel, currentRow());
    CtrlGridAccessibility::currentChanged(this);
}


// Keeps the current row inside the visible window, fetches the rows the window shows, and puts
// the controls on the current row's panel.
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
    layoutParts();
    syncScrollBar();
    update();
}

void DBCtrlGrid::layoutParts()
{
    // The bar stands right of the panels, at most the classic 17 pixels wide.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollBar);
    const int barWidth = std::clamp(width() - m_panelSize.width(), extent, std::max(extent, 17));
    m_scrollBar->setGeometry(std::min(m_panelSize.width(), width() - barWidth), 0, barWidth, height());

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

// Only for a visible list: a hidden one leaves its controls as they are (reading a row may cost a
// read from the engine), and they take the current row's values when the list is shown.
void DBCtrlGrid::showValues(QWidget *container, int row)
{
    for (DBText *text : container->findChildren<DBText *>()) {
        if (text->dataField().isEmpty())
            continue;
        text->setText(value(row, text->dataField()));
    }
}

void DBCtrlGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

namespace {
const QColor focusMarkColor(0xE8, 0x74, 0x00);
} // namespace

void DBCtrlGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_panelColor);
    const int current = currentRow();
    const int last = std::min(m_topRow + m_rowCount, recordCount());
    for (int row = m_topRow; row < last; ++row) {
        const QRect panel = panelRect(row);
        if (!panel.intersects(event->rect()))
            continue;
        painter.fillRect(panel, row == current ? m_selectedColor : m_panelColor);
        qDrawShadePanel(&painter, panel, palette(), false, 1);
        if (row == current && hasFocus()) {
            // The focus mark of the program's windows, on the panel Enter would open.
            painter.setPen(QPen(focusMarkColor, 2));
            painter.drawRect(QRectF(panel).adjusted(2, 2, -2, -2));
        }
        if (row != current)
            paintControls(painter, m_panel, panel.topLeft(), row);
    }
}

// Paints the controls of the current panel as they would look on another row's panel.
void DBCtrlGrid::paintControls(QPainter &painter, QWidget *container, const QPoint &offset, int row)
{
    for (QObject *object : container->children()) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget || widget->isWindow() || explicitlyHidden(widget))
            continue;
        const QPoint at = offset + widget->pos();
        auto *text = qobject_cast<DBText *>(widget);
        if (text && !text->dataField().isEmpty()) {
            text->paintValue(painter, at, value(row, text->dataField()));
            continue;
        }
        widget->render(&painter, at, QRegion(), {});
        paintControls(painter, widget, at, row);
    }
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
    if (pressed >= 0 && rowAt(pos) == pressed)
        emit panelClicked();
}

void DBCtrlGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        press(event->position().toPoint());
    event->accept();
}

void DBCtrlGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        release(event->position().toPoint());
    event->accept();
}

// A click on a control of the current panel is a click on that panel (a double click's second
// press only completes the double click), and the wheel over it scrolls the list.
bool DBCtrlGrid::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || (widget != m_panel && !m_panel->isAncestorOf(widget)))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            press(widget->mapTo(this, mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            release(widget->mapTo(this, mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::Wheel:
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    default:
        return QWidget::eventFilter(watched, event);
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
    default: return QWidget::keyPressEvent(event);
    }
}

void DBCtrlGrid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
    CtrlGridAccessibility::currentChanged(this);
}

void DBCtrlGrid::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

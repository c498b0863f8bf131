/*
 * Presents a DBCtrlGrid to assistive technology as a list with one item per row of its model.
 * child() creates a RowAccessibility on first request, registers it with Qt and keeps its id in
 * m_rows, so later requests return the same object until forgetRows() deletes it. A row item holds
 * just the grid and a row number and reads the rest from the grid and model at each call.
 * install() has to run before Qt can build this interface for a grid.
 */
#include "browser/widgets/CtrlGridAccessibility.h"

#include "browser/DataSource.h"
#include "browser/widgets/DBCtrlGrid.h"
#include "browser/widgets/DBText.h"
#include "data/DataSetModel.h"

namespace {

// The controls of the current panel a row offers beside its texts.
QList<QWidget *> rowControls(const DBCtrlGrid &grid)
{
    QList<QWidget *> controls;
    // isVisibleTo asks whether the control would show if the panel did, so a hidden panel does not
    // empty the list. A panel with two DBText and one focusable toggle yields one control.
    for (QWidget *widget : grid.currentPanel()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!qobject_cast<DBText *>(widget) && widget->isVisibleTo(grid.currentPanel())
            && widget->focusPolicy() != Qt::NoFocus)
            controls.append(widget);
    return controls;
}

// One row of the list.
class RowAccessibility : public QAccessibleInterface
{
public:
    RowAccessibility(DBCtrlGrid *grid, int row)
        : m_grid(grid)
        , m_row(row)
    {
    }

    // The QPointer turns null when the grid is destroyed, and rowCount() dereferences it, so it is
    // tested first. If the model shrinks to 5 rows, an item for row 5 becomes invalid.
    bool isValid() const override { return m_grid && m_row < rowCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid.data()); }

    // The grid has one set of real controls, laid on the current panel, so every other row reports
    // no children.
    int childCount() const override { return current() ? static_cast<int>(rowControls(*m_grid).size()) : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (!current())
            return nullptr;
        const QList<QWidget *> controls = rowControls(*m_grid);
        return index >= 0 && index < controls.size() ? QAccessible::queryAccessibleInterface(controls.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!current() || !child)
            return -1;
        // An interface whose object is no widget casts to null, which is not in the list and gives
        // -1.
        return static_cast<int>(rowControls(*m_grid).indexOf(qobject_cast<QWidget *>(child->object())));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *control = child(i); control && control->rect().contains(x, y))
                return control;
        return nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        DataSetModel *model = m_grid->dataSource() ? m_grid->dataSource()->model() : nullptr;
        return model ? model->spokenText(m_row) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect panel = m_grid->panelRect(m_row);
        // Assistive technology expects screen coordinates. With top row 10 and panels 50 pixels
        // high, row 12 starts 100 pixels below the grid's top edge; a row outside the window keeps
        // an empty rectangle.
        return panel.isNull() ? QRect() : QRect(m_grid->mapToGlobal(panel.topLeft()), panel.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        // Rows outside the visible window stay in the list but are marked as not on screen.
        if (m_grid && m_grid->panelRect(m_row).isNull()) {
            state.invisible = true;
            state.offscreen = true;
        }
        if (current()) {
            state.selected = true;
            state.active = true;
            state.focused = m_grid->hasFocus();
        }
        return state;
    }

private:
    int rowCount() const
    {
        DataSetModel *model = m_grid->dataSource() ? m_grid->dataSource()->model() : nullptr;
        return model ? model->rowCount() : 0;
    }
    bool current() const
    {
        DataSetModel *model = m_grid && m_grid->dataSource() ? m_grid->dataSource()->model() : nullptr;
        return model && model->currentRow() == m_row;
    }

    QPointer<DBCtrlGrid> m_grid;
    const int m_row;
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    // Null for other objects lets Qt go on to its other factories.
    if (auto *grid = qobject_cast<DBCtrlGrid *>(object))
        return new CtrlGridAccessibility(grid);
    return nullptr;
}

DataSetModel *modelOf(const DBCtrlGrid *grid)
{
    return grid && grid->dataSource() ? grid->dataSource()->model() : nullptr;
}

} // namespace

CtrlGridAccessibility::CtrlGridAccessibility(DBCtrlGrid *grid)
    : QAccessibleWidget(grid, QAccessible::List)
{
}

CtrlGridAccessibility::~CtrlGridAccessibility()
{
    forgetRows();
}

void CtrlGridAccessibility::install()
{
    // The static initializer runs once, so repeated calls register the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed)
}

DBCtrlGrid *CtrlGridAccessibility::grid() const
{
    return static_cast<DBCtrlGrid *>(widget());
}

void CtrlGridAccessibility::forgetRows()
{
    // Qt's registry owns the row items: this call deletes the object along with its id, so
    // pointers obtained earlier from child() are dangling afterwards.
    for (const QAccessible::Id id : std::as_const(m_rows))
        QAccessible::deleteAccessibleInterface(id);
    m_rows.clear();
}

int CtrlGridAccessibility::childCount() const
{
    DataSetModel *model = modelOf(grid());
    return model ? model->rowCount() : 0;
}

QAccessibleInterface *CtrlGridAccessibility::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Returning the registered item keeps a row's identity stable between calls; a second object
    // would get another id.
    if (const auto found = m_rows.constFind(index); found != m_rows.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto *row = new RowAccessibility(grid(), index);
    m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int CtrlGridAccessibility::indexOfChild(const QAccessibleInterface *child) const
{
    // Searches just the items already created by child(); an interface that did not come from
    // there gives -1.
    for (auto it = m_rows.constBegin(); it != m_rows.constEnd(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key();
    return -1;
}

QAccessibleInterface *CtrlGridAccessibility::childAt(int x, int y) const
{
    // The point arrives in screen coordinates, while rowAt() expects the grid's own and gives -1
    // beside or below the panels.
    const int row = grid()->rowAt(grid()->mapFromGlobal(QPoint(x, y)));
    return row < 0 ? nullptr : child(row);
}

QAccessibleInterface *CtrlGridAccessibility::focusChild() const
{
    DataSetModel *model = modelOf(grid());
    return model && model->currentRow() >= 0 ? child(model->currentRow()) : nullptr;
}

QAccessible::State CtrlGridAccessibility::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = true;
    return state;
}

void CtrlGridAccessibility::rowsChanged(DBCtrlGrid *grid)
{
    if (!QAccessible::isActive())
        return;
    // The old items go before the event is sent, so a client that reacts by asking for children
    // gets new ones.
    if (auto *list = dynamic_cast<CtrlGridAccessibility *>(QAccessible::queryAccessibleInterface(grid)))
        list->forgetRows();
    QAccessibleEvent event(grid, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void CtrlGridAccessibility::currentChanged(DBCtrlGrid *grid)
{
    DataSetModel *model = modelOf(grid);
    // A hidden grid stays silent, and a current row of -1 has no item to announce.
    if (!QAccessible::isActive() || !model || model->currentRow() < 0 || !grid->isVisible())
        return;
    QAccessibleEvent selection(grid, QAccessible::Selection);
    // The child number is the row index, which Qt resolves through child().
    selection.setChild(model->currentRow());
    QAccessible::updateAccessibility(&selection);
    // Focus is reported only if the grid really has it; otherwise a screen reader would be drawn
    // away from the widget in use.
    if (grid->hasFocus()) {
        QAccessibleEvent focus(grid, QAccessible::Focus);
        focus.setChild(model->currentRow());
        QAccessible::updateAccessibility(&focus);
    }
}

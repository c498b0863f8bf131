/*
 * Paints a list row as a panel, using the real controls of the current panel as a stencil. paint()
 * lays down the background, edge and focus mark, then for a row that is not current has
 * paintControls() walk the control tree, where a DBText draws the row's value and other widgets
 * render themselves. The star comes last, so that the painted controls do not cover it.
 */
#include "browser/widgets/PanelDelegate.h"

#include "browser/AgendaStar.h"
#include "browser/widgets/DBCtrlGrid.h"
#include "browser/widgets/DBText.h"
#include "browser/widgets/DataSourceModel.h"
#include "data/DataSetModel.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {
// The focus mark of the program's windows, and the colours of a star.
const QColor focusMarkColor(0xE8, 0x74, 0x00);
const QColor starredColor(0xE8, 0x74, 0x00);
const QColor unstarredColor(0x60, 0x60, 0x60);

// True for a widget hidden by an explicit call, not for one that is merely unshown because its
// parent is. isVisible() is false in both cases and would drop controls that belong on the panel.
bool explicitlyHidden(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_WState_Hidden) && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}
} // namespace

PanelDelegate::PanelDelegate(DBCtrlGrid &grid)
    : QStyledItemDelegate(&grid)
    , m_grid(grid)
{
}

QSize PanelDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return m_grid.panelSize();
}

void PanelDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect panel(option.rect.topLeft(), m_grid.panelSize());
    const bool current = index.row() == m_grid.currentRow();
    painter->save();
    painter->fillRect(panel, current ? m_grid.selectedColor() : m_grid.panelColor());
    qDrawShadePanel(painter, panel, m_grid.palette(), false, 1);
    if (current && m_grid.hasFocus()) {
        // On the panel Enter would open.
        painter->setPen(QPen(focusMarkColor, 2));
        // The 2-pixel pen is centred on the rectangle's outline, so on a panel 200 wide it covers
        // 1 to 3 from the left and 197 to 199 on the right, leaving the 1-pixel shaded edge
        // visible.
        painter->drawRect(QRectF(panel).adjusted(2, 2, -2, -2));
    }
    if (!current)
        paintControls(*painter, m_grid.currentPanel(), panel.topLeft(), index);
    if (m_grid.starsShown()) {
        const QVariant starred = index.data(DataSetModel::StarredRole);
        if (starred.isValid()) // a row without a paper has no star
            paintStar(*painter, panel, starred.toBool());
    }
    painter->restore();
}

// Paints the controls of the current panel as they would look on another row's panel.
void PanelDelegate::paintControls(QPainter &painter, QWidget *container, const QPoint &offset, const QModelIndex &index) const
{
    // The cast is unchecked: this delegate may only be used with indexes of a DataSourceModel.
    const DataSetModel *list = static_cast<const DataSourceModel *>(index.model())->list();
    for (QObject *object : container->children()) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget || widget->isWindow() || explicitlyHidden(widget))
            continue;
        // pos() is relative to the parent, so the offset adds up on the way down: a child at (5,
        // 5) in a frame at (10, 20) on a panel at (0, 72) is painted at (15, 97).
        const QPoint at = offset + widget->pos();
        auto *text = qobject_cast<DBText *>(widget);
        if (text && !text->dataField().isEmpty()) {
            const int role = list ? list->fieldRole(text->dataField()) : -1;
            // A negative role, which also stands for a missing list model, gives an empty text
            // instead of the current row's value.
            text->paintValue(painter, at, role < 0 ? QString() : index.data(role).toString());
            continue;
        }
        // The empty flags leave out DrawChildren. The recursion below paints the children;
        // rendering them here too would put the current row's values on this panel.
        widget->render(&painter, at, QRegion(), {});
        paintControls(painter, widget, at, index);
    }
}

void PanelDelegate::paintStar(QPainter &painter, const QRect &panel, bool starred) const
{
    QFont font = m_grid.font();
    font.setPixelSize(26);
    painter.setFont(font);
    painter.setPen(starred ? starredColor : unstarredColor);
    painter.drawText(DBCtrlGrid::starRect(panel), Qt::AlignCenter, AgendaStar::mark(starred));
}

#pragma once

#include <QStyledItemDelegate>

class DBCtrlGrid;
class QWidget;

// Draws each row of a repeating-panel list as its panel: the panel's colour (the current row's
// its own), a sunken edge, the focus mark on the current panel while the list has the focus, the
// form's controls with the row's values (the current panel carries the real ones), and, on a list
// with stars, the row's star.
class PanelDelegate : public QStyledItemDelegate
{
public:
    explicit PanelDelegate(DBCtrlGrid &grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintControls(QPainter &painter, QWidget *container, const QPoint &offset, const QModelIndex &index) const;
    void paintStar(QPainter &painter, const QRect &panel, bool starred) const;

    DBCtrlGrid &m_grid;
};

#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class DBCtrlGrid;

// What assistive technology sees of a repeating-panel list: a list whose items are its rows,
// each named by what its list model reads aloud for it (the paper, then "3 de 42 / 3 of 42"),
// the current row selected (and focused while the list has the focus). The controls of the
// current panel that are not its texts (a toggle laid on the panel) are children of the
// current row, under their own names.
class CtrlGridAccessibility : public QAccessibleWidget
{
public:
    explicit CtrlGridAccessibility(DBCtrlGrid *grid);
    ~CtrlGridAccessibility() override;

    // Makes the list known to Qt's accessibility; once is enough.
    static void install();
    // The rows changed (opened, closed, fetched): the row items are made anew.
    static void rowsChanged(DBCtrlGrid *grid);
    // The current row changed: assistive technology is told which it is now.
    static void currentChanged(DBCtrlGrid *grid);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessible::State state() const override;

    DBCtrlGrid *grid() const;

private:
    void forgetRows();

    mutable QHash<int, QAccessible::Id> m_rows;
};

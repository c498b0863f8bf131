#pragma once

#include "browser/DataSource.h"

#include <QColor>
#include <QList>
#include <QListView>
#include <QPointer>

class DataSetModel;
class DataSourceModel;
class QScrollBar;

// A list of repeating panels, one per row of a data source, a fixed number of them visible at a
// time: a list view over the data source's list model, each row drawn as a panel by PanelDelegate.
// The controls laid on it in the form (DBText and friends, with a dataField) make up one panel:
// they are real widgets on the current row's panel, and the delegate paints the other visible
// panels from them with their rows' values. Only the visible panels are ever painted.
//
// A click anywhere on a panel, its controls included, first makes that panel's row current and
// then emits panelClicked() once; a click below the last panel does nothing. The wheel, the
// scroll bar and the data set's own moves (a navigator) move through the rows: the current row
// follows the wheel and the scroll bar, and the visible window follows the current row. With the
// focus, the current panel is marked, the arrow keys move and Enter opens it as a click does.
//
// The panels all have one size and only the visible window of them is shown, so the list lays
// its rows out itself: a row's place follows from its number, and opening a list of any length
// costs as much as one of a few rows (the list view's own layout visits every row).
//
// With stars (setStarsShown), each panel shows in its top-right corner whether its paper is in
// the visitor's agenda (the list model's StarredRole); a click on a star, or on the current row
// the key * or Ctrl+D, emits starToggled() with the row, and opens nothing.
//
// Assistive technology reads it as Qt reads a list view: an item per row, named by its list
// model's AccessibleTextRole (the paper, then "3 de 42 / 3 of 42"), the current row selected.
class DBCtrlGrid : public QListView
{
    Q_OBJECT
    Q_PROPERTY(int rowCount READ rowCount WRITE setRowCount)                 // panels visible
    Q_PROPERTY(QSize panelSize READ panelSize WRITE setPanelSize)
    Q_PROPERTY(QColor panelColor READ panelColor WRITE setPanelColor)        // the other panels
    Q_PROPERTY(QColor selectedColor READ selectedColor WRITE setSelectedColor) // the current panel
public:
    explicit DBCtrlGrid(QWidget *parent = nullptr);
    ~DBCtrlGrid() override;

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }

    int rowCount() const { return m_rowCount; }
    void setRowCount(int count);
    QSize panelSize() const { return m_panelSize; }
    void setPanelSize(const QSize &size);
    QColor panelColor() const { return m_panelColor; }
    void setPanelColor(const QColor &color);
    QColor selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const QColor &color);
    bool starsShown() const { return m_starsShown; }
    void setStarsShown(bool shown);

    // The row shown in the topmost panel.
    int topRow() const { return m_topRow; }
    // The current row of the data set, -1 without one.
    int currentRow() const;
    // The panel rectangle of a visible row, in this widget's coordinates; null when not visible.
    QRect panelRect(int row) const;
    // The visible row whose panel holds `pos` (this widget's coordinates), or -1.
    int rowAt(const QPoint &pos) const;
    // Where a panel's star lies.
    static QRect starRect(const QRect &panel);
    // The panel that carries the real controls; it lies on the current row's panel.
    QWidget *currentPanel() const { return m_panel; }
    QScrollBar *scrollBar() const { return m_scrollBar; }

    // A row's place in the viewport, from its number (rows outside the window lie above or below
    // it); the row at a point; and no scrolling: the window follows the current row.
    void doItemsLayout() override;
    QRect visualRect(const QModelIndex &index) const override;
    QModelIndex indexAt(const QPoint &point) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    void panelClicked();
    void starToggled(int row);

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void childEvent(QChildEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;

private:
    DataSet *dataSet() const;
    int recordCount() const;
    void adoptChildren();
    void watch(QWidget *widget);
    void rowsChanged();
    void currentRecordChanged();
    void followCurrent();
    void showWindow();
    void layoutParts();
    void syncScrollBar();
    void scrollBarMoved(int value);
    void showValues(QWidget *container, int row);
    void paintMargins();
    int starAt(const QPoint &pos) const;
    bool pressStar(const QPoint &pos, bool toggles);
    void press(const QPoint &pos);
    void moveByKey(DataSet &dataSet, QKeyEvent *event);
    void release(const QPoint &pos);
    void toggleCurrentStar();

    // First: children are announced (childEvent) from the members' construction on.
    bool m_built = false; // the list's own parts are made
    QPointer<DataSource> m_source;
    DataSourceModel *const m_rows;
    int m_rowCount = 3;
    QSize m_panelSize {200, 72};
    QColor m_panelColor = Qt::white;
    QColor m_selectedColor {0xEB, 0xEB, 0xEB};
    bool m_starsShown = false;
    int m_topRow = 0;
    QScrollBar *m_scrollBar = nullptr;
    QWidget *m_panel = nullptr;             // the current row's panel with the form's controls
    QList<QPointer<QObject>> m_newChildren; // added in the form, not yet moved onto m_panel
    int m_pressedRow = -1;                  // the row of a press that waits for its release
    bool m_pressedStar = false;             // a press on a star, whose release opens nothing
    bool m_syncingScrollBar = false;
    bool m_following = false;               // the view's current row is set from the data set's
    int m_wheelDelta = 0;
};

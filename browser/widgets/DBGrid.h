#pragma once

#include <QPointer>
#include <QStringList>
#include <QTableView>

class DataSource;
class DataSourceModel;

// A read-only grid over a data source: one column per field of dataFields, headed by the
// matching text of titles, a row indicator at the left showing the current row. Clicking a
// row makes it the data set's current row; the grid never edits. A double-click anywhere on
// the grid (a row, the title row, the empty space below the last row) emits dblClick() once,
// after its first click has done what a click does.
class DBGrid : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(QStringList dataFields READ dataFields WRITE setDataFields)
    Q_PROPERTY(QStringList titles READ titles WRITE setTitles)
    Q_PROPERTY(Qt::Alignment columnAlignment READ columnAlignment WRITE setColumnAlignment)
public:
    explicit DBGrid(QWidget *parent = nullptr);
    ~DBGrid() override;

    void setDataSource(DataSource *source);
    DataSource *dataSource() const;

    QStringList dataFields() const;
    void setDataFields(const QStringList &fields);
    QStringList titles() const;
    void setTitles(const QStringList &titles);
    Qt::Alignment columnAlignment() const;
    void setColumnAlignment(Qt::Alignment alignment);

signals:
    void dblClick();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override; // Enter does what a double-click does
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dtsDataChange(); // the current record changed
    void dtsRowsChange(); // opened, closed, or more rows fetched
    void followCurrentRow();

    DataSourceModel *const m_model;
    QPointer<DataSource> m_source;
    bool m_following = false;
};

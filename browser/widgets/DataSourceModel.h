#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class DataSet;
class DataSetModel;
class DataSource;

// The rows of a data source's list model as one view shows them: a column per field (a grid's
// columns, headed by their titles, the current row marked in the row indicator), or, made for
// whole rows, one column whose cells answer every role of their row in the list model (a list of
// panels). Rows come and go with the list model's.
class DataSourceModel : public QAbstractTableModel
{
public:
    enum class Shape { Columns, WholeRows };
    explicit DataSourceModel(QObject *parent = nullptr, Shape shape = Shape::Columns);

    void setDataSource(DataSource *source);

    // The columns: a field each, its title, and the alignment of every column's text.
    QStringList fields;
    QStringList titles;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    void columnsChanged() { reset(); }
    // Whether a view may fetch more rows through this model; a list of panels fetches the rows
    // its panels show itself.
    bool fetchesMore = true;

    DataSetModel *list() const { return m_list; }
    DataSet *dataSet() const;
    bool active() const;
    int currentRow() const;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The current row changed: its mark moves (a change of the header, which makes a view lay
    // out its rows anew; whole rows have no mark).
    void currentChanged();

private:
    void reset();
    void rowsInserted();

    const Shape m_shape;
    QPointer<DataSource> m_source;
    QPointer<DataSetModel> m_list;
    int m_rows = 0;
    int m_marked = -1;
};

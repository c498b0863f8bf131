#pragma once

#include <QObject>
#include <QPointer>

#include "DataSet.h"


// Points a list control at a data set and passes the data set's notifications on.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(const QString &name, QObject *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }

signals:
    void dataChanged();  // the current record changed
    void rowsChanged();  // opened, closed, or more rows fetched: bound lists repaint

private:
    QPointer<DataSet> m_dataSet;
};

/*
 * Relays the signals of one data set at a time, so bound controls keep their connections when the
 * set is exchanged.
 */
#include "browser/DataSource.h"

#include "data/DataSet.h"

DataSource::DataSource(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

void DataSource::setDataSet(DataSet *dataSet)
{
    // Drops the old set's connections to this object alone; its other listeners stay connected.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (!dataSet)
        return;
    DataSetModel::of(*dataSet); // the model follows the data set before the bound controls do
    connect(dataSet, &DataSet::currentChanged, this, &DataSource::dataChanged);
    connect(dataSet, &DataSet::opened, this, &DataSource::rowsChanged);
    connect(dataSet, &DataSet::closed, this, &DataSource::rowsChanged);
    connect(dataSet, &DataSet::rowsFetched, this, &DataSource::rowsChanged);
    emit rowsChanged();
}

#pragma once

#include <QObject>
#include <QPointer>

#include "data/DataSet.h"
#include "data/DataSetModel.h"


// Points a list control at a data set and passes the data set's notifications on.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(const QString &name, QObject *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }
    // The data set's list model, the one its views read.
    DataSetModel *model() const { return m_dataSet ? &DataSetModel::of(*m_dataSet) : nullptr; }

    // Points a control's link at `source`, moving the control's connections off the previous
    // source: `onCurrent` follows the current record, `onRows` the rows.
    template <typename Control>
    static void relink(QPointer<DataSource> &link, DataSource *source, Control *control,
                       void (Control::*onCurrent)(), void (Control::*onRows)())
    {
        if (link)
            QObject::disconnect(link, nullptr, control, nullptr);
        link = source;
        if (!source)
            return;
        QObject::connect(source, &DataSource::dataChanged, control, onCurrent);
        QObject::connect(source, &DataSource::rowsChanged, control, onRows);
    }

signals:
    void dataChanged();  // the current record changed
    void rowsChanged();  // opened, closed, or more rows fetched: bound lists repaint

private:
    QPointer<DataSet> m_dataSet;
};

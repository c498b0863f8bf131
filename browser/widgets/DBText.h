#pragma once

#include "browser/DataSource.h"

#include <QLabel>
#include <QPointer>

class QPainter;

// A label that shows one field of a data source's current record, or, inside a repeating-panel
// list, the field of the row its panel stands for.
class DBText : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
public:
    explicit DBText(QWidget *parent = nullptr);

    QString dataField() const { return m_dataField; }
    void setDataField(const QString &field) { m_dataField = field; }

    // Outside a repeating-panel list: follow the current record of this source.
    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }

    // Paints the label as it looks with `value` as its text, at `offset` of the painter's
    // coordinates, without touching the label itself (a repeating-panel list paints its
    // other rows this way).
    void paintValue(QPainter &painter, const QPoint &offset, const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintText(QPainter &painter, const QString &value);
    void showCurrentValue();

    QString m_dataField;
    QPointer<DataSource> m_source;
};

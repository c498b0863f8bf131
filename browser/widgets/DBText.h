#pragma once

#include <QLabel>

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

private:
    QString m_dataField;
};

#pragma once

#include <QPointer>
#include <QWidget>

class DataSource;
class QToolButton;

// First, prior, next and last buttons driving a data source's data set.
class DBNavigator : public QWidget
{
    Q_OBJECT
public:
    explicit DBNavigator(QWidget *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }

    // The buttons' objectNames are "First", "Prior", "Next", "Last".
    QToolButton *button(const QString &name) const;

private:
    void updateButtons();

    QPointer<DataSource> m_source;
};

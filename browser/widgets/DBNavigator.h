#pragma once

#include "browser/DataSource.h"

#include <QPointer>
#include <QWidget>

class QToolButton;

// First, prior, next and last buttons driving a data source's data set. At the first row the
// first and prior buttons are disabled, at the last row next and last; without rows all four.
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
    QToolButton *addButton(const QString &name, const QString &glyph, const QString &tip);
    void updateButtons();

    QPointer<DataSource> m_source;
};

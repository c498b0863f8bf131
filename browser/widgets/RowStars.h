#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class DBCtrlGrid;
class DataSetModel;
class QAbstractButton;
class TdtmMain;

// The agenda stars of a repeating-panel list of papers: the list shows a ★ or ☆ on every panel
// (its model tells from the visitor's agenda whether a row's paper is starred), and a star the
// list reports toggled (a click on it, or * and Ctrl+D on the current row) toggles that paper in
// the agenda; so does `button` (on the page's bar) for the current row, and the button's
// accessible name says which paper and whether it is starred.
class RowStars : public QObject
{
    Q_OBJECT
public:
    RowStars(DBCtrlGrid &grid, QAbstractButton &button, TdtmMain &data);
    ~RowStars() override;

    // Where a panel's star lies.
    static QRect starRect(const QRect &panel);

    // Toggles the paper of a row (the current one when -1).
    void toggle(int row = -1);
    void toggleCurrent() { toggle(); }

private:
    QString paperAt(int row) const;
    bool starred(const QString &paper);
    void showCurrent();

    DBCtrlGrid &m_grid;
    TdtmMain &m_data;
    QPointer<QAbstractButton> m_button;
    QPointer<DataSetModel> m_model; // the list's model, told which papers are starred
};

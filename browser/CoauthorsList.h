#pragma once

#include <QObject>

class QListWidget;
class QListWidgetItem;
class TdtmMain;

// The co-authors of the author an agenda shows, one entry per person as the authors list has
// them, in its order. A click on one, or Enter on the current one, asks for that
// person's papers; each entry is named for screen readers.
class CoauthorsList : public QObject
{
    Q_OBJECT
public:
    CoauthorsList(QListWidget &list, TdtmMain &data);

    // Fills the list with the co-authors of the current author of the authors list.
    void showCurrentAuthor();

signals:
    // A person of the authors list (the ID_AUT that stands for them) was chosen.
    void coauthorChosen(int author);

private slots:
    void lstCoautoresItemActivated(QListWidgetItem *item);

private:
    QListWidget &m_list;
    TdtmMain &m_data;
};

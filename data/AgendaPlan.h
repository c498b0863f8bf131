#pragma once

#include "data/Programme.h"

#include <QList>
#include <QStringList>

// The visitor's agenda laid out: each starred paper in every session it is presented in, by day
// and time, with what a visitor must see to plan: the papers it clashes with (sessions that
// overlap in time in another room), the free time before it, and the other sessions that offer
// the same paper. Starred papers outside the programme come last, without a time.
class AgendaPlan
{
public:
    struct Item
    {
        PaperRecord paper;
        Slot slot;
        QList<int> clashes;     // indices of the items it overlaps in another room
        QList<int> alsoIn;      // indices of the same paper's other sessions
        int freeMinutesBefore = 0; // free time since the day's previous items ended
        bool scheduled() const { return slot.valid(); }
    };

    // `starred` in any order; `unscheduled` are the records of starred papers in no session.
    AgendaPlan(const Programme &programme, const QStringList &starred, const QList<PaperRecord> &unscheduled = {});

    const QList<Item> &items() const { return m_items; }
    int clashCount() const;

    // "14:00 - 15:30", "até 12:00 / until 12:00" for a poster session, "" without a time.
    static QString timeText(const PaperRecord &paper);
    // "2 h 30", "45 min".
    static QString duration(int minutes);

private:
    QList<Item> m_items;
};

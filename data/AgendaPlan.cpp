/*
 * Builds the visitor's plan once, in the constructor, and afterwards only reads it. The scheduled
 * placements come first, in the programme's order; then each is compared with the others for
 * clashes and repeats, then the free time is worked out, and the unscheduled papers are appended
 * last. Items refer to one another by index, so they must not be sorted or removed once the links
 * are made.
 */
#include "data/AgendaPlan.h"

#include <algorithm>

AgendaPlan::AgendaPlan(const Programme &programme, const QStringList &starred, const QList<PaperRecord> &unscheduled)
{
    // A paper placed in two sessions gives two items, and a starred ID with no placement gives
    // none here.
    for (const PaperRecord &placement : programme.placements()) {
        if (starred.contains(placement.id))
            m_items.append({placement, programme.slotOf(placement), {}, {}, 0});
    }
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        Item &item = m_items[i];
        // The inner loop starts at 0 again, so each pair is seen from both sides and both items
        // get the link.
        for (qsizetype j = 0; j < m_items.size(); ++j) {
            const Item &other = m_items.at(j);
            if (i == j)
                continue;
            if (other.paper.id == item.paper.id)
                item.alsoIn << int(j);
            // A poster session is open all day: it is visited between the others, never a clash.
            else if (!item.slot.allDay && !other.slot.allDay && other.paper.room != item.paper.room
                     && item.slot.overlaps(other.slot))
                item.clashes << int(j);
        }
    }
    // The free time before each timed item: since the latest end of the day's earlier items.
    QDateTime busyUntil;
    QDate day;
    for (Item &item : m_items) {
        if (!item.scheduled() || item.slot.allDay)
            continue;
        if (item.slot.day != day) {
            day = item.slot.day;
            busyUntil = QDateTime();
        }
        // Stays 0 for the first timed item of a day and for one that starts before the earlier
        // ones are over. This counts on the placements coming by day and start time.
        if (busyUntil.isValid() && item.slot.start > busyUntil)
            item.freeMinutesBefore = int(busyUntil.secsTo(item.slot.start) / 60);
        // Only a later end moves the mark. After 09:00 - 10:30 and 09:30 - 10:00 it stays at
        // 10:30, so an item at 11:00 has 30 free minutes, not 60.
        if (!busyUntil.isValid() || item.slot.end > busyUntil)
            busyUntil = item.slot.end;
    }
    for (const PaperRecord &paper : unscheduled)
        m_items.append({paper, {}, {}, {}, 0});
}

int AgendaPlan::clashCount() const
{
    // Counts items, not pairs: two papers that overlap count as 2.
    return int(std::count_if(m_items.begin(), m_items.end(), [](const Item &item) { return !item.clashes.isEmpty(); }));
}

QString AgendaPlan::timeText(const PaperRecord &paper)
{
    if (paper.start.isEmpty())
        return paper.end.isEmpty() ? QString() : QStringLiteral("até %1 / until %1").arg(paper.end);
    return paper.end.isEmpty() ? paper.start : paper.start + QStringLiteral(" - ") + paper.end;
}

QString AgendaPlan::duration(int minutes)
{
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    // The minutes are padded to two digits: 150 gives "2 h 30" and 65 gives "1 h 05".
    return QStringLiteral("%1 h %2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

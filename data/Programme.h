#pragma once

#include "data/PaperRecord.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>

class Transaction;

// When one placement of a paper takes place, read from its session's day and times in the
// congress's time zone. A session without a start time runs all day (a poster session) until
// its end time, or to the day's end; one without an end time takes no time; one that ends
// before it starts ends on the next day.
struct Slot
{
    QDate day;
    QDateTime start; // invalid when the day cannot be read
    QDateTime end;
    bool allDay = false;

    static Slot of(const PaperRecord &placement, const QTimeZone &zone);
    bool valid() const { return start.isValid(); }
    bool overlaps(const Slot &other) const { return valid() && other.valid() && start < other.end && other.start < end; }
};

// The programme as the organizers wrote it: every published paper in each session it is
// presented in (one record per placement, texts as stored, not upper-cased), in the order of
// the day, the start time, the room and the order of presentation.
class Programme
{
public:
    static Programme read(Transaction &transaction, const QString &timeZone);
    // For tests and the image maker: placements given as they are; `published` every published paper.
    Programme(QList<PaperRecord> placements, QSet<QString> published, const QString &timeZone);
    Programme() = default;

    const QList<PaperRecord> &placements() const { return m_placements; }
    QList<PaperRecord> placementsOf(const QString &paperId) const;
    // The placement of a paper in one session, or an empty record.
    PaperRecord placement(const QString &paperId, const QString &sessionId) const;
    bool isPublished(const QString &paperId) const { return m_published.contains(paperId); }
    const QTimeZone &zone() const { return m_zone; }
    Slot slotOf(const PaperRecord &placement) const { return Slot::of(placement, m_zone); }

private:
    QList<PaperRecord> m_placements;
    QSet<QString> m_published;
    QTimeZone m_zone;
};

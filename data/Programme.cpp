/*
 * Builds the congress programme in memory and answers lookups in it. read() loads the placements
 * and, separately, the numbers of the published papers, then hands both to the constructor, which
 * sorts the placements once. Slot::of() turns a session's texts into moments in the congress's
 * zone; the sort depends on it, so the zone is set before sorting starts.
 */
#include "data/Programme.h"

#include "data/AgendaCalendar.h"
#include "data/CongressSettings.h"
#include "data/DataSet.h"
#include "data/PaperRecords.h"
#include "data/Queries.h"

#include <algorithm>
#include <limits>

Slot Slot::of(const PaperRecord &placement, const QTimeZone &zone)
{
    Slot slot;
    // An unreadable day leaves start invalid, which is what valid() and overlaps() test.
    slot.day = AgendaCalendar::dayOf(placement.day);
    if (!slot.day.isValid())
        return slot;
    const QTime start = AgendaCalendar::timeOf(placement.start);
    const QTime end = AgendaCalendar::timeOf(placement.end);
    slot.allDay = !start.isValid();
    slot.start = QDateTime(slot.day, slot.allDay ? QTime(0, 0) : start, zone);
    // Without an end time, an all-day slot runs to the next midnight and a timed one ends at its
    // start.
    if (!end.isValid())
        slot.end = slot.allDay ? QDateTime(slot.day.addDays(1), QTime(0, 0), zone) : slot.start;
    else
        slot.end = QDateTime(end > slot.start.time() || slot.allDay ? slot.day : slot.day.addDays(1), end, zone);
    return slot;
}

namespace {

// The congress's zone, else the default one the calendar uses too.
QTimeZone zoneNamed(const QString &name)
{
    const QTimeZone zone(name.toUtf8());
    return zone.isValid() ? zone : QTimeZone(CongressSettings::defaultTimeZone.toUtf8());
}

} // namespace

Programme::Programme(QList<PaperRecord> placements, QSet<QString> published, const QString &timeZone)
    : m_placements(std::move(placements))
    , m_published(std::move(published))
    , m_zone(zoneNamed(timeZone))
{
    // By day and time; a poster session first on its day; then room and the order read.
    std::stable_sort(m_placements.begin(), m_placements.end(), [this](const PaperRecord &a, const PaperRecord &b) {
        const Slot sa = slotOf(a);
        const Slot sb = slotOf(b);
        // Placements without a readable day go last; two of them compare equal here and in start,
        // so the room decides.
        if (sa.day != sb.day)
            return sa.day.isValid() && (!sb.day.isValid() || sa.day < sb.day);
        if (sa.start != sb.start)
            return sa.start < sb.start;
        // Equal rooms keep the order read, which the query gives by session, then position, so a
        // session's papers stay in order of presentation.
        return a.room < b.room;
    });
}

Programme Programme::read(Transaction &transaction, const QString &timeZone)
{
    // These fields have to cover the columns placementAt() reads by name.
    DataSet placements(QStringLiteral("IBqryProgramme"),
                       {FieldDef::integer(QStringLiteral("ID_TRA"), true), FieldDef::text(QStringLiteral("TITULO"), 500),
                        FieldDef::text(QStringLiteral("AUTORES"), 500), FieldDef::text(QStringLiteral("NOME_CAT"), 100),
                        FieldDef::text(QStringLiteral("NOME"), 40), FieldDef::integer(QStringLiteral("ID_SES"), true),
                        FieldDef::text(QStringLiteral("NOME_SESSAO"), 100), FieldDef::text(QStringLiteral("DIA"), 100),
                        FieldDef::text(QStringLiteral("HINICIAL"), 5), FieldDef::text(QStringLiteral("HFINAL"), 5),
                        FieldDef::text(QStringLiteral("SSL_DESCRICAO"), 50)},
                       transaction);
    placements.setSql(Queries::programme());
    placements.open();
    placements.fetchTo(std::numeric_limits<int>::max());
    QList<PaperRecord> records;
    records.reserve(placements.recordCount());
    for (int row = 0; row < placements.recordCount(); ++row)
        records << PaperRecords::placementAt(placements, row);
    placements.close();
    // Read apart from the placements, since a published paper without a session has no row among
    // them.
    const std::vector<int> keys = placements.readKeys({Queries::publishedPapers(), {}, std::nullopt});
    QSet<QString> published;
    published.reserve(qsizetype(keys.size()));
    for (int key : keys)
        published.insert(QString::number(key));
    return Programme(std::move(records), std::move(published), timeZone);
}

QList<PaperRecord> Programme::placementsOf(const QString &paperId) const
{
    QList<PaperRecord> found;
    for (const PaperRecord &placement : m_placements) {
        if (placement.id == paperId)
            found << placement;
    }
    return found;
}

PaperRecord Programme::placement(const QString &paperId, const QString &sessionId) const
{
    // Both numbers have to match, as one paper may be presented in several sessions.
    for (const PaperRecord &placement : m_placements) {
        if (placement.id == paperId && placement.sessionId == sessionId)
            return placement;
    }
    return {};
}

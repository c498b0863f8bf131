#include "data/NowSchedule.h"

#include "data/AgendaPlan.h"

#include <QMap>

#include <algorithm>

namespace {

std::function<QDateTime()> &clockSet()
{
    static std::function<QDateTime()> current;
    return current;
}

// The sessions of the programme in its order, each with its papers.
QList<NowSchedule::Session> sessionsOf(const Programme &programme, const QStringList &starred)
{
    QList<NowSchedule::Session> sessions;
    QMap<QString, qsizetype> index;
    for (const PaperRecord &placement : programme.placements()) {
        auto found = index.constFind(placement.sessionId);
        if (found == index.constEnd()) {
            found = index.insert(placement.sessionId, sessions.size());
            sessions.append({placement.sessionId, placement.sessionName, placement.room, placement.day,
                             AgendaPlan::timeText(placement), programme.slotOf(placement), {}, 0});
        }
        NowSchedule::Session &session = sessions[*found];
        const bool star = starred.contains(placement.id);
        if (star)
            session.papers.insert(session.starred++, placement);
        else
            session.papers.append(placement);
    }
    return sessions;
}

void starredFirst(QList<NowSchedule::Session> &sessions)
{
    std::stable_sort(sessions.begin(), sessions.end(),
                     [](const NowSchedule::Session &a, const NowSchedule::Session &b) { return (a.starred > 0) > (b.starred > 0); });
}

} // namespace

QDateTime NowSchedule::now()
{
    return clockSet() ? clockSet()() : QDateTime::currentDateTimeUtc();
}

void NowSchedule::setClock(std::function<QDateTime()> clock)
{
    clockSet() = std::move(clock);
}

NowSchedule::NowSchedule(const Programme &programme, const QStringList &starred, const QDateTime &moment)
    : m_moment(moment.toTimeZone(programme.zone()))
{
    QList<Session> sessions = sessionsOf(programme, starred);
    sessions.erase(std::remove_if(sessions.begin(), sessions.end(), [](const Session &s) { return !s.slot.valid(); }),
                   sessions.end());
    if (sessions.isEmpty())
        return;
    QDateTime lastEnd;
    m_firstStart = sessions.constFirst().slot.start;
    for (const Session &session : std::as_const(sessions)) {
        m_firstStart = std::min(m_firstStart, session.slot.start);
        lastEnd = lastEnd.isValid() ? std::max(lastEnd, session.slot.end) : session.slot.end;
    }
    const QDate firstDay = sessions.constFirst().slot.day;
    const QDate lastDay = sessions.constLast().slot.day;

    if (m_moment < m_firstStart || m_moment >= lastEnd) {
        m_when = m_moment < m_firstStart ? When::Before : When::After;
        const QDate shown = m_when == When::Before ? firstDay : lastDay;
        for (const Session &session : std::as_const(sessions)) {
            if (session.slot.day == shown)
                m_next << session;
        }
    } else {
        m_when = When::During;
        const QDateTime inAnHour = m_moment.addSecs(3600);
        for (const Session &session : std::as_const(sessions)) {
            if (session.slot.start <= m_moment && m_moment < session.slot.end)
                m_running << session;
            else if (m_moment < session.slot.start && session.slot.start <= inAnHour)
                m_next << session;
        }
    }
    starredFirst(m_running);
    starredFirst(m_next);
}

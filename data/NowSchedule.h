#pragma once

#include "data/Programme.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>

// What is on at a moment of the congress, by the clock in its time zone: the sessions running
// then and those starting within the next hour, sessions with starred papers first. Before the
// congress it is the first day, after it the last.
class NowSchedule
{
public:
    enum class When { Before, During, After, NoProgramme };

    struct Session
    {
        QString id;
        QString name;
        QString room;
        QString day;
        QString time;        // "14:00 - 15:30"
        Slot slot;
        QList<PaperRecord> papers; // in order of presentation, starred ones first
        int starred = 0;           // how many of its papers are starred
    };

    NowSchedule(const Programme &programme, const QStringList &starred, const QDateTime &moment);

    When when() const { return m_when; }
    QDateTime moment() const { return m_moment; } // in the congress's zone
    QDateTime firstStart() const { return m_firstStart; }
    QList<Session> running() const { return m_running; }
    QList<Session> next() const { return m_next; } // within the hour, or the day shown before/after the congress

    // The clock: the current time, unless a test set another.
    static QDateTime now();
    static void setClock(std::function<QDateTime()> clock); // empty: the real clock again

private:
    When m_when = When::NoProgramme;
    QDateTime m_moment;
    QDateTime m_firstStart;
    QList<Session> m_running;
    QList<Session> m_next;
};

#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

class QIODevice;

// What the agenda's calendar files ask of libical: a calendar written from its events. The
// program reaches libical through a module of its own (runtime/lib/, ProgramModule), loaded the
// first time a calendar is written, so that it starts without libical; the tools and tests link
// it (CalendarEngine::current() is defined by the library each links, see data/CMakeLists.txt).
class CalendarEngine
{
public:
    // One event: a paper in its session.
    struct Event {
        QString uid;
        QDate day;
        QTime start; // invalid: an all-day event
        QTime end;   // written only when after the start
        QString summary;
        QString location;
        QString description;
    };

    // The calendar's own properties.
    struct Calendar {
        QString prodId;
        QStringList zones;  // the time zones tried in order; the times float when none is known
        int firstYear = 0;  // the years the zone's rules cover
        int lastYear = 0;
        QDateTime stamp;    // DTSTAMP of every event
    };

    // Calls its argument with every event in order.
    using EachEvent = std::function<void(const std::function<void(const Event &)> &)>;

    virtual ~CalendarEngine() = default;
    // Writes the calendar's head, then its events one at a time as they are handed over, then
    // its end: the bytes libical writes of the whole calendar (UTF-8, CRLF, long lines folded).
    virtual void write(QIODevice &file, const Calendar &calendar, const EachEvent &eachEvent) const = 0;

    // The engine: libical itself where it is linked, else the module's (loaded on first use).
    // Throws std::runtime_error when the module cannot be loaded.
    static const CalendarEngine &current();
};

// The engine built on libical (data/IcalCalendarEngine.cpp).
const CalendarEngine &icalCalendarEngine();

// The function the module exports: const CalendarEngine *().
inline constexpr char calendarEngineFunction[] = "mirzoCalendarEngine";

#include "data/CalendarEngine.h"

#include <libical/ical.h>

#include <QIODevice>

#include <memory>

namespace {

struct ComponentFree {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// A zone of libical's built-in set (read from the system's zone information), the first known
// of those named; null when none is, and the times are then written floating.
icaltimezone *zoneFor(const QStringList &names)
{
    for (const QString &name : names) {
        if (icaltimezone *zone = icaltimezone_get_builtin_timezone(utf8(name).constData()))
            return zone;
    }
    return nullptr;
}

icaltimetype dateOf(const QDate &day)
{
    icaltimetype date = icaltime_null_date();
    date.year = day.year();
    date.month = day.month();
    date.day = day.day();
    return date;
}

icaltimetype timeOn(const QDate &day, const QTime &time, icaltimezone *zone)
{
    icaltimetype at = icaltime_null_time();
    at.year = day.year();
    at.month = day.month();
    at.day = day.day();
    at.hour = time.hour();
    at.minute = time.minute();
    return zone ? icaltime_set_timezone(&at, zone) : at;
}

// A date-time property in the zone: its TZID names the VTIMEZONE of the file.
icalproperty *zoned(icalproperty *property, icaltimezone *zone)
{
    if (zone)
        icalproperty_add_parameter(property, icalparameter_new_tzid(icaltimezone_get_tzid(zone)));
    return property;
}

void addText(icalcomponent *event, icalproperty *(*make)(const char *), const QString &text)
{
    if (!text.isEmpty())
        icalcomponent_add_property(event, make(utf8(text).constData()));
}

icalcomponent *eventFor(const CalendarEngine::Event &paper, icaltimezone *zone, const icaltimetype &stamp)
{
    icalcomponent *event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(utf8(paper.uid).constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    if (!paper.start.isValid()) {
        icalcomponent_add_property(event, icalproperty_new_dtstart(dateOf(paper.day)));
        icalcomponent_add_property(event, icalproperty_new_dtend(dateOf(paper.day.addDays(1))));
    } else {
        icalcomponent_add_property(event, zoned(icalproperty_new_dtstart(timeOn(paper.day, paper.start, zone)), zone));
        if (paper.end.isValid() && paper.end > paper.start)
            icalcomponent_add_property(event, zoned(icalproperty_new_dtend(timeOn(paper.day, paper.end, zone)), zone));
    }
    addText(event, icalproperty_new_summary, paper.summary);
    addText(event, icalproperty_new_location, paper.location);
    addText(event, icalproperty_new_description, paper.description);
    return event;
}

// The zone's rules for the calendar's years only. Older readers refuse the zone's historic
// rules (offsets in seconds, a rule for every year of the last century); the rules of other
// years change no time of the file.
icalcomponent *timeZoneComponent(icaltimezone *zone, int firstYear, int lastYear)
{
    icaltimetype from = icaltime_null_time();
    from.year = firstYear;
    from.month = 1;
    from.day = 1;
    icaltimetype to = from;
    to.year = lastYear + 1;
    icaltimezone *utc = icaltimezone_get_utc_timezone();
    icalcomponent *vtimezone = icalcomponent_new_clone(icaltimezone_get_component(zone));
    icaltimezone_truncate_vtimezone(vtimezone, icaltime_set_timezone(&from, utc), icaltime_set_timezone(&to, utc), 1);
    return vtimezone;
}

class IcalCalendarEngine : public CalendarEngine
{
public:
    void write(QIODevice &file, const Calendar &calendar, const EachEvent &eachEvent) const override
    {
        const auto text = [&file](icalcomponent *component, qsizetype leaveOut) {
            char *written = icalcomponent_as_ical_string_r(component);
            const QByteArray bytes(written);
            icalmemory_free_buffer(written);
            file.write(bytes.left(bytes.size() - leaveOut));
        };
        icaltimezone *zone = zoneFor(calendar.zones);
        const Component head(icalcomponent_new_vcalendar());
        icalcomponent_add_property(head.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(head.get(), icalproperty_new_prodid(utf8(calendar.prodId).constData()));
        icalcomponent_add_property(head.get(), icalproperty_new_calscale("GREGORIAN"));
        icalcomponent_add_property(head.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
        if (zone)
            icalcomponent_add_component(head.get(), timeZoneComponent(zone, calendar.firstYear, calendar.lastYear));
        // The calendar's head, then its events one at a time (the programme of a whole archive
        // is never in memory at once), then its end: the bytes libical writes of the whole calendar.
        const QByteArray end = "END:VCALENDAR\r\n";
        text(head.get(), end.size());

        const icaltimetype dtstamp = icaltime_from_timet_with_zone(calendar.stamp.toSecsSinceEpoch(), 0,
                                                                   icaltimezone_get_utc_timezone());
        eachEvent([&](const Event &paper) {
            const Component event(eventFor(paper, zone, dtstamp));
            text(event.get(), 0);
        });
        file.write(end);
    }
};

} // namespace

const CalendarEngine &icalCalendarEngine()
{
    static const IcalCalendarEngine engine;
    return engine;
}

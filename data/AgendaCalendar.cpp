#include "data/AgendaCalendar.h"

#include <libical/ical.h>

#include <QRegularExpression>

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

// A zone of libical's built-in set (read from the system's zone information), the congress's
// or else the default one; null when neither is known, and the times are then written floating.
icaltimezone *zoneFor(const CongressSettings &congress)
{
    for (const QString &name : {congress.timeZone, CongressSettings::defaultTimeZone}) {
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

QString description(const PaperRecord &paper)
{
    QStringList lines;
    if (!paper.authors.isEmpty())
        lines << QStringLiteral("Autores / Authors: ") + paper.authors.join(QStringLiteral(", "));
    if (!paper.sessionName.isEmpty())
        lines << QStringLiteral("Sessão / Session: ") + paper.sessionName;
    return lines.join(QLatin1Char('\n'));
}

icalcomponent *eventFor(const PaperRecord &paper, const CongressSettings &congress, icaltimezone *zone,
                        const icaltimetype &stamp)
{
    const QDate day = AgendaCalendar::dayOf(paper.day);
    icalcomponent *event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(utf8(AgendaCalendar::uid(paper, congress)).constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));

    const QTime start = AgendaCalendar::timeOf(paper.start);
    const QTime end = AgendaCalendar::timeOf(paper.end);
    if (!start.isValid()) {
        icalcomponent_add_property(event, icalproperty_new_dtstart(dateOf(day)));
        icalcomponent_add_property(event, icalproperty_new_dtend(dateOf(day.addDays(1))));
    } else {
        icalcomponent_add_property(event, zoned(icalproperty_new_dtstart(timeOn(day, start, zone)), zone));
        if (end.isValid() && end > start)
            icalcomponent_add_property(event, zoned(icalproperty_new_dtend(timeOn(day, end, zone)), zone));
    }
    addText(event, icalproperty_new_summary, paper.title);
    addText(event, icalproperty_new_location, paper.room);
    addText(event, icalproperty_new_description, description(paper));
    return event;
}

// The zone's rules from the day before the congress on; the decades before it only make the
// file long.
icalcomponent *timeZoneComponent(icaltimezone *zone, const QList<PaperRecord> &papers)
{
    icalcomponent *vtimezone = icalcomponent_new_clone(icaltimezone_get_component(zone));
    QDate first;
    for (const PaperRecord &paper : papers) {
        const QDate day = AgendaCalendar::dayOf(paper.day);
        if (day.isValid() && (!first.isValid() || day < first))
            first = day;
    }
    if (first.isValid()) {
        icaltimetype from = dateOf(first.addDays(-1));
        from.is_date = 0;
        icaltimezone_truncate_vtimezone(vtimezone, icaltime_set_timezone(&from, icaltimezone_get_utc_timezone()),
                                        icaltime_null_time(), 1);
    }
    return vtimezone;
}

QString prodId(const CongressSettings &congress)
{
    const QString who = congress.acronym.isEmpty() ? QStringLiteral("Anais") : congress.acronym;
    return QStringLiteral("-//") + who + QStringLiteral("//Anais / Proceedings//PT");
}

} // namespace

QByteArray AgendaCalendar::write(const QList<PaperRecord> &papers, const CongressSettings &congress,
                                 const QDateTime &stamp)
{
    icaltimezone *zone = zoneFor(congress);
    const Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(utf8(prodId(congress)).constData()));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    if (zone)
        icalcomponent_add_component(calendar.get(), timeZoneComponent(zone, papers));

    const icaltimetype dtstamp = icaltime_from_timet_with_zone(stamp.toSecsSinceEpoch(), 0,
                                                               icaltimezone_get_utc_timezone());
    for (const PaperRecord &paper : papers) {
        if (dayOf(paper.day).isValid())
            icalcomponent_add_component(calendar.get(), eventFor(paper, congress, zone, dtstamp));
    }
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    const QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

QString AgendaCalendar::uid(const PaperRecord &paper, const CongressSettings &congress)
{
    return QStringLiteral("trab%1-sessao%2@%3").arg(paper.id, paper.sessionId, congress.slug(QStringLiteral("anais")));
}

QString AgendaCalendar::fileName(const CongressSettings &congress)
{
    return congress.slug(QStringLiteral("anais")) + QStringLiteral("_agenda.ics");
}

QDate AgendaCalendar::dayOf(const QString &day)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})"));
    const QRegularExpressionMatch match = leading.match(day);
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

QTime AgendaCalendar::timeOf(const QString &time)
{
    static const QRegularExpression hhmm(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch match = hhmm.match(time);
    if (!match.hasMatch())
        return {};
    return QTime(match.captured(1).toInt(), match.captured(2).toInt());
}

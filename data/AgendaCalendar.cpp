#include "data/AgendaCalendar.h"

#include "data/SessionDay.h"

#include <libical/ical.h>

#include <QBuffer>
#include <QRegularExpression>

#include <algorithm>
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
    if (AgendaCalendar::timeOf(paper.start).isValid() == false && AgendaCalendar::timeOf(paper.end).isValid())
        lines << QStringLiteral("Horário / Time: até %1 / until %1").arg(paper.end);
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

// The zone's rules for the years of the congress and of its papers' days only. Older readers
// refuse the zone's historic rules (offsets in seconds, a rule for every year of the last
// century); the rules of other years change no time of the file.
icalcomponent *timeZoneComponent(icaltimezone *zone, const AgendaCalendar::EachPaper &eachPaper, const CongressSettings &congress)
{
    int first = congress.start.isValid() ? congress.start.year() : 0;
    int last = congress.end.isValid() ? congress.end.year() : first;
    eachPaper([&](const PaperRecord &paper) {
        const QDate day = AgendaCalendar::dayOf(paper.day);
        if (!day.isValid())
            return;
        first = first == 0 ? day.year() : std::min(first, day.year());
        last = std::max(last, day.year());
    });
    if (first == 0)
        first = last = QDate::currentDate().year();
    icaltimetype from = icaltime_null_time();
    from.year = first;
    from.month = 1;
    from.day = 1;
    icaltimetype to = from;
    to.year = last + 1;
    icaltimezone *utc = icaltimezone_get_utc_timezone();
    icalcomponent *vtimezone = icalcomponent_new_clone(icaltimezone_get_component(zone));
    icaltimezone_truncate_vtimezone(vtimezone, icaltime_set_timezone(&from, utc), icaltime_set_timezone(&to, utc), 1);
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
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(buffer, papers, congress, stamp);
    return bytes;
}

void AgendaCalendar::write(QIODevice &file, const QList<PaperRecord> &papers, const CongressSettings &congress,
                           const QDateTime &stamp)
{
    const EachPaper each = [&papers](const std::function<void(const PaperRecord &)> &take) {
        for (const PaperRecord &paper : papers)
            take(paper);
    };
    write(file, each, congress, stamp);
}

void AgendaCalendar::write(QIODevice &file, const EachPaper &eachPaper, const CongressSettings &congress,
                           const QDateTime &stamp)
{
    const auto text = [&file](icalcomponent *component, qsizetype leaveOut) {
        char *written = icalcomponent_as_ical_string_r(component);
        const QByteArray bytes(written);
        icalmemory_free_buffer(written);
        file.write(bytes.left(bytes.size() - leaveOut));
    };
    icaltimezone *zone = zoneFor(congress);
    const Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(utf8(prodId(congress)).constData()));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    if (zone)
        icalcomponent_add_component(calendar.get(), timeZoneComponent(zone, eachPaper, congress));
    // The calendar's head, then its events one at a time (the programme of a whole archive is
    // never in memory at once), then its end: the bytes libical writes of the whole calendar.
    const QByteArray end = "END:VCALENDAR\r\n";
    text(calendar.get(), end.size());

    const icaltimetype dtstamp = icaltime_from_timet_with_zone(stamp.toSecsSinceEpoch(), 0,
                                                               icaltimezone_get_utc_timezone());
    eachPaper([&](const PaperRecord &paper) {
        if (dayOf(paper.day).isValid()) {
            const Component event(eventFor(paper, congress, zone, dtstamp));
            text(event.get(), 0);
        }
    });
    file.write(end);
}

QString AgendaCalendar::uid(const PaperRecord &paper, const CongressSettings &congress)
{
    return QStringLiteral("trab%1-sessao%2@%3").arg(paper.id, paper.sessionId, congress.slug(QStringLiteral("anais")));
}

QString AgendaCalendar::fileName(const CongressSettings &congress, const QString &what)
{
    QString name;
    for (const QChar c : what.normalized(QString::NormalizationForm_KD).toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c.isDigit())
            name += c.unicode() < 128 ? c : QLatin1Char('-');
        else if (c.category() != QChar::Mark_NonSpacing && !name.endsWith(QLatin1Char('-')))
            name += QLatin1Char('-');
    }
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    name = name.left(60);
    while (name.endsWith(QLatin1Char('-')))
        name.chop(1);
    return congress.slug(QStringLiteral("anais")) + QLatin1Char('_') + (name.isEmpty() ? QStringLiteral("agenda") : name)
           + QStringLiteral(".ics");
}

QDate AgendaCalendar::dayOf(const QString &day)
{
    return SessionDay::dateIn(day);
}

QTime AgendaCalendar::timeOf(const QString &time)
{
    static const QRegularExpression hhmm(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch match = hhmm.match(time);
    if (!match.hasMatch())
        return {};
    return QTime(match.captured(1).toInt(), match.captured(2).toInt());
}

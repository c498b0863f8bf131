/*
 * Exports the programme as XML, JSON and a calendar, all from one sorted list of events.
 * writeSchedules() converts the settings, builds the Programme and groups the positions of its
 * events by date and room name; the XML and JSON writers walk that grouping, while the calendar
 * takes records in list order. Events only point into the source rows, and names, authors and
 * abstracts are fetched as each event is written, so the Proceedings must stay unchanged until the
 * last file is done. Each file is streamed and replaces an earlier one only when complete.
 */
#include "ScheduleExport.h"

#include "data/AgendaCalendar.h"
#include "data/CongressSettings.h"
#include "data/PaperRecord.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSaveFile>
#include <QTimeZone>
#include <QUuid>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <tuple>

namespace {

// A session without a start time (a poster session) is shown from this hour of its day.
const QTime dayStart(8, 0);

// One paper in one session: what the files say of it is made as it is written, from the rows
// of the source, so that the programme of a whole archive takes little memory.
struct Event
{
    // Both rows belong to the Proceedings; neither pointer is null in an event of the programme.
    const Source::Paper *paper = nullptr;
    const Source::Session *session = nullptr;
    // Shifts when an earlier event comes or goes; guid() does not depend on it.
    int id = 0;       // 1, 2, ... in the programme's order
    int position = 0; // in its session
    // The start of the whole session, in the congress's time zone: the papers of one session share
    // start and length, and only the position tells their order.
    QDateTime start;
    // Up to the session's end; 0 when it has none.
    int minutes = 0;
};

// 90 gives "01:30". The hours are not wrapped at a day: 1500 gives "25:00".
QString hhmm(int minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The names of a list by their ids.
QHash<int, QString> namesOf(const std::vector<Source::Named> &list)
{
    QHash<int, QString> names;
    names.reserve(qsizetype(list.size()));
    for (const Source::Named &named : list)
        names.insert(named.id, named.name);
    return names;
}

CongressSettings settingsOf(const Source::Congress &congress)
{
    CongressSettings settings;
    settings.name = congress.name;
    settings.acronym = congress.acronym;
    settings.place = congress.place;
    settings.start = congress.start;
    settings.end = congress.end;
    settings.publisher = congress.publisher;
    // Without a zone of its own the congress keeps the one CongressSettings starts with.
    if (!congress.timezone.isEmpty())
        settings.timeZone = congress.timezone;
    return settings;
}

// The programme: its events by day, then start, then room, then the order of presentation, and
// the names their texts take.
class Programme
{
public:
    Programme(const Source::Proceedings &proceedings, const CongressSettings &congress);

    const QList<Event> &events() const { return m_events; }
    QString guid(const Event &event) const;
    // Needs both ids, since a paper can be in several sessions: paper 12 in session 3 is
    // "trab12-3".
    QString slug(const Event &event) const { return QStringLiteral("trab%1-%2").arg(event.paper->id).arg(event.session->id); }
    QString room(const Event &event) const { return m_rooms.value(event.session->room); }
    QString track(const Event &event) const { return m_categories.value(event.paper->category); }
    QString type(const Event &event) const { return m_formats.value(event.paper->format); }
    static QString language(const Event &event)
    {
        return event.paper->titleLanguage.isEmpty() ? QStringLiteral("pt") : event.paper->titleLanguage;
    }
    // The authors in their order on the paper: (id, name).
    QList<std::pair<int, QString>> persons(const Event &event) const;
    // What the calendar writes of it.
    PaperRecord record(const Event &event) const;

private:
    // The congress's part of the text guid() hashes.
    QString m_slug;
    QHash<int, QString> m_rooms, m_categories, m_formats, m_authorNames;
    std::vector<Source::Authorship> m_authorships; // by paper, then position
    QList<Event> m_events;
};

// Indexes the published papers and the sessions by id, sorts a copy of the placements, then makes
// an event of each placement that has both its rows and a valid day.
Programme::Programme(const Source::Proceedings &proceedings, const CongressSettings &congress)
    : m_slug(congress.slug(QStringLiteral("anais"))), m_rooms(namesOf(proceedings.rooms)),
      m_categories(namesOf(proceedings.categories)), m_formats(namesOf(proceedings.formats)),
      m_authorNames(namesOf(proceedings.authors)), m_authorships(proceedings.authorships)
{
    // persons() searches this list by halves and relies on this order.
    std::sort(m_authorships.begin(), m_authorships.end(), [](const Source::Authorship &a, const Source::Authorship &b) {
        return std::tie(a.paper, a.position) < std::tie(b.paper, b.position);
    });
    // Must be a name QTimeZone knows: every start, and every offset written from it, is worked out
    // in this zone.
    const QTimeZone zone(congress.timeZone.toUtf8());
    QHash<int, const Source::Paper *> papers;
    for (const Source::Paper &paper : proceedings.papers) {
        // A paper left out here is not found below, which drops its placements from all three
        // files.
        if (paper.published())
            papers.insert(paper.id, &paper);
    }
    QHash<int, const Source::Session *> sessions;
    for (const Source::Session &session : proceedings.sessions)
        sessions.insert(session.id, &session);

    std::vector<Source::Placement> placements = proceedings.placements;
    std::stable_sort(placements.begin(), placements.end(), [&sessions](const Source::Placement &a, const Source::Placement &b) {
        const Source::Session *sa = sessions.value(a.session);
        const Source::Session *sb = sessions.value(b.session);
        // Within one session the order of presentation decides; equal positions keep the source's
        // order, as the sort is stable.
        if (!sa || !sb || sa == sb)
            return sa == sb && a.position < b.position;
        // Times as "hh:mm" sort as text in the order of the clock, and an empty start comes before
        // them. The room counts by its id and not its name. The session's id comes last so that
        // two sessions alike in day, start and room do not mix their papers.
        const auto key = [](const Source::Session &s) { return std::make_tuple(s.day, s.start.isEmpty() ? QString() : s.start, s.room, s.id); };
        return key(*sa) < key(*sb);
    });

    m_events.reserve(qsizetype(placements.size()));
    for (const Source::Placement &placement : placements) {
        const Source::Paper *paper = papers.value(placement.paper);
        const Source::Session *session = sessions.value(placement.session);
        // Skipped placements take no number: the ids come from the events kept so far and have no
        // gaps.
        if (!paper || !session || !session->day.isValid())
            continue;
        const QTime start = session->start.isEmpty() ? dayStart : QTime::fromString(session->start, QStringLiteral("HH:mm"));
        QTime end = QTime::fromString(session->end, QStringLiteral("HH:mm"));
        Event event {paper, session, int(m_events.size()) + 1, placement.position, {}, 0};
        // A start that cannot be read is treated like a missing one and becomes 08:00.
        event.start = QDateTime(session->day, start.isValid() ? start : dayStart, zone);
        // Without a readable end the event ends where it starts and lasts 0 minutes.
        QDateTime until = end.isValid() ? QDateTime(session->day, end, zone) : event.start;
        // An end before the start belongs to the next day: 22:00 to 01:00 gives 180 minutes and
        // not -1260.
        if (until < event.start)
            until = until.addDays(1);
        event.minutes = int(event.start.secsTo(until) / 60);
        m_events << std::move(event);
    }
    // The reserve above made room for every placement, including those skipped.
    m_events.squeeze();
}

// A version 5 UUID is computed from the namespace and the name alone, so the same paper, session
// and congress slug give the same guid in every run. Changing the namespace or the form of `uid`
// would give every event a new one.
QString Programme::guid(const Event &event) const
{
    const QString uid = QStringLiteral("trab%1-sessao%2@%3").arg(event.paper->id).arg(event.session->id).arg(m_slug);
    return QUuid::createUuidV5(QUuid(QStringLiteral("{6ba7b811-9dad-11d1-80b4-00c04fd430c8}")), uid).toString(QUuid::WithoutBraces);
}

QList<std::pair<int, QString>> Programme::persons(const Event &event) const
{
    QList<std::pair<int, QString>> persons;
    const auto byPaper = [](const Source::Authorship &a, int paper) { return a.paper < paper; };
    // Jumps to the paper's first authorship and reads on while the paper is the same; a paper
    // without authors gives an empty list.
    for (auto it = std::lower_bound(m_authorships.begin(), m_authorships.end(), event.paper->id, byPaper);
         it != m_authorships.end() && it->paper == event.paper->id; ++it)
        persons.append({it->author, m_authorNames.value(it->author)});
    return persons;
}

PaperRecord Programme::record(const Event &event) const
{
    PaperRecord record;
    record.id = QString::number(event.paper->id);
    record.title = event.paper->title;
    for (const auto &person : persons(event))
        record.authors << person.second;
    record.sessionId = QString::number(event.session->id);
    record.sessionName = event.session->name;
    record.day = Source::dayText(event.session->day);
    // Start and end are the source's own texts: a session without a start stays empty here, and
    // the 08:00 used for event.start does not appear.
    record.start = event.session->start;
    record.end = event.session->end;
    record.room = room(event);
    return record;
}

// Writes a file through `fill`, which streams into it: the programme of a whole archive is not
// held in memory at once.
void write(const QString &path, const std::function<void(QIODevice &)> &fill)
{
    // QSaveFile writes to a temporary file and puts it in place at commit(). If `fill` throws, or
    // the check below does, the file is dropped uncommitted and an earlier one at this path stays
    // as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    fill(file);
    // The writers do not check their single writes; a failure in any of them is found here.
    if (file.error() != QFileDevice::NoError || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// One JSON value as the file holds it.
QByteArray json(const QJsonValue &value)
{
    // A QJsonDocument holds an array or an object, not a bare value, so the value is wrapped in an
    // array and the brackets cut off: the text abc becomes ["abc"], 7 bytes, of which the 5 from
    // the second on are kept, quotes and escapes included.
    const QByteArray array = QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// `days` maps a date to its rooms by name, and each room to positions in programme.events(). Being
// maps, they give the days in order of date and the rooms in order of name.
void scheduleXml(QIODevice &file, const Programme &programme, const CongressSettings &congress,
                 const QMap<QDate, QMap<QString, QList<int>>> &days)
{
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("schedule"));
    xml.writeTextElement(QStringLiteral("version"), congress.acronym);
    xml.writeStartElement(QStringLiteral("conference"));
    xml.writeTextElement(QStringLiteral("acronym"), congress.slug(QStringLiteral("anais")));
    xml.writeTextElement(QStringLiteral("title"), congress.name);
    xml.writeTextElement(QStringLiteral("start"), congress.start.toString(Qt::ISODate));
    xml.writeTextElement(QStringLiteral("end"), congress.end.toString(Qt::ISODate));
    // Counts the days that have events, not the span from start to end: a three-day congress with
    // nothing on its second day gives 2.
    xml.writeTextElement(QStringLiteral("days"), QString::number(days.size()));
    xml.writeTextElement(QStringLiteral("timeslot_duration"), QStringLiteral("00:15"));
    xml.writeTextElement(QStringLiteral("time_zone_name"), congress.timeZone);
    xml.writeEndElement();
    int index = 0;
    for (auto day = days.cbegin(); day != days.cend(); ++day) {
        // The day runs from its earliest start to its latest end over all rooms: 09:00 to 10:30 in
        // one and 08:30 to 12:00 in another give 08:30 to 12:00. Both are set after the loops,
        // since a day is in the map only once it has an event.
        QDateTime first, last;
        for (const QList<int> &room : day.value()) {
            for (int i : room) {
                const Event &e = programme.events().at(i);
                first = first.isValid() ? std::min(first, e.start) : e.start;
                last = last.isValid() ? std::max(last, e.start.addSecs(60 * e.minutes)) : e.start.addSecs(60 * e.minutes);
            }
        }
        xml.writeStartElement(QStringLiteral("day"));
        xml.writeAttribute(QStringLiteral("index"), QString::number(++index));
        xml.writeAttribute(QStringLiteral("date"), day.key().toString(Qt::ISODate));
        // Turned into a time with a fixed offset, the one valid at that moment, so that the text
        // carries it: nine o'clock three hours behind UTC is written 2012-10-15T09:00:00-03:00.
        // The clock time does not change.
        xml.writeAttribute(QStringLiteral("start"), first.toOffsetFromUtc(first.offsetFromUtc()).toString(Qt::ISODate));
        xml.writeAttribute(QStringLiteral("end"), last.toOffsetFromUtc(last.offsetFromUtc()).toString(Qt::ISODate));
        for (auto room = day.value().cbegin(); room != day.value().cend(); ++room) {
            xml.writeStartElement(QStringLiteral("room"));
            xml.writeAttribute(QStringLiteral("name"), room.key());
            for (int i : room.value()) {
                const Event &e = programme.events().at(i);
                xml.writeStartElement(QStringLiteral("event"));
                xml.writeAttribute(QStringLiteral("guid"), programme.guid(e));
                xml.writeAttribute(QStringLiteral("id"), QString::number(e.id));
                xml.writeTextElement(QStringLiteral("date"), e.start.toOffsetFromUtc(e.start.offsetFromUtc()).toString(Qt::ISODate));
                xml.writeTextElement(QStringLiteral("start"), e.start.toString(QStringLiteral("HH:mm")));
                xml.writeTextElement(QStringLiteral("duration"), hhmm(e.minutes));
                xml.writeTextElement(QStringLiteral("room"), programme.room(e));
                xml.writeTextElement(QStringLiteral("slug"), programme.slug(e));
                xml.writeTextElement(QStringLiteral("title"), e.paper->title);
                // The source has no subtitles, nor links below; both elements are still written,
                // empty.
                xml.writeTextElement(QStringLiteral("subtitle"), QString());
                xml.writeTextElement(QStringLiteral("track"), programme.track(e));
                xml.writeTextElement(QStringLiteral("type"), programme.type(e));
                xml.writeTextElement(QStringLiteral("language"), Programme::language(e));
                // The abstract is unpacked only here, so one at a time is held as plain text.
                xml.writeTextElement(QStringLiteral("abstract"), e.paper->abstract.text());
                xml.writeTextElement(QStringLiteral("description"), e.session->name);
                xml.writeStartElement(QStringLiteral("persons"));
                for (const auto &[id, name] : programme.persons(e)) {
                    xml.writeStartElement(QStringLiteral("person"));
                    xml.writeAttribute(QStringLiteral("id"), QString::number(id));
                    xml.writeCharacters(name);
                    xml.writeEndElement();
                }
                xml.writeEndElement();
                xml.writeEmptyElement(QStringLiteral("links"));
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
}

// The frab JSON of the programme, written one event at a time.
void scheduleJson(QIODevice &file, const Programme &programme, const CongressSettings &congress,
                  const QMap<QDate, QMap<QString, QList<int>>> &days)
{
    // Writes a comma after the value, so something must always follow a member: "days" and
    // "rooms", written by hand, close their lists of members.
    const auto member = [&file](const char *key, const QJsonValue &value) {
        file.write(json(QString::fromLatin1(key)) + ':' + json(value) + ',');
    };
    // Opens three objects, which the last write of this function closes after the array of days.
    file.write("{\"schedule\":{\"version\":" + json(congress.acronym) + ",\"conference\":{");
    member("acronym", congress.slug(QStringLiteral("anais")));
    member("title", congress.name);
    member("start", congress.start.toString(Qt::ISODate));
    member("end", congress.end.toString(Qt::ISODate));
    member("daysCount", int(days.size()));
    member("timeslot_duration", QStringLiteral("00:15"));
    member("time_zone_name", congress.timeZone);
    file.write("\"days\":[");
    int index = 0;
    for (auto day = days.cbegin(); day != days.cend(); ++day) {
        // The comma goes before every day but the first; `index` is still the number of days
        // already written, and the next line raises it.
        file.write(index > 0 ? ",{" : "{");
        member("index", ++index);
        member("date", day.key().toString(Qt::ISODate));
        file.write("\"rooms\":{");
        for (auto room = day.value().cbegin(); room != day.value().cend(); ++room) {
            // Room names are keys of an object here; coming from a map, they cannot repeat within
            // a day.
            file.write((room == day.value().cbegin() ? QByteArray() : QByteArray(",")) + json(room.key()) + ":[");
            bool first = true;
            for (int i : room.value()) {
                const Event &e = programme.events().at(i);
                QJsonArray persons;
                for (const auto &[id, name] : programme.persons(e))
                    persons.append(QJsonObject {{QStringLiteral("id"), id}, {QStringLiteral("public_name"), name}});
                // Each event is built whole, written and dropped before the next. QJsonObject
                // orders its keys itself, so the order of these lines does not reach the file.
                const QJsonObject event {{QStringLiteral("id"), e.id},
                                         {QStringLiteral("guid"), programme.guid(e)},
                                         {QStringLiteral("date"), e.start.toOffsetFromUtc(e.start.offsetFromUtc()).toString(Qt::ISODate)},
                                         {QStringLiteral("start"), e.start.toString(QStringLiteral("HH:mm"))},
                                         {QStringLiteral("duration"), hhmm(e.minutes)},
                                         {QStringLiteral("room"), programme.room(e)},
                                         {QStringLiteral("slug"), programme.slug(e)},
                                         {QStringLiteral("title"), e.paper->title},
                                         {QStringLiteral("subtitle"), QString()},
                                         {QStringLiteral("track"), programme.track(e)},
                                         {QStringLiteral("type"), programme.type(e)},
                                         {QStringLiteral("language"), Programme::language(e)},
                                         {QStringLiteral("abstract"), e.paper->abstract.text()},
                                         {QStringLiteral("description"), e.session->name},
                                         {QStringLiteral("persons"), persons},
                                         {QStringLiteral("links"), QJsonArray()}};
                file.write((first ? QByteArray() : QByteArray(",")) + QJsonDocument(event).toJson(QJsonDocument::Compact));
                first = false;
            }
            file.write("]");
        }
        // Closes the rooms and then the day.
        file.write("}}");
    }
    file.write("]}}}\n");
}

} // namespace

void writeSchedules(const Source::Proceedings &proceedings, const QString &siteDirectory)
{
    const CongressSettings congress = settingsOf(proceedings.congress);
    const Programme programme(proceedings, congress);
    const QList<Event> &events = programme.events();
    QMap<QDate, QMap<QString, QList<int>>> days;
    // Adding in list order keeps each room's events in the programme's order. Rooms that share a
    // name become one, and an event running past midnight stays under the day it starts. Positions
    // are stored instead of events, so the list must not change from here on.
    for (qsizetype i = 0; i < events.size(); ++i)
        days[events.at(i).start.date()][programme.room(events.at(i))].append(int(i));
    const QDir site(siteDirectory);
    write(site.filePath(QStringLiteral("schedule.xml")), [&](QIODevice &file) { scheduleXml(file, programme, congress, days); });
    write(site.filePath(QStringLiteral("schedule.json")), [&](QIODevice &file) { scheduleJson(file, programme, congress, days); });
    // Makes each record as it is asked for, and each call starts again from the first event. It
    // refers to `programme`, so it must not be used after this function returns.
    const AgendaCalendar::EachPaper records = [&programme](const std::function<void(const PaperRecord &)> &take) {
        for (const Event &event : programme.events())
            take(programme.record(event));
    };
    write(site.filePath(QStringLiteral("programa.ics")), [&](QIODevice &file) { AgendaCalendar::write(file, records, congress); });
}

// Ready HTML, to be placed in a page unescaped. The links are relative and must match the three
// names written by writeSchedules(), with the page in the same folder as the files.
QString scheduleLinks()
{
    return QStringLiteral("<p class=\"programa\">Programação para o celular / Programme for your phone: "
                          "<a href=\"schedule.xml\">schedule.xml</a> (Giggity, ConfClerk, EventFahrplan), "
                          "<a href=\"schedule.json\">schedule.json</a>, <a href=\"programa.ics\">programa.ics</a> "
                          "(calendário / calendar)</p>\n");
}

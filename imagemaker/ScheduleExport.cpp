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

#include <functional>
#include <stdexcept>

namespace {

// A session without a start time (a poster session) is shown from this hour of its day.
const QTime dayStart(8, 0);

struct Event
{
    int id = 0;
    QString guid;
    QDateTime start;
    int minutes = 0;
    QString room;
    QString title;
    QString track; // the category
    QString type;  // the format
    QString language;
    QByteArray abstract; // UTF-8, as the paper holds it
    QString description; // the session
    QList<std::pair<int, QString>> persons;
    PaperRecord record; // for the calendar
};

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
    if (!congress.timezone.isEmpty())
        settings.timeZone = congress.timezone;
    return settings;
}

// By day, then start, then room, then the order of presentation.
QList<Event> eventsOf(const Source::Proceedings &proceedings, const CongressSettings &congress)
{
    const QTimeZone zone(congress.timeZone.toUtf8());
    QHash<int, const Source::Paper *> papers;
    for (const Source::Paper &paper : proceedings.papers) {
        if (paper.published())
            papers.insert(paper.id, &paper);
    }
    QHash<int, const Source::Session *> sessions;
    for (const Source::Session &session : proceedings.sessions)
        sessions.insert(session.id, &session);
    const QHash<int, QString> rooms = namesOf(proceedings.rooms);
    const QHash<int, QString> categories = namesOf(proceedings.categories);
    const QHash<int, QString> formats = namesOf(proceedings.formats);
    const QHash<int, QString> authorNames = namesOf(proceedings.authors);
    QHash<int, QList<std::pair<int, int>>> authors; // paper -> (position, author)
    for (const Source::Authorship &a : proceedings.authorships)
        authors[a.paper].append({a.position, a.author});

    std::vector<Source::Placement> placements = proceedings.placements;
    std::stable_sort(placements.begin(), placements.end(), [&sessions](const Source::Placement &a, const Source::Placement &b) {
        const Source::Session *sa = sessions.value(a.session);
        const Source::Session *sb = sessions.value(b.session);
        if (!sa || !sb || sa == sb)
            return sa == sb && a.position < b.position;
        const auto key = [](const Source::Session &s) { return std::make_tuple(s.day, s.start.isEmpty() ? QString() : s.start, s.room, s.id); };
        return key(*sa) < key(*sb);
    });

    // An event is large: the list is sized once rather than grown (and copied) by doubling.
    QList<Event> events;
    events.reserve(qsizetype(placements.size()));
    for (const Source::Placement &placement : placements) {
        const Source::Paper *paper = papers.value(placement.paper);
        const Source::Session *session = sessions.value(placement.session);
        if (!paper || !session || !session->day.isValid())
            continue;
        const QTime start = session->start.isEmpty() ? dayStart : QTime::fromString(session->start, QStringLiteral("HH:mm"));
        QTime end = QTime::fromString(session->end, QStringLiteral("HH:mm"));
        Event event;
        event.start = QDateTime(session->day, start.isValid() ? start : dayStart, zone);
        QDateTime until = end.isValid() ? QDateTime(session->day, end, zone) : event.start;
        if (until < event.start)
            until = until.addDays(1);
        event.minutes = int(event.start.secsTo(until) / 60);
        event.id = int(events.size()) + 1;
        const QString uid = QStringLiteral("trab%1-sessao%2@%3").arg(paper->id).arg(session->id).arg(congress.slug(QStringLiteral("anais")));
        event.guid = QUuid::createUuidV5(QUuid(QStringLiteral("{6ba7b811-9dad-11d1-80b4-00c04fd430c8}")), uid).toString(QUuid::WithoutBraces);
        event.room = rooms.value(session->room);
        event.title = paper->title;
        event.track = categories.value(paper->category);
        event.type = formats.value(paper->format);
        event.language = paper->titleLanguage.isEmpty() ? QStringLiteral("pt") : paper->titleLanguage;
        event.abstract = paper->abstract;
        event.description = session->name;
        QList<std::pair<int, int>> byPosition = authors.value(paper->id);
        std::sort(byPosition.begin(), byPosition.end());
        for (const auto &[position, author] : byPosition)
            event.persons.append({author, authorNames.value(author)});

        PaperRecord &record = event.record;
        record.id = QString::number(paper->id);
        record.title = paper->title;
        for (const auto &person : event.persons)
            record.authors << person.second;
        record.sessionId = QString::number(session->id);
        record.sessionName = session->name;
        record.day = Source::dayText(session->day);
        record.start = session->start;
        record.end = session->end;
        record.room = event.room;
        events << std::move(event);
    }
    events.squeeze();
    return events;
}

// Writes a file through `fill`, which streams into it: the programme of a whole archive is not
// held in memory at once.
void write(const QString &path, const std::function<void(QIODevice &)> &fill)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    fill(file);
    if (file.error() != QFileDevice::NoError || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// One JSON value as the file holds it.
QByteArray json(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

void scheduleXml(QIODevice &file, const QList<Event> &events, const CongressSettings &congress,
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
    xml.writeTextElement(QStringLiteral("days"), QString::number(days.size()));
    xml.writeTextElement(QStringLiteral("timeslot_duration"), QStringLiteral("00:15"));
    xml.writeTextElement(QStringLiteral("time_zone_name"), congress.timeZone);
    xml.writeEndElement();
    int index = 0;
    for (auto day = days.cbegin(); day != days.cend(); ++day) {
        QDateTime first, last;
        for (const QList<int> &room : day.value()) {
            for (int i : room) {
                const Event &e = events.at(i);
                first = first.isValid() ? std::min(first, e.start) : e.start;
                last = last.isValid() ? std::max(last, e.start.addSecs(60 * e.minutes)) : e.start.addSecs(60 * e.minutes);
            }
        }
        xml.writeStartElement(QStringLiteral("day"));
        xml.writeAttribute(QStringLiteral("index"), QString::number(++index));
        xml.writeAttribute(QStringLiteral("date"), day.key().toString(Qt::ISODate));
        xml.writeAttribute(QStringLiteral("start"), first.toOffsetFromUtc(first.offsetFromUtc()).toString(Qt::ISODate));
        xml.writeAttribute(QStringLiteral("end"), last.toOffsetFromUtc(last.offsetFromUtc()).toString(Qt::ISODate));
        for (auto room = day.value().cbegin(); room != day.value().cend(); ++room) {
            xml.writeStartElement(QStringLiteral("room"));
            xml.writeAttribute(QStringLiteral("name"), room.key());
            for (int i : room.value()) {
                const Event &e = events.at(i);
                xml.writeStartElement(QStringLiteral("event"));
                xml.writeAttribute(QStringLiteral("guid"), e.guid);
                xml.writeAttribute(QStringLiteral("id"), QString::number(e.id));
                xml.writeTextElement(QStringLiteral("date"), e.start.toOffsetFromUtc(e.start.offsetFromUtc()).toString(Qt::ISODate));
                xml.writeTextElement(QStringLiteral("start"), e.start.toString(QStringLiteral("HH:mm")));
                xml.writeTextElement(QStringLiteral("duration"), hhmm(e.minutes));
                xml.writeTextElement(QStringLiteral("room"), e.room);
                xml.writeTextElement(QStringLiteral("slug"), QStringLiteral("trab%1-%2").arg(e.record.id, e.record.sessionId));
                xml.writeTextElement(QStringLiteral("title"), e.title);
                xml.writeTextElement(QStringLiteral("subtitle"), QString());
                xml.writeTextElement(QStringLiteral("track"), e.track);
                xml.writeTextElement(QStringLiteral("type"), e.type);
                xml.writeTextElement(QStringLiteral("language"), e.language);
                xml.writeTextElement(QStringLiteral("abstract"), QString::fromUtf8(e.abstract));
                xml.writeTextElement(QStringLiteral("description"), e.description);
                xml.writeStartElement(QStringLiteral("persons"));
                for (const auto &[id, name] : e.persons) {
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
void scheduleJson(QIODevice &file, const QList<Event> &events, const CongressSettings &congress,
                  const QMap<QDate, QMap<QString, QList<int>>> &days)
{
    const auto member = [&file](const char *key, const QJsonValue &value) {
        file.write(json(QString::fromLatin1(key)) + ':' + json(value) + ',');
    };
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
        file.write(index > 0 ? ",{" : "{");
        member("index", ++index);
        member("date", day.key().toString(Qt::ISODate));
        file.write("\"rooms\":{");
        for (auto room = day.value().cbegin(); room != day.value().cend(); ++room) {
            file.write((room == day.value().cbegin() ? QByteArray() : QByteArray(",")) + json(room.key()) + ":[");
            bool first = true;
            for (int i : room.value()) {
                const Event &e = events.at(i);
                QJsonArray persons;
                for (const auto &[id, name] : e.persons)
                    persons.append(QJsonObject {{QStringLiteral("id"), id}, {QStringLiteral("public_name"), name}});
                const QJsonObject event {{QStringLiteral("id"), e.id},
                                         {QStringLiteral("guid"), e.guid},
                                         {QStringLiteral("date"), e.start.toOffsetFromUtc(e.start.offsetFromUtc()).toString(Qt::ISODate)},
                                         {QStringLiteral("start"), e.start.toString(QStringLiteral("HH:mm"))},
                                         {QStringLiteral("duration"), hhmm(e.minutes)},
                                         {QStringLiteral("room"), e.room},
                                         {QStringLiteral("slug"), QStringLiteral("trab%1-%2").arg(e.record.id, e.record.sessionId)},
                                         {QStringLiteral("title"), e.title},
                                         {QStringLiteral("subtitle"), QString()},
                                         {QStringLiteral("track"), e.track},
                                         {QStringLiteral("type"), e.type},
                                         {QStringLiteral("language"), e.language},
                                         {QStringLiteral("abstract"), QString::fromUtf8(e.abstract)},
                                         {QStringLiteral("description"), e.description},
                                         {QStringLiteral("persons"), persons},
                                         {QStringLiteral("links"), QJsonArray()}};
                file.write((first ? QByteArray() : QByteArray(",")) + QJsonDocument(event).toJson(QJsonDocument::Compact));
                first = false;
            }
            file.write("]");
        }
        file.write("}}");
    }
    file.write("]}}}\n");
}

} // namespace

void writeSchedules(const Source::Proceedings &proceedings, const QString &siteDirectory)
{
    const CongressSettings congress = settingsOf(proceedings.congress);
    const QList<Event> events = eventsOf(proceedings, congress);
    QMap<QDate, QMap<QString, QList<int>>> days;
    QList<PaperRecord> records;
    records.reserve(events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        days[events.at(i).start.date()][events.at(i).room].append(int(i));
        records << events.at(i).record;
    }
    const QDir site(siteDirectory);
    write(site.filePath(QStringLiteral("schedule.xml")), [&](QIODevice &file) { scheduleXml(file, events, congress, days); });
    write(site.filePath(QStringLiteral("schedule.json")), [&](QIODevice &file) { scheduleJson(file, events, congress, days); });
    write(site.filePath(QStringLiteral("programa.ics")), [&](QIODevice &file) { AgendaCalendar::write(file, records, congress); });
}

QString scheduleLinks()
{
    return QStringLiteral("<p class=\"programa\">Programação para o celular / Programme for your phone: "
                          "<a href=\"schedule.xml\">schedule.xml</a> (Giggity, ConfClerk, EventFahrplan), "
                          "<a href=\"schedule.json\">schedule.json</a>, <a href=\"programa.ics\">programa.ics</a> "
                          "(calendário / calendar)</p>\n");
}

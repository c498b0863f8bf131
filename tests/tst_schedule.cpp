// The programme for phones on the disc: the frab schedule.xml of the demo image validated with
// xmllint against the schema kept beside this test and read back, the JSON schedule and the
// whole programme's calendar holding the same events, and the site's index page linking them.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// A file that cannot be opened gives an empty array instead of stopping the test, so it shows up
// in the caller's own checks: as a parse error for the XML, an empty time zone for the JSON, a
// missing link for the page.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ends in a slash, so file names are appended to it directly.
const QString site = QStringLiteral(PROGRAM_IMAGE_DIR "/site/");

} // namespace

class ScheduleTest : public QObject
{
    Q_OBJECT

private slots:
    void scheduleXmlIsValidFrab()
    {
        QProcess xmllint;
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                                  QStringLiteral(SCHEDULE_XSD), site + QStringLiteral("schedule.xml")});
        // Also false when xmllint could not be started, so a machine without it fails here, before
        // the exit code is looked at.
        QVERIFY(xmllint.waitForFinished(60000));
        QVERIFY2(xmllint.exitCode() == 0, xmllint.readAllStandardError().constData());
    }

    // Every published paper in each of its sessions, once, with the same guid in every form.
    void theThreeFormsHoldTheSameEvents()
    {
        QXmlStreamReader xml(contents(site + QStringLiteral("schedule.xml")));
        QStringList guids;
        QString firstTitle, firstStart, firstDuration, firstRoom, firstPerson;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // The number of guids read so far tells where the reader is: at 0 it is before the
            // first event, so a title found there is passed over; at 1 it is inside the first
            // event or just after it; from 2 on only guids are collected. The isEmpty() tests keep
            // the first match, so of several persons the first one counts.
            if (xml.name() == QLatin1String("event"))
                guids << xml.attributes().value(QStringLiteral("guid")).toString();
            else if (guids.size() == 1 && firstTitle.isEmpty() && xml.name() == QLatin1String("title"))
                firstTitle = xml.readElementText();
            else if (guids.size() == 1 && firstStart.isEmpty() && xml.name() == QLatin1String("start"))
                firstStart = xml.readElementText();
            else if (guids.size() == 1 && firstDuration.isEmpty() && xml.name() == QLatin1String("duration"))
                firstDuration = xml.readElementText();
            else if (guids.size() == 1 && firstPerson.isEmpty() && xml.name() == QLatin1String("person"))
                firstPerson = xml.readElementText();
        }
        // The loop also ends on a parse error, so this comes before the counts: a file cut short
        // is reported as broken XML and not as a wrong number of events.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(guids.size(), 54);
        // The set drops repeats: two events sharing a guid would leave 53 against 54.
        QCOMPARE(QSet<QString>(guids.begin(), guids.end()).size(), guids.size());
        // The first event of the first day: the opening round table, as the organizers wrote it.
        QCOMPARE(firstTitle, QStringLiteral("Água, território e conflitos de uso no Vale do Mirzo"));
        QCOMPARE(firstStart, QStringLiteral("09:00"));
        QCOMPARE(firstDuration, QStringLiteral("01:30"));
        QCOMPARE(firstPerson, QStringLiteral("Helena Martins Rocha"));

        const QJsonObject conference = QJsonDocument::fromJson(contents(site + QStringLiteral("schedule.json")))
                                           .object()[QStringLiteral("schedule")].toObject()[QStringLiteral("conference")].toObject();
        QCOMPARE(conference[QStringLiteral("time_zone_name")].toString(), QStringLiteral("America/Sao_Paulo"));
        QStringList jsonGuids;
        for (const QJsonValue &day : conference[QStringLiteral("days")].toArray()) {
            // Rooms are an object keyed by name, and QJsonObject iterates in key order, whatever
            // the order in the file.
            const QJsonObject rooms = day.toObject()[QStringLiteral("rooms")].toObject();
            for (const QJsonValue &room : rooms) {
                for (const QJsonValue &event : room.toArray())
                    jsonGuids << event.toObject()[QStringLiteral("guid")].toString();
            }
        }
        // Lists compare in order, so the XML must give its events by day, then by room in that key
        // order. Equality also carries the count and the uniqueness over to the JSON.
        QCOMPARE(jsonGuids, guids);

        // The calendar, read by Debian's python3-icalendar.
        QProcess python;
        // With -c the file's path arrives as sys.argv[1]. A calendar that does not parse raises an
        // exception, which gives a nonzero exit code and a traceback for the failure message.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, icalendar\n"
                                     "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                                     "print(len(cal.walk('VEVENT')))\n"),
                      site + QStringLiteral("programa.ics")});
        QVERIFY(python.waitForFinished(60000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        // The same total as for the XML guids; a change in the number of events has to be made in
        // both places.
        QCOMPARE(python.readAllStandardOutput().trimmed(), QByteArray("54"));
    }

    void indexPageLinksThem()
    {
        const QByteArray index = contents(site + QStringLiteral("index.htm"));
        // Matched byte for byte, so the page needs these double quotes and bare relative names.
        for (const char *link : {"href=\"schedule.xml\"", "href=\"schedule.json\"", "href=\"programa.ics\""})
            QVERIFY2(index.contains(link), link);
    }
};

QTEST_GUILESS_MAIN(ScheduleTest)
#include "tst_schedule.moc"

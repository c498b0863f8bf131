// What a visitor takes away: the congress's settings, the programme as an iCalendar file (read
// back with libical) and a paper's reference as BibTeX, RIS and ABNT (read back where the format
// can be parsed), with the fixture's awkward titles and names and harder ones still.
#include "DataSupport.h"

#include "data/AgendaCalendar.h"
#include "data/CalendarEngine.h"
#include "data/CongressSettings.h"
#include "data/PaperCitation.h"

#include <libical/ical.h>

#include <QBuffer>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// Drives the calendar writer, the settings loader and the reference formatter with fixed paper
// records, then checks what comes out by reading it back instead of comparing whole files where a
// reader exists. The unnamed namespace holds both ends: builders for the congress and papers, and
// readers that undo the formats, parse() for iCalendar, bibFields() and fromLatex() for BibTeX.
// Slots ending in _data fill a table, and Qt Test runs the slot of the same name once per row; a
// PaperRecord can be a column there because its metatype is declared here. The sample papers are
// shared constants, so a test that needs a variant changes its own copy.
Q_DECLARE_METATYPE(PaperRecord)

namespace {

// Returns a fresh value at each call, so calendarTimes() can swap the zone without touching other
// tests. timeZone is not set here: the tests that expect America/Sao_Paulo rely on the default.
CongressSettings demoCongress()
{
    CongressSettings congress;
    // The part before " - " matters: abnt() is expected to drop it and print the rest in capitals,
    // while RIS and BibTeX keep the whole name.
    congress.name = QStringLiteral("MIRZO 2012 - III Congresso Multidisciplinar de Pesquisa e Extensão");
    // Identifiers are built from this: "MIRZO 2012" becomes "mirzo2012" in event UIDs, file names
    // and BibTeX keys.
    congress.acronym = QStringLiteral("MIRZO 2012");
    congress.place = QStringLiteral("Santa Rita do Mirzo");
    congress.start = QDate(2012, 10, 15);
    congress.end = QDate(2012, 10, 17);
    congress.publisher = QStringLiteral("Universidade Estadual do Vale do Mirzo");
    return congress;
}

// Leaves session, day, times and room empty, which is enough for a reference; scheduled() adds
// them for the calendar.
PaperRecord paper(const QString &id, const QString &title, const QStringList &authors)
{
    PaperRecord p;
    p.id = id;
    p.title = title;
    p.authors = authors;
    return p;
}

// Works on its own copy of p and returns it, so calls can be nested. The day is text that starts
// with dd/MM/yyyy and may go on with a weekday or more; an empty start means the hour is unknown.
PaperRecord scheduled(PaperRecord p, const QString &session, const QString &name, const QString &day,
                      const QString &start, const QString &end, const QString &room)
{
    p.sessionId = session;
    p.sessionName = name;
    p.day = day;
    p.start = start;
    p.end = end;
    p.room = room;
    return p;
}

// The fixture's awkward papers, as the agenda holds them (titles and names upper-cased), and a
// few made harder on purpose: every character the formats give a meaning to.
const PaperRecord &islandPaper()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The day text carries extra words and an apostrophe after the date, and the event must
    // still land on 17 October.
    static const PaperRecord p = scheduled(
        paper(QStringLiteral("6"), QStringLiteral("MULHERES DA ILHA D'ÁGUA: TRABALHO E MEMÓRIA"),
              {QStringLiteral("LUÍSA D'ÁVILA"), QStringLiteral("MARCOS VINÍCIUS TEIXEIRA")}),
        QStringLiteral("6"), QStringLiteral("Mesa temática - Memória e território"),
        QStringLiteral("17/10/2012 - Quarta-feira (Dia D'Ouro)"), QStringLiteral("10:00"), QStringLiteral("11:30"),
        QStringLiteral("Auditório Principal"));
    return p;
}
const PaperRecord &percentPaper()
{
    // A plain timed paper apart from the "%", which starts a comment in LaTeX. calendarTimes()
    // copies it and replaces its times.
    static const PaperRecord p = scheduled(
        paper(QStringLiteral("2"), QStringLiteral("REDUÇÃO DE 30% NAS PERDAS PÓS-COLHEITA DE TOMATE"),
              {QStringLiteral("FERNANDA COSTA"), QStringLiteral("TIAGO FONSECA")}),
        QStringLiteral("1"), QStringLiteral("Comunicações orais I - Agroecologia e pós-colheita"),
        QStringLiteral("15/10/2012 - Segunda-feira"), QStringLiteral("14:00"), QStringLiteral("15:30"),
        QStringLiteral("Sala 2 - Bloco B"));
    return p;
}
const PaperRecord &posterPaper() // session without a start time
{
    // The empty start with an end of 12:00 leads to the all-day case: the event is expected on 16
    // October, with "until 12:00" kept in the description.
    static const PaperRecord p = scheduled(
        paper(QStringLiteral("3"), QStringLiteral("OS 30 ANOS DA EXTENSÃO RURAL NO RECÔNCAVO"),
              {QStringLiteral("JOÃO PEREIRA SANTOS")}),
        QStringLiteral("4"), QStringLiteral("Sessão de pôsteres I"), QStringLiteral("16/10/2012 - Terça-feira"),
        QString(), QStringLiteral("12:00"), QStringLiteral("Sala 1 - Bloco A"));
    return p;
}
const PaperRecord &hardPaper()
{
    // The names are chosen for splitting and for LaTeX: "Neto" stays with the family name, "de
    // Assis" with the given one, and ø, Ł and Æ have no base letter plus accent, so they need
    // command words.
    static const PaperRecord p = scheduled(
        paper(QStringLiteral("99"),
              QStringLiteral("Ciência & Sociedade {chaves}: 100% \"aspas\", ponto; vírgula \\ barra, til ~ e "
                             "circunflexo ^, #1 $2 _x_ — um título longo o bastante para dobrar a linha"),
              {QStringLiteral("Ângela D'Ávila-Müller"), QStringLiteral("José Lima Neto"),
               QStringLiteral("Francisco de Assis Nunes"), QStringLiteral("Søren Łukasz Ærø")}),
        QStringLiteral("7"), QStringLiteral("Sessão; especial, \"única\""), QStringLiteral("15/10/2012 - Segunda-feira"),
        QStringLiteral("08:30"), QStringLiteral("10:00"), QStringLiteral("Sala {A}; Bloco, B & C"));
    return p;
}

QList<PaperRecord> awkwardPapers()
{
    // The calendar tests index events by this order: 0 percent, 1 poster, 2 island, 3 hard.
    // Reordering the list breaks their expected times.
    return {percentPaper(), posterPaper(), islandPaper(), hardPaper()};
}

// ---- iCalendar, read back with libical ----

struct Event {
    QString uid, summary, location, description;
    icaltimetype start{}, end{}; // the end as libical reckons it: the start when the event has none
    // Tells a written DTEND from a reckoned one, since the end above has a value in both cases.
    bool hasEnd = false;
    QString startZone, endZone; // the zones' locations
    QString startUtc;            // the start converted to UTC by libical
    // (the zones belong to the parsed calendar, freed once read: only texts are kept)
};

// libical hands back null for a property the event lacks; this turns it into a null QString, which
// compares equal to an empty one. The bytes are copied, so the result outlives libical's buffer.
QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// Must run while the parsed calendar is alive, because the zone pointer leads into it. A date
// without a time has no zone and gives an empty string. The cast is there because libical's getter
// takes a non-const pointer, though it is only asked for a name.
QString zoneOf(const icaltimetype &time)
{
    return time.zone ? text(icaltimezone_get_location(const_cast<icaltimezone *>(time.zone))) : QString();
}

// Gives the events in file order. *ok ends up true only if the root is a VCALENDAR, libical
// recorded no errors and each event has a DTSTAMP; callers check it before trusting the list.
QList<Event> parse(const QByteArray &file, bool *ok)
{
    QList<Event> events;
    // libical does not stop at a bad line but records the error inside the component, so a
    // non-null result alone proves little. That is why the kind and the error count are checked
    // too.
    icalcomponent *calendar = icalparser_parse_string(file.constData());
    *ok = calendar && icalcomponent_isa(calendar) == ICAL_VCALENDAR_COMPONENT
          && icalcomponent_count_errors(calendar) == 0;
    // *ok is already false at this point, so the caller sees a failure and not an empty calendar.
    if (!calendar)
        return events;
    // The cursor of this walk is kept inside the calendar itself, so no second walk over its
    // components may start within the loop.
    for (icalcomponent *e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        Event event;
        event.uid = text(icalcomponent_get_uid(e));
        event.summary = text(icalcomponent_get_summary(e));
        event.location = text(icalcomponent_get_location(e));
        event.description = text(icalcomponent_get_description(e));
        event.start = icalcomponent_get_dtstart(e);
        event.end = icalcomponent_get_dtend(e);
        event.hasEnd = icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY) != nullptr;
        event.startZone = zoneOf(event.start);
        // The conversion needs the zone pointer, so it comes before that pointer is cleared. A
        // date-only start is not shifted. libical returns the string in a buffer it reuses, and
        // text() copies it at once.
        event.startUtc = text(icaltime_as_ical_string(icaltime_convert_to_zone(event.start, icaltimezone_get_utc_timezone())));
        event.endZone = zoneOf(event.end);
        // The zones go away with the calendar below; clearing the pointers keeps the stored events
        // from dangling. From here on the times are plain local times, and stamp() prints them
        // without a zone.
        event.start.zone = event.end.zone = nullptr;
        *ok = *ok && icalcomponent_get_first_property(e, ICAL_DTSTAMP_PROPERTY) != nullptr;
        events << event;
    }
    // Frees the events and zones as well. By now the list holds only Qt strings and plain numbers.
    icalcomponent_free(calendar);
    return events;
}

// Gives "20121015T140000" for a time and "20121016" for a date alone, so one string comparison
// checks both the value and its kind.
QString stamp(const icaltimetype &t)
{
    return text(icaltime_as_ical_string(t));
}

// ---- BibTeX, read back ----

// Whether every unescaped brace has its partner.
bool bracesBalance(const QString &entry)
{
    int depth = 0;
    for (qsizetype i = 0; i < entry.size(); ++i) {
        // A backslash takes the next character with it, so "\{" and "\}" do not count. In "{\{}"
        // the depth goes 1, stays 1, then returns to 0.
        if (entry.at(i) == u'\\') {
            ++i;
            continue;
        }
        depth += entry.at(i) == u'{' ? 1 : entry.at(i) == u'}' ? -1 : 0;
        // A closing brace before its opening one must fail at once: "}{" goes to -1 and back to 0,
        // and would pass if only the final depth were looked at.
        if (depth < 0)
            return false;
    }
    return depth == 0;
}

// Turns LaTeX as BibTeX fields hold it back into text: accents, letters, escaped characters.
QString fromLatex(const QString &latex)
{
    // Maps the accent command to a combining mark. The mark is put after its letter and joined to
    // it at the end: "\'A" gives A plus U+0301, then Á.
    static const QHash<QString, QString> marks = {
        {QStringLiteral("`"), QStringLiteral("\u0300")}, {QStringLiteral("'"), QStringLiteral("\u0301")},
        {QStringLiteral("^"), QStringLiteral("\u0302")}, {QStringLiteral("~"), QStringLiteral("\u0303")},
        {QStringLiteral("="), QStringLiteral("\u0304")}, {QStringLiteral("u"), QStringLiteral("\u0306")},
        {QStringLiteral("."), QStringLiteral("\u0307")}, {QStringLiteral("\""), QStringLiteral("\u0308")},
        {QStringLiteral("r"), QStringLiteral("\u030A")}, {QStringLiteral("H"), QStringLiteral("\u030B")},
        {QStringLiteral("v"), QStringLiteral("\u030C")}, {QStringLiteral("c"), QStringLiteral("\u0327")},
        {QStringLiteral("k"), QStringLiteral("\u0328")}};
    // Command words without their backslash, for letters and signs that no accent mark can build.
    // A word missing from this table comes out as "?", which makes the comparison in the test
    // fail.
    static const QHash<QString, QString> words = {
        {QStringLiteral("textbackslash"), QStringLiteral("\\")}, {QStringLiteral("textasciitilde"), QStringLiteral("~")},
        {QStringLiteral("textasciicircum"), QStringLiteral("^")}, {QStringLiteral("ss"), QStringLiteral("ß")},
        {QStringLiteral("ae"), QStringLiteral("æ")}, {QStringLiteral("AE"), QStringLiteral("Æ")},
        {QStringLiteral("o"), QStringLiteral("ø")}, {QStringLiteral("O"), QStringLiteral("Ø")},
        {QStringLiteral("oe"), QStringLiteral("œ")}, {QStringLiteral("OE"), QStringLiteral("Œ")},
        {QStringLiteral("l"), QStringLiteral("ł")}, {QStringLiteral("L"), QStringLiteral("Ł")},
        {QStringLiteral("i"), QStringLiteral("i")}};
    // One accent, its argument, or a command word, as a regular expression on the LaTeX.
    static const QRegularExpression accent(
        QStringLiteral("\\\\([`'^~=.\"])(\\\\i|[A-Za-z])|\\\\([urHvck])\\{(\\\\i|[A-Za-z])\\}|\\\\([A-Za-z]+)(\\{\\})?|\\\\(.)"));
    // Between the commands: grouping braces go, dashes become the marks they stand for.
    const auto plain = [](QString between) {
        // Removing every brace is right here because escaped braces are matched as commands and
        // never reach this function.
        between.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
        // The longer dash goes first; otherwise "---" would turn into an en dash followed by a
        // hyphen.
        return between.replace(QStringLiteral("---"), QStringLiteral("—")).replace(QStringLiteral("--"), QStringLiteral("–"));
    };
    QString out;
    // The end of the last command handled; what lies between it and the next match is ordinary
    // text.
    qsizetype at = 0;
    QRegularExpressionMatchIterator it = accent.globalMatch(latex);
    // Traced on "Educa{\c{c}}{\~a}o": "Educa{" loses its brace, "\c{c}" gives c plus a cedilla
    // mark, "}{" vanishes, "\~a" gives a plus a tilde mark, and the tail "}o" leaves "o". Joined,
    // that is "Educação".
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += plain(latex.mid(at, m.capturedStart() - at));
        at = m.capturedEnd();
        // "\i" is the dotless i that LaTeX puts under an accent; the combining mark needs an
        // ordinary i to form í.
        const auto base = [](const QString &b) { return b == QStringLiteral("\\i") ? QStringLiteral("i") : b; };
        // The filled group tells which form matched: 1 and 2 a symbol accent with its letter, 3
        // and 4 a letter accent with a braced argument, 5 a command word, 7 any other escaped
        // character such as "\%". The expression tries them in that order, so "\c{c}" is taken as
        // an accent and not as a word "c".
        if (m.capturedLength(1))
            out += base(m.captured(2)) + marks.value(m.captured(1));
        else if (m.capturedLength(3))
            out += base(m.captured(4)) + marks.value(m.captured(3));
        else if (m.capturedLength(5))
            out += words.value(m.captured(5), QStringLiteral("?"));
        else
            out += m.captured(7);
    }
    // The text after the last command, or the whole string if there was none.
    out += plain(latex.mid(at));
    // Joins letter and mark into one character, as the sample titles are written; without this the
    // strings would look alike but compare unequal.
    return out.normalized(QString::NormalizationForm_C);
}

// The fields of one BibTeX entry: name → value without its outer braces.
QHash<QString, QString> bibFields(const QString &entry)
{
    QHash<QString, QString> fields;
    // Relies on the writer's layout: one field per line, two spaces of indent, a comma at the end.
    // The greedy value runs to the last comma of the line, so commas inside it are kept. The line
    // with the key and the closing brace do not match.
    static const QRegularExpression line(QStringLiteral("^  (\\w+)\\s*= (.*),$"), QRegularExpression::MultilineOption);
    QRegularExpressionMatchIterator it = line.globalMatch(entry);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString value = m.captured(2);
        // A bare value such as the month oct has no braces and is kept as it is.
        if (value.startsWith(u'{') && value.endsWith(u'}'))
            value = value.mid(1, value.size() - 2);
        fields.insert(m.captured(1), value);
    }
    return fields;
}

// The paper's authors as the references list them: "Family, Given".
QStringList familyFirst(const PaperRecord &paper)
{
    // Uses splitName() itself, so the tests built on this check how names are joined and escaped;
    // the splitting is checked against literal names in names().
    QStringList names;
    for (const QString &author : paper.authors) {
        const PaperCitation::Name n = PaperCitation::splitName(author);
        names << n.family + QStringLiteral(", ") + n.given;
    }
    return names;
}

QString decoded(const QString &field)
{
    return fromLatex(field);
}

} // namespace

// The slots share no state, so they can run alone or in any order.
class FormatsTest : public QObject
{
    Q_OBJECT
private slots:
    // ---- settings ----

    void congressSettingsOfTheImage()
    {
        const CongressSettings congress =
            CongressSettings::load(TestSupport::imageDir() + QStringLiteral("/mirzo2012.ini"));
        // Ties demoCongress() to the settings file of the test image: if one changes, this and the
        // comparisons below show it.
        QCOMPARE(congress.name, demoCongress().name);
        QCOMPARE(congress.acronym, QStringLiteral("MIRZO 2012"));
        QCOMPARE(congress.place, QStringLiteral("Santa Rita do Mirzo"));
        QCOMPARE(congress.start, QDate(2012, 10, 15));
        QCOMPARE(congress.end, QDate(2012, 10, 17));
        QCOMPARE(congress.publisher, QStringLiteral("Universidade Estadual do Vale do Mirzo"));
        QCOMPARE(congress.timeZone, QStringLiteral("America/Sao_Paulo"));
        // Taken from the start date.
        QCOMPARE(congress.year(), 2012);
    }

    void congressSettingsMissingOrWrong()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("mirzo2012.ini"));
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The start date is in the wrong form and the zone is left out on purpose, to show that
        // one bad or absent key does not spoil the name that was read.
        file.write("[congress]\nname=X\nstart=15/10/2012\n");
        // Closing flushes the bytes to disk before load() opens the same path.
        file.close();
        const CongressSettings congress = CongressSettings::load(ini);
        QCOMPARE(congress.name, QStringLiteral("X"));
        QVERIFY(!congress.start.isValid()); // not YYYY-MM-DD
        // Without a valid start date the year is 0, which stands for unknown.
        QCOMPARE(congress.year(), 0);
        QCOMPARE(congress.timeZone, CongressSettings::defaultTimeZone);
        // A file that does not exist yields empty settings, not a failure.
        QVERIFY(CongressSettings::load(dir.filePath(QStringLiteral("none.ini"))).name.isEmpty());
    }

    // ---- iCalendar ----

    void calendarReadsBackToTheSameEvents()
    {
        const QByteArray file = AgendaCalendar::write(awkwardPapers(), demoCongress());
        bool ok = false;
        const QList<Event> events = parse(file, &ok);
        QVERIFY(ok);
        // Checked before the loop, which uses one index for both lists.
        QCOMPARE(events.size(), 4);
        const QList<PaperRecord> papers = awkwardPapers();
        for (qsizetype i = 0; i < events.size(); ++i) {
            const PaperRecord &p = papers.at(i);
            const Event &e = events.at(i);
            QCOMPARE(e.uid, AgendaCalendar::uid(p, demoCongress()));
            // Equality here also proves that escaping and line folding were undone without loss,
            // the long title included.
            QCOMPARE(e.summary, p.title);
            QCOMPARE(e.location, p.room);
            // The poster session's end time stays in its description; the all-day event cannot hold it.
            const QString until = p.start.isEmpty() ? QStringLiteral("Horário / Time: até 12:00 / until 12:00\n") : QString();
            QCOMPARE(e.description, until + QStringLiteral("Autores / Authors: ") + p.authors.join(QStringLiteral(", "))
                                        + QStringLiteral("\nSessão / Session: ") + p.sessionName);
        }
        // Timed events in the congress's zone, the poster session all day.
        QCOMPARE(stamp(events[0].start), QStringLiteral("20121015T140000"));
        QCOMPARE(stamp(events[0].end), QStringLiteral("20121015T153000"));
        QCOMPARE(events[0].startZone, QStringLiteral("America/Sao_Paulo"));
        QCOMPARE(events[0].endZone, QStringLiteral("America/Sao_Paulo"));
        QVERIFY(events[1].start.is_date && events[1].end.is_date);
        QCOMPARE(stamp(events[1].start), QStringLiteral("20121016"));
        // An all-day event's end is exclusive in iCalendar: a single day on the 16th ends on the
        // 17th.
        QCOMPARE(stamp(events[1].end), QStringLiteral("20121017"));
        QCOMPARE(stamp(events[2].start), QStringLiteral("20121017T100000"));
        QCOMPARE(stamp(events[3].start), QStringLiteral("20121015T083000"));
        // 14:00 in São Paulo in October 2012 (before its summer time began) is 17:00 UTC.
        QCOMPARE(events[0].startUtc, QStringLiteral("20121015T170000Z"));
    }

    void calendarFileIsWellFormed()
    {
        const QByteArray file = AgendaCalendar::write(awkwardPapers(), demoCongress());
        QVERIFY(file.startsWith("BEGIN:VCALENDAR\r\n"));
        QVERIFY(file.endsWith("END:VCALENDAR\r\n"));
        QVERIFY(file.contains("BEGIN:VTIMEZONE"));
        // Splitting at '\n' leaves each '\r' on its line, where it can be checked. The empty last
        // piece comes from the final line break.
        const QList<QByteArray> lines = file.split('\n');
        for (const QByteArray &line : lines) {
            QVERIFY2(line.isEmpty() || line.endsWith('\r'), line.constData()); // CRLF only
            // The limit is 76 because the '\r' is still on the line: 75 octets of content plus
            // one. Octets are counted, so an accented letter takes two.
            QVERIFY2(line.size() <= 76, line.constData());                  // folded at 75 octets
        }
        // The long title was folded, the text's ";" and "," escaped.
        QVERIFY(file.contains("\r\n "));
        // With "SUMMARY:" in front these bytes end at octet 63, before the first fold, so the
        // search cannot miss them because of a line break. It stops before the í to stay in ASCII.
        QVERIFY(file.contains("ponto\\; v"));
    }

    // The program writes its calendars through the module it loads (runtime/lib/): the same
    // bytes as libical linked.
    void calendarModuleWritesAsLinked()
    {
        QLibrary module(QStringLiteral(CALENDAR_MODULE));
        using Function = const CalendarEngine *(*)();
        // resolve() gives null if the library or the symbol cannot be found; the next check
        // reports the loader's message before the pointer is called.
        const auto function = reinterpret_cast<Function>(module.resolve(calendarEngineFunction));
        QVERIFY2(function, qPrintable(module.errorString()));
        // The stamp is fixed at the epoch so that two runs can match byte for byte. The first zone
        // name does not exist, so the engine has to move on to the second. The two years cover the
        // events below, in October 2012 and January 2013.
        CalendarEngine::Calendar calendar {QStringLiteral("-//MIRZO 2012//Anais / Proceedings//PT"),
                                           {QStringLiteral("Nowhere/Else"), QStringLiteral("America/Sao_Paulo")}, 2012, 2013,
                                           QDateTime::fromSecsSinceEpoch(0)};
        // A source the engine pulls from: it passes in a function and receives one event per call.
        // Each write runs it afresh, so both engines see the same events.
        const CalendarEngine::EachEvent events = [](const std::function<void(const CalendarEngine::Event &)> &take) {
            take({QStringLiteral("trab1-sessao1@mirzo2012"), QDate(2012, 10, 15), QTime(9, 0), QTime(10, 30),
                  QStringLiteral("Água, ação; e \"vírgulas\""), QStringLiteral("Sala 1"), QStringLiteral("Autores / Authors: A, B")});
            // Null times ask for an all-day event, and the empty texts try an event without place
            // or description.
            take({QStringLiteral("trab2-sessao2@mirzo2012"), QDate(2013, 1, 2), {}, {}, QStringLiteral("O dia todo"), {}, {}});
        };
        const auto written = [&](const CalendarEngine &engine) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            engine.write(buffer, calendar, events);
            return bytes;
        };
        const QByteArray linked = written(icalCalendarEngine());
        // Looked at before the comparison, so two equally empty outputs cannot pass as equal.
        QVERIFY(linked.contains("BEGIN:VTIMEZONE") && linked.contains("America/Sao_Paulo"));
        QCOMPARE(written(*function()), linked);
    }

    void calendarUidsAreStable()
    {
        // The third argument fixes the time stamp; the same papers must then give the same bytes.
        const QByteArray once = AgendaCalendar::write({islandPaper()}, demoCongress(), QDateTime::fromSecsSinceEpoch(0));
        const QByteArray again = AgendaCalendar::write({islandPaper()}, demoCongress(), QDateTime::fromSecsSinceEpoch(0));
        QCOMPARE(once, again);
        // Paper id, session id and the shortened acronym make up the UID. A calendar program uses
        // it to recognise an event it already has, so a change of form would bring duplicates on a
        // second import.
        QCOMPARE(AgendaCalendar::uid(islandPaper(), demoCongress()), QStringLiteral("trab6-sessao6@mirzo2012"));
        QVERIFY(AgendaCalendar::uid(percentPaper(), demoCongress()) != AgendaCalendar::uid(islandPaper(), demoCongress()));
    }

    // An empty expectedEnd means that no DTEND may be written, not that the end is an empty value.
    void calendarTimes_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("expectedStart");
        QTest::addColumn<QString>("expectedEnd");
        QTest::newRow("timed") << "14:00" << "15:30" << "America/Sao_Paulo" << "20121015T140000" << "20121015T153000";
        // The lone end time cannot place the event, so it takes the whole day: the 15th, with the
        // exclusive end on the 16th.
        QTest::newRow("no start: all day") << "" << "17:00" << "America/Sao_Paulo" << "20121015" << "20121016";
        QTest::newRow("no end") << "09:00" << "" << "America/Sao_Paulo" << "20121015T090000" << "";
        // An end earlier than the start is left out and the start is kept.
        QTest::newRow("end before start") << "09:00" << "08:00" << "America/Sao_Paulo" << "20121015T090000" << "";
        // The hours stay as written; the zone changes what they mean, not the digits.
        QTest::newRow("other zone") << "14:00" << "15:30" << "Europe/Lisbon" << "20121015T140000" << "20121015T153000";
        QTest::newRow("unknown zone: the default") << "14:00" << "15:30" << "Mars/Olympus" << "20121015T140000"
                                                   << "20121015T153000";
    }
    void calendarTimes()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, zone);
        QFETCH(QString, expectedStart);
        QFETCH(QString, expectedEnd);
        CongressSettings congress = demoCongress();
        congress.timeZone = zone;
        PaperRecord p = percentPaper();
        p.start = start;
        p.end = end;
        bool ok = false;
        const QList<Event> events = parse(AgendaCalendar::write({p}, congress), &ok);
        QVERIFY(ok);
        QCOMPARE(events.size(), 1);
        QCOMPARE(stamp(events[0].start), expectedStart);
        // libical reckons an end even when none was written, so hasEnd decides whether there is
        // one to compare.
        QCOMPARE(events[0].hasEnd ? stamp(events[0].end) : QString(), expectedEnd);
        // A date alone carries no zone, so the all-day row has nothing to check here.
        if (!events[0].start.is_date)
            QCOMPARE(events[0].startZone, zone.startsWith(QLatin1String("Mars")) ? CongressSettings::defaultTimeZone : zone);
    }

    // Debian 12's python3-icalendar (4.0) reads the file too: the zone holds only the rules of the
    // congress's years, and every time comes out the same in UTC as libical reckons it.
    void calendarReadByPythonIcalendar()
    {
        const QByteArray file = AgendaCalendar::write(awkwardPapers(), demoCongress());
        QVERIFY(!file.contains("TZOFFSETFROM:-0306")); // the local mean time of 1914 is gone
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("agenda.ics"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        // Prints one line per event: UID, title and start, parted by "|". A timed start is turned
        // into UTC; a plain date has no astimezone(), so it is printed as it is.
        const QString script = QStringLiteral(
            "import sys, icalendar, datetime\n"
            "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
            "for e in cal.walk('VEVENT'):\n"
            "    s = e.decoded('DTSTART')\n"
            "    s = s.astimezone(datetime.timezone.utc).strftime('%Y%m%dT%H%M%SZ') if isinstance(s, datetime.datetime) else s.strftime('%Y%m%d')\n"
            "    print(str(e['UID']) + '|' + str(e['SUMMARY']) + '|' + s)\n");
        QProcess python;
        // With -c, the argument after the script text becomes sys.argv[1], the path of the
        // calendar.
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
        // False if Python cannot be started or takes longer than a minute.
        QVERIFY(python.waitForFinished(60000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), AgendaCalendar::uid(percentPaper(), demoCongress()) + QLatin1Char('|') + percentPaper().title
                                  + QStringLiteral("|20121015T170000Z"));
        // Section 2 onwards is the third field, the start. The poster's is a date with no hour.
        QCOMPARE(lines.at(1).section(QLatin1Char('|'), 2), QStringLiteral("20121016"));
        // 10:00 at three hours behind UTC is 13:00.
        QCOMPARE(lines.at(2).section(QLatin1Char('|'), 2), QStringLiteral("20121017T130000Z"));
    }

    // The expected names show the rule: lower case, accents dropped, and each run of other
    // characters turned into one hyphen with none left at the ends. So "../../etc/x: y" becomes
    // "etc-x-y" and cannot name another folder.
    void calendarFileNamedAfterWhatItHolds_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("name");
        QTest::newRow("session") << "Conferência de abertura" << "mirzo2012_conferencia-de-abertura.ics";
        QTest::newRow("author, apostrophe") << "LUÍSA D'ÁVILA" << "mirzo2012_luisa-d-avila.ics";
        QTest::newRow("my agenda") << "minha-agenda" << "mirzo2012_minha-agenda.ics";
        QTest::newRow("path characters") << "../../etc/x: y" << "mirzo2012_etc-x-y.ics";
        // When no letter or digit is left, the name falls back to "agenda".
        QTest::newRow("nothing usable") << "— ★ —" << "mirzo2012_agenda.ics";
    }
    void calendarFileNamedAfterWhatItHolds()
    {
        QFETCH(QString, what);
        QFETCH(QString, name);
        QCOMPARE(AgendaCalendar::fileName(demoCongress(), what), name);
    }

    void calendarLeavesOutPapersWithoutADay()
    {
        PaperRecord noDay = percentPaper();
        // Text that does not begin with a date. The paper is skipped and the one after it is still
        // written.
        noDay.day = QStringLiteral("a definir");
        bool ok = false;
        const QList<Event> events = parse(AgendaCalendar::write({noDay, islandPaper()}, demoCongress()), &ok);
        QVERIFY(ok);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].summary, islandPaper().title);
        // An empty list still gives a valid calendar, just one without events. parse() sets ok
        // anew, so the check below is about this call.
        QCOMPARE(parse(AgendaCalendar::write({}, demoCongress()), &ok).size(), 0);
        QVERIFY(ok);
    }

    // ---- references ----

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("family");
        QTest::newRow("plain") << "Maria Silva" << "Maria" << "Silva";
        QTest::newRow("apostrophe") << "LUÍSA D'ÁVILA" << "LUÍSA" << "D'ÁVILA";
        // "Neto" marks a grandson and is no family name by itself, so it keeps the word before it.
        QTest::newRow("neto") << "José Lima Neto" << "José" << "Lima Neto";
        QTest::newRow("particles") << "Francisco de Assis Nunes" << "Francisco de Assis" << "Nunes";
        // A single word counts as the family name, with the given name empty.
        QTest::newRow("one word") << "Madonna" << "" << "Madonna";
        // Outer spaces go, and inner runs, tabs included, shrink to one space.
        QTest::newRow("spaces") << "  Ana   Paula\tSouza " << "Ana Paula" << "Souza";
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, given);
        QFETCH(QString, family);
        const PaperCitation::Name split = PaperCitation::splitName(name);
        QCOMPARE(split.given, given);
        QCOMPARE(split.family, family);
    }

    void bibtexReadsBack_data()
    {
        QTest::addColumn<PaperRecord>("paper");
        QTest::newRow("accents and apostrophes") << islandPaper();
        QTest::newRow("percent") << percentPaper();
        QTest::newRow("every special character") << hardPaper();
    }
    void bibtexReadsBack()
    {
        // This local hides the helper function paper() for the rest of the slot.
        QFETCH(PaperRecord, paper);
        const QString entry = PaperCitation::bibtex(paper, demoCongress());
        QVERIFY2(entry.startsWith(QStringLiteral("@inproceedings{mirzo2012_trab") + paper.id + QStringLiteral(",\n")),
                 qPrintable(entry));
        QVERIFY2(entry.endsWith(QStringLiteral("}\n")), qPrintable(entry));
        QVERIFY2(bracesBalance(entry), qPrintable(entry));
        // Plain ASCII: every accent written the LaTeX way.
        for (const QChar c : entry)
            QVERIFY2(c.unicode() < 128, qPrintable(entry));
        // No character with a meaning left unescaped inside the values.
        const QHash<QString, QString> fields = bibFields(entry);
        // Matches one of these characters when no backslash stands right before it. Only the
        // values are searched, since the entry's key has an underscore by design.
        static const QRegularExpression bare(QStringLiteral("(?<!\\\\)[&%$#_]"));
        for (const QString &value : fields)
            QVERIFY2(!bare.match(value).hasMatch(), qPrintable(value));

        QCOMPARE(decoded(fields.value(QStringLiteral("title"))), paper.title);
        // Decoded first and split afterwards; this works because no sample name contains " and ".
        QCOMPARE(decoded(fields.value(QStringLiteral("author"))).split(QStringLiteral(" and ")), familyFirst(paper));
        QCOMPARE(decoded(fields.value(QStringLiteral("booktitle"))), QStringLiteral("Anais do ") + demoCongress().name);
        // Compared without decoding, as the place has no accent or special character to escape.
        QCOMPARE(fields.value(QStringLiteral("address")), QStringLiteral("Santa Rita do Mirzo"));
        QCOMPARE(fields.value(QStringLiteral("year")), QStringLiteral("2012"));
        // The month is BibTeX's own abbreviation, written without braces so that the style can
        // print it in its language.
        QCOMPARE(fields.value(QStringLiteral("month")), QStringLiteral("oct"));
    }

    void latexEscapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("latex");
        QTest::newRow("cedilla and tilde") << "Educação" << "Educa{\\c{c}}{\\~a}o";
        QTest::newRow("acute i") << "Piauí" << "Piau{\\'i}";
        // The two uses of ' side by side: the plain one stays, the one after a backslash is an
        // accent on the letter.
        QTest::newRow("apostrophe stays") << "D'Água" << "D'{\\'A}gua";
        QTest::newRow("specials") << "& % $ # _ { }" << "\\& \\% \\$ \\# \\_ \\{ \\}";
        // The empty braces end the command word; without them LaTeX would swallow the space that
        // follows.
        QTest::newRow("backslash, tilde, circumflex") << "\\ ~ ^" << "\\textbackslash{} \\textasciitilde{} \\textasciicircum{}";
        QTest::newRow("letters") << "Søren Ærø Łódź straße" << "S{\\o}ren {\\AE}r{\\o} {\\L}{\\'o}d{\\'z} stra{\\ss}e";
        QTest::newRow("line break") << "a\nb" << "a b";
    }
    void latexEscapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, latex);
        QCOMPARE(PaperCitation::latex(text), latex);
        // The way back gives the original text, except that a line break has become a space.
        QCOMPARE(decoded(latex), QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }

    void risReadsBack_data() { bibtexReadsBack_data(); }
    void risReadsBack()
    {
        QFETCH(PaperRecord, paper);
        const QString record = PaperCitation::ris(paper, demoCongress());
        // The closing tag keeps its trailing space before the line break, in the same form as the
        // tags with a value.
        QVERIFY(record.endsWith(QStringLiteral("ER  - \r\n")));
        // AU comes once per author, so the hash must hold several values for a tag. It keeps no
        // file order, which is why the tags are also listed in order.
        QMultiHash<QString, QString> tags;
        QStringList order;
        static const QRegularExpression line(QStringLiteral("^([A-Z][A-Z0-9])  - (.*)$"));
        const QStringList lines = record.split(QStringLiteral("\r\n"));
        // The record's final line break leaves an empty last piece; it is confirmed here and left
        // out of the loop.
        QVERIFY(lines.last().isEmpty());
        for (const QString &l : lines.mid(0, lines.size() - 1)) {
            const QRegularExpressionMatch m = line.match(l);
            QVERIFY2(m.hasMatch(), qPrintable(l));
            tags.insert(m.captured(1), m.captured(2));
            order << m.captured(1);
        }
        QCOMPARE(order.first(), QStringLiteral("TY"));
        QCOMPARE(order.last(), QStringLiteral("ER"));
        QCOMPARE(tags.value(QStringLiteral("TY")), QStringLiteral("CONF"));
        QCOMPARE(tags.value(QStringLiteral("TI")), paper.title.simplified());
        QCOMPARE(tags.value(QStringLiteral("T2")), demoCongress().name);
        QCOMPARE(tags.value(QStringLiteral("CY")), demoCongress().place);
        QCOMPARE(tags.value(QStringLiteral("PB")), demoCongress().publisher);
        QCOMPARE(tags.value(QStringLiteral("PY")), QStringLiteral("2012"));
        // This is the congress's first day, not the paper's: the row with the paper of the 17th
        // expects the 15th too.
        QCOMPARE(tags.value(QStringLiteral("DA")), QStringLiteral("2012/10/15"));
        QStringList authors = tags.values(QStringLiteral("AU"));
        std::reverse(authors.begin(), authors.end()); // QMultiHash gives the latest first
        QCOMPARE(authors, familyFirst(paper));
    }

    void abnt_data()
    {
        QTest::addColumn<PaperRecord>("paper");
        QTest::addColumn<QString>("reference");
        // Family names go in capitals and given names as they are; the event's name loses its
        // acronym and goes in capitals.
        QTest::newRow("apostrophes") << islandPaper()
                                     << "D'ÁVILA, LUÍSA; TEIXEIRA, MARCOS VINÍCIUS. MULHERES DA ILHA D'ÁGUA: TRABALHO E "
                                        "MEMÓRIA. In: III CONGRESSO MULTIDISCIPLINAR DE PESQUISA E EXTENSÃO, "
                                        "2012, Santa Rita do Mirzo. Anais [...]. Santa Rita do Mirzo: Universidade "
                                        "Estadual do Vale do Mirzo, 2012.";
        // The title ends in "?", so no full stop follows it before "In:". The paper has no session
        // or day, which a reference does not need.
        QTest::newRow("special characters")
            << paper(QStringLiteral("99"), QStringLiteral("Ciência & Sociedade {chaves}: 100% \"aspas\"?"),
                     {QStringLiteral("José Lima Neto"), QStringLiteral("Francisco de Assis Nunes")})
            << "LIMA NETO, José; NUNES, Francisco de Assis. Ciência & Sociedade {chaves}: 100% \"aspas\"? In: "
               "III CONGRESSO MULTIDISCIPLINAR DE PESQUISA E EXTENSÃO, 2012, Santa Rita do Mirzo. Anais [...]. "
               "Santa Rita do Mirzo: Universidade Estadual do Vale do Mirzo, 2012.";
    }
    void abnt()
    {
        QFETCH(PaperRecord, paper);
        QFETCH(QString, reference);
        QCOMPARE(PaperCitation::abnt(paper, demoCongress()), reference);
    }

    void referencesWithoutCongressSettings()
    {
        // Default settings: no name, place, publisher or dates.
        const CongressSettings none;
        const QString abnt = PaperCitation::abnt(islandPaper(), none);
        // The standard's marks for an unknown place and an unknown publisher take their places,
        // and the year is left out.
        QVERIFY2(abnt.endsWith(QStringLiteral("Anais [...]. [S. l.]: [s. n.].")), qPrintable(abnt));
        QVERIFY(bracesBalance(PaperCitation::bibtex(islandPaper(), none)));
        // Without an acronym the key starts with a fixed word, so it is never empty before the
        // underscore.
        QVERIFY(PaperCitation::bibtex(islandPaper(), none).startsWith(QStringLiteral("@inproceedings{trabalho_trab6,")));
    }
};

// The Q_OBJECT class is defined in a .cpp, so moc's output has to be included after it; without
// that the program would not link.
MIRZO_DATA_TEST_MAIN(FormatsTest)
#include "tst_formats.moc"

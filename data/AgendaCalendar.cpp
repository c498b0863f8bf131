/*
 * Turns paper records into calendar events and hands them to CalendarEngine, which writes the
 * file. The overloads of write() funnel into the one taking EachPaper: a list is wrapped in a
 * callback, and a byte array is filled through a buffer. That overload walks the papers twice,
 * first for the span of years and then for the events, so the callback must be repeatable. dayOf()
 * and timeOf() decide by validity what becomes of a paper: no valid day, no event. No state is
 * kept between calls.
 */
#include "data/AgendaCalendar.h"

#include "data/CalendarEngine.h"
#include "data/SessionDay.h"

#include <QBuffer>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// Lines without content are left out, so the result can be empty. The end time is written only
// when the start cannot be read but the end can, since such an event has no hours of its own to
// show it.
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

// `day` must be valid, which the caller checks; an unreadable start or end is passed on as an
// invalid QTime.
CalendarEngine::Event eventFor(const PaperRecord &paper, const CongressSettings &congress, const QDate &day)
{
    return {AgendaCalendar::uid(paper, congress), day, AgendaCalendar::timeOf(paper.start), AgendaCalendar::timeOf(paper.end),
            paper.title, paper.room, description(paper)};
}

// The years of the congress and of its papers' days, which the zone's rules cover.
std::pair<int, int> yearsOf(const AgendaCalendar::EachPaper &eachPaper, const CongressSettings &congress)
{
    // Here 0 stands for no year known yet. A congress in 2012 with a paper dated 2013 gives 2012
    // to 2013; without congress dates the papers alone set the span, and without either the
    // current year is taken.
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
    return {first, last};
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
    // The buffer writes straight into `bytes`, and has to be open before anything can be written
    // to it.
    buffer.open(QIODevice::WriteOnly);
    write(buffer, papers, congress, stamp);
    return bytes;
}

void AgendaCalendar::write(QIODevice &file, const QList<PaperRecord> &papers, const CongressSettings &congress,
                           const QDateTime &stamp)
{
    // Holds the list by reference, so it is good only for the length of this call.
    const EachPaper each = [&papers](const std::function<void(const PaperRecord &)> &take) {
        for (const PaperRecord &paper : papers)
            take(paper);
    };
    write(file, each, congress, stamp);
}

void AgendaCalendar::write(QIODevice &file, const EachPaper &eachPaper, const CongressSettings &congress,
                           const QDateTime &stamp)
{
    CalendarEngine::Calendar calendar;
    calendar.prodId = prodId(congress);
    calendar.zones = {congress.timeZone, CongressSettings::defaultTimeZone};
    // The first walk through the papers; it has to finish before the engine starts, as the years
    // are part of the calendar's head.
    std::tie(calendar.firstYear, calendar.lastYear) = yearsOf(eachPaper, congress);
    calendar.stamp = stamp;
    // Papers whose day cannot be read are left out.
    const CalendarEngine::EachEvent events = [&](const std::function<void(const CalendarEngine::Event &)> &take) {
        // Two callbacks meet here: eachPaper hands over a paper, and its event goes to the engine
        // at once, so no list of events is built.
        eachPaper([&](const PaperRecord &paper) {
            if (const QDate day = dayOf(paper.day); day.isValid())
                take(eventFor(paper, congress, day));
        });
    };
    CalendarEngine::current().write(file, calendar, events);
}

// Paper 12 in session 3 with the slug "mirzo2012" gives "trab12-sessao3@mirzo2012". Calendar
// programs match events by UID, so a change of this pattern would make a file imported again add
// its events a second time.
QString AgendaCalendar::uid(const PaperRecord &paper, const CongressSettings &congress)
{
    return QStringLiteral("trab%1-sessao%2@%3").arg(paper.id, paper.sessionId, congress.slug(QStringLiteral("anais")));
}

QString AgendaCalendar::fileName(const CongressSettings &congress, const QString &what)
{
    QString name;
    // The decomposition splits an accented letter into the letter and a mark, and the mark is
    // dropped; other characters become a hyphen, with a run of them giving just one. "Sessão 3:
    // Água" becomes "sessao-3-agua".
    for (const QChar c : what.normalized(QString::NormalizationForm_KD).toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c.isDigit())
            name += c.unicode() < 128 ? c : QLatin1Char('-');
        else if (c.category() != QChar::Mark_NonSpacing && !name.endsWith(QLatin1Char('-')))
            name += QLatin1Char('-');
    }
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    // Leading hyphens go before the cut, so they don't use up the 60 characters; trailing ones go
    // after it, since the cut itself can leave one at the end.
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
    // Takes "8:30" and " 08:30 " but not "8h30". "25:00" passes the pattern, yet QTime makes an
    // invalid time of it, so callers need only test isValid().
    static const QRegularExpression hhmm(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch match = hhmm.match(time);
    if (!match.hasMatch())
        return {};
    return QTime(match.captured(1).toInt(), match.captured(2).toInt());
}

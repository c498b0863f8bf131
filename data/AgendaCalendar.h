#pragma once

#include "data/CongressSettings.h"
#include "data/PaperRecord.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QTime>

#include <functional>

// Writes papers of the programme as an iCalendar file (RFC 5545) through libical: one event per
// paper on its session's day, from the session's start to its end time in the congress's time
// zone (a VTIMEZONE of that zone goes into the file), the room as location, the title as summary,
// the authors and the session in the description, texts as given. A session without a start
// time gives an all-day event, its end time written in the description. Papers whose day cannot
// be read are left out. The time zone's rules cover only the years of the congress and of its
// papers' days, which every calendar reader takes.
class AgendaCalendar
{
public:
    // The file's bytes (UTF-8, CRLF line ends, long lines folded). `stamp` is the moment the
    // file is made (DTSTAMP).
    static QByteArray write(const QList<PaperRecord> &papers, const CongressSettings &congress,
                            const QDateTime &stamp = QDateTime::currentDateTimeUtc());
    // The same bytes written into `file` as they are made, one event at a time.
    static void write(QIODevice &file, const QList<PaperRecord> &papers, const CongressSettings &congress,
                      const QDateTime &stamp = QDateTime::currentDateTimeUtc());
    // The papers handed over one at a time: `eachPaper` calls its argument with every paper in
    // order, and is called twice (for the years of the time zone, then for the events), so that
    // the papers of a whole archive need not be in memory at once.
    using EachPaper = std::function<void(const std::function<void(const PaperRecord &)> &)>;
    static void write(QIODevice &file, const EachPaper &eachPaper, const CongressSettings &congress,
                      const QDateTime &stamp = QDateTime::currentDateTimeUtc());

    // The event's UID: the same paper in the same session always gets the same one.
    static QString uid(const PaperRecord &paper, const CongressSettings &congress);

    // The suggested name of a file holding `what` (a session's or an author's name, "minha-agenda"):
    // "mirzo2012_conferencia-de-abertura.ics", in lower-case letters, digits and hyphens.
    static QString fileName(const CongressSettings &congress, const QString &what);

    // The date a DIA text holds ("16/10/2012 - Terça-feira", DD/MM/YYYY or YYYY-MM-DD), or an invalid date.
    static QDate dayOf(const QString &day);
    // An "hh:mm" time, or an invalid time for an empty or other text.
    static QTime timeOf(const QString &time);
};

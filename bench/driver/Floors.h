#pragma once

#include "data/Queries.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The SQL that isql-fb runs as the floor of each query of the browser: every form found for the
// same rows (or the same count), values written in as literals. The benchmark keeps the fastest.
namespace Floors {

// `sql` with each "?" replaced by the matching value as an SQL literal.
QString inlined(const QString &sql, const QVariantList &params);

// The same rows as the search.
QStringList searchRows(const Queries::SearchCriteria &criteria);
// The same count as the search.
QStringList searchCount(const Queries::SearchCriteria &criteria);
// The keys the criteria other than the words select, as the engine reads them.
QStringList keysCount(const Queries::SearchCriteria &criteria);
// What a words search must do before it shows its count, in milliseconds: the word index of the
// image looking up the words (warm, as the program keeps it: a search before the one timed; in
// ranges of papers at once, on as many processors as the program uses, as it does), and
// the engine reading the first window of the papers found, by key, with the program's statement
// prepared beforehand (the program reads that window at the search, so that a paper it cannot
// read is told there), on an attachment of its own made like `connection`.
struct WordSearch
{
    double indexMs = 0;
    double windowMs = 0;
};
WordSearch wordSearch(const QString &imageDir, const QString &connection, const QString &words);
QStringList allByTitleRows();
QStringList authorsRows();
QStringList sessionsOfDayRows(const QString &day);
QStringList papersOfSessionRows(const QString &day, int session);
QStringList papersOfAuthorRows(const QString &name);

} // namespace Floors

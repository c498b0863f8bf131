#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

// The query texts of the data sets, and the compositions that depend on what the visitor chose.
// Every value from the visitor or from a data row travels as a bound parameter.
namespace Queries {

struct Composed
{
    QString sql;
    QVariantList params;
};

// Fixed queries.
QString categories();
QString authors();
QString sessionDays();

// The search criteria of the search page; a text is used only when its flag is set.
struct SearchCriteria
{
    bool byAuthor = false;
    QString author;
    bool byTitle = false;
    QString title;
    bool byCategory = false;
    QString category;
    bool byWords = false; // the words are looked up in the word index, not in the database
    QString words;

    // Whether a condition other than the words is set.
    bool narrowsBeyondWords() const;
};

// The category item that stands for "no category condition".
inline const QString allCategories = QStringLiteral("Todas/All");

// The ID_TRA of the papers the criteria other than the words select, in title order when asked
// (Portuguese alphabetical order of the upper-cased title, then ID_TRA). Author and title match
// regardless of case and accents.
Composed searchKeys(const SearchCriteria &criteria, bool inTitleOrder = true);
// The same papers with the papers list's columns, in title order (one statement, not keyed).
Composed search(const SearchCriteria &criteria);
// The papers list's columns for the papers whose ID_TRA is among the keys of a keyed data set.
QString papersByKeys();
QString allByTitle(); // every paper the papers list shows, in title order: the search without criteria
Composed sessionsOfDay(const QString &day);
Composed papersOfSession(const QString &day, int sessionId);
Composed papersOfAuthor(const QString &authorName);

// "%" + text + "%": the text may occur anywhere; "%" and "_" inside it keep their meaning.
QString containing(const QString &text);

// How the rows of a plain query (a SELECT without DISTINCT, grouping, aggregates, unions or a
// row limit, whose parameters all stand after its FROM and before its PLAN or ORDER BY) can be
// counted by the engine without being read, and read from any position on. None for any other
// query.
struct Paging
{
    QString count;  // the same parameters; one row, the number of rows
    QString window; // the same parameters, then the first and the last row wanted, from 1
};
std::optional<Paging> paging(const QString &sql);

} // namespace Queries

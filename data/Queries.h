#pragma once

#include <QString>
#include <QVariantList>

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
};

// The category item that stands for "no category condition".
inline const QString allCategories = QStringLiteral("Todas/All");

Composed search(const SearchCriteria &criteria);
QString allByTitle();
Composed sessionsOfDay(const QString &day);
Composed papersOfSession(const QString &day, int sessionId);
Composed papersOfAuthor(const QString &authorName);

// "%" + text + "%": the text may occur anywhere; "%" and "_" inside it keep their meaning.
QString containing(const QString &text);

} // namespace Queries

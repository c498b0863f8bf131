#pragma once

#include <QString>

namespace Queries {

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

} // namespace Queries

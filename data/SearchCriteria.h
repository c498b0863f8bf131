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
    bool byWords = false; // the words are looked up in the word index, not in the database
    QString words;

    // Whether a condition other than the words is set.
    bool narrowsBeyondWords() const;
};

// The category item that stands for "no category condition".
inline const QString allCategories = QStringLiteral("Todas/All");

inline bool SearchCriteria::narrowsBeyondWords() const
{
    return byAuthor || byTitle || (byCategory && category != allCategories);
}

} // namespace Queries

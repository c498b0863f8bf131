#pragma once

#include "data/Field.h"

#include <QHash>
#include <QStringList>

#include <vector>

class DataSet;

// The authors of published papers as one entry per person: the names typed for one person in
// different ways (case, accents, punctuation and spacing: "João Silva", "JOAO SILVA",
// "Silva, João" are not one, but "J. Silva" and "J Silva" are) fall under one key, and the
// entry is spelled as most of its papers spell it (upper-cased, as the list shows names).
class AuthorGroups
{
public:
    struct Spelling
    {
        int author = 0; // ID_AUT
        QString name;   // as stored
        int papers = 0; // published papers it is on
    };

    // The fields a data set of Queries::authorSpellings() has.
    static FieldList fields();
    // Reads the spellings from such a data set (opened, read to its end, closed).
    static AuthorGroups read(DataSet &spellings);
    static AuthorGroups of(const std::vector<Spelling> &spellings);

    // The ID_AUT that stands for each person, in the list's order (Portuguese alphabetical order
    // of the names shown).
    const std::vector<int> &listed() const { return m_listed; }
    // The names (as stored) of the person an ID_AUT belongs to, the one shown first.
    QStringList spellingsOf(int author) const;

private:
    std::vector<int> m_listed;
    QHash<int, int> m_groupOf; // ID_AUT -> group
    std::vector<QStringList> m_spellings; // by group
};

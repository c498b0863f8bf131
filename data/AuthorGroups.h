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
//
// The organizer decides where the folding is wrong by naming the person a name is (authors.csv's
// `person` column, kept in AUTOR_PESSOA): names given one person are one, whatever their
// spelling; names given different persons are apart, however alike. A name given no person
// goes with the one person given to the names it folds with, or by its folded form when they
// were given none, or several.
class AuthorGroups
{
public:
    struct Spelling
    {
        int author = 0;  // ID_AUT
        QString name;    // as stored
        int papers = 0;  // published papers it is on
        QString person;  // the person the organizer says it is, or empty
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
    // Every ID_AUT of the person an ID_AUT belongs to; empty for an unknown one.
    std::vector<int> membersOf(int author) const;
    // The ID_AUT that stands for the person an ID_AUT belongs to in listed(); 0 for an unknown one.
    int personOf(int author) const;
    // The person's row in listed(); -1 for an unknown ID_AUT.
    int rowOf(int author) const;
    // The person's name as the list shows it (upper-cased).
    QString shownName(int author) const;
    // Whether another person has a name that folds as one of this person's: the two were kept
    // apart, and their names cannot tell their papers apart.
    bool sharesFoldedName(int author) const;
    // Whether every name of the person was given a person by the organizer.
    bool confirmed(int author) const;

    // Persons whose names may be one person's, the organizer to confirm: the same surname and the
    // same initials of the given names, written differently where one abbreviates the other
    // ("J. Silva" and "João Silva", "Maria C. Brandão" and "Maria Cecília Brandão"). Each pair
    // once, as the ID_AUT that stands for each, in the list's order.
    std::vector<std::pair<int, int>> nearDuplicates() const;

private:
    struct Group
    {
        std::vector<int> members; // in m_all, the one shown first
        QStringList names;
        QString shown;
        bool confirmed = true;
    };
    std::vector<Spelling> m_all;
    std::vector<int> m_listed;
    QHash<int, int> m_groupOf; // ID_AUT -> group
    QHash<int, int> m_rowOf;   // group -> row in m_listed
    QHash<QString, int> m_foldedCount; // folded name -> groups holding it
    std::vector<Group> m_groups;
};

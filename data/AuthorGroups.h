#pragma once

#include "data/Field.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <optional>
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

    // The persons as one block of bytes, and back (nothing for bytes that are not such a block):
    // what the image keeps of them, read without grouping the names again.
    QByteArray packed() const;
    static std::optional<AuthorGroups> unpacked(QByteArrayView bytes);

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
    enum Flag : std::uint8_t { isConfirmed = 1, sharesFolded = 2 };
    // The place in m_ids of an ID_AUT; -1 for an unknown one.
    int placeOf(int author) const;
    // The row of the person holding a place of m_ids.
    int rowOfPlace(int place) const;
    int beginOf(int row) const { return row == 0 ? 0 : m_end[size_t(row - 1)]; }
    QString nameAt(int place) const;
    QStringList namesOfRow(int row) const;
    void finish(); // m_listed from the rest

    // Every spelling's ID_AUT, person after person in the list's order, each person's in the
    // order its names are shown (the one shown first).
    std::vector<int> m_ids;
    std::vector<int> m_end;            // person r's spellings end at m_ids[m_end[r]]
    std::vector<std::uint8_t> m_flags; // a person's Flags
    std::vector<int> m_byId;           // the places of m_ids, in increasing order of ID_AUT
    QByteArray m_names;                // the names as stored (UTF-8), place after place
    std::vector<int> m_nameEnd;        // place i's name ends at m_names[m_nameEnd[i]]
    std::vector<int> m_listed;
};

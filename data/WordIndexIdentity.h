#pragma once

#include "data/DatabaseHeader.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// What a word index was made from, recorded in it when it is written and compared when it is
// opened: the database file's stamp (its creation and next transaction, which a read-only file
// never changes) and the papers the search lists without criteria (their count and a digest of
// their ID_TRA). An index whose identity differs belongs to another edition of the proceedings.
//
// Where the database counts the changes made to its tables (AuthorListStore::changeCounts), what
// a file was made from also holds the counts of the tables it was read from, and the file is
// taken only while those counts stand: that tells an edit on a server (whose file cannot be
// stamped) of a name, a title or a link, which the papers alone do not show.
struct WordIndexIdentity
{
    std::optional<DatabaseHeader::Stamp> file; // nothing for a database on a server
    long long papers = 0;
    QByteArray digest; // SHA-256 of the ID_TRA in increasing order
    // By table: for a file, the tables it was read from, as counted when it was made (none when
    // the database counted nothing then); for the database, every table it counts now.
    QMap<QString, qint64> changes;

    // `ids` in any order, each once.
    static WordIndexIdentity of(std::optional<DatabaseHeader::Stamp> file, std::vector<int> ids);

    // As kept in the index's metadata (WordTerms::identityKey), and back; nothing for a text
    // that is not one.
    std::string text() const;
    static std::optional<WordIndexIdentity> parse(const std::string &text);

    // Whether an index that recorded `recorded` was made from this database: the papers alike,
    // the file stamps too when both are known, and each table it recorded counted here as often.
    bool admits(const WordIndexIdentity &recorded) const;
};

#pragma once

#include "data/DatabaseHeader.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

// What a word index was made from, recorded in it when it is written and compared when it is
// opened: the database file's stamp (its creation and next transaction, which a read-only file
// never changes) and the papers the search lists without criteria (their count and a digest of
// their ID_TRA). An index whose identity differs belongs to another edition of the proceedings.
struct WordIndexIdentity
{
    std::optional<DatabaseHeader::Stamp> file; // nothing for a database on a server
    long long papers = 0;
    QByteArray digest; // SHA-256 of the ID_TRA in increasing order

    // `ids` in any order, each once.
    static WordIndexIdentity of(std::optional<DatabaseHeader::Stamp> file, std::vector<int> ids);

    // As kept in the index's metadata (WordTerms::identityKey), and back; nothing for a text
    // that is not one.
    std::string text() const;
    static std::optional<WordIndexIdentity> parse(const std::string &text);

    // Whether an index that recorded `recorded` was made from this database: the papers alike,
    // and the file stamps too when both are known.
    bool admits(const WordIndexIdentity &recorded) const;
};

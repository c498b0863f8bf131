#pragma once

#include "data/WordIndexIdentity.h"

#include <optional>
#include <string>

struct stat;

// What a word index file must be before the search uses it: the file itself (a regular file, not
// a link to an index elsewhere nor a stub naming one), of a size a build makes, and made from
// the database connected to (WordIndexIdentity). Anything else is refused, with the kind of
// refusal the search page tells the visitor.
class WordIndexCheck
{
public:
    enum class Verdict { Belongs, Missing, Unreadable, Damaged, OtherEdition };

    // For the database connected to: its identity, and the size of its file (nothing for a
    // database on a server).
    WordIndexCheck(WordIndexIdentity database, std::optional<long long> databaseBytes);
    // Admits an index made from any database: only for measuring the index on its own.
    static WordIndexCheck anyEdition();

    // The file as opened, before the index is read.
    Verdict file(const struct stat &status) const;
    // What the opened index recorded of its database (an index that recorded nothing belongs to
    // none).
    Verdict recorded(const std::string &identity) const;

    // The largest index a build makes for a database of that size: far more than the words of
    // the papers' abstracts and full texts need, far less than a file no build makes.
    static long long largestIndex(std::optional<long long> databaseBytes);

private:
    WordIndexCheck() = default;

    std::optional<WordIndexIdentity> m_database; // nothing: any edition
    std::optional<long long> m_databaseBytes;
};

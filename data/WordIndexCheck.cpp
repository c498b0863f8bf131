#include "data/WordIndexCheck.h"

#include <sys/stat.h>

namespace {
// A single-file index holds at least its header and one block of each table.
constexpr long long smallestIndex = 4096;
constexpr long long bytesPerDatabaseByte = 512;
constexpr long long headroom = 256LL << 20;
// For a database on a server, whose size is not known here.
constexpr long long largestWithoutDatabase = 16LL << 30;
} // namespace

WordIndexCheck::WordIndexCheck(WordIndexIdentity database, std::optional<long long> databaseBytes)
    : m_database(std::move(database))
    , m_databaseBytes(databaseBytes)
{
}

WordIndexCheck WordIndexCheck::anyEdition()
{
    return {};
}

long long WordIndexCheck::largestIndex(std::optional<long long> databaseBytes)
{
    return databaseBytes ? *databaseBytes * bytesPerDatabaseByte + headroom : largestWithoutDatabase;
}

WordIndexCheck::Verdict WordIndexCheck::file(const struct stat &status) const
{
    if (!S_ISREG(status.st_mode))
        return Verdict::Unreadable;
    if (status.st_size < smallestIndex || status.st_size > largestIndex(m_databaseBytes))
        return Verdict::Damaged;
    return Verdict::Belongs;
}

WordIndexCheck::Verdict WordIndexCheck::recorded(const std::string &identity) const
{
    if (!m_database)
        return Verdict::Belongs;
    const std::optional<WordIndexIdentity> made = WordIndexIdentity::parse(identity);
    return made && m_database->admits(*made) ? Verdict::Belongs : Verdict::OtherEdition;
}

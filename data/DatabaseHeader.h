#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The first page of a Firebird database file, read as a plain file before any attach: the engine
// itself changes a database in read-write mode on every attach (its header's attachment and
// transaction counters), whatever the transaction, so the mode must be known beforehand.
namespace DatabaseHeader {

// Whether the file at `path` is a Firebird database (on-disk structure 12, Firebird 3) set
// read-only. Nothing when it is not such a file or cannot be read: the engine then reports it.
std::optional<bool> readOnly(const QString &path);

// What tells one database file from another, and from itself before a change: the moment the
// engine created it, and its next transaction number (which a file changes with every write and
// a read-only one never changes).
struct Stamp
{
    std::uint64_t creation = 0;
    std::uint32_t nextTransaction = 0;
    bool operator==(const Stamp &) const = default;
};
std::optional<Stamp> stamp(const QString &path);

} // namespace DatabaseHeader

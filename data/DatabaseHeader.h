#pragma once

#include <QString>

#include <optional>

// The first page of a Firebird database file, read as a plain file before any attach: the engine
// itself changes a database in read-write mode on every attach (its header's attachment and
// transaction counters), whatever the transaction, so the mode must be known beforehand.
namespace DatabaseHeader {

// Whether the file at `path` is a Firebird database (on-disk structure 12, Firebird 3) set
// read-only. Nothing when it is not such a file or cannot be read: the engine then reports it.
std::optional<bool> readOnly(const QString &path);

} // namespace DatabaseHeader

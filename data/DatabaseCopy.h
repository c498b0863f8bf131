#pragma once

#include <QString>

// A database in read-write mode is changed by the engine on every attach (its header's
// attachment and transaction counters), whatever the transaction. Such a file is read through a
// copy of this process's own in the engine's per-user lock folder, so the file itself is never
// changed; the copy is removed when the connection closes (and, should a run be killed, by the
// next run).
namespace DatabaseCopy {

// Copies `database` into `folder` under a name of this process alone and returns the copy's
// path; nothing when `database` cannot be read (the engine is then left to say why). Throws
// DatabaseError with the reason when the copy cannot be made.
QString make(const QString &database, const QString &folder);

// Removes a copy made by `make`; nothing when `copy` is empty.
void remove(const QString &copy);

} // namespace DatabaseCopy

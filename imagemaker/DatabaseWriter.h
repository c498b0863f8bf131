#pragma once

#include "Proceedings.h"

#include <QString>

#include <functional>

// Firebird's own tools, used to create the database and to make it read-only.
struct FirebirdTools
{
    QString isql;
    QString gfix;
};

// Builds the proceedings database `output`: the program's schema (tables, view and indexes)
// through isql, the rows through the client library in one transaction, many rows to a
// statement, with the indexes of no constraint built after them, fresh index statistics, then
// read-only mode, checked. `progress` hears the
// number of rows written so far; `rowsWritten` is called once they are all in, before the
// indexes are built: from then on `proceedings` is not read, and the caller may release its
// rows. Throws std::runtime_error on failure.
void writeDatabase(const Source::Proceedings &proceedings, const QString &output, const FirebirdTools &tools,
                   const std::function<void(qint64 rows)> &progress = {}, const std::function<void()> &rowsWritten = {});

// Whether the database file is in read-only mode, as it must be to be shipped (a read-write
// database changes on every attach and cannot be opened from a CD). Throws on failure to attach.
bool isReadOnly(const QString &database);

// The number of rows writeDatabase() writes, for a progress bar.
qint64 rowCount(const Source::Proceedings &proceedings);

// Ends the embedded engine's threads (the client library's fb_shutdown), when the client library
// is loaded, so that they do not outlive the work into the process's exit.
void shutDownDatabaseEngine();

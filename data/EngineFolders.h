#pragma once

#include <QString>

// Where the embedded database engine writes, besides its lock files (LockFolder): its log, into
// its root folder, and its sort files, into its temporary folder. Neither is ever the image (on a
// stick or a copy the image may be writable) nor a folder that cannot be used.
namespace EngineFolders {

// An engine root of this user's own in the lock folder in use, made of links to the entries of
// the root FIREBIRD names (the image's runtime/firebird), and FIREBIRD pointed at it: the engine
// then finds its configuration, plugins and messages as before and writes its log
// (firebird3.0.log, on a signal with a connection open) there. Nothing when FIREBIRD is not set
// (the machine's engine logs into its own folder) or the lock folder is refused (nothing attaches).
void useOwnRoot();

// The engine's temporary folder is FIREBIRD_TMP, else TMP, else /tmp. When that is not a folder
// this user can write to, FIREBIRD_TMP is pointed at a private folder in the lock folder, and
// one line on the standard error says so.
void useUsableTemporaryFolder();

// Whether `path` is a folder this user can create files in.
bool writableFolder(const QString &path);

} // namespace EngineFolders

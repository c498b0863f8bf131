#pragma once

#include <QString>

// The folder the embedded database engine keeps its lock files in. It must belong to this user
// alone: the engine writes and changes the mode of files there, so a folder someone else
// prepared (or the shared default the engine would fall back to) lets them aim those writes.
namespace LockFolder {

struct Choice
{
    QString path;
    QString refusal; // why the folder cannot be used; empty when it can
};

// `$XDG_RUNTIME_DIR/mirzo2012-firebird-<uid>`, or the same under the temporary folder when the
// session has no runtime folder of this user's (none, a missing one, or another user's as `su`
// leaves it): created 0700 when missing, then opened without following a link and checked on
// the opened folder (a folder, owned by this user, closed to others).
Choice choose();

// Checks one path the same way (exposed for the tests).
QString check(const QString &path);

// Sets FIREBIRD_LOCK for the engine, unless the user set one. When the folder is refused the
// variable is left alone and every attach is refused with the reason (see `refusal()`): the
// engine is never left to fall back to its shared folder.
void prepare();
QString refusal();

// The folder the engine keeps its lock files in now: the user's own FIREBIRD_LOCK, or the one
// `prepare` would choose, with why it cannot be used when it is refused.
Choice inUse();

} // namespace LockFolder

#pragma once

// What the embedded database engine needs of the process before the first attach.
namespace EngineEnvironment {

// Points the engine's lock files at a directory only this user can write (unless the user set
// FIREBIRD_LOCK): the session's runtime directory, else one of our own under the temporary
// directory. A directory that is not the user's own, or a symlink, is refused.
void preparePrivateLockDirectory();

} // namespace EngineEnvironment

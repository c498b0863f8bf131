#pragma once

// What the embedded database engine needs of the process before the first attach.
namespace EngineEnvironment {

// Points the engine's lock files at a folder of this user's alone (unless the user set
// FIREBIRD_LOCK); when that folder cannot be had, every attach is refused instead (LockFolder).
// Its log and its temporary files go to usable folders of this user's too (EngineFolders).
void preparePrivateLockDirectory();

} // namespace EngineEnvironment

/*
 * Settles the lock folder first, since the two later steps place their own folders inside it.
 */
#include "data/EngineEnvironment.h"

#include "data/EngineFolders.h"
#include "data/LockFolder.h"

namespace EngineEnvironment {

void preparePrivateLockDirectory()
{
    LockFolder::prepare();
    EngineFolders::useOwnRoot();
    EngineFolders::useUsableTemporaryFolder();
}

} // namespace EngineEnvironment

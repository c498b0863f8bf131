#include "data/EngineEnvironment.h"

#include "data/LockFolder.h"

namespace EngineEnvironment {

void preparePrivateLockDirectory()
{
    LockFolder::prepare();
}

} // namespace EngineEnvironment

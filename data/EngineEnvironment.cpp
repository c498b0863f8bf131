#include "data/EngineEnvironment.h"

#include "data/Database.h"
#include "data/EngineFolders.h"
#include "data/LockFolder.h"

#include <QFile>

#include <dlfcn.h>

namespace EngineEnvironment {

void preparePrivateLockDirectory()
{
    LockFolder::prepare();
    EngineFolders::useOwnRoot();
    EngineFolders::useUsableTemporaryFolder();
}

void shutDownEngine()
{
    using Shutdown = int (*)(unsigned int timeoutMs, int reason);
    constexpr unsigned int timeoutMs = 2000;
    constexpr int applicationStopped = -3; // fb_shutrsn_app_stopped
    void *client = ::dlopen(QFile::encodeName(Database::clientLibrary).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!client)
        return;
    if (auto shutdown = reinterpret_cast<Shutdown>(::dlsym(client, "fb_shutdown")))
        shutdown(timeoutMs, applicationStopped);
    ::dlclose(client);
}

} // namespace EngineEnvironment

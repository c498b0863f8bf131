#include "data/EngineEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {
// A directory only this user can write, for the engine's lock files: the runtime directory when
// the session has one, else a directory of our own under the temporary directory.
QString privateLockDirectory()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString base = runtime.isEmpty() ? QDir::tempPath() : runtime;
    const QString path = base + QStringLiteral("/mirzo2012-firebird-%1").arg(getuid());
    QDir().mkpath(path);
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink() || info.ownerId() != getuid())
        return {};
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
} // namespace

namespace EngineEnvironment {

void preparePrivateLockDirectory()
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    const QString lockDir = privateLockDirectory();
    if (!lockDir.isEmpty())
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lockDir));
}

} // namespace EngineEnvironment

#include "data/EngineFolders.h"

#include "data/LockFolder.h"
#include "data/SystemError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace EngineFolders {

namespace {
// `link` made a link to `target`, unless it already is one.
bool linkTo(const QString &link, const QString &target)
{
    if (QFileInfo(link).symLinkTarget() == target)
        return true;
    const QByteArray name = QFile::encodeName(link);
    struct stat status = {};
    if (::lstat(name.constData(), &status) == 0 && !S_ISDIR(status.st_mode))
        ::unlink(name.constData());
    return ::symlink(QFile::encodeName(target).constData(), name.constData()) == 0
           || (errno == EEXIST && QFileInfo(link).symLinkTarget() == target); // another copy made it meanwhile
}

// The engine loads a plugin only by its real path (it compares the path it loaded with where the
// plugin's code lies), so the plugins of the root are named by theirs, not through the links.
bool writePluginsConf(const QString &own, const QString &root)
{
    QString conf;
    const QDir plugins(root + QStringLiteral("/plugins"));
    // The names are matched here rather than by a name filter, which would compile a regular
    // expression on the way to the first window.
    for (const QString &module : plugins.entryList(QDir::Files, QDir::Name)) {
        if (!module.startsWith(QLatin1String("lib")) || !module.endsWith(QLatin1String(".so")) || module.size() <= 6)
            continue;
        const QString name = module.mid(3, module.size() - 6);
        conf += QStringLiteral("Plugin = %1 {\n\tModule = %2\n}\n").arg(name, plugins.filePath(module.chopped(3)));
    }
    const QString path = own + QStringLiteral("/plugins.conf");
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == conf.toUtf8())
        return true;
    const QString fresh = path + QStringLiteral(".%1").arg(::getpid());
    QFile file(fresh);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(conf.toUtf8()) != conf.toUtf8().size())
        return false;
    file.close();
    return ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0;
}

void tell(const QString &what)
{
    std::fprintf(stderr, "mirzo2012: %s\n", qPrintable(what));
}
} // namespace

bool writableFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    return !path.isEmpty() && ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && ::access(name.constData(), W_OK | X_OK) == 0;
}

void useOwnRoot()
{
    const QString root = QFileInfo(qEnvironmentVariable("FIREBIRD")).canonicalFilePath();
    if (root.isEmpty())
        return;
    const LockFolder::Choice lock = LockFolder::inUse();
    if (!lock.refusal.isEmpty())
        return;
    // One root per engine root, so that two images run by one user at once keep their own.
    const QString own = lock.path + QStringLiteral("/engine-")
                        + QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(root), QCryptographicHash::Sha256).toHex().left(16));
    if (const QString refusal = LockFolder::check(own); !refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    const QDir source(root);
    for (const QString &entry : source.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.endsWith(QLatin1String(".log")) || entry == QLatin1String("plugins.conf"))
            continue; // a log left in the image by an older program is never written to again
        if (!linkTo(own + QLatin1Char('/') + entry, source.filePath(entry))) {
            tell(QStringLiteral("cannot prepare the database engine's folder %1 (%2)").arg(own, systemError(errno)));
            return;
        }
    }
    if (!writePluginsConf(own, root)) {
        tell(QStringLiteral("cannot prepare the database engine's folder %1 (%2)").arg(own, systemError(errno)));
        return;
    }
    qputenv("FIREBIRD", QFile::encodeName(own));
}

void useUsableTemporaryFolder()
{
    QString chosen = qEnvironmentVariable("FIREBIRD_TMP");
    const char *variable = "FIREBIRD_TMP";
    if (chosen.isEmpty()) {
        chosen = qEnvironmentVariable("TMP");
        variable = "TMP";
    }
    if (chosen.isEmpty()) {
        chosen = QStringLiteral("/tmp");
        variable = nullptr;
    }
    if (writableFolder(chosen))
        return;
    const LockFolder::Choice lock = LockFolder::inUse();
    if (!lock.refusal.isEmpty())
        return; // nothing attaches
    const QString own = lock.path + QStringLiteral("/tmp");
    if (!LockFolder::check(own).isEmpty())
        return;
    qputenv("FIREBIRD_TMP", QFile::encodeName(own));
    tell(QStringLiteral("the temporary folder %1%2 cannot be written to; the database engine uses %3 instead. Set %4 to "
                        "a folder of yours to use another.")
             .arg(chosen, variable ? QStringLiteral(" (%1)").arg(QLatin1String(variable)) : QString(), own,
                  QLatin1String(variable ? variable : "TMP")));
}

} // namespace EngineFolders

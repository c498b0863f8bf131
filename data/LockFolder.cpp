#include "data/LockFolder.h"

#include "data/SystemError.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LockFolder {

namespace {
QString &refused()
{
    static QString reason;
    return reason;
}

QString refuse(const QString &path, const QString &why)
{
    return QStringLiteral("The database engine's lock folder %1 cannot be used: %2. Remove it or give it to this "
                          "user alone (mode 0700).")
        .arg(path, why);
}
} // namespace

QString check(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return QStringLiteral("The database engine's lock folder %1 cannot be created (%2). Give this user a temporary "
                              "folder it can write to (TMPDIR), or name a folder of this user's alone in FIREBIRD_LOCK.")
            .arg(path, systemError(errno));
    // What is checked is the folder opened here, so nothing can be swapped in between.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat link = {};
        if (::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return refuse(path, QStringLiteral("it is a symbolic link"));
        if (error == ENOTDIR)
            return refuse(path, QStringLiteral("it is not a folder"));
        return refuse(path, QStringLiteral("it cannot be opened (%1)").arg(systemError(error)));
    }
    struct stat status = {};
    const bool known = ::fstat(fd, &status) == 0;
    ::close(fd);
    if (!known)
        return refuse(path, QStringLiteral("its owner cannot be read"));
    if (status.st_uid != ::geteuid())
        return refuse(path, QStringLiteral("it belongs to another user (uid %1)").arg(status.st_uid));
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return refuse(path, QStringLiteral("other users have access to it (mode %1)")
                                .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return {};
}

// A session's runtime folder this user can use: its own, and writable. `su` leaves root's, a
// bare login none at all.
bool usableRuntimeFolder(const QString &path)
{
    struct stat status = {};
    const QByteArray name = QFile::encodeName(path);
    return !path.isEmpty() && ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == ::geteuid() && ::access(name.constData(), W_OK | X_OK) == 0;
}

Choice choose()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString base = usableRuntimeFolder(runtime) ? runtime : QDir::tempPath();
    Choice choice;
    choice.path = base + QStringLiteral("/mirzo2012-firebird-%1").arg(::geteuid());
    choice.refusal = check(choice.path);
    return choice;
}

void prepare()
{
    refused().clear();
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return; // the user's own choice
    const Choice choice = choose();
    if (choice.refusal.isEmpty())
        qputenv("FIREBIRD_LOCK", QFile::encodeName(choice.path));
    else
        refused() = choice.refusal;
}

QString refusal()
{
    return refused();
}

Choice inUse()
{
    if (const QString chosen = qEnvironmentVariable("FIREBIRD_LOCK"); !chosen.isEmpty())
        return {chosen, {}};
    return choose();
}

} // namespace LockFolder

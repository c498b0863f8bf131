#include "data/ConnectionSettings.h"

#include "data/ProgramDirectory.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A settings file is a few lines; anything larger is not one.
constexpr off_t largestSettingsFile = 64 * 1024;

// Only a regular file of a sensible size is read. Opening does not wait: a FIFO, a device or a
// socket in its place would otherwise hold the start-up until something wrote to it.
bool isReadableSettingsFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat status = {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= largestSettingsFile;
    ::close(fd);
    return regular;
}

// A name the client sends to a server: "host:path", "host/port:path", "inet://host/path",
// "[ipv6]:path". A name starting with "/" is always a local path, even with a ":" in a folder.
bool namesServer(const QString &name)
{
    return !name.startsWith(QLatin1Char('/')) && name.contains(QLatin1Char(':'));
}
} // namespace

ConnectionSettings ConnectionSettings::load(const QString &iniPath)
{
    ConnectionSettings settings;
    if (!isReadableSettingsFile(iniPath))
        return settings;
    QSettings file(iniPath, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("connection"));
    const auto read = [&file](const QString &key, QString &value) {
        const QString text = file.value(key).toString();
        if (!text.isEmpty())
            value = text;
    };
    read(QStringLiteral("database"), settings.databaseName);
    read(QStringLiteral("user"), settings.userName);
    read(QStringLiteral("password"), settings.password);
    return settings;
}

ConnectionSettings ConnectionSettings::loadFromProgramDirectory()
{
    return load(ProgramDirectory::path() + settingsFileName);
}

bool ConnectionSettings::isLocal(const QString &attachName)
{
    return !attachName.isEmpty() && !namesServer(attachName);
}

QString ConnectionSettings::attachName(const QString &programDirectory) const
{
    if (databaseName.isEmpty() || namesServer(databaseName))
        return databaseName;
    if (QDir::isAbsolutePath(databaseName))
        return QDir::cleanPath(databaseName);
    return QDir::cleanPath(programDirectory + databaseName);
}

#include "browser/ContentAccess.h"

#include <QDir>
#include <QFileInfo>

namespace ContentAccess {

namespace {
// The real path of a file, following every link; for a file that is missing, the real path of
// its folder with its name (the engine then shows its own "not found" display).
QString realPath(const QString &path)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty())
        return real;
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + info.fileName();
}

bool allowsFile(const QUrl &url)
{
    if (!url.host().isEmpty())
        return false; // file://host/… is another machine's share
    return !allowedFile(url.toLocalFile()).isEmpty();
}
} // namespace

QString allowedFile(const QString &file)
{
    const QString path = realPath(file);
    if (path.isEmpty() || QFileInfo(path).isDir())
        return {};
    for (const QString &folder : folders())
        if (path.startsWith(folder + QLatin1Char('/')))
            return path;
    return {};
}

QStringList &allowedFolders()
{
    static QStringList folders;
    return folders;
}

void setFolders(const QStringList &folders)
{
    allowedFolders() = folders;
}

QStringList folders()
{
    return allowedFolders();
}

bool allows(const QUrl &url)
{
    if (url.isLocalFile())
        return allowsFile(url);
    return url.scheme() == QLatin1String("data") || url == QUrl(QStringLiteral("about:blank"));
}

} // namespace ContentAccess

/*
 * Names the catalog file that belongs to a local database and clears away those of other
 * databases. The folder is the one set, else the user's cache folder, so setFolder() must come
 * before the calls it should affect.
 */
#include "data/KeptCatalog.h"

#include "data/ConnectionSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &folderSet()
{
    static QString folder;
    return folder;
}
} // namespace

namespace KeptCatalog {

QString fileFor(const QString &databaseName)
{
    if (!ConnectionSettings::isLocal(databaseName))
        return {};
    const QString folder = folderSet().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) : folderSet();
    if (folder.isEmpty())
        return {};
    // One file a database, named after where it is.
    const QByteArray where = QFileInfo(databaseName).absoluteFilePath().toUtf8();
    // The absolute path is hashed, so a relative and an absolute spelling share one file; a moved
    // database gets another.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(where, QCryptographicHash::Sha256).toHex().left(32));
    return folder + QStringLiteral("/catalogo-") + name + QStringLiteral(".catalogo");
}

void keepOnly(const QString &file)
{
    const QFileInfo kept(file);
    QDir folder = kept.dir();
    // The pattern must fit the names fileFor() makes, or old files would stay.
    for (const QString &other : folder.entryList({QStringLiteral("catalogo-*.catalogo")}, QDir::Files))
        if (other != kept.fileName())
            folder.remove(other);
}

void setFolder(const QString &folder)
{
    folderSet() = folder;
}

} // namespace KeptCatalog

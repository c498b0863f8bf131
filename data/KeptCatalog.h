#pragma once

#include <QString>

// The search catalog read from a database whose image has no usable catalog file (a database
// with only its keys' indexes, or changed since the image was made), kept in this user's cache
// folder in the image's file form (SearchCatalogFile): the program's next start reads it in one
// go instead of the database. It is taken only as an image's file is, when made from the
// database as it stands. Only for a database file on this machine, whose stamp any change
// moves: a database on a server may change under the same keys unseen, and is read each start.
namespace KeptCatalog {

// The file the catalog of that database is kept in; empty for a database on a server.
QString fileFor(const QString &databaseName);

// Removes the catalogs kept of other databases: one is kept at a time, the last one read (a
// visitor browses one proceedings; copies of an image in other places are other databases).
void keepOnly(const QString &file);

// Where the files go instead of the user's cache folder (empty: there again).
void setFolder(const QString &folder);

} // namespace KeptCatalog

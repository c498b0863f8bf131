#pragma once

#include "data/AuthorGroups.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class QSqlDatabase;

// The authors list's persons as the image maker grouped them, kept in the database (the optional
// table AUTOR_LISTA: one row, the persons packed in a blob), so that the program reads the list
// by key instead of grouping every name again.
//
// What is kept is taken only for the database it was made from, unchanged: its row names the
// database's creation, whether AUTOR_PESSOA was there and the ICU the names were grouped with;
// and triggers made with it empty the table on any change of the rows the grouping reads
// (AUTORES, TRAB_AUTOR, TRABALHOS, AUTOR_PESSOA), so an edited database has none. Those triggers
// must all be there and active. Otherwise the names are grouped as they stand.
//
// The same triggers count the changes of their table, each in a sequence of its own
// (ALTERACOES_<table>), for the files the image keeps beside the database (the search catalog,
// the word index): each records the counts of the tables it was read from, and is taken only
// while they stand (WordIndexIdentity).
namespace AuthorListStore {

inline const QString table = QStringLiteral("AUTOR_LISTA");

// The persons kept in the database, when they are there and are its own; nothing otherwise
// (or when they cannot be read: the grouping then says why).
std::optional<AuthorGroups> read(const QSqlDatabase &database);

// The persons of the database: kept, or grouped from its names (Queries::authorSpellings).
// Throws std::runtime_error.
AuthorGroups readOrGroup(const QSqlDatabase &database);

// The same on an attachment of its own, made like `connection` (which stays untouched), for a
// thread of its own. Throws std::exception.
AuthorGroups readApart(const QString &connection);

// Groups the names of the database and keeps the persons in it, with the triggers that empty
// them (and count the change) on a change. For the image maker, once the rows are in. Throws
// std::runtime_error.
void write(const QSqlDatabase &database);

// How many changes the database has counted, by table, for each table whose trigger and
// sequence are there and the trigger active; none for a database without them (made before
// them, or by other tools), or whose counts cannot be read. Two short queries.
QMap<QString, qint64> changeCounts(const QSqlDatabase &database);
// The counts of `tables` alone, when the database counts every one of them; none otherwise.
QMap<QString, qint64> changeCounts(const QSqlDatabase &database, const QStringList &tables);

} // namespace AuthorListStore

#pragma once

#include "data/SearchCatalog.h"
#include "data/WordIndexIdentity.h"

#include <QString>

#include <optional>

// The search catalog as an image keeps it, beside its word index: written when the image is
// made, so that the program reads it in one go instead of reading every name and title from the
// database, and the first search after start is as quick as the next. It records what it was
// made from as the word index does (WordIndexIdentity), and the folding it was made with; a
// catalog that is missing, damaged, made from another database or folded otherwise is not used
// (the program then reads its catalog from the database).
class SearchCatalogFile
{
public:
    // "<name>.catalogo" beside the word index "<name>.palavras".
    static QString besideWordIndex(const QString &wordIndexFile);

    // Writes the catalog of a database file (attached with the embedded engine, FIREBIRD_LOCK as
    // the caller set it), its papers in the engine's title order, replacing the file; read-only.
    // Throws std::runtime_error, leaving no file behind.
    static void write(const QString &databaseFile, const QString &file);
    // The same for a catalog already read, made from the database of that identity.
    static void write(const SearchCatalog &catalog, const WordIndexIdentity &madeFrom, const QString &file);

    // The catalog in the file when it was made from the database of that identity (and whose
    // file has that size, when known), folded as this program folds; nothing otherwise.
    static std::optional<SearchCatalog> read(const QString &file, const WordIndexIdentity &database,
                                             std::optional<long long> databaseBytes);
};

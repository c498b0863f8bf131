#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Writes the word index of a proceedings image: for each paper the search lists without
// criteria (published, with an author link), the words of its title from the database and of
// its abstract and keywords from its abstract page (<pages>/trab_<ID_TRA>.htm, the text of its
// sections), and the title order of those papers as the engine gives it. The index is one read-only file, replaced when it exists. The database is attached
// with the embedded engine (FIREBIRD_LOCK as the caller set it). Throws std::runtime_error on
// failure, leaving no index behind.
struct WordIndexBuild
{
    int papers = 0;       // indexed
    int withoutPage = 0;  // of those, indexed by their title alone
};

// Hears how many papers of how many are in the index so far, as the build goes.
using WordIndexProgress = std::function<void(int done, int total)>;

// Every core indexes runs of consecutive papers, each into a database of its own, which
// Xapian's compaction merges into the one file; what waits in memory is a run per core.
WordIndexBuild buildWordIndex(const QString &databaseFile, const QString &pagesDirectory, const QString &indexFile,
                              const WordIndexProgress &progress = {});
// The abstract pages in a directory.
QStringList abstractPagesIn(const QString &directory);
// The same with the abstract pages given one by one (trab_<ID_TRA>.htm wherever they are; of two
// with one name, the later counts).
WordIndexBuild buildWordIndex(const QString &databaseFile, const QStringList &pageFiles, const QString &indexFile,
                              const WordIndexProgress &progress = {});

// The text of an abstract page the index holds: its sections (abstract and keywords in each
// language) without their headings, tags dropped and character references decoded; each
// paragraph is a block of its own, blocks apart by an empty line. No phrase spans two blocks.
QString abstractPageText(const QString &html);

// mirzo2012-word-index <database file> <index file> <abstract page or directory of them>...
//
// Writes the word index of a proceedings image, and beside it the search catalog. The program
// looks for them beside the database, as <database name>.palavras and <database name>.catalogo.

#include "data/SearchCatalogFile.h"
#include "data/WordIndexBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: mirzo2012-word-index <database file> <index file> <abstract page or directory>...\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QString lock = QDir::temp().filePath(QStringLiteral("mirzo-word-index-lock-%1").arg(qEnvironmentVariable("USER")));
        QDir().mkpath(lock);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
    }
    const QString database = QFileInfo(arguments.at(1)).absoluteFilePath();
    const QString index = arguments.at(2);
    QStringList pages;
    for (const QString &argument : arguments.mid(3))
        pages += QFileInfo(argument).isDir() ? abstractPagesIn(argument) : QStringList {argument};
    try {
        QElapsedTimer clock;
        clock.start();
        const WordIndexBuild build = buildWordIndex(database, pages, index);
        SearchCatalogFile::write(database, SearchCatalogFile::besideWordIndex(index));
        std::printf("indexed %d papers (%d without an abstract page) into %s in %lld ms\n", build.papers, build.withoutPage,
                    qPrintable(QDir::toNativeSeparators(index)), clock.elapsed());
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "mirzo2012-word-index: %s\n", error.what());
        return 1;
    }
}

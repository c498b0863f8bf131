// mirzo_bench_generate <image directory> [--seed N] [--papers N]
//
// Makes up a congress-scale proceedings (30,000 papers by default, the authors, sessions and
// rooms in proportion) and writes it where the program expects it beside itself: the database
// ORTUN_MIRZO2012.GDB and the abstract pages conteudo/res/trab_<ID_TRA>.htm.

#include "AbstractPages.h"
#include "Congress.h"
#include "DatabaseLoader.h"
#include "data/WordIndex.h"
#include "data/WordIndexBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <stdexcept>

namespace {
struct Options
{
    QString directory;
    std::uint64_t seed = 2012;
    Congress::Scale scale;
};

Options parse(const QStringList &arguments)
{
    Options options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--seed") && hasValue) {
            options.seed = arguments.at(++i).toULongLong();
        } else if (argument == QLatin1String("--papers") && hasValue) {
            const int papers = arguments.at(++i).toInt();
            const Congress::Scale full;
            options.scale.papers = papers;
            options.scale.authors = std::max(10, static_cast<int>(qint64(full.authors) * papers / full.papers));
            options.scale.sessions = std::max(5, static_cast<int>(qint64(full.sessions) * papers / full.papers));
        } else if (options.directory.isEmpty() && !argument.startsWith(QLatin1String("--"))) {
            options.directory = argument;
        } else {
            throw std::runtime_error("usage: mirzo_bench_generate <image directory> [--seed N] [--papers N]");
        }
    }
    if (options.directory.isEmpty() || options.scale.papers < 1)
        throw std::runtime_error("usage: mirzo_bench_generate <image directory> [--seed N] [--papers N]");
    return options;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The embedded engine's lock files go to a directory of this user's.
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QString lock = QDir::temp().filePath(QStringLiteral("mirzo-bench-lock-%1").arg(qEnvironmentVariable("USER")));
        QDir().mkpath(lock);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
    }
    try {
        const Options options = parse(app.arguments());
        const QDir directory(options.directory);
        QElapsedTimer clock;
        clock.start();
        const Congress::Proceedings congress = Congress::generate(options.scale, options.seed);
        std::printf("generated %zu papers, %zu authors, %zu sessions in %lld ms\n", congress.papers.size(),
                    congress.authors.size(), congress.sessions.size(), clock.restart());
        writeAbstractPages(congress, directory.filePath(QStringLiteral("conteudo/res")), QStringLiteral(MIRZO_DEMO_PAGE),
                           options.seed);
        std::printf("wrote the abstract pages in %lld ms\n", clock.restart());
        buildDatabase(congress, directory.filePath(QStringLiteral("ORTUN_MIRZO2012.GDB")),
                      {QStringLiteral(MIRZO_ISQL), QStringLiteral(MIRZO_GFIX), QStringLiteral(MIRZO_SCHEMA)});
        std::printf("built the database in %lld ms\n", clock.restart());
        const QString database = directory.filePath(QStringLiteral("ORTUN_MIRZO2012.GDB"));
        const WordIndexBuild words = buildWordIndex(database, directory.filePath(QStringLiteral("conteudo/res")),
                                                    WordIndex::fileFor(database, directory.absolutePath()));
        std::printf("indexed the words of %d papers in %lld ms\n", words.papers, clock.restart());
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "mirzo_bench_generate: %s\n", error.what());
        return 1;
    }
}

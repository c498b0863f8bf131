// mirzo_bench_generate <source directory> [--seed N] [--papers N]
//
// Makes up a congress-scale proceedings (30,000 papers by default, the authors, sessions and
// rooms in proportion) and writes it as an organizers' source folder (CSV files, congress.ini),
// which mirzo2012-make-image turns into the image, as it does any congress's.

#include "Congress.h"
#include "SourceFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <stdexcept>

namespace {
struct Options
{
    QString directory;
    std::uint64_t seed = 2012;
    Congress::Scale scale;
};

// Arguments are read from left to right, so a repeated option overrides the earlier one. An option
// missing its value, an unknown one or a second directory falls through to the usage error.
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
            // Scaling starts from untouched defaults, so a repeated --papers does not compound. A
            // tenth of the default papers gives a tenth of the authors and sessions, but no fewer
            // than 10 and 5. The 64-bit product avoids overflow before the division.
            const Congress::Scale full;
            options.scale.papers = papers;
            options.scale.authors = std::max(10, static_cast<int>(qint64(full.authors) * papers / full.papers));
            options.scale.sessions = std::max(5, static_cast<int>(qint64(full.sessions) * papers / full.papers));
        } else if (options.directory.isEmpty() && !argument.startsWith(QLatin1String("--"))) {
            options.directory = argument;
        } else {
            throw std::runtime_error("usage: mirzo_bench_generate <source directory> [--seed N] [--papers N]");
        }
    }
    // Text that is not a number becomes 0 in toInt(), so it is rejected here along with zero and
    // negative counts.
    if (options.directory.isEmpty() || options.scale.papers < 1)
        throw std::runtime_error("usage: mirzo_bench_generate <source directory> [--seed N] [--papers N]");
    return options;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    try {
        const Options options = parse(app.arguments());
        QElapsedTimer clock;
        clock.start();
        // The same seed drives both the congress and the texts written below.
        const Congress::Proceedings congress = Congress::generate(options.scale, options.seed);
        // restart() returns the elapsed time and starts again from zero, so each message times its
        // own stage.
        std::printf("generated %zu papers, %zu authors, %zu sessions in %lld ms\n", congress.papers.size(),
                    congress.authors.size(), congress.sessions.size(), clock.restart());
        writeSourceFolder(congress, options.directory, options.seed);
        std::printf("wrote the source folder in %lld ms\n", clock.restart());
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "mirzo_bench_generate: %s\n", error.what());
        return 1;
    }
}

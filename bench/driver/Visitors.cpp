/*
 * Runs a simulated crowd: the parent starts copies of its own executable and talks to them line by
 * line over their standard streams, while the same source holds the code those copies run. Each
 * child attaches, prints "ready", then answers each line it receives with one line of three
 * numbers. The parent must take every "ready" before it sends the first line, since replies are
 * matched to rounds by order alone. The results gather in a Times, whose vectors can be pooled
 * over runs and summarised by percentile.
 */
#include "Visitors.h"

#include "data/ConnectionSettings.h"
#include "data/ProgramDirectory.h"
#include "data/UdtmMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <time.h>
#include <utility>

namespace {
constexpr int visitorTimeoutMs = 300000;

// Each visitor looks for an author, then for a title.
const Queries::SearchCriteria searches[] = {
    {true, QStringLiteral("SILVA"), false, {}, false, {}, false, {}},
    {false, {}, true, QStringLiteral("ÁGUA"), false, {}, false, {}},
};

// The environment of the visitors: the engine of the image as shipped, which lets several
// processes share the database file.
QProcessEnvironment engineEnvironment(const QString &imageDir)
{
    // Static, so each call in this process hands out the same directory, and it lasts until the
    // program ends rather than until this call returns.
    static QTemporaryDir madeRoot;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString root = imageDir + QStringLiteral("/runtime/firebird");
    if (QFileInfo::exists(root + QStringLiteral("/firebird.conf"))) {
        environment.insert(QStringLiteral("FIREBIRD_BOOT_BUILD"), QStringLiteral("1"));
        environment.insert(QStringLiteral("FIREBIRD_MSG"), root);
    } else {
        root = madeRoot.path();
        QFile conf(root + QStringLiteral("/firebird.conf"));
        // Written by the first call only; later visitors find the file there and reuse it.
        if (!conf.exists()) {
            if (!conf.open(QIODevice::WriteOnly) || conf.write("ServerMode = SuperClassic\n") < 0)
                throw std::runtime_error("cannot write " + conf.fileName().toStdString());
            for (const char *name : {"plugins.conf", "firebird.msg"})
                QFile::link(QStringLiteral(FIREBIRD_DIR "/") + QLatin1String(name), root + QLatin1Char('/') + QLatin1String(name));
        }
    }
    environment.insert(QStringLiteral("FIREBIRD"), root);
    return environment;
}

// The processor time the process has used, in milliseconds.
double processCpuMs()
{
    // This clock adds up the threads of the process, so a search that works on several at once can
    // show more processor milliseconds than elapsed ones.
    timespec now {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The time this thread has waited, ready to run, for a processor (/proc/thread-self/schedstat:
// on a processor, waiting, time slices; in nanoseconds), in milliseconds.
double queuedMs()
{
    QFile schedstat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!schedstat.open(QIODevice::ReadOnly))
        return 0;
    // The second field counts: "5000000 2000000 40" gives 2.0 ms. A missing field converts to 0.
    return schedstat.readAll().simplified().split(' ').value(1).toDouble() / 1e6;
}

QByteArray readLine(QProcess &process)
{
    // A read can bring only part of a line, hence the loop. The timeout applies to each wait, and
    // a visitor that exits early also ends here, with its error output in the message.
    while (!process.canReadLine())
        if (!process.waitForReadyRead(visitorTimeoutMs))
            throw std::runtime_error("a visitor stopped answering: " + process.readAllStandardError().toStdString());
    return process.readLine().trimmed();
}
} // namespace

namespace Visitors {

int runVisitor(const QStringList &arguments)
{
    if (arguments.size() != 4)
        throw std::runtime_error("usage: mirzo_bench --visitor IMAGE DATABASE USER PASSWORD");
    ProgramDirectory::setOverride(arguments.at(0));
    ConnectionSettings settings;
    settings.databaseName = arguments.at(1);
    settings.userName = arguments.at(2);
    settings.password = arguments.at(3);
    TdtmMain module;
    // Set before the connection opens, because the program's code reaches the module through this
    // global.
    dtmMain = &module;
    module.openConnection(settings);
    module.IBtrsMain->start();
    std::printf("ready\n");
    // Standard output to a pipe is buffered, so without the flush the parent would wait for a line
    // still held here.
    std::fflush(stdout);
    std::string line;
    for (const Queries::SearchCriteria &criteria : searches) {
        // What the line says is ignored; end of input ends the visitor normally.
        if (!std::getline(std::cin, line))
            break;
        QElapsedTimer timer;
        const double cpu = processCpuMs();
        const double queued = queuedMs();
        timer.start();
        module.search(criteria);
        // Elapsed time is taken before the two counters are read again, which keeps their cost out
        // of it.
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        std::printf("%.3f %.3f %.3f\n", ms, processCpuMs() - cpu, queuedMs() - queued);
        std::fflush(stdout);
    }
    // The module is a local, so the global must not outlive it.
    dtmMain = nullptr;
    return 0;
}

Times room(int count, const QString &imageDir, const QString &database, const QString &user, const QString &password)
{
    std::vector<std::unique_ptr<QProcess>> visitors;
    for (int i = 0; i < count; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(engineEnvironment(imageDir));
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--visitor"), imageDir, database, user, password});
        // No wait here: the visitors start side by side, and the next loop collects their "ready"
        // lines.
        visitors.push_back(std::move(process));
    }
    for (auto &visitor : visitors)
        if (readLine(*visitor) != "ready")
            throw std::runtime_error("a visitor could not attach: " + visitor->readAllStandardError().toStdString());
    Times times;
    for (std::vector<double> *round : {&times.first, &times.second}) {
        for (auto &visitor : visitors)
            visitor->write("go\n");
        for (auto &visitor : visitors) {
            const QList<QByteArray> values = readLine(*visitor).split(' ');
            round->push_back(values.value(0).toDouble());
            if (round == &times.second) {
                times.secondCpu.push_back(values.value(1).toDouble());
                times.secondQueued.push_back(values.value(2).toDouble());
            }
        }
    }
    for (auto &visitor : visitors) {
        // End of input releases a visitor still waiting for a line; the wait then lets it detach
        // before the next room starts.
        visitor->closeWriteChannel();
        visitor->waitForFinished(visitorTimeoutMs);
    }
    return times;
}

// Appends run after run: three runs of 20 visitors leave 60 values in each vector.
void Times::add(const Times &other)
{
    for (auto [to, from] : {std::pair {&first, &other.first}, {&second, &other.second}, {&secondCpu, &other.secondCpu},
                            {&secondQueued, &other.secondQueued}})
        to->insert(to->end(), from->begin(), from->end());
}

double percentile(std::vector<double> values, double percent)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank: for 20 values, 95 percent gives rank 19, the second largest, and 50 gives rank
    // 10. The clamp keeps 0 percent on the smallest value.
    const auto rank = static_cast<std::size_t>(std::ceil(percent / 100 * double(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

} // namespace Visitors

/*
 * Runs other programs to their end and turns what they leave behind into figures: startup reads a
 * report file written during the run, isqlMs the statistics printed on the output. Both block the
 * caller, and both throw std::runtime_error through fail() when a run takes too long or its result
 * cannot be read.
 */
#include "Processes.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <stdexcept>

namespace {
constexpr int processTimeoutMs = 120000;

// The monotonic clock, the same for every process of the machine.
qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

// The directory is made on first use and removed, with the report in it, when the process exits.
const QTemporaryDir &scratch()
{
    static const QTemporaryDir directory;
    return directory;
}
} // namespace

namespace Processes {

Startup startup(const QString &program, const QString &probeLibrary, const QStringList &arguments)
{
    const QString reportFile = scratch().filePath(QStringLiteral("firstpaint"));
    // A report left by the previous start would otherwise pass for this one's if the program
    // painted nothing.
    QFile::remove(reportFile);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PROBE_LOADER));
    environment.insert(QStringLiteral("MIRZO_BENCH_PROBE"), probeLibrary);
    environment.insert(QStringLiteral("MIRZO_BENCH_REPORT"), reportFile);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    const qint64 started = monotonicNs();
    process.start(program, arguments);
    // This is false as well when the program could not be started at all. After the kill, the
    // second wait lets the process end before its QProcess is destroyed.
    if (!process.waitForFinished(processTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        fail(program + QStringLiteral(" did not finish"));
    }
    QFile report(reportFile);
    if (!report.open(QIODevice::ReadOnly))
        fail(program + QStringLiteral(" painted no window"));
    const QList<QByteArray> values = report.readAll().trimmed().split(' ');
    if (values.size() != 2)
        fail(program + QStringLiteral(": unreadable report"));
    // The report holds the paint's time on the monotonic clock in nanoseconds, then the memory.
    // Started at 5,000,000,000 and painted at 5,250,000,000 gives 250 ms.
    return {double(values[0].toLongLong() - started) / 1e6, values[1].toDouble()};
}

double isqlMs(const QString &isql, const QString &database, const QString &sql)
{
    // One .arg() call fills both places, so "%" signs in the statement are not taken for markers.
    // `sql` comes without a closing semicolon, which is added here.
    const QString script = QStringLiteral("SET NAMES UTF8;\nSET STATS ON;\nOUTPUT /dev/null;\n%1;\n%1;\nOUTPUT;\n").arg(sql);
    QProcess process;
    // Merged, so that error messages land in the text searched below.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(isql, {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"), QStringLiteral("-user"),
                         QStringLiteral("SYSDBA"), database});
    process.write(script.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(processTimeoutMs))
        fail(QStringLiteral("isql-fb did not finish"));
    const QString output = QString::fromUtf8(process.readAll());
    static const QRegularExpression elapsed(QStringLiteral("Elapsed time\\s*=\\s*([0-9.]+) sec"));
    QStringList times;
    for (auto it = elapsed.globalMatch(output); it.hasNext();)
        times << it.next().captured(1);
    // The output is searched for failures besides checking the exit code, and two times are
    // required, one for each run. The last is the warm one: 0.012 sec becomes 12 ms.
    if (process.exitCode() != 0 || times.size() < 2 || output.contains(QLatin1String("Statement failed")))
        fail(QStringLiteral("isql-fb failed on:\n") + sql + QStringLiteral("\n") + output.left(2000));
    return times.last().toDouble() * 1000;
}

} // namespace Processes

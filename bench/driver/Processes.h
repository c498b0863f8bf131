#pragma once

#include <QString>
#include <QStringList>

// What the benchmarks measure in processes of their own.
namespace Processes {

struct Startup
{
    double ms = 0;     // from starting the process to its first window painted
    double kib = 0;    // resident memory then
};

// Starts `program` with `arguments` and the first-paint probe loaded into it, headless, and waits
// for its report. The probe goes in through a preloaded loader that needs no Qt (PROBE_LOADER),
// so that a launcher the program is started through runs as it does without the bench. Throws
// std::runtime_error when no report comes.
Startup startup(const QString &program, const QString &probeLibrary, const QStringList &arguments = {});

// The engine's elapsed time of `sql` in isql-fb on `database`: the statement runs twice in one
// session, its rows thrown away, and the second (warm) run counts. Throws on an isql error.
double isqlMs(const QString &isql, const QString &database, const QString &sql);

} // namespace Processes

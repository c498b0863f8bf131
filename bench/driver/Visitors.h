#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A room full of visitors: programs of their own, each attached to the same proceedings, each
// searching at the same moment as the others.
namespace Visitors {

// The milliseconds of one visitor's searches: the first after attaching (its search catalog is
// read then) and a second one; for the second, what the visitor spent them on: its own
// processor time, and the time its searching thread was ready to run but waited for a
// processor (the rest it waited for the database).
struct Times
{
    std::vector<double> first;
    std::vector<double> second;
    std::vector<double> secondCpu;
    std::vector<double> secondQueued;

    void add(const Times &other);
};

// The visitor's side (mirzo_bench --visitor IMAGE DATABASE USER PASSWORD): attaches to DATABASE
// (a file or a server's "host/port:path") with the word index of the image IMAGE, says "ready",
// and on each line it reads searches once and prints the milliseconds, the processor
// milliseconds of its process and those its thread waited for a processor.
int runVisitor(const QStringList &arguments);

// `count` visitors started at once, each searching when all are ready, then all searching again.
// A database file is shared through the image's Firebird root (runtime/firebird), or, for an
// image without one, through a root of the same settings made for the run.
Times room(int count, const QString &imageDir, const QString &database, const QString &user, const QString &password);

// The value below which `percent` of the values lie.
double percentile(std::vector<double> values, double percent);

} // namespace Visitors

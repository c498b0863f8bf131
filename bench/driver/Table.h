#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What a piece of work must reach: at most `maxRatio` times its floor, under `underMs`, or
// either one (`either`); a zero leaves that bound out. No bound at all: shown for comparison.
struct Target
{
    double maxRatio = 0;
    double underMs = 0;
    bool either = false;

    bool any() const { return maxRatio > 0 || underMs > 0; }
    bool met(double ours, double floor) const;
    QString text() const;
};

// How a piece of work may grow with the proceedings: not at all (within noise), or at most in
// proportion to the papers.
enum class Growth { Flat, Proportional };

// The runs of one piece of work and of its floor, and the table that sets them side by side.
struct Measurement
{
    Measurement(QString work, QString floorName, QString unit = QStringLiteral("ms"))
        : work(std::move(work)), floorName(std::move(floorName)), unit(std::move(unit))
    {
    }

    QString work;
    QString floorName;
    QString unit;
    std::vector<double> ours;
    std::vector<double> floor; // empty when the floor is a fixed limit
    double fixedFloor = 0;
    Target target;
    Growth growth = Growth::Flat;

    double oursMedian() const;
    double floorMedian() const;
};

double median(std::vector<double> values);

// One line per measurement: the work, the median of ours, the median of the floor, the ratio,
// the target and whether it is met ("ok" or "MISS"), and what the floor is.
QString formatTable(const std::vector<Measurement> &measurements);

// The medians as tab-separated lines (work, ours, floor, unit, growth), to compare two runs.
QString tabulate(const std::vector<Measurement> &measurements);

// How each piece of work of the run `large` grew from the run `small`, both saved as a line
// "papers<TAB>N" and then what tabulate() wrote (or several such runs one after the other, whose
// medians count with their median), against how it may grow.
QString formatGrowth(const QString &small, const QString &large);

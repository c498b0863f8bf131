#pragma once

#include <QString>
#include <QStringList>

#include <vector>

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

    double oursMedian() const;
    double floorMedian() const;
};

double median(std::vector<double> values);

// One line per measurement: the work, the median of ours, the median of the floor, the ratio,
// and what the floor is.
QString formatTable(const std::vector<Measurement> &measurements);

#include "Table.h"

#include <algorithm>

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Measurement::oursMedian() const
{
    return median(ours);
}

double Measurement::floorMedian() const
{
    return floor.empty() ? fixedFloor : median(floor);
}

namespace {
QString number(double value)
{
    return value >= 100 ? QString::number(value, 'f', 0) : QString::number(value, 'f', 1);
}

QString cell(const QString &text, int width, bool right = true)
{
    return right ? text.rightJustified(width) : text.leftJustified(width);
}
} // namespace

QString formatTable(const std::vector<Measurement> &measurements)
{
    int workWidth = 4;
    for (const Measurement &m : measurements)
        workWidth = std::max(workWidth, static_cast<int>(m.work.size()));
    QStringList lines;
    lines << cell(QStringLiteral("work"), workWidth, false) + QStringLiteral(" | ") + cell(QStringLiteral("ours"), 9)
                 + QStringLiteral(" | ") + cell(QStringLiteral("floor"), 9) + QStringLiteral(" | ")
                 + cell(QStringLiteral("ratio"), 6) + QStringLiteral(" | floor is");
    lines << QString(workWidth, QLatin1Char('-')) + QStringLiteral("-|-----------|-----------|--------|----------");
    for (const Measurement &m : measurements) {
        const double ours = m.oursMedian();
        const double floor = m.floorMedian();
        const QString ratio = floor > 0 ? QString::number(ours / floor, 'f', 2) : QStringLiteral("-");
        lines << cell(m.work, workWidth, false) + QStringLiteral(" | ") + cell(number(ours) + QLatin1Char(' ') + m.unit, 9)
                     + QStringLiteral(" | ") + cell(number(floor) + QLatin1Char(' ') + m.unit, 9) + QStringLiteral(" | ")
                     + cell(ratio, 6) + QStringLiteral(" | ") + m.floorName;
    }
    return lines.join(QLatin1Char('\n'));
}

/*
 * Reduces repeated timings to medians, judges them against targets and lays the results out as
 * text tables. formatTable sets each median beside its floor for one run. tabulate writes the
 * medians as tab-separated lines, which parse reads back so that formatGrowth can compare a small
 * and a large image. The five columns tabulate writes and the five cells parse expects therefore
 * have to change together, as do the words "flat" and "proportional".
 */
#include "Table.h"

#include <QHash>
#include <QMap>

#include <algorithm>

// Sorts its own copy, so the caller's order stays. An even count takes the mean of the middle two:
// 4, 1, 2, 3 gives 2.5; no values give 0.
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

// fixedFloor counts only when no floor was measured.
double Measurement::floorMedian() const
{
    return floor.empty() ? fixedFloor : median(floor);
}

// A limit of 0 is not set. A floor of 0 means none is known, and then no ratio is met. With ours
// 12, floor 10, maxRatio 1.1 and underMs 15, the ratio fails (12 > 11) and the time holds: met if
// `either`, missed if both are required. With neither limit set the result is false for any time
// from 0 up, so formatTable asks any() first.
bool Target::met(double ours, double floor) const
{
    const bool ratioMet = floor > 0 && ours <= maxRatio * floor;
    const bool timeMet = ours < underMs;
    if (maxRatio > 0 && underMs > 0)
        return either ? ratioMet || timeMet : ratioMet && timeMet;
    return maxRatio > 0 ? ratioMet : timeMet;
}

// Limits below 20 ms keep one decimal: maxRatio 1.1 and underMs 15 with `either` read "<=1.10x or
// <15.0 ms".
QString Target::text() const
{
    QStringList parts;
    if (maxRatio > 0)
        parts << QStringLiteral("<=%1x").arg(maxRatio, 0, 'f', 2);
    if (underMs > 0)
        parts << QStringLiteral("<%1 ms").arg(underMs, 0, 'f', underMs < 20 ? 1 : 0);
    return parts.join(either ? QStringLiteral(" or ") : QStringLiteral(", "));
}

namespace {
// From 100 up the decimal is dropped: 250.4 shows as 250, 9.87 as 9.9.
QString number(double value)
{
    return value >= 100 ? QString::number(value, 'f', 0) : QString::number(value, 'f', 1);
}

QString cell(const QString &text, int width, bool right = true)
{
    return right ? text.rightJustified(width) : text.leftJustified(width);
}

QString line(const QStringList &cells, const std::vector<int> &widths)
{
    QStringList out;
    // The first and last columns hold text and are aligned left, the figures between them right.
    for (qsizetype i = 0; i < cells.size(); ++i)
        out << cell(cells.at(i), widths.at(static_cast<size_t>(i)), i != 0 && i + 1 != cells.size());
    return out.join(QStringLiteral(" | "));
}

// Lines of cells, each column as wide as its widest cell; a rule under the first line.
QString layOut(const std::vector<QStringList> &rows)
{
    // The first row sets the number of columns, so there must be at least one row and none may
    // have more cells than it.
    std::vector<int> widths(static_cast<size_t>(rows.front().size()), 0);
    for (const QStringList &row : rows)
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[static_cast<size_t>(i)] = std::max(widths[static_cast<size_t>(i)], static_cast<int>(row.at(i).size()));
    // Width 0 leaves no trailing blanks; the rule under this column still gets its minimum of four
    // dashes.
    widths.back() = 0; // the last column is not padded
    QStringList lines {line(rows.front(), widths)};
    QStringList rule;
    for (const int width : widths)
        rule << QString(std::max(width, 4), QLatin1Char('-'));
    lines << rule.join(QStringLiteral("-|-"));
    for (size_t i = 1; i < rows.size(); ++i)
        lines << line(rows[i], widths);
    return lines.join(QLatin1Char('\n'));
}
} // namespace

QString formatTable(const std::vector<Measurement> &measurements)
{
    std::vector<QStringList> rows {{QStringLiteral("work"), QStringLiteral("ours"), QStringLiteral("floor"),
                                    QStringLiteral("ratio"), QStringLiteral("target"), QStringLiteral("met"),
                                    QStringLiteral("floor is")}};
    for (const Measurement &m : measurements) {
        const double ours = m.oursMedian();
        const double floor = m.floorMedian();
        // Without a floor there is nothing to divide by, and a dash is shown.
        const QString ratio = floor > 0 ? QString::number(ours / floor, 'f', 2) : QStringLiteral("-");
        const QString met = !m.target.any() ? QStringLiteral("-")
                            : m.target.met(ours, floor) ? QStringLiteral("ok")
                                                         : QStringLiteral("MISS");
        rows.push_back({m.work, number(ours) + QLatin1Char(' ') + m.unit, number(floor) + QLatin1Char(' ') + m.unit, ratio,
                        m.target.any() ? m.target.text() : QStringLiteral("-"), met, m.floorName});
    }
    return layOut(rows);
}

// The closing newline lets the texts of several runs be put one after the other for parse. The
// "papers" line that parse looks for is not written here.
QString tabulate(const std::vector<Measurement> &measurements)
{
    QStringList lines;
    for (const Measurement &m : measurements)
        lines << QStringList {m.work, QString::number(m.oursMedian(), 'f', 3), QString::number(m.floorMedian(), 'f', 3), m.unit,
                              m.growth == Growth::Flat ? QStringLiteral("flat") : QStringLiteral("proportional")}
                     .join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

namespace {
struct Row
{
    std::vector<double> ours; // one median a run
    QString unit;
    QString growth;
};

struct Saved
{
    int papers = 0;
    QList<QPair<QString, Row>> rows;
};

// One run saved, or several one after the other: a piece of work measured in several runs
// counts with the median of its runs' medians.
Saved parse(const QString &saved)
{
    // `at` remembers each work's index in `rows`, not a pointer, because appending may move the
    // rows. The list itself keeps the order in which the works first appear.
    Saved out;
    QHash<QString, qsizetype> at;
    for (const QString &text : saved.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList cells = text.split(QLatin1Char('\t'));
        // Lines with any other number of cells are skipped. If several "papers" lines come, the
        // last one counts.
        if (cells.size() == 2 && cells.at(0) == QLatin1String("papers")) {
            out.papers = cells.at(1).toInt();
        } else if (cells.size() == 5) {
            const QString &work = cells.at(0);
            if (!at.contains(work)) {
                at.insert(work, out.rows.size());
                out.rows.append({work, {{}, cells.at(3), cells.at(4)}});
            }
            // Unit and growth stay those of the work's first line; later lines add only their
            // median. Runs of 10, 14 and 11 thus count as 11. The floor in cell 2 is not read.
            out.rows[at.value(work)].second.ours.push_back(cells.at(1).toDouble());
        }
    }
    return out;
}
} // namespace

// Flat allows for the noise between two runs of one machine.
constexpr double flatGrowth = 1.3;

// Rows follow the order of the larger image, and only work measured on both is shown. From 1000 to
// 4000 papers, proportional work may grow 4.00 times, and flat work 1.3 times whatever the sizes.
QString formatGrowth(const QString &small, const QString &large)
{
    const Saved smaller = parse(small);
    const Saved larger = parse(large);
    QMap<QString, Row> before;
    for (const auto &[work, row] : smaller.rows)
        before.insert(work, row);
    const double proportion = smaller.papers > 0 ? double(larger.papers) / smaller.papers : 0;
    std::vector<QStringList> rows {{QStringLiteral("work"), QStringLiteral("%1 papers").arg(smaller.papers),
                                    QStringLiteral("%1 papers").arg(larger.papers), QStringLiteral("growth"),
                                    QStringLiteral("may grow"), QStringLiteral("met")}};
    for (const auto &[work, row] : larger.rows) {
        if (!before.contains(work))
            continue;
        const double was = median(before.value(work).ours);
        const double now = median(row.ours);
        const double growth = was > 0 ? now / was : 0;
        // Any word other than "flat" counts as proportional. At four times the papers, flat work
        // going from 10 to 12 ms is ok at 1.2, while proportional work going from 10 to 45 ms is a
        // MISS at 4.5.
        const double allowed = row.growth == QLatin1String("flat") ? flatGrowth : proportion;
        rows.push_back({work, number(was) + QLatin1Char(' ') + row.unit, number(now) + QLatin1Char(' ') + row.unit,
                        QString::number(growth, 'f', 2) + QLatin1Char('x'),
                        QStringLiteral("<=%1x (%2)").arg(allowed, 0, 'f', 2).arg(row.growth),
                        growth <= allowed ? QStringLiteral("ok") : QStringLiteral("MISS")});
    }
    return layOut(rows);
}

/*
 * Finds a calendar date inside a day's text and orders two days by tuples built on it.
 */
#include "data/SessionDay.h"

#include <QDate>
#include <QRegularExpression>

#include <tuple>

namespace SessionDay {

QDate dateIn(const QString &day)
{
    // The lookarounds refuse digits touching the date: "101/06/2013" holds none.
    static const QRegularExpression form(QStringLiteral("(?<!\\d)(?:(\\d{1,2})/(\\d{1,2})/(\\d{4})|(\\d{4})-(\\d{2})-(\\d{2}))(?!\\d)"));
    const QRegularExpressionMatch match = form.match(day);
    if (!match.hasMatch())
        return {};
    if (!match.captured(1).isEmpty())
        return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    return QDate(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
}

bool before(const QString &a, const QString &b)
{
    const QDate x = dateIn(a);
    const QDate y = dateIn(b);
    // False sorts before true, so "31/02/2013", an invalid date, falls among the undated days.
    return std::tuple(!x.isValid(), x, a) < std::tuple(!y.isValid(), y, b);
}

} // namespace SessionDay

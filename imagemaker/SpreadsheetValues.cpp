/*
 * Parses spreadsheet cells in two steps: an anchored pattern settles the form of the trimmed text,
 * then QDate or QTime refuses values that fit the form but do not exist, such as 31/02/2013 or
 * 24:00. A day may carry a clock part, which day() hands to time() for checking.
 */
#include "SpreadsheetValues.h"

#include <QRegularExpression>
#include <QTime>

namespace SpreadsheetValues {

std::optional<QDate> day(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(?:(\\d{4})-(\\d{2})-(\\d{2})|(\\d{1,2})/(\\d{1,2})/(\\d{4}))"
                                                        "(?:[ T](\\d{1,2}:\\d{2}(?::\\d{2})?))?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // The clock is checked and then dropped: "22/05/2013 00:00:30" fits the pattern, but time()
    // takes only 00 as seconds, so the whole cell is refused.
    if (!match.captured(7).isEmpty() && !time(match.captured(7)))
        return std::nullopt;
    // "22/05/2013" leaves groups 1 to 3 empty and fills 4 to 6, day first, giving QDate(2013, 5,
    // 22).
    const QDate date = match.hasCaptured(1) && !match.captured(1).isEmpty()
        ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
        : QDate(match.captured(6).toInt(), match.captured(5).toInt(), match.captured(4).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QString> time(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(00))?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QTime value(match.captured(1).toInt(), match.captured(2).toInt());
    if (!value.isValid())
        return std::nullopt;
    return value.toString(QStringLiteral("hh:mm"));
}

} // namespace SpreadsheetValues

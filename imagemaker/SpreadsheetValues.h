#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Days and times as organizers' spreadsheets write them.
namespace SpreadsheetValues {

// A day written YYYY-MM-DD or DD/MM/YYYY, or as the date-time a spreadsheet makes of it
// ("22/05/2013 00:00", "2013-05-22 00:00:00"); nothing when it is none of these.
std::optional<QDate> day(const QString &text);

// A time of day written hh:mm, h:mm or hh:mm:ss with no seconds past the minute, as "hh:mm";
// nothing when it is none of these.
std::optional<QString> time(const QString &text);

} // namespace SpreadsheetValues

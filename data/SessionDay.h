#pragma once

#include <QDate>
#include <QString>

// The programme's days in the order of the calendar. A day is text in the database
// ("01/06/2013 - Sábado"); as text "01/06" would come before "30/05". A day is ordered by the
// date it holds (DD/MM/YYYY or YYYY-MM-DD anywhere in it), days without one after those with one,
// in text order.
namespace SessionDay {

bool before(const QString &a, const QString &b);

// The date a day holds, or an invalid date.
QDate dateIn(const QString &day);

} // namespace SessionDay

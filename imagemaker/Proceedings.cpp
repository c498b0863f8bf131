/*
 * Writes a date with its Portuguese weekday; the day must be valid, as dayOfWeek() (1 for Monday)
 * less 1 indexes the table.
 */
#include "Proceedings.h"

namespace Source {

QString dayText(const QDate &day)
{
    static const char *const weekdays[] = {"Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira",
                                           "Sexta-feira", "Sábado", "Domingo"};
    return day.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
        + QString::fromUtf8(weekdays[day.dayOfWeek() - 1]);
}

} // namespace Source

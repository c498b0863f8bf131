/*
 * Turns the rows of the sessions' statement into lists of keys, one for each day, kept only when
 * checks show that they can stand for those rows. readApart runs readAll on a separate attachment,
 * and readAll calls readDay once for each distinct day text. A day that fails the checks is still
 * stored, with a null pointer, so knows() tells it from a day never read.
 */
#include "data/SessionOrder.h"

#include "data/AttachmentApart.h"
#include "data/Queries.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <stdexcept>

SessionOrder::Keys SessionOrder::readDay(const QSqlDatabase &database, const QString &day)
{
    const Query statement = Queries::sessionsOfDay(day);
    QSqlQuery rows = runStatement(database, statement.sql, statement.params);
    const int keyColumn = rows.record().indexOf(QStringLiteral("ID_SES"));
    std::vector<int> keys;
    bool keyed = keyColumn >= 0;
    while (rows.next()) {
        const QVariant key = rows.value(keyColumn);
        // One null key rules out the whole day, but its 0 is still added so that the list's size
        // stays the row count.
        keyed = keyed && !key.isNull();
        keys.push_back(key.toInt());
    }
    if (rows.lastError().isValid())
        throwQueryError(rows);
    // Each session once, and each the one row of it and its room on the day: a window by key
    // then gives the very row the statement gave.
    std::vector<int> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    keyed = keyed && std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    QSqlQuery joined = runStatement(database, Queries::sessionRowsOfDay(), {day});
    // If the join counts 12 rows and the statement gave 11, two were merged and the day gets null.
    keyed = keyed && joined.next() && joined.value(0).toLongLong() == static_cast<long long>(keys.size());
    if (joined.lastError().isValid())
        throwQueryError(joined);
    return keyed ? std::make_shared<const std::vector<int>>(std::move(keys)) : nullptr;
}

SessionOrder SessionOrder::readAll(const QSqlDatabase &database)
{
    QSqlQuery days = runStatement(database, Queries::sessionDays(), {});
    QStringList texts;
    while (days.next())
        texts.append(days.value(0).isNull() ? QString() : days.value(0).toString()); // as the days list gives it
    if (days.lastError().isValid())
        throwQueryError(days);
    SessionOrder order;
    for (const QString &day : texts)
        if (!order.knows(day))
            order.keep(day, readDay(database, day));
    return order;
}

SessionOrder SessionOrder::readApart(const QString &connection)
{
    return readOnAttachmentApart(connection, QStringLiteral("-sessions"), [](const QSqlDatabase &database) { return readAll(database); });
}

#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The sessions of each day (ID_SES) in the order the engine gives them to the sessions' own
// statement (Queries::sessionsOfDay), read once per connection: the day's list is then a keyed
// data set that reads only the rows it shows (Queries::sessionsOfDayByKeys), instead of the engine
// joining and sorting the whole day before the first row. The order is the engine's own answer,
// ties, collation and trailing blanks included. A day is kept without keys, and left to the
// statement, when a window by key could not give its rows exactly: a session without its key, a
// session twice in the day's rows, or rows the statement's distinct merged (a room's key or a
// session's key that is not unique).
class SessionOrder
{
public:
    using Keys = std::shared_ptr<const std::vector<int>>;

    // The day's keys in the statement's order, or null when they cannot stand for its rows.
    // Throws std::runtime_error when the database cannot answer.
    static Keys readDay(const QSqlDatabase &database, const QString &day);
    // Every day of the sessions' days list (Queries::sessionDays), each as the list gives it.
    static SessionOrder readAll(const QSqlDatabase &database);
    // readAll on an attachment of its own, made like `connection`, for a thread of its own.
    static SessionOrder readApart(const QString &connection);

    bool knows(const QString &day) const { return m_days.contains(day); }
    // Null when the day is not known or is left to the statement.
    Keys of(const QString &day) const { return m_days.value(day); }
    void keep(const QString &day, Keys keys) { m_days.insert(day, std::move(keys)); }
    void clear() { m_days.clear(); }

private:
    QHash<QString, Keys> m_days;
};

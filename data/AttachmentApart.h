#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <optional>
#include <stdexcept>
#include <string>

// Runs `read` on an attachment of its own, made like `connection` (which stays untouched) and
// named after it with `suffix`, for a thread of its own; the attachment is gone afterwards.
// Throws std::runtime_error when it cannot attach or `read` throws.
template<typename Read>
auto readOnAttachmentApart(const QString &connection, const QString &suffix, Read read) -> decltype(read(std::declval<QSqlDatabase &>()))
{
    using Result = decltype(read(std::declval<QSqlDatabase &>()));
    const QString name = connection + suffix;
    std::optional<Result> result;
    std::string failure;
    {
        QSqlDatabase database = QSqlDatabase::cloneDatabase(connection, name);
        if (database.open()) {
            try {
                result = read(database);
            } catch (const std::exception &error) {
                failure = error.what();
            }
            database.close();
        } else {
            failure = database.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!result)
        throw std::runtime_error(failure);
    return std::move(*result);
}

// What failed in the query, as std::runtime_error with the engine's message.
[[noreturn]] inline void throwQueryError(const QSqlQuery &query)
{
    throw std::runtime_error(query.lastError().text().toStdString());
}

// Runs the statement with its values on the database, its rows to be read forward.
// Throws std::runtime_error with the engine's message.
inline QSqlQuery runStatement(const QSqlDatabase &database, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throwQueryError(query);
    for (const QVariant &value : params)
        query.addBindValue(value);
    if (!query.exec())
        throwQueryError(query);
    return query;
}

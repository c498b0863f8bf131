#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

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

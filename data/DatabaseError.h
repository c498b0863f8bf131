#pragma once

#include <QString>

#include <stdexcept>

// An error raised by the data layer or reported by the database client. It travels up to the
// application's default error handler, which shows its message.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromStdString(what()); }
};

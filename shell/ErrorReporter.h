#pragma once

#include <QString>

// Where the application's default error handler sends an error's message. The program shows a
// message box; tests put a recorder in its place.
class ErrorReporter
{
public:
    virtual ~ErrorReporter() = default;
    virtual void report(const QString &title, const QString &message) = 0;
};

// The stop-icon box with one OK button.
class MessageBoxReporter : public ErrorReporter
{
public:
    void report(const QString &title, const QString &message) override;
};

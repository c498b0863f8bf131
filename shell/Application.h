#pragma once

#include "shell/ErrorReporter.h"

#include <QApplication>

#include <exception>
#include <memory>

// The application object. An error raised while an event is handled ends that handler; the
// default error handler then shows it and the event loop goes on.
class Application : public QApplication
{
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("MIRZO 2012");

    Application(int &argc, char **argv);
    ~Application() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows an error the way the default handler does.
    void handleException(const std::exception &error);

    // The message as shown: a full stop is added when it does not end with one.
    static QString displayText(const QString &message);

    // Takes ownership; tests install a recorder here.
    void setReporter(std::unique_ptr<ErrorReporter> reporter);
    ErrorReporter &reporter() const { return *m_reporter; }

    static Application *instance();

    // Whether SIGTERM, SIGINT or SIGHUP asked the program to end.
    static bool terminationRequested();
    // Ends every running event loop; a loop started afterwards must not be entered.
    static void endRun();
    // From now on SIGTERM, SIGINT and SIGHUP end the run (`endRun`, once the application
    // exists), or the process by the same signal if that takes over 3 s. They are held in the
    // calling thread and every thread it starts, for a watcher thread to take: the first thing
    // main does, before any library starts a thread of its own.
    static void endOnTerminationSignals();

private:
    std::unique_ptr<ErrorReporter> m_reporter;
};

// Sets what the process needs before the first window and the first attach: a per-user lock
// directory for the embedded database engine, the web engine's sandbox off when run as root, and
// the runtime an image carries (ImageRuntime).
void prepareProcessEnvironment();

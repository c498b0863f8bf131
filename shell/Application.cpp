#include "shell/Application.h"

#include "data/EngineEnvironment.h"
#include "data/Guarded.h"

#include "shell/ImageRuntime.h"
#include "shell/RenderingChoice.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>
#include <pthread.h>
#include <unistd.h>

namespace {
// How long the program has, once asked to end, to leave its event loop and tear down. A call
// that blocks longer (an attach to a server that never answers) does not keep it alive.
constexpr auto endingLimit = std::chrono::seconds(3);

std::atomic<int> terminationSignal{0};

// The application the request goes to while it exists: cleared as it is destroyed, so that a
// signal during the teardown posts to nothing.
std::mutex receiverMutex;
QCoreApplication *receiver = nullptr;

sigset_t terminationSignals()
{
    sigset_t terminating;
    sigemptyset(&terminating);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&terminating, signal);
    return terminating;
}

// Runs beside the user-interface thread, the one thread that takes the signals: hands the request
// to the event loop, then ends the process by the same signal if the user-interface thread did
// not manage to end it in time.
void watchTerminationSignals()
{
    const sigset_t terminating = terminationSignals();
    int signal = 0;
    while (sigwait(&terminating, &signal) != 0) {
    }
    terminationSignal = signal;
    {
        const std::lock_guard lock(receiverMutex);
        if (receiver)
            QMetaObject::invokeMethod(receiver, [] { Application::endRun(); }, Qt::QueuedConnection);
    }
    std::this_thread::sleep_for(endingLimit);
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
}
} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_reporter(std::make_unique<MessageBoxReporter>())
{
    setApplicationName(title);
    setQuitOnLastWindowClosed(false); // the start window alone ends the program
    {
        const std::lock_guard lock(receiverMutex);
        receiver = this;
    }
    Guarded::setHandler([this](const std::exception &error) { handleException(error); });
}

// A session ending or a `kill` ends the program at any moment: the event loop in progress (the
// main one, or a message box's) ends and the program tears down as when the start window
// closes.
//
// The signals are held in every thread and taken by the watcher alone, with sigwait: no handler
// runs in the middle of other work, and none of a library's. The database client installs its
// own for SIGTERM and SIGINT, which shuts the engine down from a thread of its own while the
// program tears down and exits (and crashes it there); held, it is never called. Nor does the
// program shut the engine down itself: that pulls the attachments from under the thread that
// reads the search catalog ahead. The teardown detaches as when the start window closes. The web
// engine's processes and the system's web browser (QDesktopServices) start with none held.
void Application::endOnTerminationSignals()
{
    const sigset_t terminating = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &terminating, nullptr);
    // Ignored from the start (nohup), a signal would be dropped before it could be waited for.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, SIG_DFL);
    static std::once_flag started;
    std::call_once(started, [] { std::thread(watchTerminationSignals).detach(); });
}

bool Application::terminationRequested()
{
    return terminationSignal != 0;
}

void Application::endRun()
{
    QCoreApplication::exit(0); // every running event loop, the message boxes' too
}

Application::~Application()
{
    Guarded::setHandler({});
    const std::lock_guard lock(receiverMutex);
    receiver = nullptr;
}

Application *Application::instance()
{
    return static_cast<Application *>(QCoreApplication::instance());
}

// The last net: handlers catch their errors where they are entered (Guarded), so an error that
// gets here was raised where nothing guarded it. It is logged as such, then shown all the same.
bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        qWarning().noquote() << "an error reached the event loop unguarded, handling" << event->type() << "for"
                             << receiver->metaObject()->className() << receiver->objectName() << ":" << error.what();
        handleException(error);
    }
    return true;
}

QString Application::displayText(const QString &message)
{
    if (message.endsWith(QLatin1Char('.')))
        return message;
    return message + QLatin1Char('.');
}

void Application::handleException(const std::exception &error)
{
    if (terminationRequested())
        return; // ending: nobody is there to read it
    m_reporter->report(title, displayText(QString::fromStdString(error.what())));
}

void Application::setReporter(std::unique_ptr<ErrorReporter> reporter)
{
    m_reporter = std::move(reporter);
}

void prepareProcessEnvironment()
{
    ImageRuntime::use();
    RenderingChoice::choose();
    EngineEnvironment::preparePrivateLockDirectory();
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

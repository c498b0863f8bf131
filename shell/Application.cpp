#include "shell/Application.h"

#include "data/EngineEnvironment.h"
#include "data/Guarded.h"

#include "shell/ImageRuntime.h"
#include "shell/RenderingChoice.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace {
// How long the program has, once asked to end, to leave its event loop and tear down. A call
// that blocks longer (an attach to a server that never answers) does not keep it alive.
constexpr auto endingLimit = std::chrono::seconds(3);

int terminationPipe[2] = {-1, -1};
std::atomic<int> terminationSignal{0};

void onTerminationSignal(int signal)
{
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const auto written = ::write(terminationPipe[1], &byte, 1);
}

// Runs beside the user-interface thread: hands the request to the event loop, then ends the
// process by the same signal if the user-interface thread did not manage to end it in time.
void watchTerminationSignals()
{
    unsigned char byte = 0;
    while (::read(terminationPipe[0], &byte, 1) != 1) {
    }
    const int signal = byte;
    terminationSignal = signal;
    QMetaObject::invokeMethod(qApp, [] { Application::endRun(); }, Qt::QueuedConnection);
    std::this_thread::sleep_for(endingLimit);
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}
} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_reporter(std::make_unique<MessageBoxReporter>())
{
    setApplicationName(title);
    setQuitOnLastWindowClosed(false); // the start window alone ends the program
    endOnTerminationSignals();
    Guarded::setHandler([this](const std::exception &error) { handleException(error); });
}

// A session ending or a `kill` ends the program at any moment: the event loop in progress (the
// main one, or a message box's) ends and the program tears down as when the start window
// closes. Installed before the database client, which chains its own handlers to ours.
void Application::endOnTerminationSignals()
{
    if (terminationPipe[0] >= 0 || ::pipe2(terminationPipe, O_CLOEXEC) != 0)
        return;
    std::thread(watchTerminationSignals).detach();
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool Application::terminationRequested()
{
    return terminationSignal != 0;
}

void Application::endRun()
{
    EngineEnvironment::shutDownEngine();
    QCoreApplication::exit(0); // every running event loop, the message boxes' too
}

Application::~Application()
{
    Guarded::setHandler({});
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

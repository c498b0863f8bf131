#include "shell/Application.h"

#include "data/EngineEnvironment.h"

#include "shell/ImageRuntime.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(terminationPipe[1], &byte, 1);
}
} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_reporter(std::make_unique<MessageBoxReporter>())
{
    setApplicationName(title);
    setQuitOnLastWindowClosed(false); // the start window alone ends the program
    endOnTerminationSignals();
}

// A session ending or a `kill` asks the program to end: it then leaves its event loop and tears
// down as when the start window closes. Installed before the database client, which chains its
// own handlers to ours.
void Application::endOnTerminationSignals()
{
    if (terminationPipe[0] < 0 && ::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [] {
        char byte;
        while (::read(terminationPipe[0], &byte, 1) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

Application::~Application() = default;

Application *Application::instance()
{
    return static_cast<Application *>(QCoreApplication::instance());
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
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
    m_reporter->report(title, displayText(QString::fromStdString(error.what())));
}

void Application::setReporter(std::unique_ptr<ErrorReporter> reporter)
{
    m_reporter = std::move(reporter);
}

void prepareProcessEnvironment()
{
    ImageRuntime::use();
    EngineEnvironment::preparePrivateLockDirectory();
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

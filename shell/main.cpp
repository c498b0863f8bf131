/*
 * Settles the platform before the application object exists, then creates and runs the program.
 */
#include "shell/Application.h"
#include "shell/PlatformChoice.h"
#include "shell/Program.h"

int main(int argc, char *argv[])
{
    Application::endOnTerminationSignals();
    prepareProcessEnvironment();
    if (!PlatformChoice::choose())
        return 1;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Application app(argc, argv);
    // Declared after app, so its windows are destroyed first, on the early return too.
    Program program;
    try {
        program.create();
    } catch (const std::exception &error) {
        app.handleException(error);
        return 1;
    }
    return program.run();
}

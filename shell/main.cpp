#include "shell/Application.h"
#include "shell/Program.h"

int main(int argc, char *argv[])
{
    prepareProcessEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Application app(argc, argv);
    Program program;
    try {
        program.create();
    } catch (const std::exception &error) {
        app.handleException(error);
        return 1;
    }
    return program.run();
}

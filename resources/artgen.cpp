// artgen: draws the window pictures and button glyphs of the proceedings browser into the
// directory given on the command line, with the demo congress's face. Runs at build time on the
// offscreen platform.
#include "drawing.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        err << "usage: artgen OUTPUT_DIRECTORY\n";
        return 2;
    }
    if (const QString problem = art::drawPictures(args.at(1)); !problem.isEmpty()) {
        err << "artgen: " << problem << '\n';
        return 1;
    }
    return 0;
}

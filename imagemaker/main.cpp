// mirzo2012-make-image SOURCE_DIR OUT_DIR [--iso] [--data-only]
//
// Turns a congress's export (CSV files, congress.ini, abstracts) into a complete, checked image:
// the program, the read-only database, the abstract and site pages and the settings, and with
// --iso the ISO of it beside OUT_DIR. --data-only leaves the program out, for a build that lays
// out the program itself. Exit code 0 done, 1 data errors, 2 usage or system errors, 128 + N ended by signal N.

#include "ImageBuilder.h"
#include "Interruption.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {
const char usage[] = "usage: mirzo2012-make-image SOURCE_DIR OUT_DIR [--iso] [--data-only]\n"
                     "Checks the source folder and makes the proceedings image in OUT_DIR (see the README,\n"
                     "\"Make your congress's image\"). Exit code 0 done, 1 data errors, 2 usage or system errors,\n"
                     "128 + N ended by signal N.\n";

// The embedded engine's lock files go to a directory of this user's unless one is set.
void setLockDirectory()
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    const QString lock = QDir::temp().filePath(QStringLiteral("mirzo2012-make-image-%1").arg(getuid()));
    QDir().mkpath(lock);
    QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
}
} // namespace

int main(int argc, char *argv[])
{
    Interruption::watch();
    qputenv("QT_QPA_PLATFORM", "offscreen"); // the congress's pictures are drawn without a display
    QGuiApplication app(argc, argv);
    ImageRequest request;
    request.runtime = QStringLiteral(MIRZO_RUNTIME_DIR);
    QStringList positional;
    for (const QString &argument : app.arguments().mid(1)) {
        if (argument == QLatin1String("--iso")) {
            request.iso = true;
        } else if (argument == QLatin1String("--data-only")) {
            request.runtime.clear();
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            std::fputs(usage, stdout);
            return MakeImageExit::done;
        } else if (argument.startsWith(QLatin1String("--"))) {
            std::fprintf(stderr, "mirzo2012-make-image: unknown option %s\n%s", argument.toUtf8().constData(), usage);
            return MakeImageExit::usageOrSystem;
        } else {
            positional.append(argument);
        }
    }
    if (positional.size() != 2) {
        std::fputs(usage, stderr);
        return MakeImageExit::usageOrSystem;
    }
    request.source = positional.at(0);
    request.output = positional.at(1);
    request.tools = {QStringLiteral(MIRZO_ISQL), QStringLiteral(MIRZO_GFIX)};
    request.isoTools = {QStringLiteral(MIRZO_CMAKE), QStringLiteral(MIRZO_ISO_SCRIPT), QStringLiteral(MIRZO_XORRISO),
                        QStringLiteral(MIRZO_AUTORUN)};
    setLockDirectory();
    const int exitCode = makeImage(request, stderr);
    shutDownDatabaseEngine();
    return exitCode;
}

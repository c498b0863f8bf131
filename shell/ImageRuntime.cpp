#include "shell/ImageRuntime.h"

#include "data/ProgramDirectory.h"
#include "shell/DesktopData.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

namespace ImageRuntime {

namespace {
// Set by a user's session for another Qt: they would bring that Qt's plugins and web engine in.
const char *const foreignQtVariables[] = {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "QTWEBENGINEPROCESS_PATH",
                                          "QTWEBENGINE_RESOURCES_PATH", "QTWEBENGINE_LOCALES_PATH"};

void setPath(const char *variable, const QString &path)
{
    qputenv(variable, QFile::encodeName(path));
}
} // namespace

QString directory()
{
    const QString folder = ProgramDirectory::executableDirectory();
    if (folder.isEmpty())
        return {};
    const QString runtime = folder + QStringLiteral("/runtime");
    return QFileInfo(runtime + QStringLiteral("/firebird/firebird.conf")).isFile() ? runtime : QString();
}

void use()
{
    const QString runtime = directory();
    if (runtime.isEmpty())
        return;

    // Qt's paths (plugins, the web engine's helper process, resources and locales) come from the
    // image's qt.conf, which Qt looks for among the resources first.
    QResource::registerResource(runtime + QStringLiteral("/qt.rcc"));
    for (const char *variable : foreignQtVariables)
        qunsetenv(variable);
    // Started through the loader, Qt would look for its parts beside the loader, where the
    // relative paths of qt.conf lead: they are named outright instead.
    if (QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).canonicalPath() != QFileInfo(runtime).path()) {
        setPath("QT_PLUGIN_PATH", runtime + QStringLiteral("/plugins"));
        setPath("QTWEBENGINEPROCESS_PATH", runtime + QStringLiteral("/libexec/QtWebEngineProcess"));
        setPath("QTWEBENGINE_RESOURCES_PATH", runtime + QStringLiteral("/resources"));
        setPath("QTWEBENGINE_LOCALES_PATH", runtime + QStringLiteral("/translations/qtwebengine_locales"));
    }

    // The private Firebird root, with the image's firebird.conf. FIREBIRD_BOOT_BUILD makes the
    // client take every directory (engine plugin, character sets, messages) from that root
    // instead of the fixed paths of the system's Firebird it was built for.
    const QString firebird = runtime + QStringLiteral("/firebird");
    setPath("FIREBIRD", firebird);
    setPath("FIREBIRD_MSG", firebird);
    qputenv("FIREBIRD_BOOT_BUILD", "1");

    // Keyboard descriptions and a font, where the machine has none.
    DesktopData::useWhereMissing(runtime);
}

} // namespace ImageRuntime

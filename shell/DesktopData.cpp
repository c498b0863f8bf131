#include "shell/DesktopData.h"

#include <QFile>
#include <QFileInfo>

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <dlfcn.h>
#include <utility>

namespace DesktopData {

namespace {
// Where the image's keyboard library (built for Debian) looks for the descriptions.
const char *const machineKeyboardRules = "/usr/share/X11/xkb/rules/evdev";

// The image's font configuration, for a machine that gives no font; empty once checked.
QString &carriedFonts()
{
    static QString path;
    return path;
}
} // namespace

bool machineHasKeyboardData()
{
    return QFileInfo(QString::fromLatin1(machineKeyboardRules)).isFile();
}

bool machineHasFonts()
{
    // Fontconfig's own configuration, the one Qt and the web engine then use as it is: asking
    // costs nothing they would not do anyway.
    if (!FcInit())
        return false;
    FcPattern *any = FcPatternCreate();
    FcObjectSet *file = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, any, file);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(file);
    FcPatternDestroy(any);
    return found;
}

void useWhereMissing(const QString &runtime)
{
    if (qEnvironmentVariableIsEmpty("XKB_CONFIG_ROOT") && !machineHasKeyboardData())
        qputenv("XKB_CONFIG_ROOT", QFile::encodeName(runtime + QStringLiteral("/xkb")));
    carriedFonts() = runtime + QStringLiteral("/fonts/fonts.conf");
}

void useCheckedFonts()
{
    const QString carried = std::exchange(carriedFonts(), QString());
    if (carried.isEmpty() || !qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") || machineHasFonts())
        return;
    qputenv("FONTCONFIG_FILE", QFile::encodeName(carried));
    FcInitReinitialize(); // the configuration already loaded is replaced by the image's
}

} // namespace DesktopData

// The web engine gives its keyboard library one fixed folder of descriptions, the machine's, and
// no other (it ignores XKB_CONFIG_ROOT): the program's own definition of the call it makes for
// that, exported from the executable so that it comes before the library's, hands it the image's
// folder instead when the machine has none. Every other folder, and every caller, goes through
// unchanged.
struct xkb_context;
extern "C" int xkb_context_include_path_append(xkb_context *context, const char *path)
{
    using Append = int (*)(xkb_context *, const char *);
    static const auto append = reinterpret_cast<Append>(dlsym(RTLD_NEXT, "xkb_context_include_path_append"));
    if (!append)
        return 0;
    static const QByteArray carried = qgetenv("XKB_CONFIG_ROOT");
    const bool machineFolder = path && std::strcmp(path, "/usr/share/X11/xkb") == 0;
    return append(context, machineFolder && !carried.isEmpty() && !DesktopData::machineHasKeyboardData() ? carried.constData() : path);
}

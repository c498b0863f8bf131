#include "shell/RenderingChoice.h"

#include <QByteArray>
#include <QDir>

#include <dlfcn.h>
#include <link.h>

namespace RenderingChoice {

namespace {
// The vendor libraries of the OpenGL dispatch (libglvnd) on X and on EGL: Mesa's, which also
// serves virtual machines and machines without a graphics card (llvmpipe), and NVIDIA's.
const char *const glxVendors[] = {"libGLX_mesa.so.0", "libGLX_nvidia.so.0"};
const char *const eglVendors[] = {"libEGL_mesa.so.0", "libEGL_nvidia.so.0"};

// Loads the library as the dispatch would (the loader checks then that every library it needs,
// at the versions it needs, is there); it stays loaded for the dispatch to use.
void *load(const char *name)
{
    return dlopen(name, RTLD_LAZY | RTLD_LOCAL);
}

// Mesa draws through the drivers in "dri/" beside it; without any, it has no OpenGL to give.
bool hasMesaDrivers(void *mesa)
{
    char origin[4096] = {};
    if (dlinfo(mesa, RTLD_DI_ORIGIN, origin) != 0)
        return false;
    const QDir drivers(QString::fromLocal8Bit(origin) + QStringLiteral("/dri"));
    return !drivers.entryList({QStringLiteral("*_dri.so")}, QDir::Files).isEmpty();
}

bool vendorUsable(const char *const (&vendors)[2])
{
    for (const char *vendor : vendors)
        if (void *library = load(vendor))
            return QByteArray(vendor).contains("mesa") ? hasMesaDrivers(library) : true;
    return false;
}

bool glxUsable()
{
    // A display on another machine gets OpenGL only through the indirect protocol, which current
    // drivers and servers no longer offer.
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray host = display.left(display.lastIndexOf(':'));
    if (!host.isEmpty() && host != "unix")
        return false;
    if (vendorUsable(glxVendors))
        return true;
    // A machine without the dispatch library has a driver's libGL of its own, if any.
    return !load("libGLX.so.0") && load("libGL.so.1");
}

bool eglUsable()
{
    return vendorUsable(eglVendors);
}

void append(const char *variable, const QByteArray &option)
{
    const QByteArray before = qgetenv(variable);
    qputenv(variable, before.isEmpty() ? option : before + ' ' + option);
}
} // namespace

bool openGlUsable()
{
    const bool onX11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool onWayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return (!onX11 || glxUsable()) && (!onWayland || eglUsable());
}

void choose()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal") || qEnvironmentVariableIsSet("QT_QUICK_BACKEND")
        || qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        return;
    if (openGlUsable())
        return;
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    qputenv("QT_QUICK_BACKEND", "software");
    append("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
}

} // namespace RenderingChoice

#include "shell/PlatformChoice.h"

#include <QFile>
#include <QList>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace PlatformChoice {

namespace {
bool isWayland(const QByteArray &name)
{
    return name.startsWith("wayland");
}

bool isX11(const QByteArray &name)
{
    return name == "xcb";
}

// Whether a server has its socket at `path`. Nothing connects: an X server resets when the last
// of its clients goes, and a probe would be one. A socket left by a server that died is taken for
// one: Qt then goes on to the next platform of the list.
bool hasSocket(const QByteArray &path)
{
    struct stat status = {};
    return !path.isEmpty() && ::stat(path.constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// Whether something listens on the abstract socket of that name (an X server in a sandbox may
// offer only that one).
bool listensAbstract(const QByteArray &name)
{
    sockaddr_un address = {};
    if (name.isEmpty() || static_cast<size_t>(name.size()) + 1 >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.constData(), static_cast<size_t>(name.size()));
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool accepted = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0;
    ::close(fd);
    return accepted;
}

bool compositorReachable()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true; // handed over already connected
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    if (name.startsWith('/'))
        return hasSocket(name);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && hasSocket(runtime + '/' + name);
}

// DISPLAY is [host]:number[.screen]; a local one listens on /tmp/.X11-unix/X<number>. A display
// on another host is taken as given.
bool xServerReachable()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return false;
    const QByteArray host = display.left(colon);
    if (!host.isEmpty() && host != "unix" && host != "localhost")
        return true;
    const QByteArray number = display.mid(colon + 1).split('.').value(0);
    bool numeric = false;
    number.toUInt(&numeric);
    const QByteArray socket = "/tmp/.X11-unix/X" + number;
    return numeric && (hasSocket(socket) || listensAbstract(socket));
}
} // namespace

Displays reachable()
{
    return {compositorReachable(), xServerReachable()};
}

QByteArray platforms(const QByteArray &requested, Displays displays)
{
    const auto starts = [&displays](const QByteArray &name) {
        return (isWayland(name) && displays.wayland) || (isX11(name) && displays.x11);
    };
    QList<QByteArray> chosen;
    for (const QByteArray &entry : requested.split(';')) {
        const QByteArray name = entry.trimmed();
        if (name.isEmpty())
            continue;
        if (!isWayland(name) && !isX11(name))
            return requested; // a platform of the user's choice, not a desktop's
        if (starts(name) && !chosen.contains(name))
            chosen << name;
    }
    if (chosen.isEmpty()) {
        if (displays.wayland)
            chosen << "wayland";
        if (displays.x11)
            chosen << "xcb";
    }
    return chosen.join(';');
}

bool choose()
{
    const Displays displays = reachable();
    const QByteArray list = platforms(qgetenv("QT_QPA_PLATFORM"), displays);
    if (list.isEmpty()) {
        std::fprintf(stderr,
                     "mirzo2012: no desktop to show the program on: no Wayland compositor on WAYLAND_DISPLAY (%s) and no X "
                     "server on DISPLAY (%s). Start it from a desktop session.\n",
                     qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "not set" : qgetenv("WAYLAND_DISPLAY").constData(),
                     qEnvironmentVariableIsEmpty("DISPLAY") ? "not set" : qgetenv("DISPLAY").constData());
        return false;
    }
    qputenv("QT_QPA_PLATFORM", list);
    return true;
}

} // namespace PlatformChoice

#pragma once

#include <QByteArray>
#include <QString>

// The window system the program starts on, chosen before the application object exists: Qt
// aborts the program when the platform QT_QPA_PLATFORM names (or its own default) cannot start.
namespace PlatformChoice {

// What a display server offers, as the environment tells it.
struct Displays
{
    bool wayland = false; // a compositor has its socket on WAYLAND_DISPLAY (or WAYLAND_SOCKET)
    bool x11 = false;     // an X server has its socket on DISPLAY
};
Displays reachable();

// The platform list to start with: QT_QPA_PLATFORM as given when it names a platform other than
// Wayland and X11 (offscreen, eglfs...), or the Wayland and X11 entries it names that can start;
// with none of those (or none set), Wayland then X11, as far as they can start, as Qt's own
// fallback list has them. Empty when neither starts.
QByteArray platforms(const QByteArray &requested, Displays displays);

// Sets QT_QPA_PLATFORM to that list. When neither can start, says so on the standard error and
// returns false: the program then ends with exit code 1 instead of Qt's abort.
bool choose();

} // namespace PlatformChoice

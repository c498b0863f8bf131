/*
 * Moves a window to the middle of its screen, or brings it to the front.
 */
#include "browser/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

void WindowPlacement::centreOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    // move() places the corner of the frame, so the frame, title bar included, is what gets
    // centred.
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void WindowPlacement::bringToFront(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

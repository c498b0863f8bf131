#pragma once

class QWidget;

// Where the program's windows go on the desktop.
namespace WindowPlacement {

// Centres the window on its screen's available area.
void centreOnScreen(QWidget &window);

// Shows the window if hidden (its show handler runs then) and brings it to the front.
void bringToFront(QWidget &window);

} // namespace WindowPlacement

#pragma once

#include <QString>

// The keyboard descriptions and the font the image carries (runtime/xkb/, runtime/fonts/), for a
// machine that has none: without keyboard descriptions the web engine ends the program at its
// first keyboard map, and without a font every text is empty boxes. A machine's own keymaps and
// fonts are used whenever it has them. Runs before the application object exists.
namespace DesktopData {

// Whether the machine has keyboard descriptions where the keyboard library looks for them.
bool machineHasKeyboardData();

// Whether fontconfig, as the machine configures it, gives any font.
bool machineHasFonts();

// Points the keyboard library and fontconfig at the image's copies where the machine has none.
void useWhereMissing(const QString &runtime);

} // namespace DesktopData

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

// Points the keyboard library at the image's copy where the machine has none, and keeps the
// image's font for useCheckedFonts.
void useWhereMissing(const QString &runtime);

// Finds out, once, whether the machine gives any font (when useWhereMissing kept the image's font
// and FONTCONFIG_FILE is not set), and where it gives none points fontconfig at the image's font.
// Called before the first text is laid out: once the start window is painted (its link is a
// drawing), or before a message box or the warning window shows first; nothing after the first
// call. Reading fontconfig's configuration costs more than the rest of the start window, so none
// of it is on the way to the first paint.
void useCheckedFonts();

} // namespace DesktopData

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
// image's font for checkFontsAhead.
void useWhereMissing(const QString &runtime);

// Starts finding out, on a thread of its own, whether the machine gives any font (when
// useWhereMissing kept the image's font and FONTCONFIG_FILE is not set). Reading fontconfig's
// configuration is most of what the start window's one line of text costs, and the start window's
// show handler attaches the database meanwhile. Called once the application object exists:
// nothing changes the environment after that, which fontconfig reads on that thread.
void checkFontsAhead();

// Waits for that check, and where the machine gives no font points fontconfig at the image's
// font. Called before the first text is laid out (the start window's, a message box's, the
// warning's); nothing when no check was started or it was taken already.
void useCheckedFonts();

} // namespace DesktopData

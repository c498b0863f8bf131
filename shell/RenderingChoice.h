#pragma once

// Whether the program draws with the machine's OpenGL or in software. Qt's X11 windows, its
// scene graph and the web engine ask the graphics driver for OpenGL as they start, and Qt ends
// the program when none comes (no driver installed, a remote X display, a virtual machine
// without 3D). Chosen before the application object exists, from what the machine has: when it
// gives no usable OpenGL for the display the program is on, Qt and the web engine render in
// software, and the visitor sees the same windows and pages.
namespace RenderingChoice {

// Whether the graphics driver can be loaded for the display the program is on.
bool openGlUsable();

// Turns software rendering on when there is no usable OpenGL; leaves a headless platform or a
// choice the user made in their environment alone.
void choose();

} // namespace RenderingChoice

#pragma once

#include <QString>

// The runtime an image carries beside the program (the folder runtime/: libraries, Qt plugins
// and parts, the private Firebird root). The program's run path already finds its libraries
// there; Qt and the database client are pointed at the rest before they start, so that a Qt or
// Firebird installed on the machine is never used. A program without that folder beside it (a
// build run in place) uses the machine's.
namespace ImageRuntime {

// The runtime folder beside the running executable, or empty when there is none.
QString directory();

// Points Qt and the Firebird client at the image's runtime, if there is one. Runs before the
// application object exists and before the client library loads.
void use();

} // namespace ImageRuntime

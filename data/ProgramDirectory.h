#pragma once

#include <QString>

// The directory of the running executable, with its trailing separator. Content files and a
// bare database name are found relative to it, never relative to the current directory.
namespace ProgramDirectory {

QString path();

// The directory of the running executable, without separator; known before the application
// object exists. A program started through the dynamic loader ("ld-linux-x86-64.so.2 program",
// as from a stick that lets no file run) is found by the name it was started with, since the
// kernel knows only the loader.
QString executableDirectory();

// Tests lay out an image of their own and point the program at it.
void setOverride(const QString &directory);

} // namespace ProgramDirectory

#pragma once

#include <QString>

// The directory of the running executable, with its trailing separator. Content files and a
// bare database name are found relative to it, never relative to the current directory.
namespace ProgramDirectory {

QString path();

// Tests lay out an image of their own and point the program at it.
void setOverride(const QString &directory);

} // namespace ProgramDirectory

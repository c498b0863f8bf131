#pragma once

#include <QString>

// Every file the command reads from a source folder is a regular file inside that folder once
// its links are resolved: a link out of the folder (abstracts/x.txt -> /etc/passwd) would put
// another file of the machine into an image everyone can read.
namespace SourcePath {

// Empty when `file` (which exists) is a regular file below `folder` after resolving links; else
// what is wrong with it, for the report.
QString problem(const QString &folder, const QString &file);

} // namespace SourcePath

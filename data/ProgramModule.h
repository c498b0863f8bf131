#pragma once

#include <QString>

// A module of the program's own (a MODULE library in runtime/lib/ beside the executable, where
// the image keeps the libraries it carries), loaded the first time its work is needed.
namespace ProgramModule {

// Where the modules are looked for, relative to the executable.
inline constexpr char folder[] = "runtime/lib";
QString path(const QString &fileName);

// Loads the module (it stays loaded) and finds the function it exports. Throws
// std::runtime_error, saying what could not be loaded (`what`), when either fails.
QFunctionPointer resolve(const QString &fileName, const char *function, const QString &what);

} // namespace ProgramModule

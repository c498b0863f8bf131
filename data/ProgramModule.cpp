/*
 * Finds a function exported by a library in a fixed folder beside the executable, loading the
 * library on the way; path() builds the full file name that resolve() loads.
 */
#include "data/ProgramModule.h"

#include "data/ProgramDirectory.h"

#include <QLibrary>

#include <stdexcept>

QString ProgramModule::path(const QString &fileName)
{
    return ProgramDirectory::executableDirectory() + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/') + fileName;
}

QFunctionPointer ProgramModule::resolve(const QString &fileName, const char *function, const QString &what)
{
    QLibrary module(path(fileName));
    const QFunctionPointer found = module.load() ? module.resolve(function) : nullptr;
    // A failed load and a missing function both end here, told apart by errorString().
    if (!found)
        throw std::runtime_error(QStringLiteral("Cannot load %1: %2").arg(what, module.errorString()).toStdString());
    return found; // the library stays loaded: QLibrary unloads only when asked to
}

#include "data/ProgramDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/auxv.h>

namespace {
QString &overridden()
{
    static QString directory;
    return directory;
}

QString withSeparator(QString directory)
{
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    return directory;
}
} // namespace

QString ProgramDirectory::path()
{
    if (!overridden().isEmpty())
        return overridden();
    return withSeparator(executableDirectory());
}

QString ProgramDirectory::executableDirectory()
{
    // The kernel gives a program it starts the address of its loader; the loader started as a
    // program itself has none to give.
    const bool startedByLoader = getauxval(AT_BASE) == 0;
    const QString executable = startedByLoader ? QFile::decodeName(program_invocation_name)
                                               : QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return QFileInfo(executable).canonicalPath();
}

void ProgramDirectory::setOverride(const QString &directory)
{
    overridden() = directory.isEmpty() ? QString() : withSeparator(QDir(directory).absolutePath());
}

#include "data/ProgramDirectory.h"

#include <QCoreApplication>
#include <QDir>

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
    return withSeparator(QCoreApplication::applicationDirPath());
}

void ProgramDirectory::setOverride(const QString &directory)
{
    overridden() = directory.isEmpty() ? QString() : withSeparator(QDir(directory).absolutePath());
}

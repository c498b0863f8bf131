#include "data/CongressSettings.h"

#include "data/ConnectionSettings.h"
#include "data/ProgramDirectory.h"

#include <QRegularExpression>
#include <QFileInfo>
#include <QSettings>

CongressSettings CongressSettings::load(const QString &iniPath)
{
    CongressSettings settings;
    if (!QFileInfo(iniPath).isFile())
        return settings; // read only from a regular file: a FIFO would never end
    QSettings file(iniPath, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("congress"));
    const auto text = [&file](const char *key) { return file.value(QLatin1String(key)).toString().trimmed(); };
    const auto date = [&text](const char *key) { return QDate::fromString(text(key), Qt::ISODate); };
    settings.name = text("name");
    settings.acronym = text("acronym");
    settings.place = text("place");
    settings.start = date("start");
    settings.end = date("end");
    settings.publisher = text("publisher");
    if (const QString zone = text("timezone"); !zone.isEmpty())
        settings.timeZone = zone;
    return settings;
}

QString CongressSettings::slug(const QString &fallback) const
{
    QString name = acronym.toLower();
    name.remove(QRegularExpression(QStringLiteral("[^a-z0-9]")));
    return name.isEmpty() ? fallback : name;
}

CongressSettings CongressSettings::loadFromProgramDirectory()
{
    return load(ProgramDirectory::path() + ConnectionSettings::settingsFileName);
}

QString CongressSettings::windowTitle(const QString &fallback)
{
    const QString acronym = loadFromProgramDirectory().acronym.simplified();
    return acronym.isEmpty() ? fallback : acronym;
}

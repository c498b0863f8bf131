/*
 * Reads the database name, user and password over built-in defaults, and completes a bare database
 * file name with the program's directory.
 */
#include "data/ConnectionSettings.h"

#include "data/ProgramDirectory.h"

#include <QSettings>

ConnectionSettings ConnectionSettings::load(const QString &iniPath)
{
    ConnectionSettings settings;
    QSettings file(iniPath, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("connection"));
    // An empty value counts as missing, so "user=" keeps the default user. Texts are taken
    // untrimmed.
    const auto read = [&file](const QString &key, QString &value) {
        const QString text = file.value(key).toString();
        if (!text.isEmpty())
            value = text;
    };
    read(QStringLiteral("database"), settings.databaseName);
    read(QStringLiteral("user"), settings.userName);
    read(QStringLiteral("password"), settings.password);
    return settings;
}

ConnectionSettings ConnectionSettings::loadFromProgramDirectory()
{
    return load(ProgramDirectory::path() + settingsFileName);
}

QString ConnectionSettings::attachName(const QString &programDirectory) const
{
    const bool hasDirectory = databaseName.contains(QLatin1Char('/')) || databaseName.contains(QLatin1Char('\\'));
    const bool hasServer = databaseName.contains(QLatin1Char(':'));
    if (hasDirectory || hasServer || databaseName.isEmpty())
        return databaseName;
    // Joined as they are, so the directory must end with its separator: "/opt/app/" and "p.gdb"
    // give "/opt/app/p.gdb".
    return programDirectory + databaseName;
}

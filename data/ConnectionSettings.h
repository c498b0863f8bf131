#pragma once

#include <QString>

// The three values the connection is opened with. They come from the settings file beside the
// program; a value the file does not give keeps its default.
struct ConnectionSettings
{
    static inline const QString defaultDatabaseName = QStringLiteral("ORTUN_MIRZO2012.GDB");
    static inline const QString defaultUserName = QStringLiteral("SYSDBA");
    static inline const QString settingsFileName = QStringLiteral("mirzo2012.ini");

    QString databaseName = defaultDatabaseName;
    QString userName = defaultUserName;
    QString password; // only ever comes from the settings file

    // Reads group [connection], keys database, user and password, of the given file. A missing,
    // empty or unreadable file, or anything but a regular file, leaves the defaults.
    static ConnectionSettings load(const QString &iniPath);

    // The settings file beside the program.
    static ConnectionSettings loadFromProgramDirectory();

    // The name handed to the client: a relative path (a bare file name, "data/p.gdb",
    // "../up.gdb") is resolved against the program directory, never the current one; an absolute
    // path is kept; a name with a server part ("host:path", "host/port:path") is left as it is.
    QString attachName(const QString &programDirectory) const;

    // Whether an attach name is a path on this machine rather than a server's database.
    static bool isLocal(const QString &attachName);
};

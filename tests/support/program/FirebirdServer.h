#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A Firebird server of the test's own on the loopback interface: its configuration, lock
// directory and security database (with the SYSDBA password it is given) live in a temporary
// directory, and the test starts and stops it. No system service is involved.
class FirebirdServer
{
public:
    // `settings`: lines of firebird.conf added to the test's own (e.g. "DefaultDbCachePages = 8192").
    explicit FirebirdServer(const QString &sysdbaPassword, const QString &settings = {});
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer &) = delete;
    FirebirdServer &operator=(const FirebirdServer &) = delete;

    static QString serverBinary();

    // Prepares the configuration on first use, then starts the server and waits until it takes
    // connections. Returns false, with errorString(), when it cannot.
    bool start();
    // Ends the server the way an administrator stopping it would; its clients lose their
    // attachments.
    void stop();
    bool running() const;

    int port() const { return m_port; }
    // The name a client attaches with to a database file this server serves.
    QString attachName(const QString &databasePath) const;
    // A directory the server can read, for the databases it serves.
    QString dataDir() const;
    QString errorString() const { return m_error; }

private:
    bool prepare();
    bool createSecurityDatabase();
    bool waitUntilListening();
    QProcessEnvironment environment() const;
    QString path(const QString &name) const;

    QTemporaryDir m_dir;
    QString m_password;
    QString m_settings;
    int m_port = 0;
    bool m_prepared = false;
    std::unique_ptr<QProcess> m_process;
    QString m_error;
};

/*
 * Runs a private Firebird server on a loopback port, with its configuration, lock files, security
 * database and data under one temporary directory. start() calls prepare(), which does its work
 * once, then launches the process and waits until the port accepts connections. The port and
 * directory outlive stop(), so a later start() brings up the same server with the same users.
 * Failures come back as false with the reason in m_error.
 */
#include "FirebirdServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Port and address are stored in network byte order, as the socket calls expect. Port 0 asks
// bind() to choose a free one.
sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port nobody listens on right now; the kernel picks it.
int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    int port = 0;
    // After binding to port 0, getsockname tells which port the kernel chose. The result is 0 if
    // either call fails.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), size) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Makes a real connection and drops it at once; on loopback a port without a listener refuses
// immediately, so this does not stall the polling in waitUntilListening.
bool accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// The server's message file and plugin list, where the Debian packages put them
// (/usr/lib/<architecture>/firebird/3.0).
QString firebirdFile(const char *name)
{
    // The architecture directory differs between machines, for example x86_64-linux-gnu, so each
    // directory under /usr/lib is tried and the first match wins. With no match the empty result
    // makes QFile::link fail, which prepare() reports.
    const QDir lib(QStringLiteral("/usr/lib"));
    for (const QString &arch : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString candidate = lib.filePath(arch + QStringLiteral("/firebird/3.0/") + QLatin1String(name));
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}
} // namespace

FirebirdServer::FirebirdServer(const QString &sysdbaPassword, const QString &settings)
    : m_password(sysdbaPassword)
    , m_settings(settings)
{
}

// The body runs before the members are destroyed, so the server is down before its temporary
// directory is removed.
FirebirdServer::~FirebirdServer()
{
    stop();
}

QString FirebirdServer::serverBinary()
{
    // Given a list of directories, findExecutable searches only those and not PATH. An empty
    // result means that no server is installed there.
    return QStandardPaths::findExecutable(QStringLiteral("firebird"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
}

QString FirebirdServer::path(const QString &name) const
{
    return m_dir.filePath(name);
}

QString FirebirdServer::dataDir() const
{
    return path(QStringLiteral("data"));
}

QString FirebirdServer::attachName(const QString &databasePath) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(databasePath);
}

// Shared by isql and the server, so both read the same configuration and lock directory. ISC_USER
// and ISC_PASSWORD are dropped because Firebird clients take a login from them when none is given.
QProcessEnvironment FirebirdServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), path(QStringLiteral("root")));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), path(QStringLiteral("lock")));
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    return env;
}

bool FirebirdServer::prepare()
{
    if (m_prepared)
        return true;
    if (!m_dir.isValid() || serverBinary().isEmpty()) {
        m_error = QStringLiteral("no Firebird server binary (package firebird3.0-server) or no temporary directory");
        return false;
    }
    // Chosen once and written into firebird.conf, so attach names stay valid when the server is
    // stopped and started again.
    m_port = freeLoopbackPort();
    for (const char *dir : {"root", "lock", "data"})
        QDir().mkpath(path(QString::fromLatin1(dir)));
    // The root directory stands in for the installation's configuration directory: the server
    // reads firebird.conf, databases.conf, plugins.conf and its messages from there.
    QString config = QStringLiteral("RemoteServicePort = %1\n"
                                    "RemoteBindAddress = 127.0.0.1\n"
                                    "SecurityDatabase = %2\n"
                                    "AuthServer = Srp\n"
                                    "UserManager = Srp\n")
                         .arg(m_port)
                         .arg(path(QStringLiteral("security3.fdb")));
    // A caller's own ServerMode replaces the default; any mention of the word in the settings is
    // enough to leave the default out.
    if (!m_settings.contains(QLatin1String("ServerMode")))
        config += QStringLiteral("ServerMode = Super\n");
    config += m_settings + QLatin1Char('\n');
    const bool written = writeFile(path(QStringLiteral("root/firebird.conf")), config.toUtf8())
                         && writeFile(path(QStringLiteral("root/databases.conf")), {})
                         && QFile::link(firebirdFile("plugins.conf"), path(QStringLiteral("root/plugins.conf")))
                         && QFile::link(firebirdFile("firebird.msg"), path(QStringLiteral("root/firebird.msg")));
    if (!written) {
        m_error = QStringLiteral("cannot write the server's configuration under ") + m_dir.path();
        return false;
    }
    // This comes last because isql finds the new firebird.conf through the FIREBIRD variable, and
    // with it the security database path and the Srp user manager. Only success is remembered.
    m_prepared = createSecurityDatabase();
    return m_prepared;
}

bool FirebirdServer::createSecurityDatabase()
{
    // Firebird's own tool, attached embedded to the new security database, creates the user.
    const QString script = QStringLiteral("create database '%1';\ncreate user SYSDBA password '%2';\ncommit;\n")
                               .arg(path(QStringLiteral("security3.fdb")), m_password);
    QProcess isql;
    isql.setProcessEnvironment(environment());
    // With -b a failing statement ends isql with an error code, so a user that was not created is
    // noticed below. The script with the password goes through standard input, not the argument
    // list.
    isql.start(QStringLiteral(ISQL_FB), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    isql.write(script.toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0) {
        m_error = QStringLiteral("cannot create the security database: ") + QString::fromLocal8Bit(isql.readAllStandardError());
        return false;
    }
    return true;
}

bool FirebirdServer::start()
{
    if (running())
        return true;
    if (!prepare())
        return false;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(environment());
    // Merged so that the error text below also holds what the server wrote to standard error.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // A test that dies before it stops its server takes the server with it.
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process->start(serverBinary(), {});
    // waitForStarted only tells that the process exists; the server needs longer before it takes
    // connections, so the port is polled as well.
    if (!m_process->waitForStarted(30000) || !waitUntilListening()) {
        // The output has to be read before stop(), which destroys the process object.
        m_error = QStringLiteral("the server did not come up on port %1: %2")
                      .arg(m_port)
                      .arg(QString::fromLocal8Bit(m_process->readAll()));
        stop();
        return false;
    }
    return true;
}

bool FirebirdServer::waitUntilListening()
{
    // 600 attempts with 50 ms between them give the server about 30 seconds.
    for (int attempt = 0; attempt < 600; ++attempt) {
        if (m_process->state() != QProcess::Running)
            return false;
        if (accepts(m_port))
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Asks the server to end first, so that it can close its databases, and kills it only after 30
// seconds. Without a process it does nothing, so the destructor may call it after an explicit
// stop.
void FirebirdServer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(30000)) {
            m_process->kill();
            m_process->waitForFinished(30000);
        }
    }
    m_process.reset();
}

bool FirebirdServer::running() const
{
    // The pointer is null before the first start and after stop(), so it is tested first.
    return m_process && m_process->state() == QProcess::Running;
}

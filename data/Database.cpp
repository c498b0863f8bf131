#include "data/Database.h"

#include "data/ConnectionSettings.h"
#include "data/DatabaseCopy.h"
#include "data/DatabaseError.h"
#include "data/DatabaseHeader.h"
#include "data/LockFolder.h"

#include <QFileInfo>
#include <QSqlError>

namespace {
QString clientMessage(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

// The client reports a broken attachment (network read or write failed, connection lost or
// shut down, server unreachable) with SQL code -902, the class of errors after which the
// attachment cannot be used any more.
bool attachmentLost(const QSqlError &error)
{
    return error.nativeErrorCode() == QLatin1String("-902");
}

// The engine reads everything before a ":" as a server's name, in the name it is given and in
// the real path it resolves that name to, so a local file in such a folder would be looked for
// on the network (and through a server on this machine). It is not handed over at all.
QString colonProblem(const QString &name)
{
    const QString real = QFileInfo(name).canonicalFilePath();
    const QString shown = name.contains(QLatin1Char(':')) ? name : real;
    if (!shown.contains(QLatin1Char(':')))
        return {};
    return QStringLiteral("The database %1 cannot be opened from a folder whose name contains \":\": the database "
                          "engine would take the part before it for a server. Copy the proceedings to a folder "
                          "without \":\" in its name")
        .arg(shown);
}

bool readWrite(const QString &name)
{
    const std::optional<bool> readOnly = DatabaseHeader::readOnly(name);
    return readOnly && !*readOnly;
}

QString localPathProblem(const QString &name)
{
    return ConnectionSettings::isLocal(name) ? colonProblem(name) : QString();
}
} // namespace

Database::Database(QObject *parent)
    : QObject(parent)
    , m_connectionName(QStringLiteral("IBdbMain-%1").arg(reinterpret_cast<quintptr>(this)))
{
    setObjectName(QStringLiteral("IBdbMain"));
    const QSqlDatabase db = QSqlDatabase::addDatabase(driverName, m_connectionName);
    if (!db.isValid()) {
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DatabaseError(QStringLiteral("InterBase library %1 not found in the path. "
                                           "Please install InterBase to use this functionality")
                                .arg(clientLibrary));
    }
}

Database::~Database()
{
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::refuseWhileConnected() const
{
    if (m_connected)
        throw DatabaseError(QStringLiteral("Cannot perform operation -- DB is currently open"));
}

void Database::setDatabaseName(const QString &name)
{
    refuseWhileConnected();
    m_databaseName = name;
}

void Database::setParams(const QStringList &params)
{
    refuseWhileConnected();
    m_params = params;
}

QString Database::paramValue(const QString &key) const
{
    const QString prefix = key + QLatin1Char('=');
    for (const QString &line : m_params)
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    return {};
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void Database::open()
{
    if (m_connected)
        return;
    if (const QString refusal = LockFolder::refusal(); !refusal.isEmpty())
        throw DatabaseError(refusal);
    if (const QString problem = localPathProblem(m_databaseName); !problem.isEmpty())
        throw DatabaseError(problem);
    // The engine changes a read-write file on every attach: such a file is read through a copy.
    if (ConnectionSettings::isLocal(m_databaseName) && readWrite(m_databaseName)) {
        const LockFolder::Choice folder = LockFolder::inUse();
        if (!folder.refusal.isEmpty())
            throw DatabaseError(folder.refusal);
        m_copy = DatabaseCopy::make(m_databaseName, folder.path);
    }
    QSqlDatabase db = handle();
    db.setDatabaseName(m_copy.isEmpty() ? m_databaseName : m_copy);
    db.setUserName(paramValue(QStringLiteral("user_name")));
    db.setPassword(paramValue(QStringLiteral("password")));
    if (!db.open()) {
        const QString message = clientMessage(db.lastError());
        db.close();
        forgetCopy();
        throw DatabaseError(message);
    }
    m_connected = true;
}

void Database::close()
{
    if (!m_connected)
        return;
    emit closing();
    handle().close();
    m_connected = false;
    forgetCopy();
}

void Database::forgetCopy()
{
    DatabaseCopy::remove(m_copy);
    m_copy.clear();
}

DatabaseError Database::dropIfLost(const QSqlError &error)
{
    if (attachmentLost(error))
        close(); // forget the dropped attachment, so that the next open attaches again
    return DatabaseError(clientMessage(error));
}

Transaction::Transaction(Database &database, QObject *parent)
    : QObject(parent)
    , m_database(database)
{
    setObjectName(QStringLiteral("IBtrsMain"));
    // A connection that closes ends its transaction first: the client does not detach while one
    // is open.
    connect(&database, &Database::closing, this, &Transaction::makeInactive);
}

void Transaction::start()
{
    if (m_active)
        return;
    m_database.open();
    QSqlDatabase db = m_database.handle();
    if (!db.transaction())
        throw m_database.dropIfLost(db.lastError());
    m_active = true;
}

void Transaction::makeInactive()
{
    if (!m_active)
        return;
    emit ending();
    m_database.handle().rollback();
    m_active = false;
}

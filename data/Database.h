#pragma once

#include "data/DatabaseError.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

class QSqlError;

// The one connection to the proceedings database. It never asks for a login: it attaches with
// the database name and the "user_name=" / "password=" lines of its parameter list.
class Database : public QObject
{
    Q_OBJECT
public:
    static inline const QString driverName = QStringLiteral("QIBASE");
    static inline const QString clientLibrary = QStringLiteral("libfbclient.so.2");

    // Loads the client library; throws when it cannot be loaded.
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    void setDatabaseName(const QString &name);
    QString databaseName() const { return m_databaseName; }

    // Refused while connected.
    void setParams(const QStringList &params);
    QStringList params() const { return m_params; }

    void open();  // attaches; does nothing when connected
    void close(); // detaches; does nothing when not connected
    bool connected() const { return m_connected; }

    // The error to raise for what the client reported. When the report says the attachment
    // itself is gone (the server stopped, the network dropped), the attachment is forgotten
    // first: the data sets close, and the next one to open attaches again.
    DatabaseError dropIfLost(const QSqlError &error);

    QSqlDatabase handle() const;
    // The name of the handle's connection, for another made like it (QSqlDatabase::cloneDatabase).
    QString connectionName() const { return m_connectionName; }

signals:
    void closing();

private:
    void refuseWhileConnected() const;
    void forgetCopy();
    QString paramValue(const QString &key) const;

    QString m_connectionName;
    QString m_databaseName;
    QString m_copy; // a read-write database is attached through this copy of it
    QStringList m_params;
    bool m_connected = false;
};

// The one transaction all reading happens in. It starts when the first data set opens and is
// rolled back when made inactive, which closes every data set reading in it.
class Transaction : public QObject
{
    Q_OBJECT
public:
    Transaction(Database &database, QObject *parent = nullptr);

    void start(); // attaches when needed; does nothing when active
    void makeInactive();
    bool active() const { return m_active; }
    Database &database() const { return m_database; }

signals:
    void ending(); // the data sets close themselves here

private:
    Database &m_database;
    bool m_active = false;
};

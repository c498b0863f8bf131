#pragma once

#include "data/RowValues.h"

#include <QString>

#include <functional>
#include <memory>

namespace Firebird {
class IAttachment;
class IMaster;
} // namespace Firebird

// An attachment of its own to a connection's database (its name, user and password, UTF8 as
// Qt's driver asks), made through the Firebird client's own interface instead of Qt's driver,
// for reading many rows: a row is one call into the client, with none of the driver's
// conversions, and without the client's older interface, whose every fetch takes a lock of the
// whole library, so that several such attachments read at once. For one thread at a time.
class ClientAttachment
{
public:
    // What an attachment is made to and as: a connection's database, user and password.
    struct Target
    {
        QString database;
        QString user;
        QString password;
    };
    // The target of the connection named so, from any thread.
    static Target of(const QString &connection);

    // Attaches to `target`; nothing when the client library has no such interface (a client
    // older than Firebird 3). Throws std::runtime_error with the client's message when it cannot
    // attach.
    static std::unique_ptr<ClientAttachment> attach(const Target &target);
    ~ClientAttachment();
    ClientAttachment(const ClientAttachment &) = delete;
    ClientAttachment &operator=(const ClientAttachment &) = delete;

    // Runs a statement in a read-only transaction of its own, calling `row` with each of its rows
    // (numbers and texts). Throws std::runtime_error with the client's message.
    void forEachRow(const QString &sql, const std::function<void(const RowValues &)> &row);

private:
    ClientAttachment(Firebird::IMaster *master, Firebird::IAttachment *attachment);

    Firebird::IMaster *m_master;
    Firebird::IAttachment *m_attachment;
};

/*
 * Runs queries through Firebird's own client interface, beside Qt's driver. of() takes the
 * database, user and password from a Qt connection, attach() opens a separate attachment with
 * them, and forEachRow() fetches row after row into one buffer that the callback reads through a
 * MessageRow. The interface reports errors as FbException, which attach() and forEachRow() turn
 * into std::runtime_error with the client's text. attach() returns null when the client has no
 * such interface, so its result must be checked.
 */
#include "data/ClientAttachment.h"

#include "data/Database.h"

#include <QLibrary>
#include <QSqlDatabase>

#include <firebird/Interface.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
using Firebird::IMaster;
using Firebird::IMessageMetadata;
using Firebird::IStatus;
using Firebird::ThrowStatusWrapper;

// The client library's entry to its interface, from the library Qt's driver loads; none in a
// client older than Firebird 3.
IMaster *master()
{
    // Looked up once, on the first call, and a null result is kept too: attach() then returns null
    // for the rest of the run.
    static IMaster *const found = [] {
        using Entry = IMaster *(*)();
        const auto entry = reinterpret_cast<Entry>(QLibrary::resolve(Database::clientLibrary, "fb_get_master_interface"));
        return entry ? entry() : nullptr;
    }();
    return found;
}

// The client's message for what failed, as its older interface words it for Qt's driver.
std::runtime_error failure(IMaster *master, const Firebird::FbException &error)
{
    char text[1024] = {};
    master->getUtilInterface()->formatStatus(text, sizeof text, error.getStatus());
    return std::runtime_error(text);
}

// A status the calls throw from, disposed of with it.
class Status : public ThrowStatusWrapper
{
public:
    explicit Status(IMaster *master)
        : ThrowStatusWrapper(master->getStatus())
    {
    }
    ~Status() { dispose(); }
};

// The columns of the row the cursor fetched into `buffer`, as the statement describes them.
class MessageRow : public RowValues
{
public:
    MessageRow(IMessageMetadata *metadata, Status &status, const std::vector<unsigned char> &buffer)
        : m_buffer(buffer)
    {
        const unsigned count = metadata->getCount(&status);
        // The low bit of a type code only says that the column may be null. Clearing it turns 449
        // into 448, SQL_VARYING, so the switches below need one case per type; whether a value is
        // null is read from the row.
        for (unsigned i = 0; i < count; ++i)
            m_columns.push_back({metadata->getType(&status, i) & ~1u, metadata->getOffset(&status, i),
                                 metadata->getNullOffset(&status, i), metadata->getLength(&status, i)});
    }

    int integer(int column) const override
    {
        // at() throws std::out_of_range for a column the statement does not have. A null gives 0,
        // which the caller cannot tell from a stored zero.
        const Column &at = m_columns.at(std::size_t(column));
        if (isNull(at))
            return 0;
        switch (at.type) {
        case SQL_SHORT: return read<std::int16_t>(at.offset);
        case SQL_LONG: return read<std::int32_t>(at.offset);
        case SQL_INT64: return int(read<std::int64_t>(at.offset));
        default: throw std::runtime_error("not a number: column " + std::to_string(column));
        }
    }

    QString text(int column) const override
    {
        const Column &at = m_columns.at(std::size_t(column));
        if (isNull(at))
            return {};
        const char *bytes = reinterpret_cast<const char *>(m_buffer.data() + at.offset);
        switch (at.type) {
        // A varying text starts with its length in two bytes: "Ana" is a 3 followed by three
        // bytes, so the characters begin 2 past the offset. A fixed text has no length of its own
        // and keeps its padding blanks.
        case SQL_VARYING: return QString::fromUtf8(bytes + sizeof(std::uint16_t), read<std::uint16_t>(at.offset));
        case SQL_TEXT: return QString::fromUtf8(bytes, qsizetype(at.length));
        default: throw std::runtime_error("not a text: column " + std::to_string(column));
        }
    }

private:
    struct Column
    {
        unsigned type;
        unsigned offset;
        unsigned nullOffset;
        unsigned length;
    };

    template <typename T>
    T read(unsigned offset) const
    {
        T value;
        // Copied rather than read through a cast pointer, because the buffer is plain bytes and a
        // T may not be accessed in place there.
        std::memcpy(&value, m_buffer.data() + offset, sizeof value);
        return value;
    }
    bool isNull(const Column &column) const { return read<std::int16_t>(column.nullOffset) != 0; }

    // A reference, so one MessageRow serves the whole cursor: each fetch changes the values under
    // it, and a callback must take what it needs before it returns.
    const std::vector<unsigned char> &m_buffer;
    std::vector<Column> m_columns;
};
} // namespace

ClientAttachment::ClientAttachment(IMaster *master, Firebird::IAttachment *attachment)
    : m_master(master)
    , m_attachment(attachment)
{
}

// Qt gives a connection only to the thread that made it, but a clone of it to any.
ClientAttachment::Target ClientAttachment::of(const QString &connection)
{
    // Atomic, so that threads calling of() at once get different clone names.
    static std::atomic<int> clones = 0;
    const QString name = connection + QStringLiteral("-target-%1").arg(++clones);
    Target target;
    {
        // The clone is never opened, only its settings are read. The inner block destroys it
        // before removeDatabase(), which expects no QSqlDatabase object to be using the connection
        // still.
        const QSqlDatabase clone = QSqlDatabase::cloneDatabase(connection, name);
        target = {clone.databaseName(), clone.userName(), clone.password()};
    }
    QSqlDatabase::removeDatabase(name);
    return target;
}

std::unique_ptr<ClientAttachment> ClientAttachment::attach(const Target &target)
{
    IMaster *const client = master();
    if (!client)
        return nullptr;
    Status status(client);
    Firebird::IXpbBuilder *dpb = nullptr;
    Firebird::IProvider *provider = client->getDispatcher();
    try {
        dpb = client->getUtilInterface()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, target.user.toUtf8().constData());
        dpb->insertString(&status, isc_dpb_password, target.password.toUtf8().constData());
        // Makes the client exchange text in UTF-8, which the toUtf8() and fromUtf8() calls here
        // rely on.
        dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        const QByteArray name = target.database.toUtf8();
        Firebird::IAttachment *attachment =
            provider->attachDatabase(&status, name.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
        dpb->dispose();
        provider->release();
        return std::unique_ptr<ClientAttachment>(new ClientAttachment(client, attachment));
    } catch (const Firebird::FbException &error) {
        // Still null when getXpbBuilder() was the call that failed.
        if (dpb)
            dpb->dispose();
        provider->release();
        throw failure(client, error);
    }
}

ClientAttachment::~ClientAttachment()
{
    Status status(m_master);
    try {
        // A successful detach releases the interface as well, so release() is called only when it
        // fails. Nothing may be thrown out of a destructor.
        m_attachment->detach(&status);
    } catch (const Firebird::FbException &) {
        m_attachment->release(); // gone already: its handle is let go
    }
}

void ClientAttachment::forEachRow(const QString &sql, const std::function<void(const RowValues &)> &row)
{
    Status status(m_master);
    Firebird::ITransaction *transaction = nullptr;
    Firebird::IResultSet *cursor = nullptr;
    IMessageMetadata *metadata = nullptr;
    // What is open is closed, the transaction rolled back, whatever failed.
    const auto letGo = [&] {
        // This wrapper records errors instead of throwing them, so a close that fails does not
        // stop the rollback or replace the error being reported.
        Firebird::CheckStatusWrapper quiet(m_master->getStatus());
        if (metadata)
            metadata->release();
        if (cursor)
            cursor->close(&quiet);
        if (transaction)
            transaction->rollback(&quiet);
        quiet.dispose();
    };
    try {
        // Concurrency is Firebird's snapshot isolation: all the rows come from one state of the
        // database, whatever others commit during the loop.
        static const unsigned char readOnlySnapshot[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait};
        transaction = m_attachment->startTransaction(&status, sizeof readOnlySnapshot, readOnlySnapshot);
        const QByteArray text = sql.toUtf8();
        // No input message is passed, so the statement cannot have parameters. The length 0 tells
        // the client that the text ends at its null byte.
        cursor = m_attachment->openCursor(&status, transaction, 0, text.constData(), SQL_DIALECT_V6, nullptr, nullptr, nullptr,
                                          nullptr, 0);
        metadata = cursor->getMetadata(&status);
        std::vector<unsigned char> buffer(metadata->getMessageLength(&status));
        const MessageRow values(metadata, status, buffer);
        while (cursor->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK)
            row(values);
        // Each pointer is cleared once its object is let go; if the commit throws, letGo() finds
        // only the transaction to roll back.
        metadata->release();
        metadata = nullptr;
        cursor->close(&status);
        cursor = nullptr;
        transaction->commit(&status);
    } catch (const Firebird::FbException &error) {
        letGo();
        throw failure(m_master, error);
    } catch (...) {
        // Exceptions from the callback end up here and reach the caller unchanged, after the same
        // cleanup.
        letGo();
        throw;
    }
}

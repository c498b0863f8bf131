/*
 * Makes and removes the private copy through which a read-write database is read. Making one first
 * sweeps the folder of copies whose process is gone, then creates a new file under a name built
 * from the process id and a counter, and fills it. A failure after the file is created removes it
 * again, so the caller gets either a complete copy's path or an error.
 */
#include "data/DatabaseCopy.h"

#include "data/DatabaseError.h"
#include "data/SystemError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {
const QString prefix = QStringLiteral("mirzo2012-copy-");

DatabaseError cannotCopy(const QString &database, const QString &why)
{
    return DatabaseError(QStringLiteral("The database %1 is in read-write mode and cannot be copied aside to be read "
                                        "unchanged (%2). Set it read-only (gfix -mode read_only)")
                             .arg(database, why));
}

// Copies left behind by runs that were killed before they could remove them.
void removeStale(const QString &folder)
{
    // The pattern repeats the text of prefix, so the two must change together. It captures the
    // process id: "mirzo2012-copy-4711-2.gdb" gives 4711.
    static const QRegularExpression name(QStringLiteral("^mirzo2012-copy-(\\d+)-\\d+\\.gdb$"));
    const QStringList entries = QDir(folder).entryList({prefix + QStringLiteral("*.gdb")}, QDir::Files | QDir::Hidden);
    for (const QString &entry : entries) {
        const QRegularExpressionMatch match = name.match(entry);
        if (!match.hasMatch())
            continue;
        const pid_t pid = static_cast<pid_t>(match.captured(1).toLongLong());
        // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH means it
        // does not; a refusal for lack of permission means it is running, and its copy stays.
        if (pid != getpid() && kill(pid, 0) == -1 && errno == ESRCH)
            QFile::remove(QDir(folder).filePath(entry));
    }
}

void copyInto(int from, int to, const QString &copy)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0)
            return;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw DatabaseError(QStringLiteral("cannot read the database to copy it: ") + systemError(errno));
        }
        // A write may take less than it was given: if 40000 of 65536 bytes are taken, the next
        // turn writes the remaining 25536 from offset 40000.
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = write(to, buffer + written, static_cast<size_t>(got - written));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                throw DatabaseError(QStringLiteral("cannot write %1: %2").arg(copy, systemError(errno)));
            written += put;
        }
    }
}
} // namespace

namespace DatabaseCopy {

QString make(const QString &database, const QString &folder)
{
    static std::atomic<int> made {0};
    removeStale(folder);
    const QString copy = QDir(folder).filePath(prefix + QStringLiteral("%1-%2.gdb").arg(getpid()).arg(++made));
    const int from = open(QFile::encodeName(database).constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return {}; // not readable: the file itself is attached, and the engine says why not
    // O_EXCL fails rather than reuse an existing file, and mode 0600 keeps the copy's contents to
    // its owner.
    const int to = open(QFile::encodeName(copy).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (to < 0) {
        // Kept before close, which may itself change errno.
        const int error = errno;
        close(from);
        throw cannotCopy(database, copy + QStringLiteral(": ") + systemError(error));
    }
    try {
        copyInto(from, to, copy);
    } catch (const DatabaseError &error) {
        close(from);
        close(to);
        QFile::remove(copy);
        throw cannotCopy(database, error.message());
    }
    close(from);
    // Some write errors are reported only on closing, so the copy counts as complete only once
    // this succeeds.
    if (close(to) != 0) {
        const int error = errno;
        QFile::remove(copy);
        throw cannotCopy(database, copy + QStringLiteral(": ") + systemError(error));
    }
    return copy;
}

void remove(const QString &copy)
{
    if (!copy.isEmpty())
        QFile::remove(copy);
}

} // namespace DatabaseCopy

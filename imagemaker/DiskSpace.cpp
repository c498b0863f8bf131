/*
 * Measures folders and free space and words the results for the user. Sizes are handled in bytes
 * and become megabytes of 1,000,000 bytes only in the messages.
 */
#include "DiskSpace.h"

#include <QFile>

#include <filesystem>
#include <sys/statvfs.h>

namespace DiskSpace {

namespace {
constexpr qint64 megabyte = 1000 * 1000;
// Counted in binary megabytes, 734,003,200 bytes, so an image reported as 720 MB still fits a CD.
constexpr qint64 cd = 700 * 1024 * 1024;          // a 80-minute CD-R
constexpr qint64 dvd = 4'700'000'000;             // a single-layer DVD
constexpr qint64 nearlyFull = 2 * 1024 * 1024;    // what a file system keeps back at most when "full"

qint64 megabytes(qint64 bytes)
{
    // Rounds up: 1 byte gives 1 MB, and 1,000,001 bytes give 2.
    return (bytes + megabyte - 1) / megabyte;
}
} // namespace

qint64 sizeOf(const QString &folder)
{
    namespace fs = std::filesystem;
    qint64 total = 0;
    std::error_code error;
    // The error code form does not throw: a folder that cannot be opened counts as 0.
    // is_regular_file() follows links, hence the separate link test.
    for (auto it = fs::recursive_directory_iterator(QFile::encodeName(folder).toStdString(), error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error) && !it->is_symlink(error))
            total += static_cast<qint64>(it->file_size(error));
    return total;
}

qint64 available(const QString &folder)
{
    struct statvfs info {};
    if (statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    // f_bavail leaves out the blocks reserved for root and is counted in units of f_frsize.
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

QString noSpaceMessage(const QString &folder, qint64 needed)
{
    const qint64 free = available(folder);
    return QStringLiteral("no space left on %1 (needs about %2 MB%3)")
        .arg(folder)
        .arg(megabytes(needed))
        .arg(free >= 0 ? QStringLiteral(", %1 MB free").arg(free / megabyte) : QString());
}

bool isFull(const QString &folder, const QString &message)
{
    if (message.contains(QLatin1String("No space left on device"), Qt::CaseInsensitive))
        return true;
    // The message may not carry the system's wording, so little remaining space also counts as
    // full; unknown space (-1) does not.
    const qint64 free = available(folder);
    return free >= 0 && free < nearlyFull;
}

QString sizeReport(qint64 bytes)
{
    QString report = QStringLiteral("the image takes %1 MB").arg(megabytes(bytes));
    if (bytes > dvd)
        report += QStringLiteral(": more than a DVD holds (4.7 GB); copy it to a stick or a disc that holds it");
    else if (bytes > cd)
        report += QStringLiteral(": more than a CD holds (700 MB); it fits a DVD (4.7 GB) or a stick");
    else
        report += QStringLiteral(": it fits a CD (700 MB)");
    return report;
}

} // namespace DiskSpace

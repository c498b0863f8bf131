#include "data/DatabaseHeader.h"

#include <QFile>

#include <array>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DatabaseHeader {

namespace {
// The header page as the engine lays it out, in the machine's byte order (fields up to the flags).
constexpr size_t pageTypeAt = 0;
constexpr size_t odsVersionAt = 18;
constexpr size_t nextTransactionAt = 36;
constexpr size_t flagsAt = 42;
constexpr size_t creationAt = 44; // two 32-bit words: the day and the time of day
constexpr size_t headerBytes = 52;
constexpr uint8_t headerPageType = 1;
constexpr uint16_t firebirdOds = 0x8000; // set in the version by Firebird, beside the number
constexpr uint16_t ods12 = 12;
constexpr uint16_t readOnlyFlag = 0x20;

using Page = std::array<unsigned char, headerBytes>;

template <typename T>
T field(const Page &page, size_t at)
{
    T value = 0;
    std::memcpy(&value, page.data() + at, sizeof value);
    return value;
}

uint16_t word(const Page &page, size_t at)
{
    return field<uint16_t>(page, at);
}

// The header page of a Firebird 3 database file, or nothing.
std::optional<Page> header(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    Page page = {};
    struct stat status = {};
    const bool read = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
                      && ::pread(fd, page.data(), page.size(), 0) == static_cast<ssize_t>(page.size());
    ::close(fd);
    if (!read || page[pageTypeAt] != headerPageType || word(page, odsVersionAt) != (firebirdOds | ods12))
        return std::nullopt;
    return page;
}
} // namespace

std::optional<bool> readOnly(const QString &path)
{
    const std::optional<Page> page = header(path);
    if (!page)
        return std::nullopt;
    return (word(*page, flagsAt) & readOnlyFlag) != 0;
}

std::optional<Stamp> stamp(const QString &path)
{
    const std::optional<Page> page = header(path);
    if (!page)
        return std::nullopt;
    return Stamp {field<uint64_t>(*page, creationAt), field<uint32_t>(*page, nextTransactionAt)};
}

} // namespace DatabaseHeader

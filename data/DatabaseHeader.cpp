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
constexpr size_t flagsAt = 42;
constexpr size_t headerBytes = 44;
constexpr uint8_t headerPageType = 1;
constexpr uint16_t firebirdOds = 0x8000; // set in the version by Firebird, beside the number
constexpr uint16_t ods12 = 12;
constexpr uint16_t readOnlyFlag = 0x20;

uint16_t word(const std::array<unsigned char, headerBytes> &page, size_t at)
{
    uint16_t value = 0;
    std::memcpy(&value, page.data() + at, sizeof value);
    return value;
}
} // namespace

std::optional<bool> readOnly(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::array<unsigned char, headerBytes> page = {};
    struct stat status = {};
    const bool read = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
                      && ::pread(fd, page.data(), page.size(), 0) == static_cast<ssize_t>(page.size());
    ::close(fd);
    if (!read || page[pageTypeAt] != headerPageType || word(page, odsVersionAt) != (firebirdOds | ods12))
        return std::nullopt;
    return (word(page, flagsAt) & readOnlyFlag) != 0;
}

} // namespace DatabaseHeader

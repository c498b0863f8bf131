/*
 * Keeps a picture as raw 32-bit pixels behind a short header, so that loading needs no decoding.
 * write() chooses the format and stores the rows without padding; read() takes a file only if its
 * header and length fit the size asked for, and otherwise returns a null image. Both copy the
 * header as plain memory, so files hold the byte order of the machine that wrote them.
 */
#include "pixelfile.h"

#include <QFile>
#include <QResource>
#include <QSaveFile>

#include <cstring>

namespace pixelfile {

namespace {

// Eight characters without a closing zero, so it is compared by length and not as a string.
constexpr char tag[8] = {'M', 'I', 'R', 'Z', 'O', 'P', 'I', 'X'};

// The layout in memory is the file format, 24 bytes: changing a field makes existing files
// unreadable.
struct Header {
    char tag[8];
    quint32 width;
    quint32 height;
    quint32 bytesPerLine;
    quint32 format;
};

// The header's numbers, when they describe an image of `size` in a format of the screen's whose
// rows fill `available` bytes.
bool fits(const Header &header, const QSize &size, qint64 available)
{
    if (std::memcmp(header.tag, tag, sizeof tag) != 0 || QSize(int(header.width), int(header.height)) != size)
        return false;
    if (header.format != QImage::Format_RGB32 && header.format != QImage::Format_ARGB32_Premultiplied)
        return false;
    // A 352 × 48 picture needs rows of 1408 bytes and 67584 bytes in all; a shorter or longer file
    // is refused.
    return header.bytesPerLine == quint32(size.width()) * 4
           && available == qint64(header.bytesPerLine) * qint64(header.height);
}

// Whether every pixel is opaque: a picture drawn on a surface with an alpha channel may well be.
bool opaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return true;
    // Brings any source format to one 32-bit value a pixel, which the QRgb pointer below relies
    // on.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

QString nameFor(const QString &picture)
{
    const qsizetype dot = picture.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? picture : picture.left(dot)) + QStringLiteral(".pixels");
}

bool write(const QImage &drawn, const QString &path)
{
    // An opaque picture as RGB32: a screen takes it as it is, where premultiplied ARGB32 is
    // first searched pixel by pixel for any that is not opaque.
    const QImage image = drawn.convertToFormat(opaque(drawn) ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    Header header {};
    std::memcpy(header.tag, tag, sizeof tag);
    header.width = quint32(image.width());
    header.height = quint32(image.height());
    header.bytesPerLine = quint32(image.width()) * 4;
    header.format = quint32(image.format());
    // The data goes to a temporary file until commit(), so a failed write leaves an earlier file
    // at path untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char *>(&header), sizeof header) != sizeof header)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const char *>(image.constScanLine(y));
        if (file.write(row, header.bytesPerLine) != qint64(header.bytesPerLine))
            return false;
    }
    return file.commit();
}

QImage read(const QString &path, const QSize &size)
{
    if (path.startsWith(QLatin1Char(':'))) {
        const QResource resource(path);
        // The pixels are used where they lie, which compressed data would not allow.
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
            || resource.size() < qint64(sizeof(Header)))
            return {};
        Header header;
        std::memcpy(&header, resource.data(), sizeof header);
        if (!fits(header, size, resource.size() - qint64(sizeof header)))
            return {};
        // This constructor copies nothing: the resource has to stay registered as long as the
        // image uses its bytes.
        return QImage(resource.data() + sizeof header, size.width(), size.height(), qsizetype(header.bytesPerLine),
                      QImage::Format(header.format));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Header header;
    if (file.read(reinterpret_cast<char *>(&header), sizeof header) != sizeof header
        || !fits(header, size, file.size() - qint64(sizeof header)))
        return {};
    QImage image(size, QImage::Format(header.format));
    // The equal row length lets one read fill the whole image.
    if (image.isNull() || image.bytesPerLine() != qsizetype(header.bytesPerLine)
        || file.read(reinterpret_cast<char *>(image.bits()), image.sizeInBytes()) != image.sizeInBytes())
        return {};
    return image;
}

} // namespace pixelfile

/*
 * Turns the rows of pictures.def into image files, each at normal and at double size. drawPictures
 * checks the folder and the fonts, then for each chosen row sets the global scale, calls the
 * drawing, checks the size of the result and hands it to write. It stops at the first problem,
 * leaving the files already written, and puts the earlier scale back in either case.
 */
#include "drawing.h"

#include "artwork.h"
#include "painting.h"
#include "pictures.h"
#include "pixelfile.h"

#include <QDir>
#include <QFontInfo>
#include <QImageWriter>

#include <array>
#include <cstddef>

namespace art {

namespace {

// Wrapping the pointer lets each row of pictures.def expand to one complete element, from which
// std::array deduces its type and length.
struct Drawing {
    QImage (*draw)();
};

const std::array drawings = {
#define PICTURE(constant, file, width, height, drawing) Drawing{drawing},
#include "pictures.def"
#undef PICTURE
};

// Reads the rows as QRgb, so the image must be in a 32-bit format with alpha; write converts it
// beforehand.
bool opaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 255)
                return false;
        }
    }
    return true;
}

bool write(const QImage &drawn, const QString &path)
{
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
    QImageWriter writer(path);
    if (path.endsWith(QLatin1String(".jpg"))) {
        writer.setQuality(92);
        writer.setOptimizedWrite(true);
        return writer.write(image.convertToFormat(QImage::Format_RGB32));
    }
    writer.setQuality(0); // for PNG: the strongest compression
    // A picture without a single see-through pixel is stored without its alpha channel.
    return writer.write(opaque(image) ? image.convertToFormat(QImage::Format_RGB32) : image);
}

} // namespace

const QStringList &facePictures()
{
    static const QStringList names {QString::fromLatin1(pictures::fileName({pictures::startMenu, {}})),
                                    QString::fromLatin1(pictures::fileName({pictures::logo, {}})),
                                    QString::fromLatin1(pictures::fileName({pictures::warning, {}}))};
    return names;
}

QString missingFont()
{
    // QFontInfo tells the font really used, so a family that differs from the one asked for means
    // a substitute.
    for (const QFont &f : {font(12), condensedFont(12)}) {
        if (QFontInfo(f).family() != f.family())
            return f.family();
    }
    return {};
}

QString drawPictures(const QString &directory, const QStringList &only)
{
    const QDir out(directory);
    if (!out.mkpath(QStringLiteral(".")))
        return QStringLiteral("cannot create ") + out.path();
    // Every text is set in DejaVu; a substitute would silently change every picture.
    if (const QString family = missingFont(); !family.isEmpty())
        return QStringLiteral("font ") + family + QStringLiteral(" is not installed (fonts-dejavu-core)");
    const int before = scale();
    QString problem;
    // Both lists come from pictures.def, row by row.
    for (std::size_t i = 0; i < drawings.size() && problem.isEmpty(); ++i) {
        // Row i of both lists must be the same picture, or a drawing would land under another's
        // name.
        const pictures::Picture &picture = pictures::all()[i];
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(pictures::fileName(picture))))
            continue;
        for (const int scale : {1, 2}) {
            const QString name = scale == 1 ? QString::fromLatin1(pictures::fileName(picture))
                                            : pictures::doubleSizeFileName(picture);
            const QString path = out.filePath(name);
            setScale(scale);
            const QImage image = drawings[i].draw();
            // An 800 x 550 picture has to come out as 1600 x 1100 at scale 2.
            if (image.size() != picture.size * scale) {
                problem = QStringLiteral("%1 is drawn %2 x %3, expected %4 x %5").arg(path).arg(image.width()).arg(image.height())
                              .arg(picture.size.width() * scale).arg(picture.size.height() * scale);
                break;
            }
            if (!write(image, path)) {
                problem = QStringLiteral("cannot write ") + path;
                break;
            }
            // The start window's pictures are shown before anything else: also as their pixels.
            const QString pixels = pixelfile::nameFor(path);
            if (scale == 1 && pictures::keptAsPixels(picture.path) && !pixelfile::write(image, pixels)) {
                problem = QStringLiteral("cannot write ") + pixels;
                break;
            }
        }
    }
    // The scale is shared by all drawings, so it is restored after a failure too.
    setScale(before);
    return problem;
}

} // namespace art

// Checks that a program linking the `resources` library finds every picture under
// ":/pictures" with the size its window expects, also at twice the size.
#include "resources/pictures.h"
#include "resources/pixelfile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTextStream>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    QTextStream out(stdout);

    bool ok = true;
    for (const pictures::Picture &picture : pictures::all()) {
        // The plain picture, and the one drawn at twice the size for a ratio-2 screen.
        for (const qreal ratio : {1.0, 2.0}) {
            const QPixmap pixmap = pictures::pixmap(picture.path, ratio);
            QString problem;
            if (pixmap.isNull())
                problem = QStringLiteral("not loaded");
            else if (pixmap.size() != picture.size * ratio || pixmap.deviceIndependentSize() != picture.size)
                problem = QStringLiteral("wrong size");
            // Glyphs lie on coloured bars and button faces: their corners must be see-through.
            else if (picture.size.width() <= 34 && qAlpha(pixmap.toImage().pixel(0, 0)) != 0)
                problem = QStringLiteral("opaque corner");
            if (!problem.isEmpty()) {
                out << "FAIL " << picture.path << " at " << ratio << "x: " << problem << '\n';
                ok = false;
            }
        }
    }
    // The start window's pictures are shown from their pixels: the same pictures as their PNGs,
    // and an opaque one stored as opaque (shown without a search for see-through pixels).
    for (const pictures::Picture &picture : pictures::all()) {
        if (!pictures::keptAsPixels(picture.path))
            continue;
        const QImage pixels = pixelfile::read(pixelfile::nameFor(QString::fromLatin1(picture.path)), picture.size);
        const QImage png = QImage(QString::fromLatin1(picture.path)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (pixels.isNull() || pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied) != png) {
            out << "FAIL " << picture.path << ": its pixels are not its picture\n";
            ok = false;
        } else if (const bool opaque = png.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32_Premultiplied) == png;
                   (pixels.format() == QImage::Format_RGB32) != opaque) {
            out << "FAIL " << picture.path << ": its pixels are not stored as opaque exactly when it is\n";
            ok = false;
        }
    }
    out << (ok ? "all pictures load\n" : "some pictures are missing or wrong\n");
    return ok ? 0 : 1;
}

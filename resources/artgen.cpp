// artgen: draws the window pictures and button glyphs of the proceedings browser into the
// directory given on the command line. Runs at build time on the offscreen platform.
#include "artwork.h"
#include "painting.h"
#include "pictures.h"

#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>

#include <array>
#include <cstddef>

namespace {

struct Drawing {
    QImage (*draw)();
};

const std::array drawings = {
#define PICTURE(constant, file, width, height, drawing) Drawing{art::drawing},
#include "pictures.def"
#undef PICTURE
};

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
    return writer.write(opaque(image) ? image.convertToFormat(QImage::Format_RGB32) : image);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        err << "usage: artgen OUTPUT_DIRECTORY\n";
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("."))) {
        err << "artgen: cannot create " << out.path() << '\n';
        return 1;
    }

    // Every text is set in DejaVu; a substitute would silently change every picture.
    for (const QFont &f : {art::font(12), art::condensedFont(12)}) {
        if (QFontInfo(f).family() != f.family()) {
            err << "artgen: font " << f.family() << " is not installed (fonts-dejavu-core)\n";
            return 1;
        }
    }

    // Both lists come from pictures.def, row by row.
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        const Drawing &drawing = drawings[i];
        const pictures::Picture &picture = pictures::all()[i];
        for (const int scale : {1, 2}) {
            const QString name = scale == 1 ? QString::fromLatin1(pictures::fileName(picture))
                                            : pictures::doubleSizeFileName(picture);
            const QString path = out.filePath(name);
            art::setScale(scale);
            const QImage image = drawing.draw();
            if (image.size() != picture.size * scale) {
                err << "artgen: " << path << " is drawn " << image.width() << " x " << image.height()
                    << ", expected " << picture.size.width() * scale << " x " << picture.size.height() * scale
                    << '\n';
                return 1;
            }
            if (!write(image, path)) {
                err << "artgen: cannot write " << path << '\n';
                return 1;
            }
        }
    }
    return 0;
}

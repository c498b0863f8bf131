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
#include <cstring>

namespace {

struct Drawing {
    const char *path;
    QImage (*draw)();
};

const std::array drawings = {
    Drawing{pictures::startMenu, art::startMenu},
    Drawing{pictures::logo, art::bannerLogo},
    Drawing{pictures::warning, art::warningBanner},
    Drawing{pictures::close, art::closeGlyph},
    Drawing{pictures::menu, art::menuGlyph},
    Drawing{pictures::back, art::backGlyph},
    Drawing{pictures::first, art::firstGlyph},
    Drawing{pictures::prior, art::priorGlyph},
    Drawing{pictures::next, art::nextGlyph},
    Drawing{pictures::last, art::lastGlyph},
    Drawing{pictures::search, art::searchGlyph},
    Drawing{pictures::result, art::resultGlyph},
    Drawing{pictures::sessions, art::sessionsGlyph},
    Drawing{pictures::authors, art::authorsGlyph},
    Drawing{pictures::menuSearch, art::menuSearchGlyph},
    Drawing{pictures::menuTitles, art::menuTitlesGlyph},
    Drawing{pictures::menuAuthors, art::menuAuthorsGlyph},
    Drawing{pictures::menuSessions, art::menuSessionsGlyph},
    Drawing{pictures::menuHome, art::menuHomeGlyph},
};

const Drawing *drawingOf(const pictures::Picture &picture)
{
    for (const Drawing &d : drawings) {
        if (std::strcmp(d.path, picture.path) == 0)
            return &d;
    }
    return nullptr;
}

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

    for (const pictures::Picture &picture : pictures::all()) {
        const QString path = out.filePath(QString::fromLatin1(pictures::fileName(picture)));
        const Drawing *drawing = drawingOf(picture);
        if (!drawing) {
            err << "artgen: nothing draws " << path << '\n';
            return 1;
        }
        const QImage image = drawing->draw();
        if (image.size() != picture.size) {
            err << "artgen: " << path << " is drawn " << image.width() << " x " << image.height()
                << ", expected " << picture.size.width() << " x " << picture.size.height() << '\n';
            return 1;
        }
        if (!write(image, path)) {
            err << "artgen: cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}

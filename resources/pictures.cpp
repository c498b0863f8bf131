#include "pictures.h"

#include "pixelfile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include <array>
#include <cstring>

namespace pictures {

namespace {

const std::array table = {
#define PICTURE(constant, file, width, height, drawing) Picture{constant, {width, height}},
#include "pictures.def"
#undef PICTURE
};

const std::array entries = {
    MenuEntry{"SpeedButton1", {414, 46, 352, 48}}, // Trabalhos científicos / Scientific papers
    MenuEntry{"btcomiss", {454, 102, 271, 38}},    // Mensagem / Message
    MenuEntry{"btresumo", {454, 148, 271, 38}},    // Comissão / Committee
    MenuEntry{"btApp", {454, 194, 271, 38}},       // Apoio e Patrocínio / Support and Sponsorship
    MenuEntry{"btSair", {701, 3, 98, 20}},         // Fechar / Close
};

constexpr char prefix[] = ":/pictures/";

QString &imageFolder()
{
    static QString folder;
    return folder;
}

// The image's own file of that resource name, when it has one.
QString ownFile(const QString &resource)
{
    if (imageFolder().isEmpty())
        return {};
    const QString file = imageFolder() + QLatin1Char('/') + resource.mid(qsizetype(std::strlen(prefix)));
    return QFileInfo(file).isFile() ? file : QString();
}

// The picture a PNG (or JPEG) stands for, taken from the pixel file beside it when there is one
// of the size (and, for a file, written after it): nothing to decode.
QPixmap readPicture(const QString &path, const QSize &size)
{
    const QString pixels = pixelfile::nameFor(path);
    const bool resource = path.startsWith(QLatin1Char(':'));
    if (resource ? QFileInfo::exists(pixels)
                 : QFileInfo(pixels).isFile() && QFileInfo(pixels).lastModified() >= QFileInfo(path).lastModified()) {
        if (QImage image = pixelfile::read(pixels, size); !image.isNull())
            return QPixmap::fromImage(std::move(image));
    }
    return QPixmap(path);
}

// The size pictures.def gives the picture of that resource name.
QSize tableSize(const QString &resource)
{
    for (const Picture &picture : table) {
        if (resource == QLatin1String(picture.path))
            return picture.size;
        if (resource == QLatin1String(prefix) + doubleSizeFileName(picture))
            return picture.size * 2;
    }
    return {};
}

QPixmap load(const QString &resource)
{
    const QSize size = tableSize(resource);
    if (const QString own = ownFile(resource); !own.isEmpty()) {
        // Only a picture of the program's own size: the start window's buttons lie over its entries.
        const QPixmap picture = readPicture(own, size);
        if (!picture.isNull() && picture.size() == size)
            return picture;
    }
    return readPicture(resource, size);
}

QString doubled(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

} // namespace

std::span<const Picture> all()
{
    return table;
}

const char *fileName(const Picture &picture)
{
    return picture.path + std::strlen(prefix);
}

QString doubleSizeFileName(const Picture &picture)
{
    return doubled(QString::fromLatin1(fileName(picture)));
}

QPixmap pixmap(const char *path, qreal devicePixelRatio)
{
    const QString plain = QString::fromLatin1(path);
    if (devicePixelRatio > 1.0) {
        QPixmap sharp = load(doubled(plain));
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    return load(plain);
}

bool keptAsPixels(const char *path)
{
    return path == startMenu || path == startLink;
}

void setImageFolder(const QString &folder)
{
    imageFolder() = folder;
}

std::span<const MenuEntry> startMenuEntries()
{
    return entries;
}

} // namespace pictures

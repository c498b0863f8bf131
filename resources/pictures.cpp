#include "pictures.h"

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

QPixmap load(const QString &resource)
{
    const QString own = ownFile(resource);
    QPixmap program(resource);
    if (!own.isEmpty()) {
        // Only a picture of the program's own size: the start window's buttons lie over its entries.
        QPixmap picture(own);
        if (!picture.isNull() && picture.size() == program.size())
            return picture;
    }
    return program;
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

void setImageFolder(const QString &folder)
{
    imageFolder() = folder;
}

std::span<const MenuEntry> startMenuEntries()
{
    return entries;
}

} // namespace pictures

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
        QPixmap sharp(doubled(plain));
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    return QPixmap(plain);
}

std::span<const MenuEntry> startMenuEntries()
{
    return entries;
}

} // namespace pictures

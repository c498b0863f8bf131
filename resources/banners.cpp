// The browser window's banner logo and the warning window's banner.
#include "artwork.h"
#include "face.h"
#include "painting.h"

#include <QFontMetricsF>
#include <QLinearGradient>

namespace art {

namespace {

constexpr int bannerWidth = 650;
constexpr int bannerHeight = 80;

// A title in two lines broken between words, the longer of the two as short as can be.
std::pair<QString, QString> twoLines(const QString &title)
{
    const QStringList words = title.simplified().split(QLatin1Char(' '));
    std::pair<QString, QString> best {title, QString()};
    qsizetype longest = title.size();
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString first = words.mid(0, i).join(QLatin1Char(' '));
        const QString second = words.mid(i).join(QLatin1Char(' '));
        if (std::max(first.size(), second.size()) < longest) {
            longest = std::max(first.size(), second.size());
            best = {first, second};
        }
    }
    return best;
}

} // namespace

QImage bannerLogo()
{
    // The banner box is 74 pixels high: everything stays above row 74.
    const Face &congress = face();
    QImage image = canvas(bannerWidth, bannerHeight, congress.colour);
    QPainter p(&image);
    prepare(p);

    // A light sheen from the left and a few pale cells fading towards the right.
    QLinearGradient sheen(0, 0, bannerWidth, 0);
    sheen.setColorAt(0, QColor(255, 255, 255, 46));
    sheen.setColorAt(0.55, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, bannerWidth, bannerHeight), sheen);

    drawEmblem(p, QPointF(38, 37), 25, Qt::white);

    const qreal wordmark = drawWordmark(p, 76, 44, 36, colour::navy, Qt::white);
    const QFont place = font(11, QFont::Bold);
    p.setFont(place);
    p.setPen(QColor(0x2E, 0x4A, 0x10));
    const QString placeLine = congress.datesShort + QStringLiteral("  ·  ") + congress.place;
    p.drawText(QPointF(78, 64), placeLine);

    const qreal placeWidth = QFontMetricsF(place).horizontalAdvance(placeLine) + 2;
    const qreal divider = 76 + std::max({wordmark, 226.0, placeWidth}) + 12;
    p.fillRect(QRectF(divider, 12, 1.5, 52), QColor(255, 255, 255, 200));

    const qreal left = divider + 12;
    const qreal room = bannerWidth - 8 - left;
    const auto [first, second] = twoLines(congress.titlePt);
    const QFont pt = fitted(font(16, QFont::Bold), first.size() > second.size() ? first : second, room);
    const QFont en = fitted(condensedFont(12, QFont::Normal, true), congress.titleEn, room);
    p.setFont(pt);
    p.setPen(colour::navy);
    p.drawText(QPointF(left, 28), first);
    p.drawText(QPointF(left, 47), second);
    p.setFont(en);
    p.setPen(Qt::white);
    p.drawText(QPointF(left, 64), congress.titleEn);
    p.end();
    return image;
}

QImage warningBanner()
{
    // Shown in a box 517 pixels wide: the texts stay left of that, the motif runs on.
    QImage image = canvas(bannerWidth, bannerHeight, colour::mist);
    QPainter p(&image);
    prepare(p);

    QLinearGradient wash(0, 0, 0, bannerHeight);
    wash.setColorAt(0, QColor(0xF7, 0xF8, 0xF9));
    wash.setColorAt(1, colour::mist);
    p.fillRect(QRectF(0, 0, bannerWidth, bannerHeight), wash);
    if (face().motif)
        drawCulture(p, QRectF(300, -14, 360, 104), 20, 5, 22, 1102u, 0.55);
    QLinearGradient fade(240, 0, 420, 0);
    fade.setColorAt(0, QColor(0xF2, 0xF3, 0xF4, 255));
    fade.setColorAt(1, QColor(0xF2, 0xF3, 0xF4, 0));
    p.fillRect(QRectF(0, 0, 420, bannerHeight), fade);

    p.fillRect(QRectF(0, bannerHeight - 4, bannerWidth, 3), face().colour);
    p.fillRect(QRectF(0, bannerHeight - 1, bannerWidth, 1), colour::orange);

    drawEmblem(p, QPointF(36, 37), 22, colour::navy);
    drawWordmark(p, 70, 44, 30, colour::navy, colour::orangeDark);
    p.setFont(font(11, QFont::Normal, true));
    p.setPen(colour::slate);
    p.drawText(QPointF(72, 62), QStringLiteral("Aviso aos usuários  /  Notice to users"));
    p.end();
    return image;
}

} // namespace art

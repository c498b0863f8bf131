// The browser window's banner logo and the warning window's banner.
#include "artwork.h"
#include "painting.h"

#include <QFontMetricsF>
#include <QLinearGradient>

namespace art {

namespace {

constexpr int bannerWidth = 650;
constexpr int bannerHeight = 80;

} // namespace

QImage bannerLogo()
{
    // The banner box is 74 pixels high: everything stays above row 74.
    QImage image = canvas(bannerWidth, bannerHeight, colour::green);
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
    const QString placeLine = text::datesShort + QStringLiteral("  ·  ") + text::city;
    p.drawText(QPointF(78, 64), placeLine);

    const qreal placeWidth = QFontMetricsF(place).horizontalAdvance(placeLine) + 2;
    const qreal divider = 76 + std::max({wordmark, 226.0, placeWidth}) + 12;
    p.fillRect(QRectF(divider, 12, 1.5, 52), QColor(255, 255, 255, 200));

    const qreal left = divider + 12;
    const qreal room = bannerWidth - 8 - left;
    const QFont pt = fitted(font(16, QFont::Bold), QStringLiteral("Multidisciplinar de Pesquisa"), room);
    const QFont en = fitted(condensedFont(12, QFont::Normal, true), text::titleEn, room);
    p.setFont(pt);
    p.setPen(colour::navy);
    p.drawText(QPointF(left, 28), QStringLiteral("III Congresso Multidisciplinar"));
    p.drawText(QPointF(left, 47), QStringLiteral("de Pesquisa e Extensão"));
    p.setFont(en);
    p.setPen(Qt::white);
    p.drawText(QPointF(left, 64), text::titleEn);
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
    drawCulture(p, QRectF(300, -14, 360, 104), 20, 5, 22, 1102u, 0.55);
    QLinearGradient fade(240, 0, 420, 0);
    fade.setColorAt(0, QColor(0xF2, 0xF3, 0xF4, 255));
    fade.setColorAt(1, QColor(0xF2, 0xF3, 0xF4, 0));
    p.fillRect(QRectF(0, 0, 420, bannerHeight), fade);

    p.fillRect(QRectF(0, bannerHeight - 4, bannerWidth, 3), colour::green);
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

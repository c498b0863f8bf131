// Shared colours, fonts and drawing helpers of the picture generator.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <cstdint>

namespace art {

// The colours of the program's windows and bars.
namespace colour {
inline const QColor navy{0x00, 0x44, 0x6A};      // bottom bars, dark accents
inline const QColor navyLight{0x0B, 0x5E, 0x8C};
inline const QColor green{0xA3, 0xC6, 0x34};     // browser banner
inline const QColor greenDark{0x6B, 0x8A, 0x12};
inline const QColor orange{0xF8, 0x93, 0x1D};    // list panels
inline const QColor orangeDark{0xE8, 0x74, 0x00};
inline const QColor teal{0x1F, 0x8A, 0x8C};
inline const QColor sand{0xDD, 0xDA, 0xC9};      // start window
inline const QColor mist{0xE6, 0xE7, 0xE9};      // warning window
inline const QColor ink{0x23, 0x2B, 0x33};
inline const QColor slate{0x4E, 0x6A, 0x78};     // secondary (English) texts
} // namespace colour

// A DejaVu font of the given pixel size, hinting off so the output does not depend on the screen.
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false);
QFont condensedFont(int pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false);

// The scale every canvas is made at: 1 for the plain pictures, 2 for the ones drawn at twice the
// size. A canvas of width × height device-independent pixels has scale times as many pixels
// each way, and a painter on it works in device-independent pixels.
void setScale(int scale);
int scale();

// An ARGB canvas filled with one colour (transparent by default), at the current scale.
QImage canvas(int width, int height, const QColor &fill = Qt::transparent);

// A painter with antialiasing for shapes and text.
void prepare(QPainter &painter);

// Shrinks the font's pixel size until the text's advance fits the width.
QFont fitted(QFont font, const QString &text, qreal width);

// Draws the text with its advance centred on centreX and its baseline at baselineY.
void drawCentred(QPainter &painter, const QFont &font, const QColor &colour, const QString &text,
                 qreal centreX, qreal baselineY);

// Baseline that puts one line of the font in the vertical middle of the box.
qreal centredBaseline(const QRectF &box, const QFont &font);

struct Line {
    QFont font;
    QColor colour;
    QString text;
};

// Two lines centred together in the box, gap pixels between the first's baseline and the
// second's capitals; each line's font shrinks until it fits the box's width.
void drawCentredPair(QPainter &painter, const QRectF &box, const Line &first, const Line &second,
                     qreal gap);

// A small deterministic pseudo-random sequence for scattering motif elements.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : m_state(seed) {}
    qreal next(); // in [0, 1)
    qreal between(qreal low, qreal high) { return low + (high - low) * next(); }

private:
    std::uint32_t m_state;
};

// The congress's motif: a culture of cells, a ring with a nucleus and a few granules each.
// strength scales every opacity (1 = full, lower = calmer).
void drawCell(QPainter &painter, QPointF centre, qreal radius, const QColor &colour, qreal strength);
void drawCulture(QPainter &painter, const QRectF &area, int count, qreal minRadius, qreal maxRadius,
                 std::uint32_t seed, qreal strength);

// Rod-shaped bacteria scattered over an area.
void drawBacilli(QPainter &painter, const QRectF &area, int count, std::uint32_t seed,
                 const QColor &colour, qreal strength);

// The small emblem beside the wordmark: the congress's logo when it has one, else three cells in
// a ring for the congress drawn with the motif, else nothing.
void drawEmblem(QPainter &painter, QPointF centre, qreal radius, const QColor &ring);

// The congress's logo, when it has one, as large as fits in the box, centred.
void drawLogo(QPainter &painter, const QRectF &box);

// The face's wordmark ("MIRZO 2012", the year light) with its left end at x and its baseline at
// y; returns its width.
qreal drawWordmark(QPainter &painter, qreal x, qreal y, int pixelSize, const QColor &name,
                   const QColor &year);
// The width drawWordmark() takes at that size.
qreal wordmarkWidth(int pixelSize);


} // namespace art

// The start window's artwork: title, motif and the menu entries the hot buttons lie over.
#include "artwork.h"
#include "face.h"
#include "painting.h"
#include "pictures.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <string_view>

namespace art {

namespace {

// The picture's size, shared by the background, the top band and the canvas startMenu makes. The
// other coordinates are absolute and do not follow it: the title's right edge stays at 760 and the
// dish's centre at 55, 215 when these change.
constexpr int width = 800;
constexpr int height = 550;
const QPointF dishCentre(55, 215);

// The entry under the hot button of that name. The window shows the picture one pixel higher
// than it is drawn, so every hot button's rectangle in window coordinates lies one row lower in
// the picture.
QRectF entryRect(std::string_view button)
{
    // Names are compared by their text, and the first match wins. An unknown name ends in an empty
    // rectangle at 0, 0, which the drawing functions use as it is, so a button renamed in the
    // table has to be renamed in the calls here too.
    for (const pictures::MenuEntry &entry : pictures::startMenuEntries()) {
        if (button == entry.button)
            return QRectF(entry.rect).translated(0, 1);
    }
    return {};
}

// One menu button's two texts and its place, already in the picture's coordinates as entryRect
// gives them, so the one-pixel shift must not be added again.
struct Entry {
    QRectF rect;
    QString portuguese;
    QString english;
};

void drawBackground(QPainter &p)
{
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, colour::sand.lighter(106));
    sky.setColorAt(0.7, colour::sand);
    sky.setColorAt(1.0, colour::sand);
    p.fillRect(QRectF(0, 0, width, height), sky);
    if (!face().motif)
        return;

    // Faint agar rings spreading from the dish across the middle.
    p.setBrush(Qt::NoBrush);
    // Each ring is 46 pixels wider in radius and 0.07 fainter than the last: radii 215, 261, 307,
    // 353 and 399, opacities 0.42 down to 0.14. A sixth or seventh would still be visible, but an
    // eighth would get a negative opacity.
    for (int i = 0; i < 5; ++i) {
        QColor ring = Qt::white;
        ring.setAlphaF(0.42f - 0.07f * static_cast<float>(i));
        p.setPen(QPen(ring, 1.2));
        const qreal r = 215 + i * 46;
        p.drawEllipse(dishCentre, r, r);
    }
}

void drawTopBand(QPainter &p)
{
    // The band and its two stripes are stacked without a gap: rows 0 to 30, 31 to 33, and 34. A
    // change of one height moves the start of the next.
    QLinearGradient band(0, 0, 0, 31);
    band.setColorAt(0, colour::navyLight);
    band.setColorAt(1, colour::navy);
    p.fillRect(QRectF(0, 0, width, 31), band);
    p.fillRect(QRectF(0, 31, width, 3), face().colour);
    p.fillRect(QRectF(0, 34, width, 1), colour::orange);

    QFont caption = font(11, QFont::Bold);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    p.setFont(caption);
    p.setPen(QColor(0xE8, 0xF0, 0xD0));
    const QString proceedings = QStringLiteral("ANAIS  ·  PROCEEDINGS");
    p.drawText(QPointF(22, 20), proceedings);
    QFont sub = font(11);
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    p.setFont(sub);
    p.setPen(QColor(0xA9, 0xC4, 0xD6));
    // The advance is measured with the caption's own font, whose letter spacing counts in it, so
    // the second text starts 14 pixels after the first whatever the font gives.
    p.drawText(QPointF(22 + QFontMetricsF(caption).horizontalAdvance(proceedings) + 14, 20),
               QStringLiteral("CD-ROM"));
}

void drawCloseEntry(QPainter &p)
{
    const QRectF r = entryRect("btSair");
    QPainterPath plate;
    // A one-pixel pen straddles its path. Half a pixel inwards, the border of a rectangle on whole
    // pixels fills one row or column instead of smearing over two.
    plate.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawPath(plate);

    const QString label = QStringLiteral("Fechar / Close");
    const qreal cross = 12; // diameter of the cross's disc
    const qreal gap = 5;
    // The text gets what the disc, the gap and 5 pixels at either side leave: 93 of a width of
    // 120.
    const QFont f = fitted(condensedFont(11, QFont::Bold), label, r.width() - cross - gap - 10);
    const qreal textWidth = QFontMetricsF(f).horizontalAdvance(label);
    // Label, gap and disc are centred as one group. With a centre at 60 and a text 73 wide the
    // group is 90 wide, so the text starts at 15, the disc's centre is at 99 and its edge at 105.
    // Rounding starts the text on a whole pixel.
    const qreal left = std::round(r.center().x() - (textWidth + gap + cross) / 2);
    const qreal baseline = centredBaseline(r, f);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QPointF(left, baseline), label);

    const QPointF c(left + textWidth + gap + cross / 2, r.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(colour::orange);
    p.drawEllipse(c, cross / 2, cross / 2);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    const qreal arm = 2.6;
    p.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    p.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
}

void drawDish(QPainter &p)
{
    const QPointF centre = dishCentre;
    // With its centre at x = 55, the dish reaches from -113 to 223, so the picture's left edge
    // cuts it.
    const qreal radius = 168;

    // Glass and agar.
    QRadialGradient agar(centre + QPointF(30, -30), radius * 1.1);
    agar.setColorAt(0.0, QColor(0xF6, 0xF4, 0xE6));
    agar.setColorAt(0.8, QColor(0xEC, 0xE8, 0xD2));
    agar.setColorAt(1.0, QColor(0xE0, 0xDB, 0xC0));
    p.setPen(Qt::NoPen);
    p.setBrush(agar);
    p.drawEllipse(centre, radius, radius);

    // The clip keeps the bacilli and the culture, which are laid out over the whole square, inside
    // the glass. Without the restore it would also cut the rim drawn next.
    p.save();
    QPainterPath inside;
    inside.addEllipse(centre, radius - 6, radius - 6);
    p.setClipPath(inside);
    const QRectF square(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    drawBacilli(p, square, 34, 19u, colour::greenDark, 0.55);
    drawCulture(p, square, 36, 7, 30, 2012u, 1.0);
    p.restore();

    p.setBrush(Qt::NoBrush);
    // Five pixels wide at radius 165.5, the rim covers 163 to 168, just up to the dish's edge. The
    // thin line at radius 162 then runs over the edge the clip left.
    p.setPen(QPen(QColor(255, 255, 255, 220), 5));
    p.drawEllipse(centre, radius - 2.5, radius - 2.5);
    p.setPen(QPen(QColor(0x9C, 0x97, 0x80, 150), 1.2));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(0x9C, 0x97, 0x80, 90), 1));
    p.drawEllipse(centre, radius - 6, radius - 6);
}

void drawFloatingCells(QPainter &p)
{
    // A few cells drifting away from the dish, right of the calm middle.
    struct Cell {
        qreal x, y, r;
        // Held by reference, so a cell's colour has to be an object that outlives the array, as
        // the named ones are.
        const QColor &colour;
    };
    const std::array<Cell, 8> cells = {{
        {702, 292, 17, colour::teal},
        {748, 332, 10, colour::green},
        {664, 342, 8, colour::orange},
        {726, 370, 12, colour::green},
        {770, 272, 7, colour::navyLight},
        {640, 300, 6, colour::teal},
        {774, 384, 6, colour::orange},
        {684, 386, 5, colour::navyLight},
    }};
    for (const Cell &c : cells)
        drawCell(p, QPointF(c.x, c.y), c.r, c.colour, 0.85);
    drawBacilli(p, QRectF(630, 262, 160, 130), 6, 5u, colour::greenDark, 0.5);
}

void drawMenuPanel(QPainter &p)
{
    const QRectF card(398, 40, 384, 205);
    QPainterPath path;
    path.addRoundedRect(card, 8, 8);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    // White at 95 of 255 lets the rings show through, so the card goes over the background and
    // under the entries.
    p.setBrush(QColor(255, 255, 255, 95));
    p.drawPath(path);
}

void drawArrowDisc(QPainter &p, QPointF centre, qreal radius, const QColor &disc, const QColor &arrow)
{
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(centre, radius, radius);
    QPainterPath tri;
    // The tip lies farther from the centre than the base, because a triangle centred by its box
    // looks shifted towards its base. At radius 11, s is 4.62 and the arrow runs from 3.2 left to
    // 4.9 right.
    const qreal s = radius * 0.42;
    tri.moveTo(centre + QPointF(-s * 0.7, -s));
    tri.lineTo(centre + QPointF(s * 1.05, 0));
    tri.lineTo(centre + QPointF(-s * 0.7, s));
    tri.closeSubpath();
    p.setBrush(arrow);
    p.drawPath(tri);
}

void drawMainEntry(QPainter &p, const Entry &e)
{
    const QRectF r = e.rect;
    QPainterPath plate;
    plate.addRoundedRect(r, 6, 6);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, colour::navyLight);
    g.setColorAt(1, colour::navy);
    p.setPen(Qt::NoPen);
    // The shadow is the same plate two pixels lower, painted first so that only its lower rim
    // stays visible.
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawPath(plate.translated(0, 2));
    p.setBrush(g);
    p.drawPath(plate);

    // Orange edge on the left and a green underline.
    p.save();
    // The two fills have square corners; the clip gives them the plate's round ones. The underline
    // starts where the orange edge ends, so they do not overlap.
    p.setClipPath(plate);
    p.fillRect(QRectF(r.left(), r.top(), 6, r.height()), colour::orange);
    p.fillRect(QRectF(r.left() + 6, r.bottom() - 3, r.width() - 6, 3), face().colour);
    p.restore();

    drawArrowDisc(p, QPointF(r.left() + 29, r.center().y() - 1), 11, colour::orange, Qt::white);

    // The disc takes 18 to 40 from the left, and the same 55 pixels are taken off both sides to
    // keep the texts centred on the plate. Taking 2 off the bottom raises their middle by 1, level
    // with the disc.
    drawCentredPair(p, r.adjusted(55, 0, -55, -2), {font(19, QFont::Bold), Qt::white, e.portuguese},
                    {font(13, QFont::Normal, true), QColor(0xD7, 0xEA, 0x9A), e.english}, 8);
}

void drawEntry(QPainter &p, const Entry &e)
{
    const QRectF r = e.rect;
    QPainterPath plate;
    plate.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6E, 0x68, 0x4E, 38));
    p.drawPath(plate.translated(0, 1.5));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFC));
    g.setColorAt(1, QColor(0xF1, 0xEF, 0xE4));
    p.setBrush(g);
    p.setPen(QPen(QColor(0xC4, 0xBE, 0xA4), 1));
    p.drawPath(plate);

    p.save();
    // Painted after the border, the stripe covers its inner half on the left, while the clip keeps
    // it within the round corners.
    p.setClipPath(plate);
    p.fillRect(QRectF(r.left(), r.top(), 4, r.height()), face().colour);
    p.restore();

    // Chevron at the left.
    const QPointF c(r.left() + 20, r.center().y());
    QPainterPath chevron;
    chevron.moveTo(c + QPointF(-3, -5));
    chevron.lineTo(c + QPointF(2.5, 0));
    chevron.lineTo(c + QPointF(-3, 5));
    // The path is open, and a brush would fill it as if it were closed, so the gradient set for
    // the plate has to go.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour::orangeDark, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chevron);

    drawCentredPair(p, r.adjusted(35, 0, -35, 0), {font(14, QFont::Bold), colour::navy, e.portuguese},
                    {font(11, QFont::Normal, true), colour::slate, e.english}, 6);
}

void drawTitle(QPainter &p)
{
    const qreal baseline = 464;
    const qreal x = 30;
    const qreal right = 760;
    const QFont date = font(15, QFont::Bold);
    const QFont place = font(13);
    const Face &congress = face();
    const QString where = congress.country.isEmpty() ? congress.place : congress.place + QStringLiteral(" · ") + congress.country;

    // The wordmark as large as fits left of the dates, up to 72 pixels.
    const qreal datesWidth = std::max({QFontMetricsF(date).horizontalAdvance(congress.datesPt),
                                       QFontMetricsF(font(12, QFont::Normal, true)).horizontalAdvance(congress.datesEn),
                                       QFontMetricsF(place).horizontalAdvance(where)});
    int size = 72;
    // Shrinks a pixel at a time until the wordmark leaves 24 pixels before the dates. With dates
    // 180 wide the room is 760 - 180 - 24 - 30 = 526. The size stops at 24, whether or not it fits
    // by then.
    while (size > 24 && wordmarkWidth(size) > right - datesWidth - 24 - x)
        --size;
    const qreal w = drawWordmark(p, x, baseline, size, colour::navy, colour::orangeDark);

    // A rule under the wordmark in the congress's colour, then its name in both languages.
    p.fillRect(QRectF(x + 2, baseline + 10, w - 2, 3), congress.colour);
    // These lines stand below the dates and may use the full 730 pixels from x to the right edge.
    const QFont pt = fitted(font(17, QFont::Bold), congress.titlePt, right - x);
    const QFont en = fitted(font(14, QFont::Normal, true), congress.titleEn, right - x);
    p.setFont(pt);
    p.setPen(colour::ink);
    p.drawText(QPointF(x + 1, baseline + 35), congress.titlePt);
    p.setFont(en);
    p.setPen(colour::slate);
    p.drawText(QPointF(x + 1, baseline + 55), congress.titleEn);

    // Dates and city at the right of the wordmark.
    const auto rightAligned = [&](const QFont &f, const QColor &c, const QString &s, qreal y) {
        p.setFont(f);
        p.setPen(c);
        p.drawText(QPointF(right - QFontMetricsF(f).horizontalAdvance(s), y), s);
    };
    rightAligned(date, colour::navy, congress.datesPt, baseline - 42);
    rightAligned(font(12, QFont::Normal, true), colour::slate, congress.datesEn, baseline - 23);
    rightAligned(place, colour::orangeDark, where, baseline);
    p.fillRect(QRectF(right + 10, baseline - 57, 3, 61), colour::orange);
}

} // namespace

QImage startMenu()
{
    QImage image = canvas(width, height, colour::sand);
    QPainter p(&image);
    prepare(p);

    // Later calls paint over earlier ones: the band covers the top of the rings, and the entries
    // need the card already beneath them.
    drawBackground(p);
    if (face().motif) {
        drawDish(p);
        drawFloatingCells(p);
    } else {
        drawLogo(p, QRectF(40, 60, 320, 320)); // a clean page of type when there is none
    }
    drawTopBand(p);
    drawCloseEntry(p);
    drawMenuPanel(p);

    drawMainEntry(p, {entryRect("SpeedButton1"), QStringLiteral("Trabalhos científicos"),
                      QStringLiteral("Scientific papers")});
    // The button's name only picks the rectangle and need not match the text: btcomiss carries
    // "Mensagem" and btresumo "Comissão".
    drawEntry(p, {entryRect("btcomiss"), QStringLiteral("Mensagem"), QStringLiteral("Message")});
    drawEntry(p, {entryRect("btresumo"), QStringLiteral("Comissão"), QStringLiteral("Committee")});
    drawEntry(p, {entryRect("btApp"), QStringLiteral("Apoio e Patrocínio"),
                  QStringLiteral("Support and Sponsorship")});

    drawTitle(p);
    // The painter lets go of the image before it is returned; otherwise it would still be active
    // on it while the result is handed over.
    p.end();
    return image;
}

QImage startLink()
{
    QImage image = canvas(442, 13);
    QPainter p(&image);
    prepare(p);
    // Laid out as a label lays out its one line: from the left, in the middle of its height.
    p.setFont(font(11));
    // DrawnLabel takes a new drawing to be in black ink and shows it unchanged while the label's
    // colour is black; for another colour it keeps only the opacity.
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 0, 442, 13), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(pictures::startLinkText));
    p.end();
    return image;
}

} // namespace art

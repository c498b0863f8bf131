/*
 * Makes the canvases and fonts for the pictures and paints text, cells, rods, logo and wordmark on
 * them. A canvas takes the shared scale at the moment it is made, so setScale() has to come before
 * canvas(); the drawing code then works in unscaled units. Text helpers measure a font first and
 * place the text from that, while scattered shapes draw their numbers from a seeded Scatter, so a
 * repeated run gives the same picture. Emblem and wordmark take their content from face().
 */
#include "painting.h"

#include "face.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace art {

namespace {

QFont dejaVu(const QString &family, int pixelSize, QFont::Weight weight, bool italic)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setKerning(true);
    return f;
}

QColor withAlpha(QColor c, qreal alpha)
{
    // A product with strength may pass 1: 0.75 at strength 2 gives 1.5, held here at 1.
    c.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

} // namespace

QFont font(int pixelSize, QFont::Weight weight, bool italic)
{
    return dejaVu(QStringLiteral("DejaVu Sans"), pixelSize, weight, italic);
}

QFont condensedFont(int pixelSize, QFont::Weight weight, bool italic)
{
    return dejaVu(QStringLiteral("DejaVu Sans Condensed"), pixelSize, weight, italic);
}

namespace {
// Read when a canvas is made, so a later change leaves existing canvases as they are.
int currentScale = 1;
} // namespace

void setScale(int scale)
{
    currentScale = scale;
}

int scale()
{
    return currentScale;
}

QImage canvas(int width, int height, const QColor &fill)
{
    QImage image(width * currentScale, height * currentScale, QImage::Format_ARGB32_Premultiplied);
    // At scale 2 a 100 × 40 canvas has 200 × 80 pixels; this ratio lets a painter still address it
    // as 100 × 40.
    image.setDevicePixelRatio(currentScale);
    image.fill(fill);
    return image;
}

void prepare(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont fitted(QFont f, const QString &text, qreal width)
{
    // Stops at 6 pixels even if the text is still too wide. A font sized in points reports a pixel
    // size of -1 and comes back unchanged.
    while (f.pixelSize() > 6 && QFontMetricsF(f).horizontalAdvance(text) > width)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

void drawCentred(QPainter &painter, const QFont &f, const QColor &colour, const QString &text,
                 qreal centreX, qreal baselineY)
{
    const qreal advance = QFontMetricsF(f).horizontalAdvance(text);
    painter.setFont(f);
    painter.setPen(colour);
    // The left end goes to a whole unit: centre 50 and advance 33 give 33.5, drawn at 34. The
    // painter keeps this font and pen afterwards.
    painter.drawText(QPointF(std::round(centreX - advance / 2), baselineY), text);
}

qreal centredBaseline(const QRectF &box, const QFont &f)
{
    const qreal cap = QFontMetricsF(f).capHeight();
    // In a box from 0 to 38, capitals 12 high get their baseline at 25, with 13 free above and
    // below.
    return std::round(box.top() + (box.height() + cap) / 2);
}

void drawCentredPair(QPainter &painter, const QRectF &box, const Line &first, const Line &second,
                     qreal gap)
{
    // Cap heights stand for the lines' visible extent (descenders are few), so the pair
    // looks centred rather than measures centred.
    const QFont a = fitted(first.font, first.text, box.width());
    const QFont b = fitted(second.font, second.text, box.width());
    const qreal capA = QFontMetricsF(a).capHeight();
    const qreal capB = QFontMetricsF(b).capHeight();
    // In a box 48 high, capitals of 12 and 10 with a gap of 8 make a block of 30: it starts at 9,
    // and the baselines fall at 21 and 39.
    const qreal top = box.top() + (box.height() - (capA + gap + capB)) / 2;
    const qreal baseline = std::round(top + capA);
    drawCentred(painter, a, first.colour, first.text, box.center().x(), baseline);
    drawCentred(painter, b, second.colour, second.text, box.center().x(), baseline + gap + capB);
}

qreal Scatter::next()
{
    // Numerical Recipes' linear congruential generator: small, fixed and portable.
    m_state = m_state * 1664525u + 1013904223u;
    // The lowest bits of such a generator repeat in short cycles, so the top 24 are used; divided
    // by 2^24 they stay below 1.
    return static_cast<qreal>(m_state >> 8) / static_cast<qreal>(1u << 24);
}

void drawCell(QPainter &painter, QPointF centre, qreal radius, const QColor &colour, qreal strength)
{
    painter.save();
    QRadialGradient body(centre, radius);
    body.setColorAt(0.0, withAlpha(colour, 0.10 * strength));
    body.setColorAt(0.75, withAlpha(colour, 0.22 * strength));
    body.setColorAt(1.0, withAlpha(colour, 0.34 * strength));
    painter.setBrush(body);
    painter.setPen(QPen(withAlpha(colour, 0.75 * strength), std::max(1.0, radius / 14)));
    painter.drawEllipse(centre, radius, radius);

    // Nucleus, a little off centre, and a few granules around it.
    Scatter s(static_cast<std::uint32_t>(centre.x() * 131 + centre.y() * 17 + radius * 7));
    const qreal angle = s.between(0, 2 * M_PI);
    const QPointF nucleus = centre + QPointF(std::cos(angle), std::sin(angle)) * radius * 0.22;
    const qreal nr = radius * s.between(0.24, 0.32);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(colour.darker(125), 0.55 * strength));
    painter.drawEllipse(nucleus, nr, nr);
    painter.setBrush(withAlpha(Qt::white, 0.45 * strength));
    painter.drawEllipse(nucleus + QPointF(-nr * 0.3, -nr * 0.3), nr * 0.3, nr * 0.3);
    if (radius >= 9) {
        painter.setBrush(withAlpha(colour.darker(140), 0.5 * strength));
        // next() stays below 1, so there are 3 to 5 granules.
        const int granules = 3 + static_cast<int>(s.next() * 3);
        for (int i = 0; i < granules; ++i) {
            const qreal a = s.between(0, 2 * M_PI);
            const qreal d = radius * s.between(0.5, 0.78);
            const qreal gr = std::max(1.0, radius * s.between(0.04, 0.07));
            painter.drawEllipse(centre + QPointF(std::cos(a), std::sin(a)) * d, gr, gr);
        }
    }
    painter.restore();
}

void drawCulture(QPainter &painter, const QRectF &area, int count, qreal minRadius, qreal maxRadius,
                 std::uint32_t seed, qreal strength)
{
    const std::array<QColor, 6> palette = {colour::green, colour::teal, colour::navyLight,
                                           colour::green, colour::teal, colour::orange};
    struct Placed {
        QPointF centre;
        qreal radius;
    };
    std::vector<Placed> placed;
    Scatter s(seed);
    // The limit on attempts ends the search in a crowded area, with fewer cells than count. With
    // count 0 the loop isn't entered, so the division by count isn't reached.
    for (int attempt = 0; attempt < count * 60 && static_cast<int>(placed.size()) < count; ++attempt) {
        // Larger cells first, smaller ones fill the gaps.
        const qreal t = static_cast<qreal>(placed.size()) / count;
        // The first cell gets maxRadius exactly, as t is 0. With radii 10 to 40 and a quarter of
        // the cells placed, the root is 0.5 and r falls between 25 and 29.5.
        const qreal r = maxRadius - (maxRadius - minRadius) * std::sqrt(t) * s.between(0.7, 1.0);
        const QPointF c(s.between(area.left() + r, area.right() - r),
                        s.between(area.top() + r, area.bottom() - r));
        bool free = true;
        for (const Placed &p : placed) {
            const QPointF d = p.centre - c;
            // Leaves at least 3 units between edges: radii 20 and 10 need centres 33 apart.
            if (std::hypot(d.x(), d.y()) < p.radius + r + 3) {
                free = false;
                break;
            }
        }
        if (free)
            placed.push_back({c, r});
    }
    // Colours go by order of placement; green and teal stand twice in the palette and so come up
    // more often than the others.
    for (std::size_t i = 0; i < placed.size(); ++i)
        drawCell(painter, placed[i].centre, placed[i].radius, palette[i % palette.size()], strength);
}

void drawBacilli(QPainter &painter, const QRectF &area, int count, std::uint32_t seed,
                 const QColor &colour, qreal strength)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    Scatter s(seed);
    for (int i = 0; i < count; ++i) {
        // Only the centre is kept inside the area: a rod may reach past the edge by its half
        // length and cap, up to 3.6 + 1.6 = 5.2.
        const QPointF c(s.between(area.left(), area.right()), s.between(area.top(), area.bottom()));
        const qreal angle = s.between(0, M_PI);
        const qreal half = s.between(1.8, 3.6);
        const QPointF d = QPointF(std::cos(angle), std::sin(angle)) * half;
        painter.setPen(QPen(withAlpha(colour, s.between(0.35, 0.6) * strength), s.between(2.6, 3.2),
                            Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(c - d, c + d);
    }
    painter.restore();
}

void drawLogo(QPainter &painter, const QRectF &box)
{
    const QImage &logo = face().logo;
    if (logo.isNull())
        return;
    // Only the logo's proportions count, and a small one is enlarged: 400 × 200 in a box of 100 ×
    // 100 becomes 100 × 50.
    const QSizeF size = QSizeF(logo.size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, logo);
    painter.restore();
}

void drawEmblem(QPainter &painter, QPointF centre, qreal radius, const QColor &ring)
{
    if (!face().logo.isNull()) {
        drawLogo(painter, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
        return;
    }
    if (!face().motif)
        return;
    painter.save();
    painter.setPen(QPen(ring, std::max(1.5, radius / 11)));
    painter.setBrush(withAlpha(ring, 0.18));
    painter.drawEllipse(centre, radius, radius);
    struct Cell {
        QPointF offset; // in radii
        qreal size;     // in radii
        QColor colour;
    };
    // Each cell's offset plus its size stays under 0.8 radii, which keeps it inside the ring.
    const std::array<Cell, 3> cells = {{
        {{-0.2, 0.12}, 0.46, colour::navy},
        {{0.42, 0.34}, 0.24, colour::teal},
        {{0.32, -0.44}, 0.2, colour::orange},
    }};
    for (const Cell &cell : cells) {
        const QPointF c = centre + cell.offset * radius;
        const qreal r = cell.size * radius;
        painter.setPen(Qt::NoPen);
        painter.setBrush(cell.colour);
        painter.drawEllipse(c, r, r);
        painter.setBrush(withAlpha(Qt::white, 0.85));
        painter.drawEllipse(c + QPointF(-r * 0.18, -r * 0.12), r * 0.34, r * 0.34);
    }
    painter.restore();
}

qreal wordmarkWidth(int pixelSize)
{
    // The painter needs a device, but the pixels are thrown away: running the real drawing keeps
    // the measured width equal to the drawn one.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    return drawWordmark(painter, 0, 0, pixelSize, Qt::transparent, Qt::transparent);
}

qreal drawWordmark(QPainter &painter, qreal x, qreal y, int pixelSize, const QColor &name,
                   const QColor &year)
{
    const QFont bold = font(pixelSize, QFont::Bold);
    QFont light = font(pixelSize, QFont::ExtraLight);
    // "MIRZO 2012": the name bold, the year light.
    const QString acronym = face().acronym.simplified();
    const qsizetype space = acronym.lastIndexOf(QLatin1Char(' '));
    // Only a last word holding a digit is split off; "ABC CONGRESS" stays bold as a whole. Without
    // a space the index is -1, and the first test keeps it out of the iterator arithmetic.
    const bool withYear = space > 0 && std::any_of(acronym.begin() + space, acronym.end(), [](QChar c) { return c.isDigit(); });
    const QString mirzo = withYear ? acronym.left(space) : acronym;
    const QString twelve = withYear ? acronym.mid(space + 1) : QString();
    const QFontMetricsF mb(bold);
    const QFontMetricsF ml(light);
    const qreal gap = pixelSize * 0.22;
    painter.setFont(bold);
    painter.setPen(name);
    painter.drawText(QPointF(x, y), mirzo);
    const qreal yearX = x + mb.horizontalAdvance(mirzo) + gap;
    painter.setFont(light);
    painter.setPen(year);
    painter.drawText(QPointF(yearX, y), twelve);
    // The gap counts only when a year follows it.
    return withYear ? yearX + ml.horizontalAdvance(twelve) - x : mb.horizontalAdvance(mirzo);
}

} // namespace art

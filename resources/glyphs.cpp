// Button glyphs, drawn as antialiased paths on a 24-unit grid (20 for the navigator) and
// scaled to the glyph's size.
#include "artwork.h"
#include "painting.h"

#include <QPainterPath>

#include <algorithm>
#include <initializer_list>

namespace art {

namespace {

// The colours one glyph is drawn in: its lines, a secondary part, page faces and glass.
struct Ink {
    QColor main;
    QColor accent;
    QColor paper;
    QColor glass;
};

// The paper has alpha 0, so filling a page with it paints nothing and the page shows as an outline
// only.
const Ink onBar{Qt::white, QColor(255, 255, 255, 150), QColor(255, 255, 255, 0),
                QColor(255, 255, 255, 60)};
// Here the paper is opaque white, which lets a page hide what was drawn behind it.
const Ink onFace{colour::navy, colour::orangeDark, Qt::white, QColor(0xC6, 0xE0, 0xEC)};

using Shape = void (*)(QPainter &, const Ink &);

QImage glyph(int size, qreal grid, Shape shape, const Ink &ink)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    prepare(p);
    p.scale(size / grid, size / grid);
    shape(p, ink);
    // Painting has to be finished before the image is handed out; the painter would otherwise
    // still be active on it at the return.
    p.end();
    return image;
}

// Round caps reach half the width past both ends of a line, so the shapes keep that much room to
// the grid's edge.
QPen line(const QColor &c, qreal width)
{
    return {c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

QPainterPath polygon(std::initializer_list<QPointF> points, bool closed = true)
{
    QPainterPath path;
    for (const QPointF &point : points) {
        // The first point only places the pen; with lineTo the path would begin at the origin.
        if (path.elementCount() == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

// Fills a closed path and strokes its outline in the same colour, rounding the corners.
void solid(QPainter &p, const QPainterPath &path, const QColor &c, qreal rounding = 1.4)
{
    // Half of the stroke lies outside the path: a rounding of 1.4 makes the shape 0.7 larger on
    // each side.
    p.setPen(line(c, rounding));
    p.setBrush(c);
    p.drawPath(path);
}

// Clears a shape out of what is drawn so far, so that the next part stands apart.
void cutOut(QPainter &p, const QPainterPath &shape, qreal margin)
{
    // The clearing mode must not outlast this call, or the next part would erase instead of paint.
    // Saving also keeps the caller's pen and brush.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    // The mode ignores the colour, so black has no meaning here. The margin is a stroke width: 3.6
    // clears 1.8 beyond the outline.
    solid(p, shape, Qt::black, margin);
    p.restore();
}

void house(QPainter &p, const Ink &ink)
{
    const QPainterPath roof = polygon({{2.6, 12.2}, {12, 3.6}, {21.4, 12.2}}, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(line(ink.main, 2.4));
    p.drawPath(roof);
    p.fillRect(QRectF(16, 4.4, 2.6, 4.4), ink.main);

    const QPainterPath body = polygon({{5.8, 11.4}, {12, 5.9}, {18.2, 11.4}, {18.2, 20.6}, {5.8, 20.6}});
    QPainterPath door;
    // Reaches to 20.8, just below the body's edge at 20.6, so that the subtraction leaves no sill
    // under the door.
    door.addRoundedRect(QRectF(10, 14, 4, 6.8), 0.8, 0.8);
    solid(p, body.subtracted(door), ink.main, 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accent);
    // The body's stroke narrows the opening from 10–14 to 10.4–13.6; the door spans 10.6–13.4 and
    // so keeps a gap of 0.2 at each side.
    p.drawRoundedRect(QRectF(10.6, 14.6, 2.8, 6.0), 0.6, 0.6);
}

void list(QPainter &p, const Ink &ink)
{
    for (int i = 0; i < 3; ++i) {
        // Rows at 6.5, 12 and 17.5, which centres the list on the grid's middle.
        const qreal y = 6.5 + i * 5.5;
        p.setPen(Qt::NoPen);
        p.setBrush(ink.main);
        p.drawRoundedRect(QRectF(3, y - 1.6, 3.2, 3.2), 0.8, 0.8);
        p.setPen(line(ink.main, 2.4));
        p.drawLine(QPointF(9.4, y), QPointF(20.6, y));
    }
}

void leftArrow(QPainter &p, const Ink &ink)
{
    solid(p,
          polygon({{3.4, 12}, {11.2, 4.6}, {11.2, 9}, {20.4, 9}, {20.4, 15}, {11.2, 15}, {11.2, 19.4}}),
          ink.main);
}

// Points towards tipX: left when it is smaller than baseX, right when it is larger. The height is
// centred on 10, the middle of the navigator's grid of 20.
QPainterPath triangle(qreal tipX, qreal baseX)
{
    return polygon({{tipX, 10}, {baseX, 4.6}, {baseX, 15.4}});
}

void first(QPainter &p, const Ink &ink)
{
    // The bar ends at 6.4 and the triangle's rounded tip starts at 7.6 - 0.7 = 6.9, which keeps
    // the two apart.
    p.fillRect(QRectF(4, 4.6, 2.4, 10.8), ink.main);
    solid(p, triangle(7.6, 15.6), ink.main);
}

void prior(QPainter &p, const Ink &ink)
{
    solid(p, triangle(5.6, 14.4), ink.main);
}

void next(QPainter &p, const Ink &ink)
{
    solid(p, triangle(14.4, 5.6), ink.main);
}

void last(QPainter &p, const Ink &ink)
{
    // Bar and triangle mirror those of first about x = 10: 4 to 6.4 becomes 13.6 to 16, and the
    // tip moves from 7.6 to 12.4.
    p.fillRect(QRectF(13.6, 4.6, 2.4, 10.8), ink.main);
    solid(p, triangle(12.4, 4.4), ink.main);
}

void magnifier(QPainter &p, const Ink &ink)
{
    const QPointF c(10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.glass);
    p.drawEllipse(c, 5.6, 5.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(line(ink.main, 2.5));
    // The ring covers the radii 5.05 to 7.55 and so overlaps the glass, which ends at 5.6; no gap
    // shows between them.
    p.drawEllipse(c, 6.3, 6.3);
    p.setPen(line(ink.main, 3.8));
    p.drawLine(QPointF(15, 15), QPointF(20.4, 20.4));
    p.setPen(line(QColor(255, 255, 255, 200), 1.3));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock: this one runs
    // from 100 to 170 degrees, a gleam at the upper left.
    p.drawArc(QRectF(6.4, 6.4, 7.2, 7.2), 100 * 16, 70 * 16);
}

// The outline leaves out the top right corner, cut off by `fold` on both edges; drawPage adds the
// folded flap.
QPainterPath page(const QRectF &r, qreal fold)
{
    return polygon({r.topLeft(), {r.right() - fold, r.top()}, {r.right(), r.top() + fold},
                    r.bottomRight(), r.bottomLeft()});
}

void drawPage(QPainter &p, const Ink &ink, const QRectF &r, int lines)
{
    const qreal fold = 4.4;
    p.setPen(line(ink.main, 1.8));
    p.setBrush(ink.paper);
    p.drawPath(page(r, fold));
    p.setBrush(Qt::NoBrush);
    p.drawPath(polygon({{r.right() - fold, r.top()}, {r.right() - fold, r.top() + fold},
                        {r.right(), r.top() + fold}},
                       false));
    p.setPen(line(ink.accent, 1.6));
    const qreal top = r.top() + fold + 3.2;
    // The lines spread evenly between `top` and 3.4 above the lower edge. For document that is 10
    // to 18.2, so four lines stand 2.73 apart. The max keeps a single line from dividing by zero.
    const qreal step = (r.bottom() - 3.4 - top) / std::max(1, lines - 1);
    for (int i = 0; i < lines; ++i) {
        const qreal y = top + i * step;
        // The last line is 3 units shorter, like the end of a paragraph.
        const qreal end = r.right() - 3.2 - (i == lines - 1 ? 3 : 0);
        p.drawLine(QPointF(r.left() + 3.2, y), QPointF(end, y));
    }
}

void document(QPainter &p, const Ink &ink)
{
    drawPage(p, ink, QRectF(4.6, 2.4, 14.8, 19.2), 4);
}

// The rear sheet is drawn first and the front page covers part of it. This needs an ink with
// opaque paper, such as onFace; with onBar the rear outline would show through.
void documents(QPainter &p, const Ink &ink)
{
    p.setPen(line(ink.main, 1.6));
    p.setBrush(ink.paper);
    p.drawRoundedRect(QRectF(8.6, 2.2, 12.4, 15.6), 0.8, 0.8);
    drawPage(p, ink, QRectF(3, 5.8, 12.8, 16.2), 3);
}

void calendar(QPainter &p, const Ink &ink)
{
    const QRectF sheet(3, 4.6, 18, 16.6);
    p.setPen(line(ink.main, 1.8));
    p.setBrush(ink.paper);
    p.drawRoundedRect(sheet, 1.6, 1.6);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.main);
    QPainterPath header;
    header.addRoundedRect(sheet, 1.6, 1.6);
    QPainterPath band;
    band.addRect(QRectF(sheet.left(), sheet.top(), sheet.width(), 4.6));
    // Cutting the band out of the rounded sheet gives it the sheet's round corners at the top and
    // a straight edge below.
    p.drawPath(header.intersected(band));
    p.setPen(line(ink.main, 2.2));
    p.drawLine(QPointF(8, 2.4), QPointF(8, 6.2));
    p.drawLine(QPointF(16, 2.4), QPointF(16, 6.2));
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            const bool today = row == 1 && col == 1;
            p.setBrush(today ? ink.accent : ink.main);
            p.drawRoundedRect(QRectF(5.8 + col * 4.6, 11.6 + row * 4.2, 3, 2.6), 0.5, 0.5);
        }
    }
}

QPainterPath personShape(QPointF head, qreal scale)
{
    QPainterPath shape;
    shape.addEllipse(head, 3.7 * scale, 3.7 * scale);
    const qreal w = 6.6 * scale;
    const qreal top = head.y() + 5.2 * scale;
    const qreal bottom = head.y() + 13 * scale;
    shape.moveTo(head.x() - w, bottom);
    // Both control points lie at `top`, but the curve climbs only three quarters of the way to
    // them: at scale 1 the shoulders peak 7.15 below the head's centre, clear of the head's radius
    // of 3.7.
    shape.cubicTo(head.x() - w, top, head.x() + w, top, head.x() + w, bottom);
    shape.closeSubpath();
    return shape;
}

void people(QPainter &p, const Ink &ink)
{
    const QPainterPath front = personShape(QPointF(8.8, 9), 1.0);
    // The order matters: the rear person comes first, as the gap is cleared out of it before the
    // front one is painted.
    solid(p, personShape(QPointF(16.2, 6.4), 0.82), ink.accent, 1.2);
    // A thin gap around the front person keeps the two apart.
    cutOut(p, front, 3.6);
    solid(p, front, ink.main, 1.2);
}

// `length` runs from the tip to the top of the shaft, head included. A width of 8.4 gives a shaft
// about 3 wide and a head 4.6 high.
QPainterPath downArrow(QPointF tip, qreal width, qreal length)
{
    const qreal shaft = width * 0.36;
    const qreal head = width * 0.55;
    return polygon({tip, {tip.x() - width / 2, tip.y() - head}, {tip.x() - shaft / 2, tip.y() - head},
                    {tip.x() - shaft / 2, tip.y() - length}, {tip.x() + shaft / 2, tip.y() - length},
                    {tip.x() + shaft / 2, tip.y() - head}, {tip.x() + width / 2, tip.y() - head}});
}

void calendarExport(QPainter &p, const Ink &ink)
{
    // A calendar sheet with an arrow coming down out of it: the programme taken away.
    p.save();
    // Moving before scaling keeps the shift in full grid units: the sheet's edges at 3 and 21 land
    // on 1.26 and 16.02, which frees the lower right corner for the arrow.
    p.translate(-1.2, -0.6);
    p.scale(0.82, 0.82);
    calendar(p, ink);
    // The arrow is placed on the unscaled grid, so the calendar's transform has to go first.
    p.restore();
    const QPainterPath arrow = downArrow(QPointF(17.6, 22.2), 8.4, 10.6);
    cutOut(p, arrow, 3.2);
    solid(p, arrow, ink.main, 1.0);
}

void quotes(QPainter &p, const Ink &ink)
{
    // Two opening quotation marks: a disc each with a tail rising to the right.
    for (const qreal x : {6.6, 15.4}) {
        QPainterPath mark;
        mark.addEllipse(QPointF(x, 14.2), 3.9, 3.9);
        mark.moveTo(x - 3.7, 13.6);
        mark.cubicTo(x - 3.9, 8.4, x - 1.2, 5.2, x + 3.4, 4.2);
        mark.lineTo(x + 3.8, 6.0);
        mark.cubicTo(x + 0.6, 7.4, x - 0.6, 9.6, x - 0.4, 12.0);
        mark.closeSubpath();
        // Disc and tail overlap; simplified merges them into one outline, as the path's default
        // odd-even filling would leave the overlap empty.
        solid(p, mark.simplified(), ink.main, 0.8);
    }
    p.setPen(line(ink.accent, 1.6));
    p.drawLine(QPointF(3, 21), QPointF(21, 21));
}

void printer(QPainter &p, const Ink &ink)
{
    // The sheet going in at the top, the body, and the printed sheet coming out in front.
    p.setPen(line(ink.main, 1.6));
    p.setBrush(ink.paper);
    p.drawRect(QRectF(7, 2.6, 10, 6.4));
    QPainterPath body;
    body.addRoundedRect(QRectF(2.4, 8.4, 19.2, 9.2), 2, 2);
    solid(p, body, ink.main, 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accent);
    p.drawEllipse(QPointF(18.2, 11.4), 1.1, 1.1);
    const QRectF out(6.2, 13.6, 11.6, 8.2);
    QPainterPath sheet;
    sheet.addRect(out);
    // Clears 1.2 beyond the sheet, of which its own outline takes back 0.8: a gap of 0.4 remains
    // against the body.
    cutOut(p, sheet, 2.4);
    p.setPen(line(ink.main, 1.6));
    p.setBrush(ink.glass);
    p.drawRect(out);
    p.setPen(line(ink.main, 1.3));
    p.drawLine(QPointF(8.4, 16.6), QPointF(15.6, 16.6));
    p.drawLine(QPointF(8.4, 19.2), QPointF(13.6, 19.2));
}

void pdfFile(QPainter &p, const Ink &ink)
{
    // A page with a band across it that carries the letters PDF.
    drawPage(p, ink, QRectF(5, 2.2, 14.6, 19.6), 2);
    const QRectF band(1.8, 12.4, 20.4, 8.2);
    QPainterPath plate;
    plate.addRoundedRect(band, 1.6, 1.6);
    // Also removes the second of the page's two lines, which at 18.4 lies behind the band; only
    // the one at 9.8 stays visible.
    cutOut(p, plate, 1.8);
    solid(p, plate, ink.main, 0.4);
    QFont f = condensedFont(8, QFont::Black);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    p.save();
    // The letters are punched out of the plate rather than painted. This mode erases by the alpha
    // of what is drawn, so the text colour has to be opaque.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    drawCentred(p, f, Qt::black, QStringLiteral("PDF"), band.center().x(), centredBaseline(band, f));
    p.restore();
}

// Takes no colours from the ink; the parameter is there only to fit Shape.
void closeCross(QPainter &p, const Ink &)
{
    // On the green banner: a navy disc with a white rim and cross (34-unit grid).
    const QPointF c(17, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    // The shadow lies one unit lower and goes first, so the disc with its rim covers it except for
    // an edge at the bottom.
    p.drawEllipse(c + QPointF(0, 1), 14.6, 14.6);
    p.setBrush(colour::navy);
    p.setPen(QPen(Qt::white, 1.8));
    p.drawEllipse(c, 13.8, 13.8);
    p.setPen(line(Qt::white, 3.2));
    const qreal arm = 5.6;
    p.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    p.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
}

} // namespace

// Drawn at 34 on a grid of 34, so closeCross's units are the glyph's own pixels at scale 1.
QImage closeGlyph() { return glyph(34, 34, closeCross, onBar); }
QImage menuGlyph() { return glyph(24, 24, list, onBar); }
QImage backGlyph() { return glyph(24, 24, leftArrow, onBar); }
QImage firstGlyph() { return glyph(20, 20, first, onBar); }
QImage priorGlyph() { return glyph(20, 20, prior, onBar); }
QImage nextGlyph() { return glyph(20, 20, next, onBar); }
QImage lastGlyph() { return glyph(20, 20, last, onBar); }
QImage searchGlyph() { return glyph(24, 24, magnifier, onBar); }
QImage resultGlyph() { return glyph(24, 24, document, onBar); }
QImage sessionsGlyph() { return glyph(24, 24, calendar, onBar); }
QImage authorsGlyph() { return glyph(24, 24, people, onBar); }
QImage exportCalendarGlyph() { return glyph(24, 24, calendarExport, onBar); }
QImage citeGlyph() { return glyph(24, 24, quotes, onBar); }
QImage printGlyph() { return glyph(24, 24, printer, onBar); }
QImage pdfGlyph() { return glyph(24, 24, pdfFile, onBar); }

// The menu glyphs reuse the bar's shapes at 32 instead of 24; the ink alone adapts them to a light
// ground.
QImage menuSearchGlyph() { return glyph(32, 24, magnifier, onFace); }
QImage menuTitlesGlyph() { return glyph(32, 24, documents, onFace); }
QImage menuAuthorsGlyph() { return glyph(32, 24, people, onFace); }
QImage menuSessionsGlyph() { return glyph(32, 24, calendar, onFace); }
QImage menuHomeGlyph() { return glyph(32, 24, house, onFace); }

} // namespace art

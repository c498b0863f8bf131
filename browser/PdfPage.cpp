/*
 * Shows one PDF page as a cached image with translucent rectangles over the marked texts. Changes
 * of document, page, zoom or texts go through refresh(), which recomputes marks, image and widget
 * size together; paintEvent() only draws that state. Printing takes its own path and renders anew
 * at the target's size.
 */
#include "browser/PdfPage.h"

#include "browser/PdfDocument.h"

#include <QPainter>

#include <algorithm>

namespace {
// Qt PDF gives page sizes in points (1/72 inch); a page at zoom 1 is drawn at 96 pixels per inch.
constexpr double pixelsPerPoint = 96.0 / 72.0;
const QColor markColour(255, 214, 0, 110);
} // namespace

PdfPage::PdfPage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PdfPage::setDocument(const PdfDocument *document)
{
    // Held as a bare pointer and not deleted here, so the document must outlive its use.
    m_document = document;
    m_page = 0;
    refresh();
}

int PdfPage::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

void PdfPage::setPage(int page)
{
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (page == m_page)
        return;
    m_page = page;
    refresh();
    emit pageChanged(m_page);
}

void PdfPage::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    refresh();
}

void PdfPage::setMarked(const QStringList &texts)
{
    m_marked = texts;
    refresh();
}

QList<QRectF> PdfPage::marksOn(int page) const
{
    QList<QRectF> rectangles;
    if (!m_document)
        return rectangles;
    for (const QString &text : m_marked)
        rectangles += m_document->find(page, text);
    return rectangles;
}

int PdfPage::nextMarkedPage(int from) const
{
    for (int i = 0; i < pageCount(); ++i) {
        // From page 3 of 5 the order is 3, 4, 0, 1, 2; an empty document never reaches the modulo.
        const int page = (from + i) % pageCount();
        if (!marksOn(page).isEmpty())
            return page;
    }
    return -1;
}

void PdfPage::refresh()
{
    m_marks = marksOn(m_page);
    const QSizeF points = m_document && pageCount() > 0 ? m_document->pagePointSize(m_page) : QSizeF(595, 842);
    // An A4 page of 595 x 842 points at zoom 1 gives 793 x 1123; at a device pixel ratio of 2 the
    // image has 1586 x 2246 pixels but covers the same widget area.
    const QSize size = (points * pixelsPerPoint * m_zoom).toSize();
    m_image = m_document && pageCount() > 0 ? m_document->render(m_page, size * devicePixelRatioF()) : QImage();
    m_image.setDevicePixelRatio(devicePixelRatioF());
    setFixedSize(size);
    update();
}

void PdfPage::paintPage(QPainter &painter, int page, const QRectF &target) const
{
    if (!m_document)
        return;
    const QSizeF points = m_document->pagePointSize(page);
    painter.drawImage(target, m_document->render(page, target.size().toSize()));
    painter.save();
    painter.translate(target.topLeft());
    // Marks are in points, so the painter is scaled to match: a 595-point page on a 1190-wide
    // target doubles them.
    painter.scale(target.width() / points.width(), target.height() / points.height());
    for (const QRectF &mark : marksOn(page))
        painter.fillRect(mark, markColour);
    painter.restore();
}

void PdfPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QPointF(0, 0), m_image);
    const double scale = pixelsPerPoint * m_zoom;
    for (const QRectF &mark : std::as_const(m_marks))
        painter.fillRect(QRectF(mark.topLeft() * scale, mark.size() * scale), markColour);
}

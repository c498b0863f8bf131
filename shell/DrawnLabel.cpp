/*
 * Shows a stored drawing in place of laid-out text and recolours it on demand. setDrawing keeps
 * the original and counts it as black; paintEvent compares that ink with the palette's text colour
 * and makes a new tinted copy only when they differ, so repeated paints reuse the last one.
 */
#include "shell/DrawnLabel.h"

#include <QPainter>
#include <QStyle>

DrawnLabel::DrawnLabel(QWidget *parent)
    : QLabel(parent)
{
}

void DrawnLabel::setDrawing(const QPixmap &drawing)
{
    m_drawing = drawing;
    m_inked = drawing;
    m_ink = qRgb(0, 0, 0);
    resize(sizeHint());
    update();
}

QSize DrawnLabel::sizeHint() const
{
    if (m_drawing.isNull())
        return QLabel::sizeHint();
    const QMargins margins = contentsMargins();
    return m_drawing.deviceIndependentSize().toSize().grownBy(margins);
}

QSize DrawnLabel::minimumSizeHint() const
{
    return m_drawing.isNull() ? QLabel::minimumSizeHint() : sizeHint();
}

void DrawnLabel::paintEvent(QPaintEvent *event)
{
    if (m_drawing.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // Goes past QLabel's own painting, which would lay out the text with the machine's fonts.
    QFrame::paintEvent(event); // the frame, where the style gives one (the focus mark)
    const QRgb ink = palette().color(foregroundRole()).rgba();
    if (ink != m_ink) {
        QImage image = m_drawing.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter inking(&image);
        // SourceIn replaces the colour and keeps the drawing's opacity: a half-opaque edge pixel
        // turns half-opaque red under red ink. Starting from m_drawing keeps a translucent ink
        // from fading the letters further at each change.
        inking.setCompositionMode(QPainter::CompositionMode_SourceIn);
        inking.fillRect(image.rect(), QColor::fromRgba(ink));
        inking.end();
        m_inked = QPixmap::fromImage(std::move(image));
        m_inked.setDevicePixelRatio(m_drawing.devicePixelRatio());
        m_ink = ink;
    }
    QPainter painter(this);
    const QRect place = QStyle::alignedRect(layoutDirection(), alignment(), m_drawing.deviceIndependentSize().toSize(), contentsRect());
    painter.drawPixmap(place, m_inked);
}

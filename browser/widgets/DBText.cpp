/*
 * A label with its own text drawing, so that one routine serves both its own text and a value
 * passed in for another row. paintEvent() and paintValue() meet in paintText(), which takes
 * geometry, font and colours from the label and only the string from its caller.
 */
#include "browser/widgets/DBText.h"

#include "browser/DataSource.h"

#include <QPainter>
#include <QStyle>

DBText::DBText(QWidget *parent)
    : QLabel(parent)
{
    // QLabel would otherwise guess the format from the content and measure a value that looks like
    // markup as rich text, while paintText() draws the characters as they are.
    setTextFormat(Qt::PlainText);
}

void DBText::setDataSource(DataSource *source)
{
    DataSource::relink(m_source, source, this, &DBText::showCurrentValue, &DBText::showCurrentValue);
    showCurrentValue();
}

void DBText::showCurrentValue()
{
    DataSet *dataSet = m_source ? m_source->dataSet() : nullptr;
    setText(dataSet ? dataSet->textAt(dataSet->recNo(), dataSet->fieldIndex(m_dataField)) : QString());
}

void DBText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintText(painter, text());
}

void DBText::paintValue(QPainter &painter, const QPoint &offset, const QString &value)
{
    painter.save();
    painter.translate(offset);
    // rect() is in the label's own coordinates, so the clip must follow the translation.
    // Intersecting keeps a clip the caller has already set.
    painter.setClipRect(rect(), Qt::IntersectClip);
    paintText(painter, value);
    painter.restore();
}

// Plain text the way a label draws it: frame, margins, indent, alignment and word wrap.
void DBText::paintText(QPainter &painter, const QString &value)
{
    if (autoFillBackground())
        painter.fillRect(rect(), palette().brush(backgroundRole()));
    drawFrame(&painter);
    painter.setFont(font());
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int textIndent = indent();
    // A negative indent means automatic: half the width of an x when there is a frame. Without a
    // frame it stays negative and no indent is applied below.
    if (textIndent < 0 && frameWidth() > 0)
        textIndent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    // Left and right are resolved for the layout direction first, so that the indent goes to the
    // edge the text really starts from.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (textIndent > 0) {
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + textIndent);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - textIndent);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + textIndent);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - textIndent);
    }
    int flags = int(align);
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    style()->drawItemText(&painter, area, flags, palette(), isEnabled(), value, foregroundRole());
}

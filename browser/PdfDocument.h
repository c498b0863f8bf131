#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

// A PDF document as the full paper window reads it: its pages' sizes, each page drawn, the places
// of a text on a page. Qt PDF does the work in a module of its own (PdfModule), loaded the first
// time a full paper is opened, so that the program starts without Qt PDF.
class PdfDocument
{
public:
    virtual ~PdfDocument() = default;

    virtual int pageCount() const = 0;
    // In points (1/72 inch).
    virtual QSizeF pagePointSize(int page) const = 0;
    virtual QImage render(int page, QSize size) const = 0;
    // Where the text (case ignored) is on the page, in points.
    virtual QList<QRectF> find(int page, const QString &text) const = 0;
};

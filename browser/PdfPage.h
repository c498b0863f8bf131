#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

class QPainter;
class PdfDocument;

// One page of a PDF document at a zoom, drawn by Qt PDF (PdfDocument), with the words looked for marked on it.
class PdfPage : public QWidget
{
    Q_OBJECT
public:
    explicit PdfPage(QWidget *parent = nullptr);

    void setDocument(const PdfDocument *document);
    int page() const { return m_page; }
    int pageCount() const;
    void setPage(int page);
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The texts marked (words or phrases, case ignored).
    void setMarked(const QStringList &texts);
    const QStringList &marked() const { return m_marked; }
    // The marks on the page shown, in page points.
    const QList<QRectF> &marks() const { return m_marks; }
    // The first page from `from` on (wrapping round) holding a marked text; -1 when none does.
    int nextMarkedPage(int from) const;

    // Draws a page with its marks into a painter's `target` rectangle (for printing).
    void paintPage(QPainter &painter, int page, const QRectF &target) const;

signals:
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QRectF> marksOn(int page) const;
    void refresh();

    const PdfDocument *m_document = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
    QStringList m_marked;
    QList<QRectF> m_marks;
    QImage m_image;
};

// The module that shows full papers with Qt PDF (PdfModule): the only part of the program that
// links it.
#include "browser/PdfDocument.h"

#include <QPdfDocument>
#include <QPdfSearchModel>

#include <memory>

namespace {
class QtPdfDocument : public PdfDocument
{
public:
    bool load(const QString &file) { return m_document.load(file) == QPdfDocument::Error::None && m_document.pageCount() > 0; }

    int pageCount() const override { return m_document.pageCount(); }
    QSizeF pagePointSize(int page) const override { return m_document.pagePointSize(page); }
    QImage render(int page, QSize size) const override { return m_document.render(page, size); }
    QList<QRectF> find(int page, const QString &text) const override
    {
        QPdfSearchModel search;
        search.setDocument(&m_document);
        search.setSearchString(text);
        QList<QRectF> rectangles;
        for (const QPdfLink &found : search.resultsOnPage(page))
            rectangles += found.rectangles();
        return rectangles;
    }

private:
    mutable QPdfDocument m_document; // Qt PDF draws through a non-const call
};
} // namespace

// The module's entry point (PdfModule): the document of a file, or null when Qt PDF cannot open
// it or it has no page.
extern "C" Q_DECL_EXPORT PdfDocument *mirzoOpenPdfDocument(const QString &file)
{
    auto document = std::make_unique<QtPdfDocument>();
    return document->load(file) ? document.release() : nullptr;
}

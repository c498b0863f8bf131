/*
 * Extracts a PDF's text and counts its pages through poppler. Both start from the same opening
 * step, which turns a locked document into none, so the two agree on what is unreadable.
 */
#include "data/FullPaperText.h"

#include <QFile>

#include <poppler-document.h>
#include <poppler-page.h>

#include <memory>

namespace {
std::unique_ptr<poppler::document> open(const QString &pdfFile)
{
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(QFile::encodeName(pdfFile).toStdString()));
    if (!document || document->is_locked())
        return {};
    return document;
}
} // namespace

namespace FullPaperText {

std::optional<QString> read(const QString &pdfFile)
{
    const std::unique_ptr<poppler::document> document = open(pdfFile);
    if (!document)
        return std::nullopt;
    QStringList pages;
    for (int i = 0; i < document->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        // A page that cannot be made is left out without a gap, while a page without text still
        // adds an empty block; the blocks therefore need not number pageCount().
        if (!page)
            continue;
        const poppler::byte_array utf8 = page->text().to_utf8();
        pages << QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).trimmed();
    }
    return pages.join(QStringLiteral("\n\n"));
}

int pageCount(const QString &pdfFile)
{
    const std::unique_ptr<poppler::document> document = open(pdfFile);
    return document ? document->pages() : 0;
}

} // namespace FullPaperText

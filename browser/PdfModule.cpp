/*
 * Opens PDF documents through a function resolved from a module.
 */
#include "browser/PdfModule.h"

#include "browser/PdfDocument.h"
#include "data/ProgramModule.h"

QString PdfModule::path()
{
    return ProgramModule::path(QStringLiteral(MIRZO_PDFVIEW_MODULE));
}

std::unique_ptr<PdfDocument> PdfModule::open(const QString &file)
{
    // Resolved once and kept; if resolving throws, the static stays unset and the next call tries
    // again.
    static const auto factory = reinterpret_cast<Factory>(
        ProgramModule::resolve(QStringLiteral(MIRZO_PDFVIEW_MODULE), factoryName, QStringLiteral("the full paper viewer")));
    return std::unique_ptr<PdfDocument>(factory(file));
}

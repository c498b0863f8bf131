#pragma once

#include <QString>

#include <memory>

class PdfDocument;

// Qt PDF lives in a module of its own (runtime/lib/, ProgramModule), loaded the first time a
// full paper is opened: until then the process carries none of it.
namespace PdfModule {

// The name of the function the module exports: PdfDocument *(const QString &file), the document
// of a file (owned by the caller), or null when it cannot be opened.
inline constexpr char factoryName[] = "mirzoOpenPdfDocument";
using Factory = PdfDocument *(*)(const QString &file);

// Where the module is looked for.
QString path();

// The document of a PDF file; null when Qt PDF cannot open it or it has no page. Throws
// std::runtime_error, naming the module, when the module cannot be loaded.
std::unique_ptr<PdfDocument> open(const QString &file);

} // namespace PdfModule

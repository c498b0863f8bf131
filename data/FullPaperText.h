#pragma once

#include <QString>

#include <optional>

// The text of a paper's full paper, a PDF file, read with poppler: each page a block of its own,
// blocks apart by an empty line. Nothing when the file is not a PDF poppler can read (damaged,
// another kind of file, locked with a password).
namespace FullPaperText {

std::optional<QString> read(const QString &pdfFile);
// How many pages the PDF has; 0 when it is none poppler can read.
int pageCount(const QString &pdfFile);

} // namespace FullPaperText

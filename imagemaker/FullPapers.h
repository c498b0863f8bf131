#pragma once

#include "Diagnostics.h"
#include "Proceedings.h"

// The full papers of a source folder: papers/<ID>.pdf, copied beside the abstract pages as
// trab_<ID>.pdf, where the program opens them and the word index reads their text.
namespace FullPapers {

inline constexpr char folder[] = "papers";
// The largest full paper an image takes.
inline constexpr qint64 largest = 50 * 1024 * 1024;

// Checks each file of the folder: named by the number of a paper of papers.csv, a regular file
// inside the source folder, at most `largest`, a PDF poppler reads (not damaged, not locked).
// A published paper's is kept in its paper and noted in the report; an unpublished one's is
// left out with a warning; anything else in the folder is a warning too.
void read(const QString &sourceDirectory, Source::Proceedings &proceedings, Diagnostics &diagnostics);

// Copies the kept ones into `directory` as trab_<ID>.pdf.
void copy(const Source::Proceedings &proceedings, const QString &directory);

} // namespace FullPapers

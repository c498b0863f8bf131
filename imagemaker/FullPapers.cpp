/*
 * Matches the PDF files of the papers folder to papers by number, then copies the accepted ones
 * into the image. read() records each accepted path in its paper's fullPaper, and copy() relies on
 * that field alone, so read() must run first. Problems with single files go to the diagnostics and
 * the loop goes on, so one run reports many of them; a failed copy throws.
 */
#include "FullPapers.h"

#include "SourcePath.h"

#include "data/FullPaperText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <stdexcept>

namespace FullPapers {

void read(const QString &sourceDirectory, Source::Proceedings &proceedings, Diagnostics &diagnostics)
{
    const QDir papersFolder(QDir(sourceDirectory).filePath(QLatin1String(folder)));
    if (!papersFolder.exists())
        return;
    // Holds pointers into proceedings.papers, so that list must not grow or be reordered while the
    // map is in use.
    QHash<int, Source::Paper *> byId;
    for (Source::Paper &paper : proceedings.papers)
        byId.insert(paper.id, &paper);
    // Takes 12.pdf and 12.PDF but not 012.pdf, since a leading zero would allow several spellings
    // of one number.
    static const QRegularExpression named(QStringLiteral("^([1-9][0-9]{0,9})\\.pdf$"), QRegularExpression::CaseInsensitiveOption);
    int kept = 0;
    // Hidden and system entries are listed too, so that stray files and broken links are reported
    // and not passed over. Sorting by name keeps the report in a steady order.
    for (const QFileInfo &entry : papersFolder.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                                             QDir::Name)) {
        const QString file = entry.filePath();
        const SourcePlace place {file, 1, 1};
        const QRegularExpressionMatch match = named.match(entry.fileName());
        if (!match.hasMatch()) {
            diagnostics.warning(place, QStringLiteral("not a full paper (papers/<paper id>.pdf): left out"));
            continue;
        }
        const int id = match.captured(1).toInt();
        Source::Paper *paper = byId.value(id);
        if (!paper) {
            diagnostics.error(place, QStringLiteral("full paper of paper %1, which is not in papers.csv").arg(id));
            continue;
        }
        if (const QString problem = SourcePath::problem(sourceDirectory, file); !problem.isEmpty()) {
            diagnostics.error(place, problem);
            continue;
        }
        if (entry.size() > largest) {
            // The size is rounded up, so that a file one byte over the limit is reported as 51 MB
            // against 50 and not as 50 against 50.
            diagnostics.error(place, QStringLiteral("full paper of paper %1 has %2 MB, more than the %3 MB it may have")
                                         .arg(id).arg((entry.size() + 1024 * 1024 - 1) / (1024 * 1024)).arg(largest / (1024 * 1024)));
            continue;
        }
        QFile pdf(file);
        // The first five bytes are checked so that other kinds of file are not handed to the PDF
        // reader at all; they end up with 0 pages, like a PDF that cannot be read.
        const bool looksLikePdf = pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-";
        const int pages = looksLikePdf ? FullPaperText::pageCount(file) : 0;
        if (pages == 0) {
            diagnostics.error(place, QStringLiteral("full paper of paper %1 is not a PDF that can be read (damaged, "
                                                    "another kind of file, or locked with a password)").arg(id));
            continue;
        }
        // Comes after the other checks, so a damaged file is an error even when its paper is
        // unpublished.
        if (!paper->published()) {
            diagnostics.warning(place, QStringLiteral("paper %1 is not published: its full paper is left out").arg(id));
            continue;
        }
        paper->fullPaper = file;
        ++kept;
        diagnostics.note(file, QStringLiteral("full paper of paper %1: %2 page(s), %3 KB")
                                   .arg(id).arg(pages).arg((entry.size() + 1023) / 1024));
    }
    if (kept > 0)
        diagnostics.note(papersFolder.path(), QStringLiteral("%1 full paper(s) in the image").arg(kept));
}

void copy(const Source::Proceedings &proceedings, const QString &directory)
{
    for (const Source::Paper &paper : proceedings.papers) {
        if (paper.fullPaper.isEmpty())
            continue;
        const QString target = QDir(directory).filePath(QStringLiteral("trab_%1.pdf").arg(paper.id));
        // QFile::copy() does not overwrite, so a file already there would make the copy fail.
        QFile::remove(target);
        if (!QFile::copy(paper.fullPaper, target))
            throw std::runtime_error("cannot copy " + paper.fullPaper.toStdString() + " to " + target.toStdString());
    }
}

} // namespace FullPapers

#pragma once

#include "Diagnostics.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// A text file of the source folder as bytes, with where its lines start, so that a byte offset
// can be reported as a line and a column (in characters, after any byte-order mark).
class TextFile
{
public:
    // What a file may be written in: UTF-8 alone, or also what spreadsheets write when asked
    // for text (UTF-16 with a byte-order mark, "Unicode text"; Windows-1252, the code page of
    // Excel in Portuguese), which is read into UTF-8.
    enum class Encodings { Utf8, Spreadsheet };

    // Reads `path` (reported as `file`): the file must exist and be in one of `encodings`. A
    // file that is not is reported at its first line that does not decode, naming Windows-1252
    // when it looks saved in that code page, and how to save it as UTF-8.
    static std::optional<TextFile> load(const QString &path, const QString &file, Diagnostics &diagnostics,
                                        Encodings encodings = Encodings::Utf8);

    // The encoding the file was read in: "UTF-8", "UTF-8 with a byte-order mark", "UTF-16 LE",
    // "UTF-16 BE" or "Windows-1252".
    const QString &encoding() const { return m_encoding; }
    const QString &file() const { return m_file; }
    const QByteArray &bytes() const { return m_bytes; }
    qsizetype bodyStart() const { return m_bodyStart; }
    // The text, line breaks (CR, LF or CRLF) as LF.
    QString text() const;
    SourcePlace place(qsizetype offset) const;

private:
    TextFile() = default;
    QString m_file;
    QString m_encoding;
    QByteArray m_bytes;
    qsizetype m_bodyStart = 0;
    std::vector<qsizetype> m_lineStarts;
};

// The text of a file, reported under its own path when it cannot be read.
std::optional<QString> readTextFile(const QString &path, Diagnostics &diagnostics,
                                    TextFile::Encodings encodings = TextFile::Encodings::Utf8);

// Line breaks (CR, LF or CRLF) as LF.
QString withLineFeeds(QString text);

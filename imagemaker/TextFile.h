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
    // Reads `path` (reported as `file`): the file must exist and be UTF-8, with or without a
    // byte-order mark. A file that is not is reported at its first line that is not UTF-8,
    // naming Windows-1252 when it looks saved in that code page.
    static std::optional<TextFile> load(const QString &path, const QString &file, Diagnostics &diagnostics);

    const QString &file() const { return m_file; }
    const QByteArray &bytes() const { return m_bytes; }
    qsizetype bodyStart() const { return m_bodyStart; }
    QString text() const { return QString::fromUtf8(m_bytes.constData() + m_bodyStart, m_bytes.size() - m_bodyStart); }
    SourcePlace place(qsizetype offset) const;

private:
    TextFile() = default;
    QString m_file;
    QByteArray m_bytes;
    qsizetype m_bodyStart = 0;
    std::vector<qsizetype> m_lineStarts;
};

// The text of a UTF-8 file, reported under its own path when it cannot be read.
std::optional<QString> readTextFile(const QString &path, Diagnostics &diagnostics);

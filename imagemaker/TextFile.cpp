/*
 * Reads a file whole, settles its encoding by trial and keeps the content as UTF-8 bytes, whatever
 * it was on disk. A UTF-16 mark is tried first, then UTF-8, then Windows-1252, the first and last
 * only for spreadsheets; when none fits, the bad lines are counted and the first is reported. Line
 * starts and offsets refer to the bytes held now, so each conversion has to be followed by a new
 * count of line starts.
 */
#include "TextFile.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <tuple>

namespace {
const QByteArray byteOrderMark("\xEF\xBB\xBF");

// The first start is 0 even for an empty file, so there is at least one line. In "a\r\nb" the CR
// is passed over because an LF follows, and the starts are 0 and 3.
std::vector<qsizetype> lineStarts(const QByteArray &bytes)
{
    std::vector<qsizetype> starts {0};
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes.at(i + 1) != '\n')))
            starts.push_back(i + 1);
    }
    return starts;
}

// Windows-1252 leaves these five bytes unassigned; a file without them that is not UTF-8 is
// most likely a spreadsheet saved in the Windows code page.
bool looksLikeWindows1252(const QByteArray &line)
{
    // char may be signed, and 0x81 would then compare as a negative number; hence the cast.
    return std::none_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
    });
}

// Decoded a megabyte at a time (the decoder carries a character cut between two pieces), so
// that a big file's text is never all in memory beside its bytes.
bool isUtf8(const QByteArray &bytes)
{
    constexpr qsizetype piece = 1024 * 1024;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QByteArrayView view(bytes);
    // The decoder's call returns a lazy object: the conversion to QString does the decoding, and
    // without it hasError() would have nothing to tell.
    for (qsizetype from = 0; from < view.size() && !decoder.hasError(); from += piece)
        (void)QString(decoder(view.sliced(from, std::min(piece, view.size() - from))));
    (void)QString(decoder(QByteArrayView()));
    return !decoder.hasError();
}

// The text in an encoding, when it decodes without error.
std::optional<QString> decoded(const QByteArray &bytes, QStringDecoder decoder)
{
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

const char saveAsUtf8[] = "save it as \"CSV UTF-8\" (Excel: File > Save As > CSV UTF-8 (Comma delimited), in Portuguese "
                          "Arquivo > Salvar como > CSV UTF-8 (Delimitado por vírgulas); LibreOffice: File > Save As > "
                          "Text CSV, character set Unicode (UTF-8))";
} // namespace

QString withLineFeeds(QString text)
{
    // CRLF goes first; the other way round, its CR would become an LF of its own and each break
    // would count twice.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString TextFile::text() const
{
    // Offsets into this text do not suit place(), which counts in bytes(): here the mark is gone
    // and each CRLF is one character shorter.
    return withLineFeeds(QString::fromUtf8(m_bytes.constData() + m_bodyStart, m_bytes.size() - m_bodyStart));
}

SourcePlace TextFile::place(qsizetype offset) const
{
    // The number of starts at or before the offset is the line, counted from 1. The offset must
    // not be negative: the first start is 0, so there is then an entry before `next`.
    const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    const auto line = static_cast<int>(next - m_lineStarts.begin());
    qsizetype from = std::max(*(next - 1), line == 1 ? m_bodyStart : qsizetype(0));
    int column = 1;
    for (; from < offset && from < m_bytes.size(); ++from)
        if ((static_cast<unsigned char>(m_bytes.at(from)) & 0xC0) != 0x80)
            ++column;
    return {m_file, line, column};
}

std::optional<TextFile> TextFile::load(const QString &path, const QString &file, Diagnostics &diagnostics, Encodings encodings)
{
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        diagnostics.error({file, 1, 1}, input.exists() ? QStringLiteral("the file cannot be read: ") + input.errorString()
                                                       : QStringLiteral("the file is missing"));
        return std::nullopt;
    }
    TextFile text;
    text.m_file = file;
    text.m_bytes = input.readAll();
    const bool spreadsheet = encodings == Encodings::Spreadsheet;
    // UTF-16 ("Unicode text") always starts with its byte-order mark; it is read as UTF-8.
    for (const auto &[mark, encoding, name] : {std::tuple {QByteArray("\xFF\xFE"), QStringDecoder::Utf16LE, "UTF-16 LE"},
                                               std::tuple {QByteArray("\xFE\xFF"), QStringDecoder::Utf16BE, "UTF-16 BE"}}) {
        if (!spreadsheet || !text.m_bytes.startsWith(mark))
            continue;
        // The two bytes of the mark are left out, so the converted text has none and m_bodyStart
        // can stay 0.
        const std::optional<QString> content = decoded(text.m_bytes.mid(2), QStringDecoder(encoding));
        if (!content) {
            diagnostics.error({file, 1, 1}, QStringLiteral("the file starts as %1 text but does not decode as such; ").arg(QLatin1String(name))
                                                + QString::fromUtf8(saveAsUtf8));
            return std::nullopt;
        }
        text.m_bytes = content->toUtf8();
        text.m_encoding = QString::fromLatin1(name);
        text.m_lineStarts = lineStarts(text.m_bytes);
        return text;
    }
    text.m_bodyStart = text.m_bytes.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    // Needed before the UTF-8 check is known to pass, as the report of bad lines below walks these
    // starts too.
    text.m_lineStarts = lineStarts(text.m_bytes);
    if (isUtf8(text.m_bytes)) {
        text.m_encoding = text.m_bodyStart > 0 ? QStringLiteral("UTF-8 with a byte-order mark") : QStringLiteral("UTF-8");
        return text;
    }
    // UTF-16 without its mark has a zero byte beside each ASCII character; refusing zero bytes
    // keeps it from being read as Windows-1252.
    if (spreadsheet && !text.m_bytes.contains('\0') && looksLikeWindows1252(text.m_bytes)) {
        if (const std::optional<QString> content = decoded(text.m_bytes, QStringDecoder("windows-1252"))) {
            text.m_bytes = content->toUtf8();
            text.m_encoding = QStringLiteral("Windows-1252");
            text.m_lineStarts = lineStarts(text.m_bytes);
            return text;
        }
    }

    int badLines = 0;
    SourcePlace first;
    bool windows1252 = true;
    for (size_t i = 0; i < text.m_lineStarts.size(); ++i) {
        const qsizetype start = text.m_lineStarts[i];
        // The slice keeps the line's own break, so a lead byte at the very end of a line still
        // meets the byte that shows it to be incomplete.
        const qsizetype end = i + 1 < text.m_lineStarts.size() ? text.m_lineStarts[i + 1] : text.m_bytes.size();
        const QByteArray line = text.m_bytes.mid(start, end - start);
        if (isUtf8(line))
            continue;
        if (badLines++ == 0) {
            // The first character that does not decode.
            qsizetype good = 0;
            while (good < line.size() && isUtf8(line.left(good + 1)))
                ++good;
            // A lead byte followed by plain text fails only at that text: go back to the lead.
            if (good < line.size() && static_cast<unsigned char>(line.at(good)) < 0x80)
                while (good > 0 && static_cast<unsigned char>(line.at(good - 1)) >= 0x80)
                    --good;
            first = text.place(start + good);
        }
        // Only lines that fail as UTF-8 are asked: a good line may hold one of the five bytes, as
        // Á does (C3 81), and would wrongly rule the code page out.
        windows1252 = windows1252 && looksLikeWindows1252(line);
    }
    diagnostics.error(first, QStringLiteral("the file is not UTF-8 text%1 (%2 line(s) are not); ")
                                 .arg(windows1252 ? QStringLiteral(": it looks saved as Windows-1252") : QString())
                                 .arg(badLines) + QString::fromUtf8(saveAsUtf8));
    return std::nullopt;
}

std::optional<QString> readTextFile(const QString &path, Diagnostics &diagnostics, TextFile::Encodings encodings)
{
    const std::optional<TextFile> file = TextFile::load(path, path, diagnostics, encodings);
    if (!file)
        return std::nullopt;
    // The encoding and line starts are dropped here; a caller that has to report places inside the
    // text needs TextFile::load itself.
    return file->text();
}

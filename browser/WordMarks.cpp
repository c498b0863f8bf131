/*
 * Copies an HTML page piece by piece, each piece being a tag, a character reference, a whole word
 * or a single character. Words are put to the query and wrapped in a mark element when it looks
 * for them; the other pieces are copied unchanged.
 */
#include "browser/WordMarks.h"

#include "data/WordQuery.h"

namespace {
// Combining marks count as part of the word, so a letter followed by a separate accent does not
// split it.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

// Where the body's text starts: after the head, or at the start of a page without one.
qsizetype bodyStart(const QString &html)
{
    const qsizetype head = html.indexOf(QLatin1String("</head>"), 0, Qt::CaseInsensitive);
    return head < 0 ? 0 : head + 7;
}

// The end of the tag, or of the script or style element, that starts at `at`.
qsizetype skipMarkup(const QString &html, qsizetype at)
{
    for (const char *element : {"script", "style"}) {
        const QString open = QLatin1Char('<') + QLatin1String(element);
        if (html.mid(at, open.size()).compare(open, Qt::CaseInsensitive) == 0) {
            // Moving to the closing tag makes the element's content part of the skipped piece.
            // Without a closing tag only the opening one is skipped.
            const qsizetype close = html.indexOf(QLatin1String("</") + QLatin1String(element), at, Qt::CaseInsensitive);
            if (close >= 0)
                at = close;
        }
    }
    const qsizetype end = html.indexOf(QLatin1Char('>'), at);
    // A tag that is never closed takes the rest of the page with it, unmarked.
    return end < 0 ? html.size() : end + 1;
}
} // namespace

MarkedPage markWords(const QString &html, const WordQuery &query)
{
    MarkedPage page;
    const qsizetype start = bodyStart(html);
    page.html = html.left(start);
    for (qsizetype i = start; i < html.size();) {
        const QChar c = html.at(i);
        qsizetype end = i + 1;
        if (c == QLatin1Char('<')) {
            end = skipMarkup(html, i);
        } else if (c == QLatin1Char('&')) {
            const qsizetype semicolon = html.indexOf(QLatin1Char(';'), i);
            // For "&amp;" the semicolon is 4 characters on, so 5 are copied as one piece and "amp"
            // is not taken for a word. With none within 10 characters, the ampersand stands alone.
            end = semicolon < 0 || semicolon - i > 10 ? i + 1 : semicolon + 1;
        } else if (isWordChar(c)) {
            // The whole run is taken, so a word is never marked inside a longer one.
            while (end < html.size() && isWordChar(html.at(end)))
                ++end;
            const QString word = html.mid(i, end - i);
            if (query.lookedFor(word)) {
                page.html += QStringLiteral("<mark>") + word + QStringLiteral("</mark>");
                if (page.firstWord.isEmpty())
                    page.firstWord = word;
                i = end;
                continue;
            }
        }
        page.html += html.mid(i, end - i);
        i = end;
    }
    return page;
}

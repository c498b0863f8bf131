/*
 * Small text functions for building pages: plain text is escaped and wrapped, a body is cut out of
 * a whole document, and the pieces are put into a template. fill() inserts values as they are, so
 * plain text has to go through escaped() or paragraphs() first.
 */
#include "Html.h"

#include <QRegularExpression>

namespace Html {

QString escaped(const QString &text)
{
    QString html;
    html.reserve(text.size() + text.size() / 8);
    // Each character of the input is looked at once, so the & of an entity just written is not
    // escaped again.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': html += QLatin1String("&amp;"); break;
        case '<': html += QLatin1String("&lt;"); break;
        case '>': html += QLatin1String("&gt;"); break;
        case '"': html += QLatin1String("&quot;"); break;
        case '\'': html += QLatin1String("&#x27;"); break;
        default: html += c;
        }
    }
    return html;
}

QString paragraphs(const QString &text)
{
    // Lines holding only spaces or tabs count as blank; a single line break stays inside its
    // paragraph.
    static const QRegularExpression blankLine(QStringLiteral("\\r?\\n[ \\t]*(\\r?\\n[ \\t]*)+"));
    QString html;
    for (const QString &block : text.split(blankLine, Qt::SkipEmptyParts)) {
        const QString trimmed = block.trimmed();
        if (!trimmed.isEmpty())
            html += QStringLiteral("<p>") + escaped(trimmed) + QStringLiteral("</p>\n");
    }
    return html;
}

QString body(const QString &html)
{
    static const QRegularExpression open(QStringLiteral("<body[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression close(QStringLiteral("</body\\s*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch start = open.match(html);
    if (!start.hasMatch())
        return html.trimmed() + QLatin1Char('\n');
    const qsizetype from = start.capturedEnd();
    const qsizetype to = html.indexOf(close, from);
    // Without a closing tag the length is -1, which takes everything to the end.
    return html.mid(from, to < 0 ? -1 : to - from).trimmed() + QLatin1Char('\n');
}

QString fill(const QString &page, const QHash<QString, QString> &values)
{
    QString out;
    out.reserve(page.size() * 2);
    qsizetype at = 0;
    for (;;) {
        const qsizetype open = page.indexOf(QLatin1String("{{"), at);
        const qsizetype close = open < 0 ? -1 : page.indexOf(QLatin1String("}}"), open + 2);
        // A {{ that is never closed is copied as it stands, with all that follows.
        if (close < 0) {
            out += QStringView(page).mid(at);
            return out;
        }
        out += QStringView(page).mid(at, open - at);
        // For "a{{x}}b", open is 1 and close is 4, so the name is the 1 character at 3, and the
        // search goes on at 6, the b.
        out += values.value(page.mid(open + 2, close - open - 2));
        at = close + 2;
    }
}

} // namespace Html

/*
 * Builds two HTML fragments for a paper, the citation meta tags and the DOI paragraph, and returns
 * them as strings without touching any shared state. Every tag goes through meta(), which tidies
 * and escapes the value. Title, conference, inbook title and language are always written, while an
 * absent date, publisher, DOI, page range or PDF leaves its tag out.
 */
#include "CitationMeta.h"

#include "Html.h"

#include <QRegularExpression>
#include <QUrl>

namespace {
QString meta(const char *name, const QString &content)
{
    // Both places are filled in one call, so a "%1" inside a title is not taken for a placeholder.
    return QStringLiteral("<meta name=\"%1\" content=\"%2\">\n").arg(QLatin1String(name), Html::escaped(content.simplified()));
}
} // namespace

QString citationMeta(const Source::Paper &paper, const QStringList &authors, const Source::Congress &congress,
                     const QString &fullPaperFile)
{
    QString html = meta("citation_title", paper.title);
    for (const QString &author : authors)
        html += meta("citation_author", author);
    html += meta("citation_conference_title", congress.name);
    html += meta("citation_inbook_title", congress.proceedings.isEmpty() ? QStringLiteral("Anais do ") + congress.name
                                                                          : congress.proceedings);
    if (congress.start.isValid())
        html += meta("citation_publication_date", congress.start.toString(QStringLiteral("yyyy/MM/dd")));
    if (!congress.publisher.isEmpty())
        html += meta("citation_publisher", congress.publisher);
    html += meta("citation_language", paper.titleLanguage);
    if (!paper.doi.isEmpty())
        html += meta("citation_doi", paper.doi);
    if (!paper.pages.isEmpty()) {
        // "12-18" and "12 – 18" both give 12 and 18; a single "12" gives a first page only.
        static const QRegularExpression dash(QStringLiteral("\\s*[-–]\\s*"));
        const QStringList range = paper.pages.split(dash);
        html += meta("citation_firstpage", range.first());
        if (range.size() > 1)
            html += meta("citation_lastpage", range.last());
    }
    if (!fullPaperFile.isEmpty())
        html += meta("citation_pdf_url", fullPaperFile);
    return html;
}

QString doiLink(const Source::Paper &paper)
{
    if (paper.doi.isEmpty())
        return {};
    // The slash is kept as a path separator and other special characters are encoded: "10.1000/a
    // b" ends in "10.1000/a%20b".
    const QString url = QStringLiteral("https://doi.org/") + QString::fromLatin1(QUrl::toPercentEncoding(paper.doi, "/"));
    return QStringLiteral("<p class=\"doi\">DOI: <a href=\"%1\">%2</a></p>\n").arg(Html::escaped(url), Html::escaped(paper.doi));
}

// mirzo2012-demo-paper SOURCE OUT ID...: writes the full paper of each paper ID of the source
// folder SOURCE as OUT/<ID>.pdf, made of the paper's own texts (title, authors, keywords and
// abstracts) on A4 pages. The demo's full papers are made with it at build time, so that the demo
// shows what a full paper looks like without carrying a file from elsewhere.
#include "SourceReader.h"

#include <QDir>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <cstdio>
#include <map>

namespace {
// Two line breaks in a row part the paragraphs; a single one stays inside its paragraph, where
// HTML shows it as a space. The text is escaped, so a "<" in an abstract prints as itself. An
// empty text gives an empty string, which section() relies on to drop the heading too.
QString paragraphs(const QString &text)
{
    QString html;
    for (const QString &paragraph : text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts))
        html += QStringLiteral("<p align=\"justify\">") + paragraph.toHtmlEscaped() + QStringLiteral("</p>");
    return html;
}

// `body` must be HTML already, since nothing is escaped here.
QString section(const QString &heading, const QString &body)
{
    return body.isEmpty() ? QString() : QStringLiteral("<h3>") + heading + QStringLiteral("</h3>") + body;
}

QString paperHtml(const Source::Proceedings &proceedings, const Source::Paper &paper)
{
    // Keyed by position so that walking the map below gives the authors in their printed order,
    // whatever the order of the authorships in the source.
    std::map<int, QString> byPosition;
    std::map<int, QString> names;
    for (const Source::Named &author : proceedings.authors)
        names[author.id] = author.name;
    for (const Source::Authorship &authorship : proceedings.authorships)
        if (authorship.paper == paper.id)
            byPosition[authorship.position] = names[authorship.author];
    QStringList authors;
    for (const auto &[position, name] : byPosition)
        authors << name.toHtmlEscaped();
    const Source::Congress &congress = proceedings.congress;
    return QStringLiteral("<p align=\"center\"><small>") + congress.name.toHtmlEscaped() + QStringLiteral("</small></p>") + QStringLiteral("<h1 align=\"center\">")
        + paper.title.toHtmlEscaped() + QStringLiteral("</h1><p align=\"center\"><i>") + authors.join(QStringLiteral(", "))
        + QStringLiteral("</i></p>") + section(QStringLiteral("Resumo"), paragraphs(paper.abstract.text()))
        + section(QStringLiteral("Palavras-chave"), paragraphs(paper.keywords))
        + section(QStringLiteral("Abstract"), paragraphs(paper.abstractEnglish.text()))
        + section(QStringLiteral("Keywords"), paragraphs(paper.keywordsEnglish))
        + QStringLiteral("<p><small>Texto completo de demonstração, composto dos textos do próprio trabalho. / A "
                         "demonstration full paper, made of the paper's own texts.</small></p>");
}

bool write(const QString &file, const QString &html)
{
    QPdfWriter pdf(file);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    // Set before the layout and the page size are worked out, as both depend on it: at 300 dots an
    // inch the 257 mm left between the margins of an A4 page are about 3035 pixels.
    pdf.setResolution(300);
    pdf.setCreator(QStringLiteral("mirzo2012-demo-paper"));
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&pdf); // points measured at the writer's resolution
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 11));
    document.setHtml(html);
    document.setPageSize(pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
    // Declared after the writer, so it is destroyed first; a painter must not outlive the device
    // it paints on.
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    const QSizeF page = document.pageSize();
    for (int index = 0; index < document.pageCount(); ++index) {
        // The writer starts with a page open, so asking for one at index 0 would leave a blank
        // first page.
        if (index > 0)
            pdf.newPage();
        painter.save();
        // The document is one tall strip. With pages 3000 high, index 2 moves it up by 6000 and
        // draws only the band from 6000 to 9000, which lands at the top of the sheet. save() and
        // restore() keep the shifts from adding up.
        painter.translate(0, -page.height() * index);
        document.drawContents(&painter, QRectF(QPointF(0, page.height() * index), page));
        painter.restore();
    }
    return painter.end();
}
} // namespace

int main(int argc, char *argv[])
{
    // Laying out text needs a QGuiApplication, which needs a platform; the offscreen one works on
    // a build machine without a display. It must be chosen before the application is constructed,
    // and a platform set by the caller stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Returns 2 for wrong usage, and 1 when the source has errors or a paper cannot be written.
    if (arguments.size() < 3) {
        std::fputs("usage: mirzo2012-demo-paper SOURCE OUT ID...\n", stderr);
        return 2;
    }
    Diagnostics diagnostics;
    const Source::Proceedings proceedings = readSourceFolder(arguments[0], diagnostics);
    if (diagnostics.errorCount() > 0) {
        std::fputs(qPrintable(diagnostics.errors().join(QLatin1Char('\n')) + QLatin1Char('\n')), stderr);
        return 1;
    }
    QDir().mkpath(arguments[1]);
    for (const QString &id : arguments.mid(2)) {
        // IDs are compared as text, so "007" does not find paper 7.
        const auto paper = std::find_if(proceedings.papers.begin(), proceedings.papers.end(),
                                        [&id](const Source::Paper &p) { return QString::number(p.id) == id; });
        // The test for a missing paper comes first, so the iterator is read only when it points at
        // one. The first failure ends the run; files written before it stay.
        if (paper == proceedings.papers.end() || !write(QDir(arguments[1]).filePath(id + QStringLiteral(".pdf")),
                                                        paperHtml(proceedings, *paper))) {
            std::fprintf(stderr, "mirzo2012-demo-paper: cannot write the full paper of %s\n", qPrintable(id));
            return 1;
        }
    }
    return 0;
}

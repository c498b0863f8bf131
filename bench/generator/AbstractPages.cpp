/*
 * Writes one HTML page per paper of a generated congress, filled with text drawn from the
 * vocabulary. writeAbstractPages takes the style block from the demo page, maps papers to their
 * placements, then has page build the HTML, which is saved as UTF-8. The helpers for paragraphs,
 * keywords and the session line return finished HTML fragments and do their own escaping. A single
 * random stream runs through the pages in paper order, so adding, dropping or reordering a draw
 * changes the text of what follows.
 */
#include "AbstractPages.h"

#include "Random.h"
#include "Vocabulary.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {
const char *const pageHead = R"(<!DOCTYPE html>
<html lang="pt-BR">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>%1 - MIRZO 2012</title>
%2</head>
<body>
<header><span class="marca">MIRZO 2012</span> <span class="evento">Congresso Multidisciplinar de Pesquisa e Extensão · 15 a 19 de outubro de 2012 · Santa Rita do Mirzo</span></header>
<main>
)";

const char *const pageFoot = R"(</main>
<footer>Anais do MIRZO 2012 · Proceedings of MIRZO 2012 · Universidade Estadual do Vale do Mirzo</footer>
</body>
</html>
)";

QString escaped(const QString &text)
{
    // toHtmlEscaped leaves the apostrophe alone, so it is replaced here. Doing it afterwards keeps
    // the ampersand of the new entity from being escaped again.
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\''), QLatin1String("&#x27;"));
    return html;
}

QString paragraph(Random &random, const QStringList &sentences, int count, const QString &subject,
                  const QString &setting)
{
    QStringList chosen;
    for (int i = 0; i < count; ++i) {
        // The sentence is a local copy, since replace edits in place and must not fill the
        // placeholders in the vocabulary itself. Sentences are drawn independently, so one may
        // come up twice in a paragraph.
        QString sentence = random.pick(sentences);
        chosen.append(sentence.replace(QLatin1String("%1"), subject).replace(QLatin1String("%2"), setting));
    }
    return QStringLiteral("<p>") + escaped(chosen.join(QLatin1Char(' '))) + QStringLiteral("</p>\n");
}

QString keywordLine(Random &random, const char *label)
{
    QStringList chosen;
    // Draws until three different words are found, so the keyword list must hold at least three
    // distinct ones.
    while (chosen.size() < 3) {
        const QString word = random.pick(Vocabulary::keywords());
        if (!chosen.contains(word))
            chosen.append(word);
    }
    return QStringLiteral("<p class=\"chaves\"><strong>") + QString::fromUtf8(label) + QStringLiteral("</strong> ")
        + escaped(chosen.join(QStringLiteral("; "))) + QStringLiteral(".</p>\n");
}

QString sessionLine(const Congress::Proceedings &congress, const Congress::Placement *placement)
{
    // A paper left out of the programme has a null placement and gets no session line.
    if (!placement)
        return {};
    const Congress::Session &session = congress.sessions[static_cast<size_t>(placement->session - 1)];
    QString when = congress.days.at(session.day);
    // A session with an empty start shows just its day and room; its end time is then not printed
    // either.
    if (!session.start.isEmpty())
        when += QStringLiteral(" · ") + session.start + QStringLiteral(" - ") + session.end;
    // The call to arg binds to the last literal alone, so a percent sign in a room or session name
    // is never taken for a placeholder.
    return QStringLiteral("<p class=\"sessao\">") + escaped(when + QStringLiteral(" · ") + congress.room(session.room).name)
        + QStringLiteral("<br>") + escaped(session.name)
        + QStringLiteral(" (apresentação nº %1)</p>\n").arg(placement->position);
}

QString page(const Congress::Proceedings &congress, const Congress::Paper &paper,
             const Congress::Placement *placement, const QString &style, Random &random)
{
    QStringList names;
    for (int id : paper.authors)
        names.append(congress.author(id).name);
    // Drawn once per page, so that the Portuguese and English paragraphs share the same subject
    // and setting. They are independent of the paper's title.
    const QString subject = random.pick(Vocabulary::titleSubjects());
    const QString setting = random.pick(Vocabulary::titleSettings());
    // Both values go in through one arg call, which fills the placeholders in a single pass. With
    // chained calls, a "%2" inside a title would be replaced by the style.
    QString html = QString::fromUtf8(pageHead).arg(escaped(paper.title), style);
    html += QStringLiteral("<p class=\"rotulo\">") + escaped(congress.category(paper.category).name)
        + QStringLiteral(" · ") + escaped(congress.format(paper.format).name)
        + QStringLiteral(" · Trabalho nº %1</p>\n").arg(paper.id);
    html += QStringLiteral("<h1>") + escaped(paper.title) + QStringLiteral("</h1>\n");
    html += QStringLiteral("<p class=\"autores\">") + escaped(names.join(QStringLiteral(", "))) + QStringLiteral("</p>\n");
    html += sessionLine(congress, placement);
    html += QStringLiteral("<section>\n<h2>Resumo</h2>\n");
    html += paragraph(random, Vocabulary::abstractSentences(), random.between(3, 5), subject, setting);
    html += paragraph(random, Vocabulary::abstractSentences(), random.between(2, 4), subject, setting);
    html += keywordLine(random, "Palavras-chave:");
    html += QStringLiteral("</section>\n<section lang=\"en\">\n<h2>Abstract</h2>\n");
    html += paragraph(random, Vocabulary::englishSentences(), random.between(3, 5), subject, setting);
    html += keywordLine(random, "Keywords:");
    html += QStringLiteral("</section>\n") + QString::fromUtf8(pageFoot);
    return html;
}

// The style block of a page of the demo proceedings.
QString demoStyle(const QString &demoPage)
{
    QFile file(demoPage);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + demoPage.toStdString());
    const QString html = QString::fromUtf8(file.readAll());
    const qsizetype start = html.indexOf(QLatin1String("<style>"));
    const qsizetype end = html.indexOf(QLatin1String("</style>"), start);
    if (start < 0 || end < 0)
        throw std::runtime_error("no style in " + demoPage.toStdString());
    // The closing tag is 8 characters long and is kept: with start at 100 and end at 400, 308
    // characters are copied.
    return html.mid(start, end + 8 - start) + QLatin1Char('\n');
}
} // namespace

void writeAbstractPages(const Congress::Proceedings &congress, const QString &directory, const QString &demoPage,
                        std::uint64_t seed)
{
    // Read first, so that an unreadable demo page fails before any directory is created.
    const QString style = demoStyle(demoPage);
    if (!QDir().mkpath(directory))
        throw std::runtime_error("cannot create " + directory.toStdString());
    // Indexed by paper id, which starts at 1, hence the extra slot. Entries stay null for unplaced
    // papers, and the pointers refer into congress.placements.
    std::vector<const Congress::Placement *> placementOf(congress.papers.size() + 1, nullptr);
    for (const Congress::Placement &placement : congress.placements)
        placementOf[static_cast<size_t>(placement.paper)] = &placement;
    // Altering the seed gives the pages another random stream than generate would get from the
    // same seed.
    Random random(seed ^ 0x5eedab57ULL);
    for (const Congress::Paper &paper : congress.papers) {
        QFile file(directory + QStringLiteral("/trab_%1.htm").arg(paper.id));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(page(congress, paper, placementOf[static_cast<size_t>(paper.id)], style, random).toUtf8()) < 0)
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
    }
}

/*
 * Turns the proceedings into HTML files from two templates, one for papers and one for site pages.
 * writeAbstractPages() first builds its lookup tables and the programme, then fills one page for
 * each published paper through onEveryCore(); the threads read those tables and share nothing they
 * change but the counter of pages written. Pictures and full papers are copied after the pages.
 * writeSitePages() works page by page and reuses one map of values. Both make their folder first,
 * and a failed write or copy is thrown as an exception.
 */
#include "Pages.h"

#include "CitationMeta.h"
#include "FullPapers.h"
#include "ScheduleExport.h"

#include "Html.h"
#include "OnEveryCore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace {
// Reads a template built into the program. A missing one is a mistake in the build and not in the
// user's folder, hence logic_error where the other failures here throw runtime_error.
QString resource(const QString &name)
{
    QFile file(QStringLiteral(":/imagemaker/templates/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("missing template " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

void write(const QString &path, const QByteArray &content)
{
    // Truncate drops what an earlier file held. Comparing the sizes catches both a failed write
    // (-1) and one that took fewer bytes.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

// Copies under the bare file name, so of two files with the same name from different folders the
// later one stays.
void copyInto(const QStringList &files, const QString &directory)
{
    for (const QString &file : files) {
        const QString target = QDir(directory).filePath(QFileInfo(file).fileName());
        // QFile::copy refuses a target that exists. The result is not looked at, since a target
        // that was not there also gives false.
        QFile::remove(target);
        if (!QFile::copy(file, target))
            throw std::runtime_error("cannot copy " + file.toStdString() + " to " + target.toStdString());
    }
}

// Creates the folder, whose parent must be there: pages written while a signal removes the
// image never make its folders again.
void makeFolder(const QString &directory)
{
    if (!QFileInfo(directory).isDir() && !QDir().mkdir(directory))
        throw std::runtime_error("cannot create " + directory.toStdString());
}

// The names by their ids; when an id is repeated the later row wins.
QHash<int, QString> names(const std::vector<Source::Named> &rows)
{
    QHash<int, QString> map;
    map.reserve(static_cast<qsizetype>(rows.size()));
    for (const Source::Named &row : rows)
        map.insert(row.id, row.name);
    return map;
}

// "mitose, meiose" gets a full stop; a text that already ends in one does not get a second.
QString withFullStop(const QString &text)
{
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

// One abstract with its keywords. `attributes` is joined directly to the tag's name, so it must be
// empty or begin with a space; it, the heading and the label go in as they are, while the keywords
// are escaped here.
QString section(const QString &attributes, const char *heading, const QString &text, const char *keywordsLabel,
                const QString &keywords)
{
    QString html = QStringLiteral("<section") + attributes + QStringLiteral(">\n<h2>") + QLatin1String(heading)
        + QStringLiteral("</h2>\n") + Html::paragraphs(text);
    if (!keywords.isEmpty())
        html += QStringLiteral("<p class=\"chaves\"><strong>") + QLatin1String(keywordsLabel) + QStringLiteral("</strong> ")
            + Html::escaped(withFullStop(keywords)) + QStringLiteral("</p>\n");
    return html + QStringLiteral("</section>\n");
}

// An HTML abstract goes in as it is and takes the place of both sections, keywords included.
// Otherwise each language gets a section only when it has an abstract: keywords alone show
// nothing.
QString abstractPart(const Source::Paper &paper)
{
    if (!paper.abstractHtml.isEmpty())
        return paper.abstractHtml;
    QString html;
    if (!paper.abstract.isEmpty())
        html += section({}, "Resumo", paper.abstract.text(), "Palavras-chave:", paper.keywords);
    if (!paper.abstractEnglish.isEmpty())
        html += section(QStringLiteral(" lang=\"en\""), "Abstract", paper.abstractEnglish.text(), "Keywords:", paper.keywordsEnglish);
    return html;
}

// Where and when a paper is presented, one line per session it is in.
class Programme
{
public:
    // Keeps pointers into `proceedings`, which must outlive this object with its sessions and
    // placements unchanged. Each placement must name a session in the list, because the sort and
    // lines() use the pointer found for it directly.
    explicit Programme(const Source::Proceedings &proceedings) : m_rooms(names(proceedings.rooms))
    {
        for (const Source::Session &session : proceedings.sessions)
            m_sessions.insert(session.id, &session);
        for (const Source::Placement &placement : proceedings.placements)
            m_placements[placement.paper].push_back(&placement);
        for (auto &list : m_placements)
            std::sort(list.begin(), list.end(), [this](const Source::Placement *a, const Source::Placement *b) {
                const Source::Session *x = m_sessions.value(a->session);
                const Source::Session *y = m_sessions.value(b->session);
                // The start is text, but "09:30" sorts before "14:00" as the times do, and an
                // empty start comes first in its day. The id settles sessions that begin together.
                return std::tie(x->day, x->start, x->id) < std::tie(y->day, y->start, y->id);
            });
    }

    QString lines(int paper) const
    {
        QString html;
        // value() gives an empty list for a paper in no session and adds no entry to the hash, so
        // several threads can call this at once.
        for (const Source::Placement *placement : m_placements.value(paper)) {
            const Source::Session &session = *m_sessions.value(placement->session);
            QString when = Source::dayText(session.day);
            // Start and end give "14:00 - 15:30", a start alone "14:00", an end alone the all-day
            // wording; with neither the day stands by itself.
            if (!session.start.isEmpty())
                when += QStringLiteral(" · ") + session.start + (session.end.isEmpty() ? QString() : QStringLiteral(" - ") + session.end);
            else if (!session.end.isEmpty())
                when += QStringLiteral(" · ao longo do dia, até %1 / all day, until %1").arg(session.end);
            html += QStringLiteral("<p class=\"sessao\">") + Html::escaped(when + QStringLiteral(" · ") + m_rooms.value(session.room))
                + QStringLiteral("<br>") + Html::escaped(session.name)
                + QStringLiteral(" (apresentação nº %1)</p>\n").arg(placement->position);
        }
        return html;
    }

private:
    QHash<int, QString> m_rooms;
    QHash<int, const Source::Session *> m_sessions;
    QHash<int, std::vector<const Source::Placement *>> m_placements;
};
} // namespace

void writeAbstractPages(const Source::Proceedings &proceedings, const QString &directory,
                        const std::function<void(int)> &progress)
{
    makeFolder(directory);
    const QString page = resource(QStringLiteral("abstract.htm"));
    const QHash<int, QString> categories = names(proceedings.categories);
    const QHash<int, QString> formats = names(proceedings.formats);
    const QHash<int, QString> authorNames = names(proceedings.authors);
    const Programme programme(proceedings);
    std::vector<Source::Authorship> authorships = proceedings.authorships;
    // Sorted by position within each paper, so that the appending below builds every author list
    // in its printed order.
    std::sort(authorships.begin(), authorships.end(), [](const Source::Authorship &a, const Source::Authorship &b) {
        return std::tie(a.paper, a.position) < std::tie(b.paper, b.position);
    });
    QHash<int, QStringList> authors;
    for (const Source::Authorship &authorship : authorships)
        authors[authorship.paper].append(authorNames.value(authorship.author));

    const Source::Congress &congress = proceedings.congress;
    // The same on each page, so escaped once here; each call below works on its own copy.
    const QHash<QString, QString> common {{QStringLiteral("acronym"), Html::escaped(congress.acronym)},
                                          {QStringLiteral("heading"), Html::escaped(congress.abstractHeading)},
                                          {QStringLiteral("footer"), Html::escaped(congress.abstractFooter)}};
    std::vector<const Source::Paper *> published;
    for (const Source::Paper &paper : proceedings.papers) {
        if (paper.published()) // a paper not accepted or pending is in no list and has no page
            published.push_back(&paper);
    }
    std::atomic<int> written {0};
    // Paper ids must be distinct: the id is the file name, and two threads would otherwise write
    // the same page.
    onEveryCore(published.size(), [&](size_t i) {
        const Source::Paper &paper = *published[i];
        QHash<QString, QString> values = common;
        values.insert(QStringLiteral("id"), QString::number(paper.id));
        values.insert(QStringLiteral("title"), Html::escaped(paper.title));
        // Portuguese gets no attribute; "en" gives one with its leading space, ready to follow a
        // tag's name.
        values.insert(QStringLiteral("language"), paper.titleLanguage == QLatin1String("pt")
                                                      ? QString() : QStringLiteral(" lang=\"%1\"").arg(paper.titleLanguage));
        values.insert(QStringLiteral("category"), Html::escaped(categories.value(paper.category)));
        values.insert(QStringLiteral("format"), Html::escaped(formats.value(paper.format)));
        values.insert(QStringLiteral("authors"), Html::escaped(authors.value(paper.id).join(QStringLiteral(", "))));
        // Paper 12 links to trab_12.pdf. The link is relative, so the PDF has to lie beside the
        // page under this name.
        const QString fullPaper = paper.fullPaper.isEmpty() ? QString() : QStringLiteral("trab_%1.pdf").arg(paper.id);
        values.insert(QStringLiteral("citation"), citationMeta(paper, authors.value(paper.id), congress, fullPaper));
        values.insert(QStringLiteral("fullpaper"), fullPaper.isEmpty() ? QString()
                          : QStringLiteral("<p class=\"artigo\"><a href=\"%1\">Artigo completo / Full paper (PDF)</a></p>\n").arg(fullPaper));
        values.insert(QStringLiteral("doi"), doiLink(paper));
        values.insert(QStringLiteral("sessions"), programme.lines(paper.id));
        values.insert(QStringLiteral("abstract"), abstractPart(paper));
        write(QDir(directory).filePath(QStringLiteral("trab_%1.htm").arg(paper.id)), Html::fill(page, values).toUtf8());
        // Each count is reported once, but not always in order: one thread may report 12 before
        // another reports 11.
        if (progress)
            progress(++written);
    });
    copyInto(proceedings.pictures, directory);
    FullPapers::copy(proceedings, directory);
}

void writeSitePages(const Source::Proceedings &proceedings, const QString &directory)
{
    makeFolder(directory);
    const Source::Congress &congress = proceedings.congress;
    const QString page = resource(QStringLiteral("site.htm"));
    // Kept from page to page, so links, title and text must be set anew in each round or the
    // previous page's would show.
    QHash<QString, QString> values {{QStringLiteral("acronym"), Html::escaped(congress.acronym)},
                                    {QStringLiteral("heading"), Html::escaped(congress.siteHeading)},
                                    {QStringLiteral("dates"), Html::escaped(congress.siteDates)},
                                    {QStringLiteral("footer"), Html::escaped(congress.siteFooter)}};
    for (const Source::SitePage &current : congress.pages) {
        QString links;
        // Every page lists all pages, itself included, with its own link marked by a class.
        for (const Source::SitePage &other : congress.pages)
            links += QStringLiteral("<a%1 href=\"%2.htm\">%3</a>\n")
                         .arg(other.name == current.name ? QStringLiteral(" class=\"atual\"") : QString(), other.name,
                              Html::escaped(other.title));
        values.insert(QStringLiteral("links"), links);
        values.insert(QStringLiteral("title"), Html::escaped(current.title));
        // The organizers' text is HTML already and is not escaped. Only the index gets the links
        // to the programme files, which are relative and so need those files in this same folder.
        values.insert(QStringLiteral("text"), current.html.trimmed() + QLatin1Char('\n')
                                                  + (current.name == QLatin1String("index") ? scheduleLinks() : QString()));
        write(QDir(directory).filePath(current.name + QStringLiteral(".htm")), Html::fill(page, values).toUtf8());
    }
    write(QDir(directory).filePath(QStringLiteral("style.css")), resource(QStringLiteral("style.css")).toUtf8());
    copyInto(proceedings.sitePictures, directory);
}

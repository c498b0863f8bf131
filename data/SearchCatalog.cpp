#include "data/SearchCatalog.h"

#include "data/AttachmentApart.h"
#include "data/Database.h"
#include "data/Queries.h"
#include "data/WordIndex.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <stdexcept>

namespace {
// Published papers with an author link: the papers the search can list.
const char *const listedPapers = "SELECT T.ID_TRA, T.ID_CTT, T.TITULO FROM TRABALHOS T\n"
                                 "WHERE T.STATUS = 'S' AND EXISTS (SELECT 1 FROM TRAB_AUTOR TA WHERE TA.ID_TRA = T.ID_TRA)";
const char *const engineTitleOrder = "\nORDER BY UPPER(T.TITULO) COLLATE UNICODE, T.ID_TRA";

void forEachRow(const QSqlDatabase &database, const QString &sql, const std::function<void(const QSqlQuery &)> &row,
                const std::function<void(const QSqlError &)> &fail)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql) || !query.exec())
        fail(query.lastError());
    while (query.next())
        row(query);
    if (query.lastError().isValid())
        fail(query.lastError());
}

struct Paper
{
    int key;
    int category;
    QString title;
};
} // namespace

SearchCatalog SearchCatalog::read(Transaction &transaction, const WordIndex &titleOrder)
{
    transaction.start();
    return read(
        [&transaction](const QString &sql, const std::function<void(const QSqlQuery &)> &row) {
            forEachRow(transaction.database().handle(), sql, row,
                       [&transaction](const QSqlError &error) { throw transaction.database().dropIfLost(error); });
        },
        titleOrder);
}

SearchCatalog SearchCatalog::readApart(const QString &connection, const WordIndex &titleOrder)
{
    return readOnAttachmentApart(connection, QStringLiteral("-catalog"), [&titleOrder](QSqlDatabase &database) {
        return read(
            [&database](const QString &sql, const std::function<void(const QSqlQuery &)> &row) {
                forEachRow(database, sql, row, [](const QSqlError &error) { throw std::runtime_error(error.text().toStdString()); });
            },
            titleOrder);
    });
}

SearchCatalog SearchCatalog::read(const Rows &forEachRow, const WordIndex &titleOrder)
{
    const bool sorted = !titleOrder.knowsTitleOrder();
    std::vector<Paper> papers;
    forEachRow(QString::fromUtf8(listedPapers) + (sorted ? QString::fromUtf8(engineTitleOrder) : QString()),
               [&papers](const QSqlQuery &row) { papers.push_back({row.value(0).toInt(), row.value(1).toInt(), row.value(2).toString()}); });
    if (!sorted) {
        std::vector<int> keys;
        keys.reserve(papers.size());
        QHash<int, std::size_t> at;
        for (std::size_t i = 0; i < papers.size(); ++i) {
            keys.push_back(papers[i].key);
            at.insert(papers[i].key, i);
        }
        titleOrder.sortByTitle(keys);
        std::vector<Paper> ordered;
        ordered.reserve(papers.size());
        for (const int key : keys)
            ordered.push_back(std::move(papers[at.value(key)]));
        papers = std::move(ordered);
    }

    SearchCatalog catalog;
    qsizetype titleBytes = 0;
    for (const Paper &paper : papers)
        titleBytes += paper.title.size() + 1;
    catalog.m_titles.reserve(qsizetype(papers.size()), titleBytes);
    catalog.m_keys.reserve(papers.size());
    catalog.m_categories.reserve(papers.size());
    for (const Paper &paper : papers) {
        catalog.m_keys.push_back(paper.key);
        catalog.m_categories.push_back(paper.category);
        catalog.m_titles.append(paper.title);
    }
    papers = {};

    // Each link to a listed paper as (ID_AUT, place in the title order), by author.
    std::vector<std::pair<int, int>> placeOfKey;
    placeOfKey.reserve(catalog.m_keys.size());
    for (std::size_t i = 0; i < catalog.m_keys.size(); ++i)
        placeOfKey.emplace_back(catalog.m_keys[i], static_cast<int>(i));
    std::sort(placeOfKey.begin(), placeOfKey.end());
    std::vector<std::pair<int, int>> links;
    forEachRow(QStringLiteral("SELECT TA.ID_AUT, TA.ID_TRA FROM TRAB_AUTOR TA"), [&](const QSqlQuery &row) {
        const int paper = row.value(1).toInt();
        const auto place = std::lower_bound(placeOfKey.begin(), placeOfKey.end(), std::pair(paper, INT_MIN));
        if (place != placeOfKey.end() && place->first == paper)
            links.emplace_back(row.value(0).toInt(), place->second);
    });
    placeOfKey = {};
    std::sort(links.begin(), links.end());

    // The names of the authors with a link, their papers beside them.
    catalog.m_papers.reserve(links.size());
    forEachRow(QStringLiteral("SELECT A.ID_AUT, A.NOME FROM AUTORES A"), [&](const QSqlQuery &row) {
        const int author = row.value(0).toInt();
        auto link = std::lower_bound(links.begin(), links.end(), std::pair(author, INT_MIN));
        if (link == links.end() || link->first != author)
            return;
        for (; link != links.end() && link->first == author; ++link)
            catalog.m_papers.push_back(link->second);
        catalog.m_papersEnd.push_back(static_cast<std::uint32_t>(catalog.m_papers.size()));
        catalog.m_names.append(row.value(1).toString());
    });
    catalog.m_titles.squeeze();
    catalog.m_names.squeeze();
    catalog.m_papers.shrink_to_fit();
    catalog.m_papersEnd.shrink_to_fit();
    return catalog;
}

std::vector<int> SearchCatalog::papers(const Queries::SearchCriteria &criteria, const std::optional<std::vector<int>> &categories) const
{
    std::vector<char> kept(m_keys.size(), 1);
    const auto keepOnly = [&kept](const std::vector<char> &marks) {
        for (std::size_t i = 0; i < kept.size(); ++i)
            kept[i] = kept[i] && marks[i];
    };
    if (criteria.byAuthor) {
        std::vector<char> marks(m_keys.size(), 0);
        markAuthors(Queries::containing(criteria.author), marks);
        keepOnly(marks);
    }
    if (criteria.byTitle) {
        std::vector<char> marks(m_keys.size(), 0);
        for (const int place : m_titles.matching(Queries::containing(criteria.title)))
            marks[static_cast<std::size_t>(place)] = 1;
        keepOnly(marks);
    }
    if (categories) {
        for (std::size_t i = 0; i < kept.size(); ++i)
            kept[i] = kept[i] && std::find(categories->begin(), categories->end(), m_categories[i]) != categories->end();
    }
    return keysOf(kept);
}

std::vector<int> SearchCatalog::papersWithAuthor(QStringView pattern) const
{
    std::vector<char> marks(m_keys.size(), 0);
    markAuthors(pattern, marks);
    return keysOf(marks);
}

void SearchCatalog::markAuthors(QStringView pattern, std::vector<char> &marks) const
{
    for (const int author : m_names.matching(pattern)) {
        const std::uint32_t begin = author == 0 ? 0 : m_papersEnd[static_cast<std::size_t>(author) - 1];
        for (std::uint32_t i = begin; i < m_papersEnd[static_cast<std::size_t>(author)]; ++i)
            marks[static_cast<std::size_t>(m_papers[i])] = 1;
    }
}

std::vector<int> SearchCatalog::keysOf(const std::vector<char> &marks) const
{
    std::vector<int> keys;
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i])
            keys.push_back(m_keys[i]);
    return keys;
}

std::size_t SearchCatalog::memory() const
{
    return m_titles.memory() + m_names.memory()
           + (m_keys.capacity() + m_categories.capacity() + m_papers.capacity()) * sizeof(int)
           + m_papersEnd.capacity() * sizeof(std::uint32_t);
}

#include "data/SearchCatalog.h"

#include "data/AttachmentApart.h"
#include "data/Database.h"
#include "data/Queries.h"
#include "data/TitleOrder.h"
#include "data/WordIndex.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <future>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <stdexcept>

namespace {
// Published papers; those with an author link are the papers the search can list.
const char *const publishedPapers = "SELECT T.ID_TRA, T.ID_CTT, T.TITULO FROM TRABALHOS T WHERE T.STATUS = 'S'";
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

// The papers come in the word index's title order when it knows one; else in the order made
// here with ICU (TitleOrder) when the engine orders its sample alike, while the links and names
// are read; else in the order of the engine's sort.
SearchCatalog SearchCatalog::read(const Rows &forEachRow, const WordIndex &titleOrder)
{
    bool orderedHere = false;
    if (!titleOrder.knowsTitleOrder()) {
        std::vector<int> sample;
        forEachRow(TitleOrder::sampleInEngineOrder(), [&sample](const QSqlQuery &row) { sample.push_back(row.value(0).toInt()); });
        orderedHere = TitleOrder::agreesOnSample(sample);
    }
    std::optional<SearchCatalog> catalog;
    if (orderedHere)
        catalog = read(forEachRow, titleOrder, false); // nothing for a title too long for the order made here
    if (!catalog)
        catalog = read(forEachRow, titleOrder, !titleOrder.knowsTitleOrder());
    // What the read held beside the catalog (the rows, the sort keys) goes back to the system: the
    // allocator keeps what each of its threads freed otherwise, tens of MiB at 100,000 papers.
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    return std::move(*catalog);
}

std::optional<SearchCatalog> SearchCatalog::read(const Rows &forEachRow, const WordIndex &titleOrder, bool sorted)
{
    Papers published;
    forEachRow(QString::fromUtf8(publishedPapers) + (sorted ? QString::fromUtf8(engineTitleOrder) : QString()),
               [&published](const QSqlQuery &row) {
                   published.keys.push_back(row.value(0).toInt());
                   published.categories.push_back(row.value(1).toInt());
                   published.titles.push_back(row.value(2).toString());
               });
    // Where each paper stands in `published`, by key.
    std::vector<std::pair<int, std::uint32_t>> byKey;
    byKey.reserve(published.keys.size());
    for (std::size_t i = 0; i < published.keys.size(); ++i)
        byKey.emplace_back(published.keys[i], std::uint32_t(i));
    std::sort(byKey.begin(), byKey.end());

    // Put in order beside the reading of the links, then kept and folded beside that of the names.
    std::future<std::optional<std::vector<std::uint32_t>>> ordered =
        std::async(std::launch::async, [&] { return inTitleOrder(published, titleOrder, sorted); });
    SearchCatalog catalog;
    std::vector<char> linked(published.keys.size(), 0);
    std::future<bool> placed;
    try {
        // Each link to a published paper as (ID_AUT, ID_TRA), by author.
        std::vector<std::pair<int, int>> links;
        forEachRow(QStringLiteral("SELECT TA.ID_AUT, TA.ID_TRA FROM TRAB_AUTOR TA"), [&](const QSqlQuery &row) {
            const int paper = row.value(1).toInt();
            const auto at = std::lower_bound(byKey.begin(), byKey.end(), std::pair(paper, std::uint32_t(0)));
            if (at != byKey.end() && at->first == paper) {
                linked[at->second] = 1;
                links.emplace_back(row.value(0).toInt(), paper);
            }
        });
        std::sort(links.begin(), links.end());
        placed = std::async(std::launch::async, [&] {
            const std::optional<std::vector<std::uint32_t>> places = ordered.get();
            if (places)
                catalog.placePapers(published, *places, linked);
            return places.has_value();
        });

        // The names of the authors with a link, their papers' keys beside them. The names come
        // mostly in the order of their keys: the next author's links are looked for first where
        // the last one's ended. They are folded a part at a time beside the reading.
        catalog.m_papers.reserve(links.size());
        constexpr std::size_t namesInPart = 16384;
        std::vector<QString> names;
        std::vector<std::future<FoldedTexts>> folding;
        const auto foldPart = [&names, &folding] {
            folding.push_back(std::async(std::launch::async, [part = std::move(names)] { return FoldedTexts::folded(part); }));
            names = {};
            names.reserve(namesInPart);
        };
        names.reserve(namesInPart);
        auto next = links.begin();
        forEachRow(QStringLiteral("SELECT A.ID_AUT, A.NOME FROM AUTORES A"), [&](const QSqlQuery &row) {
            const int author = row.value(0).toInt();
            const bool here = (next == links.end() || next->first >= author) && (next == links.begin() || std::prev(next)->first < author);
            auto link = here ? next : std::lower_bound(links.begin(), links.end(), std::pair(author, INT_MIN));
            if (link == links.end() || link->first != author)
                return;
            for (; link != links.end() && link->first == author; ++link)
                catalog.m_papers.push_back(link->second);
            next = link;
            catalog.m_papersEnd.push_back(static_cast<std::uint32_t>(catalog.m_papers.size()));
            catalog.m_authorKeys.push_back(author);
            names.push_back(row.value(1).toString());
            if (names.size() == namesInPart)
                foldPart();
        });
        foldPart();
        std::vector<FoldedTexts> parts;
        for (std::future<FoldedTexts> &part : folding)
            parts.push_back(part.get());
        catalog.m_names = FoldedTexts::joined(std::move(parts));
    } catch (...) {
        (placed.valid() ? placed.wait() : ordered.wait());
        throw;
    }
    if (!placed.get())
        return std::nullopt;
    catalog.m_names.squeeze();
    catalog.m_papers.shrink_to_fit();
    catalog.m_papersEnd.shrink_to_fit();
    catalog.m_authorKeys.shrink_to_fit();
    catalog.placeKeys();

    // Each author's papers as places in the title order, in that order.
    std::vector<std::pair<int, int>> placeOfKey;
    placeOfKey.reserve(catalog.m_keys.size());
    for (std::size_t i = 0; i < catalog.m_keys.size(); ++i)
        placeOfKey.emplace_back(catalog.m_keys[i], static_cast<int>(i));
    std::sort(placeOfKey.begin(), placeOfKey.end());
    std::uint32_t begin = 0;
    for (const std::uint32_t end : catalog.m_papersEnd) {
        for (std::uint32_t i = begin; i < end; ++i)
            catalog.m_papers[i] = std::lower_bound(placeOfKey.begin(), placeOfKey.end(), std::pair(catalog.m_papers[i], INT_MIN))->second;
        std::sort(catalog.m_papers.begin() + begin, catalog.m_papers.begin() + end);
        begin = end;
    }
    return catalog;
}

// The places of the published papers in title order: the word index's when it knows one, the
// engine's when it sorted them, else made here; nothing when that cannot be the engine's.
std::optional<std::vector<std::uint32_t>> SearchCatalog::inTitleOrder(const Papers &published, const WordIndex &titleOrder, bool sorted)
{
    if (!titleOrder.knowsTitleOrder() && !sorted)
        return TitleOrder::order(published.titles, published.keys);
    std::vector<std::uint32_t> places(published.keys.size());
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i] = std::uint32_t(i);
    if (titleOrder.knowsTitleOrder()) {
        std::vector<int> keys = published.keys;
        titleOrder.sortByTitle(keys);
        QHash<int, std::uint32_t> at;
        for (std::size_t i = 0; i < published.keys.size(); ++i)
            at.insert(published.keys[i], std::uint32_t(i));
        for (std::size_t i = 0; i < keys.size(); ++i)
            places[i] = at.value(keys[i]);
    }
    return places;
}

// The papers with an author link (the papers the search can list) at `places`, with their
// categories and folded titles.
void SearchCatalog::placePapers(const Papers &published, const std::vector<std::uint32_t> &places, const std::vector<char> &linked)
{
    std::size_t count = 0;
    qsizetype titleBytes = 0;
    for (const std::uint32_t place : places)
        if (linked[place]) {
            ++count;
            titleBytes += published.titles[place].size() + 1;
        }
    m_titles.reserve(qsizetype(count), titleBytes);
    m_keys.reserve(count);
    m_categories.reserve(count);
    for (const std::uint32_t place : places) {
        if (!linked[place])
            continue;
        m_keys.push_back(published.keys[place]);
        m_categories.push_back(published.categories[place]);
        m_titles.append(published.titles[place]);
    }
    m_titles.squeeze();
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

// One pass over every author's papers: the authors' papers are marked, and then each author with
// a marked paper is one. Well under a millisecond at 330,000 links, against an index look-up of
// the engine a link.
std::vector<int> SearchCatalog::coauthors(const std::vector<int> &authors) const
{
    const auto papersOf = [this](std::size_t author) {
        return std::pair(m_papers.begin() + (author == 0 ? 0 : m_papersEnd[author - 1]), m_papers.begin() + m_papersEnd[author]);
    };
    std::vector<char> marks(m_keys.size(), 0);
    for (const int key : authors)
        for (auto at = m_authorKeys.begin(); (at = std::find(at, m_authorKeys.end(), key)) != m_authorKeys.end(); ++at) {
            const auto [begin, end] = papersOf(std::size_t(at - m_authorKeys.begin()));
            for (auto paper = begin; paper != end; ++paper)
                marks[std::size_t(*paper)] = 1;
        }
    std::vector<int> found;
    std::size_t begin = 0;
    for (std::size_t author = 0; author < m_papersEnd.size(); ++author) {
        const std::size_t end = m_papersEnd[author];
        for (std::size_t i = begin; i < end; ++i)
            if (marks[std::size_t(m_papers[i])]) {
                found.push_back(m_authorKeys[author]);
                break;
            }
        begin = end;
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void SearchCatalog::placeKeys()
{
    m_placesByKey.resize(m_keys.size());
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        m_placesByKey[i] = std::uint32_t(i);
    std::sort(m_placesByKey.begin(), m_placesByKey.end(), [this](std::uint32_t a, std::uint32_t b) { return m_keys[a] < m_keys[b]; });
}

int SearchCatalog::placeOf(int paper) const
{
    const auto at = std::lower_bound(m_placesByKey.begin(), m_placesByKey.end(), paper,
                                     [this](std::uint32_t place, int key) { return m_keys[place] < key; });
    return at != m_placesByKey.end() && m_keys[*at] == paper ? int(*at) : -1;
}

// Folded titles of printable ASCII alone can be equal in the collation only when they are equal
// but for trailing blanks, which the engine's comparison pads: such a title holds no character
// the collation passes over, nor one that only its accents or case tell apart from another's.
bool SearchCatalog::mayTie(int place, int other) const
{
    std::string_view a = m_titles.at(place);
    std::string_view b = m_titles.at(other);
    const auto plain = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
    };
    if (!plain(a) || !plain(b))
        return true;
    const auto trimmed = [](std::string_view text) {
        const std::size_t end = text.find_last_not_of(' ');
        return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
    };
    return trimmed(a) == trimmed(b);
}

std::optional<std::vector<SearchCatalog::AgendaRow>> SearchCatalog::inAgendaOrder(std::vector<AgendaRow> rows) const
{
    std::vector<std::pair<int, std::size_t>> placed; // the place of each row's paper, and the row
    placed.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int place = placeOf(rows[i].paper);
        if (place < 0)
            return std::nullopt;
        placed.emplace_back(place, i);
    }
    // Within equal titles: by place in the session, null first, then by paper.
    const auto within = [&rows](std::size_t a, std::size_t b) {
        return std::tuple(rows[a].position.has_value(), rows[a].position.value_or(0), rows[a].paper)
               < std::tuple(rows[b].position.has_value(), rows[b].position.value_or(0), rows[b].paper);
    };
    std::sort(placed.begin(), placed.end(), [&within](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : within(a.second, b.second);
    });
    for (std::size_t i = 1; i < placed.size(); ++i) {
        const auto &[place, row] = placed[i];
        const auto &[before, rowBefore] = placed[i - 1];
        if (place == before ? !within(rowBefore, row) : !within(rowBefore, row) && mayTie(before, place))
            return std::nullopt;
    }
    std::vector<AgendaRow> ordered;
    ordered.reserve(rows.size());
    for (const auto &[place, row] : placed)
        ordered.push_back(rows[row]);
    return ordered;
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
           + (m_keys.capacity() + m_categories.capacity() + m_papers.capacity() + m_authorKeys.capacity()) * sizeof(int)
           + (m_papersEnd.capacity() + m_placesByKey.capacity()) * sizeof(std::uint32_t);
}

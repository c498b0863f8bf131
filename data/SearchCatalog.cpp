#include "data/SearchCatalog.h"

#include "data/AttachmentApart.h"
#include "data/ClientAttachment.h"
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

// The row a QSqlQuery is at.
class QueryRow : public RowValues
{
public:
    explicit QueryRow(const QSqlQuery &query) : m_query(query) {}
    int integer(int column) const override { return m_query.value(column).toInt(); }
    QString text(int column) const override { return m_query.value(column).toString(); }

private:
    const QSqlQuery &m_query;
};

void forEachRow(const QSqlDatabase &database, const QString &sql, const std::function<void(const RowValues &)> &row,
                const std::function<void(const QSqlError &)> &fail)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql) || !query.exec())
        fail(query.lastError());
    const QueryRow values(query);
    while (query.next())
        row(values);
    if (query.lastError().isValid())
        fail(query.lastError());
}

// Where each of a list of distinct keys stands in it: a table over the keys' span when they are
// dense enough (as keys given in turn are), else the keys sorted.
class KeyPlaces
{
public:
    explicit KeyPlaces(const std::vector<int> &keys)
    {
        if (keys.empty())
            return;
        const auto [lowest, highest] = std::minmax_element(keys.begin(), keys.end());
        m_lowest = *lowest;
        if (std::int64_t(*highest) - m_lowest < std::int64_t(keys.size()) * 4 + 1024) {
            m_table.assign(std::size_t(std::int64_t(*highest) - m_lowest + 1), -1);
            for (std::size_t i = 0; i < keys.size(); ++i)
                m_table[std::size_t(std::int64_t(keys[i]) - m_lowest)] = int(i);
        } else {
            for (std::size_t i = 0; i < keys.size(); ++i)
                m_sorted.emplace_back(keys[i], int(i));
            std::sort(m_sorted.begin(), m_sorted.end());
        }
    }

    // The place of `key`; -1 when it is not one of them.
    int of(int key) const
    {
        if (!m_table.empty()) {
            const std::int64_t at = std::int64_t(key) - m_lowest;
            return at >= 0 && at < std::int64_t(m_table.size()) ? m_table[std::size_t(at)] : -1;
        }
        const auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), std::pair(key, INT_MIN));
        return at != m_sorted.end() && at->first == key ? at->second : -1;
    }

private:
    std::int64_t m_lowest = 0;
    std::vector<int> m_table;
    std::vector<std::pair<int, int>> m_sorted;
};

} // namespace

SearchCatalog SearchCatalog::read(Transaction &transaction, const WordIndex &titleOrder)
{
    transaction.start();
    const Rows rows = [&transaction](const QString &sql, const std::function<void(const RowValues &)> &row) {
        forEachRow(transaction.database().handle(), sql, row,
                   [&transaction](const QSqlError &error) { throw transaction.database().dropIfLost(error); });
    };
    return read(Readers {rows, rows, rows, std::launch::deferred}, titleOrder);
}

// The papers, the links and the names are read at once, each on an attachment of its own made
// through the client's own interface (each statement in a transaction of its own, as Qt's
// driver runs one outside a transaction); in turn on one attachment through Qt's driver with a
// client that has no such interface.
SearchCatalog SearchCatalog::readApart(const QString &connection, const WordIndex &titleOrder)
{
    const ClientAttachment::Target target = ClientAttachment::of(connection);
    std::unique_ptr<ClientAttachment> papers = ClientAttachment::attach(target);
    if (!papers) {
        return readOnAttachmentApart(connection, QStringLiteral("-catalog"), [&titleOrder](QSqlDatabase &database) {
            const Rows rows = [&database](const QString &sql, const std::function<void(const RowValues &)> &row) {
                forEachRow(database, sql, row, [](const QSqlError &error) { throw std::runtime_error(error.text().toStdString()); });
            };
            return read(Readers {rows, rows, rows, std::launch::deferred}, titleOrder);
        });
    }
    const Rows apart = [&target](const QString &sql, const std::function<void(const RowValues &)> &row) {
        ClientAttachment::attach(target)->forEachRow(sql, row);
    };
    const Rows onPapers = [&papers](const QString &sql, const std::function<void(const RowValues &)> &row) {
        papers->forEachRow(sql, row);
    };
    return read(Readers {onPapers, apart, apart, std::launch::async}, titleOrder);
}

// The papers come in the word index's title order when it knows one; else in the order made
// here with ICU (TitleOrder) when the engine orders its sample alike; else in the order of the
// engine's sort. The links and the names are read beside the papers (or after them, in turn).
SearchCatalog SearchCatalog::read(const Readers &readers, const WordIndex &titleOrder)
{
    std::optional<SearchCatalog> catalog;
    {
        std::future<Links> links = std::async(readers.launch, [&readers] { return readLinks(readers.links); });
        std::future<Names> names = std::async(readers.launch, [&readers] { return readNames(readers.names); });
        // A failure of any read fails the whole: what is read beside is waited for and let go.
        bool orderedHere = false;
        if (!titleOrder.knowsTitleOrder()) {
            std::vector<int> sample;
            readers.papers(TitleOrder::sampleInEngineOrder(),
                           [&sample](const RowValues &row) { sample.push_back(row.integer(0)); });
            orderedHere = TitleOrder::agreesOnSample(sample);
        }
        const bool engineSorts = !titleOrder.knowsTitleOrder() && !orderedHere;
        Papers published = readPapers(readers.papers, engineSorts);
        // Put in order, and the titles folded, beside the reading of the links and the names.
        std::future<std::optional<Ordered>> ordered =
            std::async(std::launch::async, [&] { return inOrder(published, titleOrder, engineSorts); });
        const Links linked = links.get();
        const Names named = names.get();
        std::optional<Ordered> inTitleOrder = ordered.get();
        if (!inTitleOrder) { // a title too long for the order made here
            published = readPapers(readers.papers, true);
            inTitleOrder = inOrder(published, titleOrder, true);
        }
        catalog = joined(published, *inTitleOrder, linked, named);
    }
    // What the read held beside the catalog (the rows, the sort keys) goes back to the system: the
    // allocator keeps what each of its threads freed otherwise, tens of MiB at 100,000 papers.
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    return std::move(*catalog);
}

SearchCatalog::Papers SearchCatalog::readPapers(const Rows &rows, bool sorted)
{
    Papers published;
    const QString sql = QString::fromUtf8(publishedPapers) + (sorted ? QString::fromUtf8(engineTitleOrder) : QString());
    rows(sql, [&published](const RowValues &row) {
        published.keys.push_back(row.integer(0));
        published.categories.push_back(row.integer(1));
        published.titles.push_back(row.text(2));
    });
    return published;
}

SearchCatalog::Links SearchCatalog::readLinks(const Rows &rows)
{
    Links links;
    rows(QStringLiteral("SELECT TA.ID_AUT, TA.ID_TRA FROM TRAB_AUTOR TA"),
         [&links](const RowValues &row) { links.emplace_back(row.integer(0), row.integer(1)); });
    return links;
}

// The names are folded a part at a time beside the reading.
SearchCatalog::Names SearchCatalog::readNames(const Rows &rows)
{
    Names names;
    constexpr std::size_t namesInPart = 16384;
    std::vector<QString> part;
    std::vector<std::future<FoldedTexts>> folding;
    const auto foldPart = [&part, &folding] {
        folding.push_back(std::async(std::launch::async, [texts = std::move(part)] { return FoldedTexts::folded(texts); }));
        part = {};
        part.reserve(namesInPart);
    };
    part.reserve(namesInPart);
    try {
        rows(QStringLiteral("SELECT A.ID_AUT, A.NOME FROM AUTORES A"), [&](const RowValues &row) {
            names.keys.push_back(row.integer(0));
            part.push_back(row.text(1));
            if (part.size() == namesInPart)
                foldPart();
        });
    } catch (...) {
        for (std::future<FoldedTexts> &folded : folding)
            folded.wait();
        throw;
    }
    foldPart();
    std::vector<FoldedTexts> parts;
    for (std::future<FoldedTexts> &folded : folding)
        parts.push_back(folded.get());
    names.folded = FoldedTexts::joined(std::move(parts));
    return names;
}

std::optional<SearchCatalog::Ordered> SearchCatalog::inOrder(const Papers &published, const WordIndex &titleOrder, bool sorted)
{
    std::optional<std::vector<std::uint32_t>> places = inTitleOrder(published, titleOrder, sorted);
    if (!places)
        return std::nullopt;
    std::vector<QString> titles;
    titles.reserve(places->size());
    for (const std::uint32_t place : *places)
        titles.push_back(published.titles[place]);
    return Ordered {std::move(*places), FoldedTexts::folded(titles)};
}

SearchCatalog SearchCatalog::joined(const Papers &published, const Ordered &ordered, const Links &links, const Names &names)
{
    const KeyPlaces inPublished(published.keys);

    const KeyPlaces inNames(names.keys);
    SearchCatalog catalog;
    std::vector<char> linked(published.keys.size(), 0);
    // The links to published papers, by the place of their author in `names`: the papers of the
    // author at i are papersOf[starts[i] .. starts[i + 1]).
    std::vector<std::uint32_t> starts(names.keys.size() + 1, 0);
    std::vector<std::pair<int, int>> kept; // (the author's place, ID_TRA)
    kept.reserve(links.size());
    for (const auto &[author, paper] : links) {
        if (const int at = inPublished.of(paper); at >= 0) {
            linked[std::size_t(at)] = 1;
            if (const int named = inNames.of(author); named >= 0) {
                kept.emplace_back(named, paper);
                ++starts[std::size_t(named) + 1];
            }
        }
    }
    for (std::size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    std::vector<int> papersOf(kept.size());
    {
        std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
        for (const auto &[named, paper] : kept)
            papersOf[next[std::size_t(named)]++] = paper;
    }

    // The authors with a link, in the order of `names`, their papers' keys beside them.
    catalog.m_papers.reserve(kept.size());
    std::vector<int> named; // where each author kept stands in `names`
    for (std::size_t i = 0; i < names.keys.size(); ++i) {
        if (starts[i] == starts[i + 1])
            continue;
        catalog.m_papers.insert(catalog.m_papers.end(), papersOf.begin() + starts[i], papersOf.begin() + starts[i + 1]);
        catalog.m_papersEnd.push_back(static_cast<std::uint32_t>(catalog.m_papers.size()));
        catalog.m_authorKeys.push_back(names.keys[i]);
        named.push_back(int(i));
    }
    catalog.m_names = names.folded.only(named);
    catalog.placePapers(published, ordered, linked);
    catalog.m_names.squeeze();
    catalog.m_papers.shrink_to_fit();
    catalog.m_papersEnd.shrink_to_fit();
    catalog.m_authorKeys.shrink_to_fit();
    catalog.placeKeys();

    // Each author's papers as places in the title order, in that order.
    const KeyPlaces inTitleOrder(catalog.m_keys);
    std::uint32_t begin = 0;
    for (const std::uint32_t end : catalog.m_papersEnd) {
        for (std::uint32_t i = begin; i < end; ++i)
            catalog.m_papers[i] = inTitleOrder.of(catalog.m_papers[i]);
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

// The papers with an author link (the papers the search can list) in title order, with their
// categories and folded titles.
void SearchCatalog::placePapers(const Papers &published, const Ordered &ordered, const std::vector<char> &linked)
{
    std::vector<int> kept; // where each paper kept stands in the title order
    for (std::size_t i = 0; i < ordered.places.size(); ++i)
        if (linked[ordered.places[i]])
            kept.push_back(int(i));
    m_keys.reserve(kept.size());
    m_categories.reserve(kept.size());
    for (const int i : kept) {
        m_keys.push_back(published.keys[ordered.places[std::size_t(i)]]);
        m_categories.push_back(published.categories[ordered.places[std::size_t(i)]]);
    }
    m_titles = ordered.titles.only(kept);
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

// Xapian's headers come before the project's, whose Qt keyword macros they would trip over.
#include <xapian.h>

#include "data/WordEngine.h"

#include <algorithm>
#include <cstdint>
#include <future>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Every document id from `first` to `last`, as a filter: it adds no weight, so a document
// found in a range weighs what it weighs in the whole index.
class DocumentRange final : public Xapian::PostingSource
{
public:
    DocumentRange(Xapian::docid first, Xapian::docid last) : m_first(first), m_last(last) { }

    void init(const Xapian::Database &database) override
    {
        m_at = 0;
        m_documents = database.get_doccount();
    }
    Xapian::doccount get_termfreq_min() const override { return 0; }
    Xapian::doccount get_termfreq_est() const override { return get_termfreq_max(); }
    Xapian::doccount get_termfreq_max() const override
    {
        return m_first > m_last ? 0 : std::min<Xapian::doccount>(m_documents, m_last - m_first + 1);
    }
    void next(double) override { m_at = m_at == 0 ? m_first : m_at + 1; }
    void skip_to(Xapian::docid document, double) override { m_at = std::max({m_at, m_first, document}); }
    bool at_end() const override { return m_at > m_last; }
    Xapian::docid get_docid() const override { return m_at; }
    PostingSource *clone() const override { return new DocumentRange(m_first, m_last); }

private:
    Xapian::docid m_first;
    Xapian::docid m_last;
    Xapian::docid m_at = 0;
    Xapian::doccount m_documents = 0;
};

// A document found, with its weight.
struct Match
{
    double weight;
    Xapian::docid document;
};

// Xapian's order: the heavier first, ties by ascending document id.
bool before(const Match &a, const Match &b)
{
    return a.weight > b.weight || (a.weight == b.weight && a.document < b.document);
}

Xapian::Query queryOf(const std::vector<WordEngine::Clause> &clauses)
{
    std::vector<Xapian::Query> queries;
    for (const WordEngine::Clause &clause : clauses)
        queries.emplace_back(clause.phrase ? Xapian::Query::OP_PHRASE : Xapian::Query::OP_SYNONYM, clause.terms.begin(),
                             clause.terms.end(), clause.phrase ? static_cast<Xapian::termcount>(clause.terms.size()) : 0);
    return Xapian::Query(Xapian::Query::OP_AND, queries.begin(), queries.end());
}

// The matches of `query` in one database, in Xapian's order, at most `most`.
std::vector<Match> matchesOf(const Xapian::Database &database, const Xapian::Query &query, Xapian::doccount most)
{
    Xapian::Enquire enquire(database);
    enquire.set_query(query);
    enquire.set_docid_order(Xapian::Enquire::ASCENDING);
    const Xapian::MSet found = enquire.get_mset(0, most);
    std::vector<Match> matches;
    matches.reserve(found.size());
    for (auto match = found.begin(); match != found.end(); ++match)
        matches.push_back({match.get_weight(), *match});
    return matches;
}

// The index is searched in ranges of document ids at once, each range by a database of its own
// over the same file (a database is used by one thread at a time), the first on the caller's
// thread. A document weighs the same in its range as in the whole index (the statistics are the
// whole index's, and the range adds no weight), so the ranges' matches, each in Xapian's order,
// merge into the order of one search of the whole index.
class XapianIndex final : public WordEngine::Index
{
public:
    XapianIndex(int fd, int parts)
        : m_fd(fd), m_start(::lseek(fd, 0, SEEK_CUR)), m_wanted(static_cast<std::size_t>(std::max(parts, 1)))
    {
        m_parts.emplace_back(fd, Xapian::DB_BACKEND_GLASS);
    }

    std::string metadata(const std::string &key) const override
    {
        try {
            return m_parts.front().get_metadata(key);
        } catch (const Xapian::Error &error) {
            throw WordEngine::Error(error.get_description());
        }
    }

    std::vector<int> search(const std::vector<WordEngine::Clause> &clauses) override
    {
        try {
            openParts();
            const Xapian::doccount documents = m_parts.front().get_doccount();
            const std::uint64_t last = m_parts.front().get_lastdocid();
            const std::size_t parts = m_parts.size();
            // Each range's query is made here: a query is not to be shared between threads.
            std::vector<std::pair<Xapian::Query, Xapian::doccount>> ranges; // and the most each can find
            if (parts == 1)
                ranges.emplace_back(queryOf(clauses), documents);
            for (std::size_t part = 0; parts > 1 && part < parts; ++part) {
                const auto first = static_cast<Xapian::docid>(last * part / parts + 1);
                const auto end = static_cast<Xapian::docid>(last * (part + 1) / parts);
                ranges.emplace_back(Xapian::Query(Xapian::Query::OP_FILTER, queryOf(clauses),
                                                  Xapian::Query((new DocumentRange(first, end))->release())),
                                    std::min<Xapian::doccount>(documents, end - first + 1));
            }
            std::vector<std::future<std::vector<Match>>> others;
            for (std::size_t part = 1; part < parts; ++part) {
                const auto search = [this, part, &ranges] { return matchesOf(m_parts[part], ranges[part].first, ranges[part].second); };
                try {
                    others.push_back(std::async(std::launch::async, search));
                } catch (const std::system_error &) {
                    others.push_back(std::async(std::launch::deferred, search)); // no thread to be had: searched here
                }
            }
            std::vector<Match> matches = matchesOf(m_parts.front(), ranges.front().first, ranges.front().second);
            for (std::future<std::vector<Match>> &other : others) {
                const std::vector<Match> more = other.get();
                const auto middle = static_cast<std::ptrdiff_t>(matches.size());
                matches.insert(matches.end(), more.begin(), more.end());
                std::inplace_merge(matches.begin(), matches.begin() + middle, matches.end(), before);
            }
            std::vector<int> ids;
            ids.reserve(matches.size());
            for (const Match &match : matches)
                ids.push_back(static_cast<int>(match.document));
            return ids;
        } catch (const Xapian::Error &error) {
            throw WordEngine::Error(error.get_description());
        }
    }

private:
    // The other ranges' databases, at the first search (the title order alone needs none): the
    // same open file, each with a descriptor of its own, opened where the first was (the
    // descriptors share one offset; a database reads at offsets of its own).
    void openParts()
    {
        while (m_parts.size() < m_wanted) {
            const int copy = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
            if (copy < 0 || ::lseek(copy, m_start, SEEK_SET) != m_start) {
                if (copy >= 0)
                    ::close(copy);
                m_wanted = m_parts.size(); // fewer ranges: the same matches
                return;
            }
            m_parts.emplace_back(copy, Xapian::DB_BACKEND_GLASS);
        }
    }

    int m_fd; // the first database's
    off_t m_start; // where the index starts in the file
    std::size_t m_wanted;
    std::vector<Xapian::Database> m_parts;
};

class XapianEngine final : public WordEngine
{
public:
    std::vector<std::string> stems(const std::string &word) const override
    {
        // A stemmer is not to be used by two threads at once: each thread that stems has its own.
        thread_local const Xapian::Stem portuguese("portuguese");
        thread_local const Xapian::Stem english("english");
        return {portuguese(word), english(word)};
    }

    std::unique_ptr<Index> open(int fd, int parts) const override
    {
        try {
            return std::make_unique<XapianIndex>(fd, parts);
        } catch (const Xapian::Error &error) {
            throw WordEngine::Error(error.get_description());
        }
    }
};
} // namespace

const WordEngine &xapianWordEngine()
{
    static const XapianEngine engine;
    return engine;
}

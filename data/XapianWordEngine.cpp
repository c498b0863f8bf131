// Xapian's headers come before the project's, whose Qt keyword macros they would trip over.
#include <xapian.h>

#include "data/WordEngine.h"

namespace {
class XapianIndex final : public WordEngine::Index
{
public:
    explicit XapianIndex(int fd) : m_database(fd, Xapian::DB_BACKEND_GLASS) { }

    std::string metadata(const std::string &key) const override
    {
        try {
            return m_database.get_metadata(key);
        } catch (const Xapian::Error &error) {
            throw WordEngine::Error(error.get_description());
        }
    }

    std::vector<int> search(const std::vector<WordEngine::Clause> &clauses) override
    {
        try {
            std::vector<Xapian::Query> queries;
            for (const WordEngine::Clause &clause : clauses)
                queries.emplace_back(clause.phrase ? Xapian::Query::OP_PHRASE : Xapian::Query::OP_SYNONYM, clause.terms.begin(),
                                     clause.terms.end(), clause.phrase ? static_cast<Xapian::termcount>(clause.terms.size()) : 0);
            Xapian::Enquire enquire(m_database);
            enquire.set_query(Xapian::Query(Xapian::Query::OP_AND, queries.begin(), queries.end()));
            enquire.set_docid_order(Xapian::Enquire::ASCENDING);
            const Xapian::MSet matches = enquire.get_mset(0, m_database.get_doccount());
            std::vector<int> documents;
            documents.reserve(matches.size());
            for (auto match = matches.begin(); match != matches.end(); ++match)
                documents.push_back(static_cast<int>(*match));
            return documents;
        } catch (const Xapian::Error &error) {
            throw WordEngine::Error(error.get_description());
        }
    }

private:
    Xapian::Database m_database;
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

    std::unique_ptr<Index> open(int fd) const override
    {
        try {
            return std::make_unique<XapianIndex>(fd);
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

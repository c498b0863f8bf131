#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// What the word index asks of Xapian: stems, and an index file opened and searched. The program
// reaches Xapian through a module of its own (runtime/lib/, ProgramModule), loaded the first
// time a word is stemmed or an index opened, so that it starts without Xapian; the tools and
// tests link it (WordEngine::current() is defined by the library each links, see
// data/CMakeLists.txt).
class WordEngine
{
public:
    // An error of Xapian, with its description.
    class Error : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    // One condition of a search: its terms as a phrase (in order), or as synonyms of one word.
    struct Clause
    {
        bool phrase = false;
        std::vector<std::string> terms;
    };

    // An open index file, read-only.
    class Index
    {
    public:
        virtual ~Index() = default;
        virtual std::string metadata(const std::string &key) const = 0;
        // The documents matching every clause, the most relevant first (Xapian's weights), ties in
        // document id order. Throws Error.
        virtual std::vector<int> search(const std::vector<Clause> &clauses) = 0;
    };

    virtual ~WordEngine() = default;
    // The Portuguese and the English stem of a word (UTF-8, lower-case), in that order.
    virtual std::vector<std::string> stems(const std::string &word) const = 0;
    // Opens a single-file index from its descriptor, which the index then owns, to be searched in
    // `parts` ranges of document ids at once. Throws Error.
    virtual std::unique_ptr<Index> open(int fd, int parts) const = 0;

    // The engine: Xapian itself where it is linked, else the module's (loaded on first use).
    // Throws std::runtime_error when the module cannot be loaded.
    static const WordEngine &current();
};

// The engine built on Xapian (data/XapianWordEngine.cpp).
const WordEngine &xapianWordEngine();

// The function the module exports: const WordEngine *().
inline constexpr char wordEngineFunction[] = "mirzoWordEngine";

#pragma once

#include "data/FoldedTexts.h"
#include "data/RowValues.h"
#include "data/SearchCriteria.h"

#include <functional>
#include <future>
#include <optional>
#include <vector>

class Transaction;
class WordIndex;

// What the author and title searches match, read from the database once with the keys, folded
// once and kept packed in memory: each published paper that has an author link (the papers the
// search can list) in title order with its folded title and its category, and each author of
// one of them with the folded name and the papers. A search matches the typed texts here
// instead of having the engine fold every name or title again; the found papers' rows are then
// read by key. Works on any database with the proceedings' tables, whatever its indexes.
class SearchCatalog
{
public:
    // Reads the catalog in the transaction. The papers come in the title order of the word
    // index when it knows one (the engine's, as it was when the image was built), in the
    // engine's otherwise. Throws DatabaseError.
    static SearchCatalog read(Transaction &transaction, const WordIndex &titleOrder);
    // The same on an attachment of its own, made like `connection` (which stays untouched), for
    // a thread of its own. Throws std::exception.
    static SearchCatalog readApart(const QString &connection, const WordIndex &titleOrder);

    // The ID_TRA, in title order, of the papers the author and title criteria select (their
    // texts matched anywhere, "%" and "_" keeping their LIKE meaning, case and accents
    // ignored), in one of `categories` (ID_CTT) when given.
    std::vector<int> papers(const Queries::SearchCriteria &criteria, const std::optional<std::vector<int>> &categories) const;
    // The ID_TRA, in title order, of the papers one of whose authors' names `pattern` (a LIKE
    // pattern) matches.
    std::vector<int> papersWithAuthor(QStringView pattern) const;
    // The authors (ID_AUT) of the published papers these authors (ID_AUT) are on, themselves
    // included, each once, in increasing order: what the links of the database say, as
    // Queries::coauthors asks the engine, for the authors in AUTORES.
    std::vector<int> coauthors(const std::vector<int> &authors) const;

    // A row of an agenda: a paper in one of its sessions, at its place there (ID_POS, may be null).
    struct AgendaRow
    {
        int paper = 0;   // ID_TRA
        int session = 0; // ID_SES
        std::optional<int> position;
    };
    // The rows in the agenda's order: by the engine's title order (the upper-cased title in its
    // Unicode collation), then place in the session (null first), then ID_TRA. Nothing when
    // that cannot be told here: a paper the catalog does not hold, a paper twice at one place, or
    // two papers whose titles may sort as equal (alike once folded, or holding what the
    // collation may pass over) and whose places would order them otherwise.
    std::optional<std::vector<AgendaRow>> inAgendaOrder(std::vector<AgendaRow> rows) const;

    // Whether it was read from the image's catalog file (SearchCatalogFile), not the database.
    bool stored() const { return m_stored; }
    int paperCount() const { return static_cast<int>(m_keys.size()); }
    int authorCount() const { return m_names.size(); }
    // The memory held, in bytes.
    std::size_t memory() const;

private:
    friend class SearchCatalogFile; // keeps the parts below in a file, and reads them back

    // Runs a statement, calling the function with each of its rows.
    using Rows = std::function<void(const QString &sql, const std::function<void(const RowValues &)> &row)>;
    // Where the papers (and the sample of the title order), the links and the names are read,
    // and whether the links and the names are read at once beside the papers (each on its own
    // attachment) or in turn, when the catalog needs them.
    struct Readers
    {
        Rows papers;
        Rows links;
        Rows names;
        std::launch launch;
    };
    static SearchCatalog read(const Readers &readers, const WordIndex &titleOrder);
    struct Papers
    {
        std::vector<int> keys; // ID_TRA
        std::vector<int> categories;
        std::vector<QString> titles;
    };
    // Each link as (ID_AUT, ID_TRA), as read.
    using Links = std::vector<std::pair<int, int>>;
    // Each author (ID_AUT) and the folded name, as read.
    struct Names
    {
        std::vector<int> keys;
        FoldedTexts folded;
    };
    static Papers readPapers(const Rows &rows, bool sorted);
    static Links readLinks(const Rows &rows);
    static Names readNames(const Rows &rows);
    // The places of the published papers in title order, and their titles folded in that order;
    // nothing when the order made here cannot be the engine's.
    struct Ordered
    {
        std::vector<std::uint32_t> places;
        FoldedTexts titles;
    };
    static std::optional<Ordered> inOrder(const Papers &published, const WordIndex &titleOrder, bool sorted);
    // The catalog of what was read.
    static SearchCatalog joined(const Papers &published, const Ordered &ordered, const Links &links, const Names &names);
    static std::optional<std::vector<std::uint32_t>> inTitleOrder(const Papers &published, const WordIndex &titleOrder, bool sorted);
    void placePapers(const Papers &published, const Ordered &ordered, const std::vector<char> &linked);
    void markAuthors(QStringView pattern, std::vector<char> &marks) const;
    std::vector<int> keysOf(const std::vector<char> &marks) const;
    // m_placesByKey from m_keys.
    void placeKeys();
    // The place of a paper in the title order; -1 for one not held.
    int placeOf(int paper) const;
    // Whether the titles at two places may be equal in the engine's title order.
    bool mayTie(int place, int other) const;

    // The papers, in title order.
    std::vector<int> m_keys;       // ID_TRA
    std::vector<int> m_categories; // ID_CTT
    std::vector<std::uint32_t> m_placesByKey; // the places, in increasing order of their ID_TRA
    FoldedTexts m_titles;
    // The authors: the papers of author i are m_papers[m_papersEnd[i - 1] .. m_papersEnd[i]),
    // as places in the title order.
    FoldedTexts m_names;
    std::vector<int> m_authorKeys; // ID_AUT
    std::vector<std::uint32_t> m_papersEnd;
    std::vector<int> m_papers;
    bool m_stored = false;
};

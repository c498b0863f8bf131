#pragma once

#include "data/WordEngine.h"
#include "data/WordIndexCheck.h"
#include "data/WordQuery.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// The word index of an image: one file beside the database, read-only, holding for each paper
// the searched papers list shows without criteria the words of its title, its keywords and its
// abstract (Xapian). Absent on an image built without it; the words criterion is then off.
class WordIndex
{
public:
    // "<database name>.palavras" in the directory of a local database, or in the program
    // directory for a database on a server.
    static QString fileFor(const QString &attachName, const QString &programDirectory);

    WordIndex();
    ~WordIndex();

    using State = WordIndexCheck::Verdict;

    // Opens the index file itself as a single-file index, once the check admits it (the file,
    // then what the index recorded). Otherwise, or on any error of the index, it is not
    // available and says why.
    void open(const QString &file, const WordIndexCheck &check);
    void close();
    bool available() const { return m_database != nullptr; }
    // Belongs while available; why not otherwise.
    State state() const { return m_state; }
    QString unavailableReason() const { return m_reason; }

    // The ID_TRA of the papers holding every word and phrase, best first (ties in ID_TRA order).
    // An index that fails to read is closed as damaged, and DatabaseError thrown.
    std::vector<int> search(const WordQuery &query);

    // Whether the index knows the papers' title order (the order the engine gave when it was
    // built), and puts papers in it: a paper it does not know goes after those it knows, in
    // ID_TRA order.
    bool knowsTitleOrder() const { return !m_titleRank.empty(); }
    void sortByTitle(std::vector<int> &papers) const;

private:
    void refuse(State state, const QString &reason);

    std::unique_ptr<WordEngine::Index> m_database;
    State m_state = State::Missing;
    QString m_reason;
    QHash<int, int> m_titleRank; // place in the title order, by ID_TRA
};

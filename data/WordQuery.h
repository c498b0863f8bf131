#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

// What a visitor typed in the words box, read as plain words and phrases: text in double quotes
// is a phrase (an unbalanced quote runs to the end), everything else is words. Nothing typed is
// an operator: "AND", "-", "*" or ":" are words or punctuation like any other, so no text can
// fail to parse. A paper matches when it holds every word and every phrase.
class WordQuery
{
public:
    struct Clause
    {
        QStringList words; // lower-cased, accents kept; more than one for a phrase
        bool phrase = false;
    };

    static WordQuery parse(const QString &typed);

    const std::vector<Clause> &clauses() const { return m_clauses; }
    // No word at all (empty, or only punctuation and control characters): no condition.
    bool isEmpty() const { return m_clauses.empty(); }

    // Whether a word of a text is one this query looks for (as written, without accents, or by
    // a shared stem; a phrase's words count one by one), for highlighting.
    bool lookedFor(const QString &word) const;

private:
    std::vector<Clause> m_clauses;
    QSet<QString> m_folded;
    QSet<QString> m_stems;
};

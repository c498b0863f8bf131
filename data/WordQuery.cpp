/*
 * Turns typed text into clauses to search for and, from the same words, into the sets of folded
 * words and stems that lookedFor() checks.
 */
#include "data/WordQuery.h"

#include "data/WordText.h"

WordQuery WordQuery::parse(const QString &typed)
{
    WordQuery query;
    const QStringList parts = typed.split(QLatin1Char('"'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QStringList words = WordText::words(parts.at(i));
        // Splitting at quotes puts quoted text at odd positions: a "b c" d gives a, b c, d. One
        // quoted word becomes a plain clause, so its stems count too.
        if (i % 2 == 1 && words.size() > 1) {
            query.m_clauses.push_back({words, true});
            continue;
        }
        for (const QString &word : words)
            query.m_clauses.push_back({{word}, false});
    }
    for (const Clause &clause : query.m_clauses)
        for (const QString &word : clause.words) {
            query.m_folded.insert(WordText::folded(word));
            // A phrase's words are matched in folded form only.
            if (!clause.phrase)
                for (const QString &stem : WordText::stems(word))
                    query.m_stems.insert(stem);
        }
    return query;
}

bool WordQuery::lookedFor(const QString &word) const
{
    if (m_folded.contains(WordText::folded(word)))
        return true;
    for (const QString &stem : WordText::stems(word))
        if (m_stems.contains(stem))
            return true;
    return false;
}

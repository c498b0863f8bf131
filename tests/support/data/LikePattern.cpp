#include "LikePattern.h"

#include <QList>

bool likeMatches(const QString &value, const QString &pattern)
{
    const QList<uint> text = value.toUcs4();
    const QList<uint> wild = pattern.toUcs4();
    const qsizetype n = text.size();
    const qsizetype m = wild.size();
    // Greedy matching with one point to come back to: the last "%" seen and where the text
    // stood then. A later "%" supersedes an earlier one, so one point is enough.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    while (t < n) {
        if (p < m && wild[p] == '%') {
            starP = p++;
            starT = t;
        } else if (p < m && (wild[p] == '_' || wild[p] == text[t])) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < m && wild[p] == '%')
        ++p;
    return p == m;
}

namespace {
QString folded(const QString &text)
{
    // Character by character, as LIKE compares: "ß" stays one character.
    QList<char32_t> plain;
    for (const char32_t c : text.normalized(QString::NormalizationForm_D).toUcs4())
        if (QChar::category(c) != QChar::Mark_NonSpacing)
            plain.append(QChar::toUpper(c));
    return QString::fromUcs4(plain.constData(), plain.size());
}
} // namespace

bool likeMatchesFolded(const QString &value, const QString &pattern)
{
    return likeMatches(folded(value), folded(pattern));
}

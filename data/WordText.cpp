// Xapian's headers come before Qt's, whose keyword macros they would trip over.
#include <xapian.h>

#include "data/WordText.h"


namespace {
// A stemmer is not to be used by two threads at once: each thread that stems has its own.
const Xapian::Stem &portuguese()
{
    thread_local const Xapian::Stem stem("portuguese");
    return stem;
}

const Xapian::Stem &english()
{
    thread_local const Xapian::Stem stem("english");
    return stem;
}

QString stemmed(const Xapian::Stem &stem, const QString &word)
{
    return QString::fromStdString(stem(word.toStdString()));
}
} // namespace

namespace WordText {

QStringList words(const QString &text)
{
    QStringList found;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool inWord = i < text.size() && (text.at(i).isLetterOrNumber() || text.at(i).isMark());
        if (inWord && start < 0) {
            start = i;
        } else if (!inWord && start >= 0) {
            found.append(text.mid(start, i - start).toLower());
            start = -1;
        }
    }
    return found;
}

QString folded(const QString &word)
{
    const QString decomposed = word.normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (!c.isMark())
            plain.append(c);
    return plain;
}

QStringList stems(const QString &word)
{
    const QString lower = word.toLower();
    const QString plain = folded(lower);
    QStringList terms;
    for (const QString &stem : {folded(stemmed(portuguese(), lower)), folded(stemmed(english(), lower)),
                                stemmed(portuguese(), plain), stemmed(english(), plain)})
        if (!terms.contains(stem))
            terms.append(stem);
    return terms;
}

} // namespace WordText

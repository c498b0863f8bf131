/*
 * Cuts texts into words and reduces each word to the forms it is compared by. stems() builds on
 * folded() and on the current word engine, whose results it folds where they may still carry
 * accents.
 */
#include "data/WordText.h"

#include "data/WordEngine.h"

namespace WordText {

QStringList words(const QString &text)
{
    QStringList found;
    qsizetype start = -1;
    // Runs one step past the end, so that a word reaching the end of the text is closed as well.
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
    // Decomposition splits á into a plain letter and a combining mark, which the loop below drops.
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
    const WordEngine &engine = WordEngine::current();
    const std::vector<std::string> written = engine.stems(lower.toStdString());
    const std::vector<std::string> unaccented = engine.stems(plain.toStdString());
    QStringList terms;
    // The engine must return two stems per word. Equal ones are kept once, so one to four terms
    // come back, in this order.
    for (const QString &stem : {folded(QString::fromStdString(written.at(0))), folded(QString::fromStdString(written.at(1))),
                                QString::fromStdString(unaccented.at(0)), QString::fromStdString(unaccented.at(1))})
        if (!terms.contains(stem))
            terms.append(stem);
    return terms;
}

} // namespace WordText

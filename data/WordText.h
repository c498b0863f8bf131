#pragma once

#include <QString>
#include <QStringList>

// How texts are cut into words for the word index, the same way for what is indexed and for
// what a visitor types: runs of letters and digits, lower-cased. A word is compared without its
// accents, and also by its Portuguese and English stems.
namespace WordText {

// The words of a text, lower-cased, accents kept, in order.
QStringList words(const QString &text);

// The word lower-cased and without its accents ("Água" gives "agua").
QString folded(const QString &word);

// The terms a word is known by in the index beside its folded form: its Portuguese and English
// stems, of the word as written and of it without accents, all without accents.
QStringList stems(const QString &word);

} // namespace WordText

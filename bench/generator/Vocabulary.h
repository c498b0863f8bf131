#pragma once

#include <QStringList>

#include <vector>

// The words a made-up Brazilian congress is written in.
namespace Vocabulary {

// Words with how often they come up, most frequent first.
struct Weighted
{
    QStringList words;
    std::vector<int> weights;
};

const Weighted &femaleNames();
const Weighted &maleNames();
// Surnames as Brazil spreads them: a few shared by a large part of the population, some with
// an apostrophe.
const Weighted &surnames();
// The particle a surname takes when one stands before it ("da Silva", "dos Santos", "de Souza"),
// empty for a surname that takes none.
QString particleFor(const QString &surname);
const QStringList &suffixes();   // "Filho", "Júnior"...

// A title is an opening, a subject, a setting and sometimes a closing.
const QStringList &titleOpenings();
const QStringList &titleSubjects();
const QStringList &titleSettings();
const QStringList &titleClosings();

// Sentences of an abstract; "%1" stands for the subject, "%2" for the setting.
const QStringList &abstractSentences();
const QStringList &englishSentences();
const QStringList &keywords();

const QStringList &categories();
const QStringList &formats();
// Session kinds by format: the same order as formats().
const QStringList &sessionKinds();
const QStringList &weekdays(); // Monday first

} // namespace Vocabulary

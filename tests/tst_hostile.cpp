// Hostile search texts: a few thousand generated texts (quotes, "%", "_", backslashes, accents,
// emoji, control characters, texts far longer than any column) in every combination of the
// search's flags, and generated words texts (quotes, operators, punctuation, stop-words, words
// of the papers with their accents and case changed) with them. Each search lists exactly what a
// plain filter over the unfiltered rows and the papers' words lists, or, for a value the engine
// refuses, ends in the default handler's box; never a crash, never an SQL or query syntax error.
#include "TestSupport.h"

#include "data/DataSet.h"
#include "LikePattern.h"
#include "data/Queries.h"
#include "data/UdtmMain.h"
#include "data/WordIndexBuilder.h"
#include "data/WordQuery.h"
#include "data/WordText.h"

#include <QFile>

#include <QRandomGenerator>

#include <algorithm>

namespace {
// What the engine knows of one listed paper, as stored.
struct Paper
{
    QString id;
    QString title;
    QString category;
    QStringList authors;
    QList<QStringList> blocks; // the words of its title, then of each paragraph of its abstract
};

// Whether a word of a text is the word looked for: the same without accents, or sharing a stem.
bool sameWord(const QString &inText, const QString &lookedFor)
{
    if (WordText::folded(inText) == WordText::folded(lookedFor))
        return true;
    const QStringList stems = WordText::stems(lookedFor);
    const QStringList found = WordText::stems(inText);
    return std::any_of(found.cbegin(), found.cend(), [&](const QString &stem) { return stems.contains(stem); });
}

// Whether the words stand one after the other, without accents, inside one block.
bool holdsPhrase(const Paper &paper, const QStringList &words)
{
    for (const QStringList &block : paper.blocks)
        for (qsizetype at = 0; at + words.size() <= block.size(); ++at) {
            qsizetype k = 0;
            while (k < words.size() && WordText::folded(block.at(at + k)) == WordText::folded(words.at(k)))
                ++k;
            if (k == words.size())
                return true;
        }
    return false;
}

// The reference of the words criterion: every word and every phrase is in the paper.
bool holdsWords(const Paper &paper, const WordQuery &query)
{
    for (const WordQuery::Clause &clause : query.clauses()) {
        const bool held = clause.phrase ? holdsPhrase(paper, clause.words)
                                        : std::any_of(paper.blocks.cbegin(), paper.blocks.cend(), [&](const QStringList &block) {
                                              return std::any_of(block.cbegin(), block.cend(), [&](const QString &word) {
                                                  return sameWord(word, clause.words.front());
                                              });
                                          });
        if (!held)
            return false;
    }
    return true;
}

// The search in a form fit for a failure message: each text percent-encoded, cut short.
QString describe(const Queries::SearchCriteria &criteria)
{
    const auto show = [](const char *name, bool flag, const QString &text) -> QString {
        const QString shown = flag ? QString::fromLatin1(text.left(60).toUtf8().toPercentEncoding(" %_'\"\\"))
                                   : QStringLiteral("-");
        return QLatin1String(name) + QStringLiteral(" [") + shown + QStringLiteral("] (")
               + QString::number(text.toUcs4().size()) + QStringLiteral(" characters) ");
    };
    return show("author", criteria.byAuthor, criteria.author) + show("title", criteria.byTitle, criteria.title)
           + show("category", criteria.byCategory, criteria.category) + show("words", criteria.byWords, criteria.words);
}

DataSet *probe(const FieldList &fields, const QString &sql)
{
    auto *dataSet = new DataSet(QStringLiteral("IBqryProbe"), fields, *dtmMain->IBtrsMain, dtmMain);
    TdtmMain::runFetchingAll(*dataSet, sql);
    return dataSet;
}

QStringList column(DataSet &dataSet, const QString &field)
{
    return TestSupport::rows(dataSet, {field});
}

// Search texts built from pieces a visitor could type or paste.
class TextGenerator
{
public:
    TextGenerator(quint32 seed, QStringList fragments)
        : m_random(seed)
        , m_fragments(std::move(fragments))
    {
    }

    QString text()
    {
        const int kind = bounded(100);
        if (kind < 4)
            return longText(10000);
        if (kind < 10)
            return longText(bounded(2) ? 95 + bounded(10) : (bounded(2) ? 145 + bounded(10) : 495 + bounded(10)));
        QString text;
        const int pieces = bounded(4);
        for (int i = 0; i <= pieces; ++i)
            text += piece();
        return text;
    }

    // What a visitor might type in the words box: words of the papers, as written or without
    // their accents and in another case, quoted or not, among operators, punctuation, stop-words
    // and control characters.
    QString words(const QStringList &paperWords)
    {
        static const QStringList noise{
            QStringLiteral("\""), QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("-"),
            QStringLiteral("*"),  QStringLiteral(":"),   QStringLiteral("title:"), QStringLiteral("de"), QStringLiteral("the"),
            QStringLiteral("!?"), QStringLiteral("(["),  QStringLiteral("\t"),   QString(QChar(1)),    QStringLiteral("😀"),
            QStringLiteral("+"),  QStringLiteral("~"),   QStringLiteral("NEAR"),  QStringLiteral("''"), QStringLiteral("%_"),
        };
        if (bounded(50) == 0)
            return longText(10000);
        QString text;
        const int pieces = 1 + bounded(4);
        for (int i = 0; i < pieces; ++i) {
            if (bounded(3) == 0) {
                text += noise.at(bounded(int(noise.size())));
            } else {
                QString word = paperWords.at(bounded(int(paperWords.size())));
                if (bounded(2))
                    word = WordText::folded(word);
                text += bounded(2) ? word.toUpper() : word;
            }
            text += bounded(4) ? QStringLiteral(" ") : QString();
        }
        return text;
    }

    // Criteria whose flags are the lowest bits of `flags` (author, title, category), with
    // generated texts.
    Queries::SearchCriteria criteria(int flags, const QStringList &categories)
    {
        Queries::SearchCriteria criteria;
        criteria.byAuthor = flags & 1;
        criteria.byTitle = flags & 2;
        criteria.byCategory = flags & 4;
        criteria.author = text();
        criteria.title = text();
        criteria.category = category(categories);
        return criteria;
    }

    QString category(const QStringList &names)
    {
        const int kind = bounded(6);
        if (kind < 2)
            return names.at(bounded(int(names.size())));
        if (kind == 2)
            return Queries::allCategories;
        if (kind == 3)
            return QStringLiteral("Todas");
        return text();
    }

private:
    int bounded(int limit) { return int(m_random.bounded(limit)); }

    QString piece()
    {
        static const QStringList hostile{
            QStringLiteral("'"),      QStringLiteral("''"),     QStringLiteral("\""),     QStringLiteral("%"),
            QStringLiteral("%%"),     QStringLiteral("_"),      QStringLiteral("_%_"),    QStringLiteral("\\"),
            QStringLiteral("\\%"),    QStringLiteral("\\_"),    QStringLiteral("'; --"),  QStringLiteral("/*"),
            QStringLiteral("?"),      QStringLiteral(":ID"),    QStringLiteral("á"),      QStringLiteral("Ç"),
            QStringLiteral("ÃO"),     QStringLiteral("ß"),      QStringLiteral("😀"),     QStringLiteral("👩‍🔬"),
            QStringLiteral("\t"),     QStringLiteral("\n"),     QStringLiteral(" "),      QString(QChar(1)),
            QString(QChar(0x1f)),     QString(QChar(0x7f)),     QString(QChar(0)),        QStringLiteral("\u00a0"),
            QStringLiteral("\u200b"), QStringLiteral("Todas/All"),
        };
        switch (bounded(3)) {
        case 0:
            return hostile.at(bounded(int(hostile.size())));
        case 1:
            return QString(QChar(u'A' + bounded(26)));
        default:
            return fragment();
        }
    }

    // A piece of a stored name or title, so that searches also find something.
    QString fragment()
    {
        const QString &source = m_fragments.at(bounded(int(m_fragments.size())));
        const int start = bounded(int(source.size()));
        return source.mid(start, 1 + bounded(8));
    }

    QString longText(int length)
    {
        QString text;
        while (text.size() < length)
            text += bounded(3) == 0 ? QStringLiteral("%") : fragment();
        return text.left(length);
    }

    QRandomGenerator m_random;
    QStringList m_fragments;
};
} // namespace

class HostileTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestSupport::createDataModule();
        readReference();
        QCOMPARE(m_papers.size(), 10);
        QVERIFY(m_lengths.value(QStringLiteral("AUTORES.NOME")) > 0);
    }
    void cleanupTestCase() { TestSupport::destroyAll(); }

    void generatedTextsInEveryFlagCombination()
    {
        QStringList fragments;
        for (const Paper &paper : std::as_const(m_papers)) {
            fragments.append(paper.title.toUpper());
            for (const QString &author : paper.authors)
                fragments.append(author.toUpper());
        }
        QStringList categories;
        for (const Paper &paper : std::as_const(m_papers))
            categories.append(paper.category);
        TextGenerator generator(20121015, fragments);

        int refusals = 0;
        int matches = 0;
        for (int i = 0; i < 2400; ++i) {
            const bool refused = check(generator.criteria(i, categories));
            if (QTest::currentTestFailed())
                return;
            refusals += refused;
            matches += !refused && !m_lastIds.isEmpty();
        }
        // The generator must really reach both outcomes, or the run proves little.
        QVERIFY2(refusals > 0 && matches > 0, qPrintable(QStringLiteral("%1 refused, %2 found").arg(refusals).arg(matches)));
    }

    // The words criterion, alone and with the others, against the papers' words.
    void generatedWordsWithEveryFlagCombination()
    {
        QStringList fragments;
        QStringList paperWords;
        QStringList categories;
        for (const Paper &paper : std::as_const(m_papers)) {
            fragments.append(paper.title.toUpper());
            categories.append(paper.category);
            for (const QStringList &block : paper.blocks)
                paperWords += block;
        }
        TextGenerator generator(20121017, fragments);
        int matches = 0;
        for (int i = 0; i < 1200; ++i) {
            Queries::SearchCriteria criteria = generator.criteria(i, categories);
            criteria.byWords = true;
            criteria.words = generator.words(paperWords);
            const bool refused = check(criteria);
            if (QTest::currentTestFailed())
                return;
            matches += !refused && !m_lastIds.isEmpty();
        }
        QVERIFY2(matches > 50, qPrintable(QStringLiteral("%1 found").arg(matches)));
    }

private:
    // The rows of the search without criteria, and what the engine stores for each of them.
    void readReference()
    {
        DataSet *listed = probe({FieldDef::integer(QStringLiteral("ID_TRA")), FieldDef::text(QStringLiteral("NOME_CAT"), 100)},
                                Queries::search({}).sql);
        DataSet *titles = probe({FieldDef::integer(QStringLiteral("ID_TRA")), FieldDef::text(QStringLiteral("TITULO"), 500)},
                                QStringLiteral("select ID_TRA, TITULO from TRABALHOS"));
        DataSet *authors = probe({FieldDef::integer(QStringLiteral("ID_TRA")), FieldDef::text(QStringLiteral("NOME"), 150)},
                                 QStringLiteral("select TA.ID_TRA, A.NOME from TRAB_AUTOR TA join AUTORES A on A.ID_AUT = TA.ID_AUT"));
        DataSet *lengths = probe(
            {FieldDef::text(QStringLiteral("COL"), 80), FieldDef::integer(QStringLiteral("LEN"))},
            QStringLiteral("select trim(RF.RDB$RELATION_NAME) || '.' || trim(RF.RDB$FIELD_NAME) as COL, "
                           "F.RDB$CHARACTER_LENGTH as LEN from RDB$RELATION_FIELDS RF "
                           "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"));
        const QStringList ids = column(*listed, QStringLiteral("ID_TRA"));
        for (int row = 0; row < listed->recordCount(); ++row) {
            Paper paper{ids.at(row), {}, listed->textAt(row, QStringLiteral("NOME_CAT")), {}, {}};
            for (int t = 0; t < titles->recordCount(); ++t)
                if (titles->textAt(t, QStringLiteral("ID_TRA")) == paper.id)
                    paper.title = titles->textAt(t, QStringLiteral("TITULO"));
            for (int a = 0; a < authors->recordCount(); ++a)
                if (authors->textAt(a, QStringLiteral("ID_TRA")) == paper.id)
                    paper.authors.append(authors->textAt(a, QStringLiteral("NOME")));
            QFile page(TestSupport::imageDir() + QStringLiteral("/conteudo/res/trab_") + paper.id + QStringLiteral(".htm"));
            const QString text = page.open(QIODevice::ReadOnly) ? abstractPageText(QString::fromUtf8(page.readAll())) : QString();
            paper.blocks.append(WordText::words(paper.title));
            for (const QString &block : text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts))
                paper.blocks.append(WordText::words(block));
            m_papers.append(paper);
        }
        for (int row = 0; row < lengths->recordCount(); ++row)
            m_lengths.insert(lengths->textAt(row, QStringLiteral("COL")), lengths->textAt(row, QStringLiteral("LEN")).toInt());
    }

    // How the engine takes a value given for a column of N characters. Up to N characters and
    // 4N bytes it must take it. Beyond N + 2 characters (a pattern may be given room for its two
    // "%"), or beyond the bytes of that, it refuses it: "string right truncation", or, where the
    // client cuts the bytes short inside a character, "Malformed string". In between, either.
    enum class Take { Accepts, Either, Refuses };
    Take take(bool used, const QString &value, const char *column) const
    {
        const qsizetype length = m_lengths.value(QString::fromLatin1(column));
        const qsizetype characters = value.toUcs4().size();
        const qsizetype bytes = value.toUtf8().size();
        if (!used || (characters <= length && bytes <= 4 * length))
            return Take::Accepts;
        if (characters > length + 2 || bytes > 4 * (length + 2))
            return Take::Refuses;
        return Take::Either;
    }

    // What a search must give. A refused value is refused only when the engine compares it, and
    // it must compare it for every row all other conditions keep: with such rows the search must
    // be refused; without, it may be refused or list nothing. A value it may take or refuse
    // lists, when taken, what the plain filter keeps.
    struct Expected
    {
        QStringList ids;
        bool mustRefuse = false;
        bool mayRefuse = false;
    };
    Expected reference(const Queries::SearchCriteria &criteria) const
    {
        const QString author = Queries::containing(criteria.author);
        const QString title = Queries::containing(criteria.title);
        const bool byCategory = criteria.byCategory && criteria.category != Queries::allCategories;
        const WordQuery words = WordQuery::parse(criteria.byWords ? criteria.words : QString());
        const Take takes[] = {take(criteria.byAuthor, author, "AUTORES.NOME"), take(criteria.byTitle, title, "TRABALHOS.TITULO"),
                              take(byCategory, criteria.category, "CAT_TRABALHOS.NOME_CAT")};
        const bool anyRefused = std::count(std::begin(takes), std::end(takes), Take::Refuses) > 0;
        Expected expected;
        expected.mayRefuse = std::count(std::begin(takes), std::end(takes), Take::Accepts) < 3;
        for (const Paper &paper : m_papers) {
            const bool matches[] = {
                !criteria.byAuthor || std::any_of(paper.authors.cbegin(), paper.authors.cend(), [&](const QString &name) {
                    return likeMatchesFolded(name, author);
                }),
                !criteria.byTitle || likeMatchesFolded(paper.title, title),
                !byCategory || paper.category == criteria.category,
            };
            bool keptByOthers = true;
            bool kept = true;
            for (int i = 0; i < 3; ++i) {
                keptByOthers = keptByOthers && (takes[i] == Take::Refuses || matches[i]);
                kept = kept && takes[i] != Take::Refuses && matches[i];
            }
            expected.mustRefuse = expected.mustRefuse || (anyRefused && keptByOthers);
            if (kept && (words.isEmpty() || holdsWords(paper, words)))
                expected.ids.append(paper.id);
        }
        return expected;
    }

    // Runs one search as the search page's handler does; returns whether it was refused.
    bool check(const Queries::SearchCriteria &criteria)
    {
        RecordingReporter::messages().clear();
        m_lastIds.clear();
        TestSupport::act([&] {
            dtmMain->search(criteria);
            m_lastIds = column(*dtmMain->IBqryPesquisa, QStringLiteral("ID_TRA"));
        });
        const Expected expected = reference(criteria);
        const QStringList &boxes = RecordingReporter::messages();
        const QString what = describe(criteria) + QStringLiteral(": boxes ") + boxes.join(u'|') + QStringLiteral(", rows ")
                             + m_lastIds.join(u',') + QStringLiteral(", expected ") + expected.ids.join(u',');
        if (!boxes.isEmpty()) {
            const bool refusal = expected.mayRefuse && boxes.size() == 1
                                 && (boxes.first().contains(QLatin1String("string right truncation"))
                                     || boxes.first() == QLatin1String("Malformed string."));
            [&] { QVERIFY2(refusal, qPrintable(what)); }();
            return true;
        }
        // With words the papers come best first: the same papers, in an order of their own.
        const bool byRelevance = criteria.byWords && !WordQuery::parse(criteria.words).isEmpty();
        QStringList found = m_lastIds;
        QStringList wanted = expected.ids;
        if (byRelevance) {
            found.sort();
            wanted.sort();
        }
        [&] { QVERIFY2(!expected.mustRefuse && found == wanted, qPrintable(what)); }();
        return false;
    }

    QList<Paper> m_papers;
    QHash<QString, int> m_lengths;
    QStringList m_lastIds;
};

MIRZO_TEST_MAIN(HostileTest)

#include "tst_hostile.moc"

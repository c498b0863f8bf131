// The word index searched in ranges of document ids at once gives the matches of one search of
// the whole index, in its order: the heavier first, ties by document id, whatever the number of
// ranges (empty ranges too).
#include <xapian.h>

#include "data/WordEngine.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>

#include <cstdint>
#include <map>
#include <memory>

using Clauses = std::vector<WordEngine::Clause>;
Q_DECLARE_METATYPE(Clauses)

namespace {
const std::vector<std::string> vocabulary {"agua", "solo", "rede", "saude", "escola", "clima", "renda", "milho"};

// A single-file index of `documents` papers whose ids leave gaps, as a congress's do. Their words
// come from a small vocabulary, each one to three times, so that many papers weigh the same.
QString makeIndex(const QTemporaryDir &dir, int documents)
{
    const QString work = dir.filePath(QStringLiteral("work-%1").arg(documents));
    const QString file = dir.filePath(QStringLiteral("index-%1").arg(documents));
    {
        Xapian::WritableDatabase database(QFile::encodeName(work).toStdString(), Xapian::DB_CREATE | Xapian::DB_BACKEND_GLASS);
        std::uint32_t random = 12345;
        const auto next = [&random](std::uint32_t below) {
            random = random * 1103515245u + 12345u;
            return (random >> 16) % below;
        };
        for (int paper = 0; paper < documents; ++paper) {
            Xapian::Document document;
            Xapian::termpos position = 0;
            const std::uint32_t words = 1 + next(6);
            for (std::uint32_t word = 0; word < words; ++word) {
                const std::string &term = vocabulary[next(static_cast<std::uint32_t>(vocabulary.size()))];
                for (std::uint32_t times = 1 + next(3); times > 0; --times)
                    document.add_posting(term, ++position);
            }
            database.replace_document(static_cast<Xapian::docid>(3 * paper + 1 + paper % 7), document);
        }
        database.commit();
        database.compact(QFile::encodeName(file).toStdString(), Xapian::DBCOMPACT_SINGLE_FILE | Xapian::DBCOMPACT_NO_RENUMBER);
    }
    return file;
}

std::vector<int> search(const QString &file, int parts, const Clauses &clauses)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {-1};
    return xapianWordEngine().open(fd, parts)->search(clauses);
}
} // namespace

class WordRangesTest : public QObject
{
    Q_OBJECT
private slots:
    void sameMatchesInTheSameOrder_data()
    {
        QTest::addColumn<int>("documents");
        QTest::addColumn<Clauses>("clauses");
        QTest::addColumn<int>("least"); // matches at least: enough to tell orders apart
        const WordEngine::Clause water {false, {"agua"}};
        const WordEngine::Clause soil {false, {"solo"}};
        const WordEngine::Clause anyOfThree {false, {"rede", "saude", "escola"}};
        const WordEngine::Clause phrase {true, {"clima", "renda"}};
        const WordEngine::Clause nowhere {false, {"zzzz"}};
        QTest::newRow("one word") << 600 << Clauses {water} << 200;
        QTest::newRow("every word") << 600 << Clauses {water, soil} << 50;
        QTest::newRow("synonyms") << 600 << Clauses {anyOfThree} << 300;
        QTest::newRow("synonyms and a word") << 600 << Clauses {anyOfThree, soil} << 50;
        QTest::newRow("phrase") << 600 << Clauses {phrase} << 5;
        QTest::newRow("a word no paper holds") << 600 << Clauses {water, nowhere} << 0;
        QTest::newRow("more parts than papers") << 3 << Clauses {anyOfThree} << 1;
    }
    void sameMatchesInTheSameOrder()
    {
        QFETCH(int, documents);
        QFETCH(Clauses, clauses);
        QFETCH(int, least);
        if (!m_index.count(documents))
            m_index[documents] = makeIndex(m_dir, documents);
        const std::vector<int> whole = search(m_index[documents], 1, clauses);
        QVERIFY2(whole.size() >= std::size_t(least), qPrintable(QString::number(whole.size())));
        for (const int parts : {2, 3, 4, 16}) {
            const std::vector<int> inParts = search(m_index[documents], parts, clauses);
            QVERIFY2(inParts == whole, qPrintable(QStringLiteral("%1 parts").arg(parts)));
        }
    }

private:
    QTemporaryDir m_dir;
    std::map<int, QString> m_index;
};

QTEST_GUILESS_MAIN(WordRangesTest)
#include "tst_wordranges.moc"

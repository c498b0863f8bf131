// Xapian's headers come before Qt's, whose keyword macros they would trip over.
#include <xapian.h>

#include "data/WordIndexBuilder.h"

#include "data/AuthorListStore.h"
#include "data/Database.h"
#include "data/FullPaperText.h"
#include "data/Queries.h"
#include "data/WordIndexIdentity.h"
#include "data/WordTerms.h"
#include "data/WordText.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>


#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {
// Positions between the title and each block of the abstract, so that no phrase spans two.
constexpr Xapian::termpos blockGap = 100;

} // namespace

QString abstractPageText(const QString &html)
{
    // One of each for every thread that prepares documents.
    thread_local const QRegularExpression section(QStringLiteral("<section[^>]*>(.*?)</section>"),
                                            QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    thread_local const QRegularExpression heading(QStringLiteral("<h[1-6][^>]*>.*?</h[1-6]>"),
                                            QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    thread_local const QRegularExpression blockEnd(QStringLiteral("</(p|li|div)>"), QRegularExpression::CaseInsensitiveOption);
    thread_local const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    thread_local const QRegularExpression reference(QStringLiteral("&(#x[0-9a-fA-F]+|#[0-9]+|amp|lt|gt|quot|apos|nbsp);"));
    QString text;
    for (auto sections = section.globalMatch(html); sections.hasNext();) {
        QString body = sections.next().captured(1);
        body.remove(heading);
        body.replace(blockEnd, QStringLiteral("\n\n"));
        body.remove(tag);
        text += body + QStringLiteral("\n\n");
    }
    QString decoded;
    qsizetype from = 0;
    for (auto references = reference.globalMatch(text); references.hasNext();) {
        const QRegularExpressionMatch match = references.next();
        decoded += text.mid(from, match.capturedStart() - from);
        const QString name = match.captured(1);
        char32_t code = 0;
        if (name.startsWith(QLatin1String("#x")))
            code = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toUInt();
        else
            code = name == QLatin1String("amp") ? U'&' : name == QLatin1String("lt") ? U'<' : name == QLatin1String("gt") ? U'>'
                 : name == QLatin1String("nbsp") ? U' ' : name == QLatin1String("quot") ? U'"' : U'\'';
        decoded += QString::fromUcs4(&code, 1);
        from = match.capturedEnd();
    }
    return decoded + text.mid(from);
}

namespace {

// The terms of a word: its folded form and its stems' terms (each within the longest term).
struct TermsOfWord
{
    std::string plain;
    std::vector<std::string> stems;
};

// Each thread remembers the terms of the words it has met, since most words come again and
// again: the folding and the four stemmings are done once per word rather than per occurrence.
const TermsOfWord &termsOf(const QString &word)
{
    constexpr qsizetype mostRemembered = 200000;
    thread_local QHash<QString, TermsOfWord> known;
    if (const auto found = known.constFind(word); found != known.cend())
        return *found;
    if (known.size() >= mostRemembered)
        known.clear();
    TermsOfWord terms;
    terms.plain = WordText::folded(word).toStdString();
    for (const QString &stem : WordText::stems(word))
        if (std::string stemTerm = WordTerms::stemPrefix + stem.toStdString(); stemTerm.size() <= WordTerms::longestTerm)
            terms.stems.push_back(std::move(stemTerm));
    return *known.insert(word, std::move(terms));
}

// Adds the words of a text: each without accents at its position, and its stems; a word too
// long for the index keeps its position but is left out.
// A text whose words only match, ranked below every paper with a word in its title or abstract,
// adds no weight (a within-document frequency of 0).
void addText(Xapian::Document &document, const QString &text, Xapian::termpos &position, Xapian::termcount weight = 1)
{
    for (const QString &block : text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        for (const QString &word : WordText::words(block)) {
            const TermsOfWord &terms = termsOf(word);
            ++position;
            if (terms.plain.size() > WordTerms::longestTerm)
                continue;
            document.add_posting(terms.plain, position, weight);
            for (const std::string &stem : terms.stems)
                document.add_term(stem, weight);
        }
        position += blockGap;
    }
}

QString readPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The document of one paper: the words of its title, then those of its abstract page (read from
// `pageFile`), then those of its full paper, a PDF beside the page, when there is one: its words
// find the paper, ranked below the papers that have them in the title or the abstract.
Xapian::Document paperDocument(const QString &title, const QString &page, const QString &pageFile)
{
    Xapian::Document document;
    Xapian::termpos position = 0;
    addText(document, title, position);
    addText(document, abstractPageText(page), position);
    if (!pageFile.isEmpty()) {
        const QString pdf = QFileInfo(pageFile).dir().filePath(QFileInfo(pageFile).completeBaseName() + QStringLiteral(".pdf"));
        if (QFileInfo(pdf).isFile()) {
            static std::mutex pdfReading; // one PDF read at a time: the PDF library is not known to be thread-safe
            std::optional<QString> text;
            {
                const std::lock_guard<std::mutex> lock(pdfReading);
                text = FullPaperText::read(pdf);
            }
            addText(document, text.value_or(QString()), position, 0);
        }
    }
    return document;
}

struct PaperToIndex
{
    int id = 0;
    QString title;
    QString pageFile;
};

// The papers to index, in consecutive runs (chunks) of their ids; each chunk becomes a database
// of its own, made by one thread at a time, and the chunks are merged in id order at the end.
// So every core prepares and adds documents, and what waits in memory for a commit is at most
// a chunk per thread.
class ChunkedIndexing
{
public:
    ChunkedIndexing(const std::vector<PaperToIndex> &papers, const QTemporaryDir &work)
        : m_papers(papers), m_work(work), m_chunks((papers.size() + chunkPapers - 1) / chunkPapers)
    {
    }

    static constexpr size_t chunkPapers = 512;

    // Runs the threads; `progress` hears the papers indexed so far, from this thread.
    void run(unsigned threads, const std::function<void(int done)> &progress)
    {
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < std::min<size_t>(threads, m_chunks.size()); ++t)
            workers.emplace_back([this] { work(); });
        {
            std::unique_lock<std::mutex> lock(m_guard);
            while (m_finished < workers.size()) {
                m_changed.wait_for(lock, std::chrono::milliseconds(100));
                if (progress) {
                    lock.unlock();
                    progress(m_done.load());
                    lock.lock();
                }
            }
        }
        for (std::thread &worker : workers)
            worker.join();
        if (m_failure)
            std::rethrow_exception(m_failure);
        if (progress)
            progress(m_done.load());
    }

    // The chunks' databases, in id order.
    std::vector<std::string> databases() const
    {
        std::vector<std::string> paths;
        for (size_t chunk = 0; chunk < m_chunks.size(); ++chunk)
            paths.push_back(path(chunk));
        return paths;
    }

    int withoutPage() const { return m_withoutPage.load(); }

private:
    std::string path(size_t chunk) const
    {
        return QFile::encodeName(m_work.filePath(QStringLiteral("chunk-%1").arg(chunk, 6, 10, QLatin1Char('0')))).toStdString();
    }

    void work()
    {
        try {
            for (size_t chunk = m_next++; chunk < m_chunks.size() && !m_stop; chunk = m_next++) {
                Xapian::WritableDatabase database(path(chunk), Xapian::DB_CREATE_OR_OVERWRITE);
                const size_t end = std::min(m_papers.size(), (chunk + 1) * chunkPapers);
                for (size_t i = chunk * chunkPapers; i < end && !m_stop; ++i) {
                    const PaperToIndex &paper = m_papers[i];
                    const QString page = readPage(paper.pageFile);
                    if (page.isEmpty())
                        ++m_withoutPage;
                    database.replace_document(static_cast<Xapian::docid>(paper.id), paperDocument(paper.title, page, paper.pageFile));
                    ++m_done;
                }
                database.commit();
                database.close();
                m_changed.notify_all();
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(m_guard);
            if (!m_failure)
                m_failure = std::current_exception();
            m_stop = true;
        }
        const std::lock_guard<std::mutex> lock(m_guard);
        ++m_finished;
        m_changed.notify_all();
    }

    const std::vector<PaperToIndex> &m_papers;
    const QTemporaryDir &m_work;
    std::vector<char> m_chunks;
    std::atomic<size_t> m_next {0};
    std::atomic<int> m_done {0};
    std::atomic<int> m_withoutPage {0};
    std::atomic<bool> m_stop {false};
    std::mutex m_guard;
    std::condition_variable m_changed;
    size_t m_finished = 0;
    std::exception_ptr m_failure;
};

// The papers the search lists without criteria, with their titles.
class PaperTitles
{
public:
    explicit PaperTitles(const QString &databaseFile)
        : m_connection(QStringLiteral("word-index-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(Database::driverName, m_connection);
        database.setDatabaseName(databaseFile);
        database.setUserName(QStringLiteral("SYSDBA"));
        if (!database.open())
            throw std::runtime_error("cannot open " + databaseFile.toStdString() + ": " + database.lastError().text().toStdString());
    }
    ~PaperTitles() { QSqlDatabase::removeDatabase(m_connection); }
    PaperTitles(const PaperTitles &) = delete;
    PaperTitles &operator=(const PaperTitles &) = delete;

    // The changes the database has counted of the table the index is read from (its titles;
    // which papers are listed, the identity's digest tells), read before it.
    QMap<QString, qint64> changes() const
    {
        return AuthorListStore::changeCounts(QSqlDatabase::database(m_connection, false), {QStringLiteral("TRABALHOS")});
    }

    // The papers in the title order of the search, as the engine gives it.
    std::string titleOrder() const
    {
        QSqlQuery query(QSqlDatabase::database(m_connection, false));
        query.setForwardOnly(true);
        if (!query.exec(Queries::searchKeys({}).sql))
            throw std::runtime_error("cannot read the title order: " + query.lastError().text().toStdString());
        std::string order;
        while (query.next()) {
            const auto id = static_cast<std::uint32_t>(query.value(0).toInt());
            for (int shift = 0; shift < 32; shift += 8)
                order.push_back(static_cast<char>((id >> shift) & 0xff));
        }
        return order;
    }

    template<typename Each>
    void forEach(Each each) const
    {
        QSqlQuery query(QSqlDatabase::database(m_connection, false));
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT T.ID_TRA, T.TITULO FROM TRABALHOS T\n"
                                       "WHERE T.STATUS = 'S' AND EXISTS (SELECT 1 FROM TRAB_AUTOR TA WHERE TA.ID_TRA = T.ID_TRA)\n"
                                       "ORDER BY T.ID_TRA")))
            throw std::runtime_error("cannot read the papers: " + query.lastError().text().toStdString());
        while (query.next())
            each(query.value(0).toInt(), query.value(1).toString());
        if (query.lastError().isValid())
            throw std::runtime_error("cannot read the papers: " + query.lastError().text().toStdString());
    }

private:
    QString m_connection;
};
} // namespace

QStringList abstractPagesIn(const QString &directory)
{
    QStringList pages;
    for (const QString &name : QDir(directory).entryList({QStringLiteral("trab_*.htm")}, QDir::Files))
        pages.append(QDir(directory).filePath(name));
    return pages;
}

WordIndexBuild buildWordIndex(const QString &databaseFile, const QString &pagesDirectory, const QString &indexFile,
                              const WordIndexProgress &progress)
{
    return buildWordIndex(databaseFile, abstractPagesIn(pagesDirectory), indexFile, progress);
}

WordIndexBuild buildWordIndex(const QString &databaseFile, const QStringList &pageFiles, const QString &indexFile,
                              const WordIndexProgress &progress)
{
    QHash<QString, QString> pageNamed;
    for (const QString &file : pageFiles)
        pageNamed.insert(QFileInfo(file).fileName(), file);
    WordIndexBuild build;
    const QTemporaryDir work(QFileInfo(indexFile).absolutePath() + QStringLiteral("/.word-index-XXXXXX"));
    if (!work.isValid())
        throw std::runtime_error("cannot create a working directory beside " + indexFile.toStdString());
    const std::string workPath = QFile::encodeName(work.filePath(QStringLiteral("db"))).toStdString();
    try {
        std::vector<PaperToIndex> papers;
        {
            // The title order and what the index was made from, in a database of their own.
            Xapian::WritableDatabase metadata(workPath, Xapian::DB_CREATE_OR_OVERWRITE);
            std::vector<int> ids;
            QMap<QString, qint64> changes;
            {
                const PaperTitles titles(databaseFile);
                changes = titles.changes();
                metadata.set_metadata(WordTerms::titleOrderKey, titles.titleOrder());
                titles.forEach([&](int id, const QString &title) {
                    ids.push_back(id);
                    if (id > 0) // a document id is positive
                        papers.push_back({id, title, pageNamed.value(QStringLiteral("trab_%1.htm").arg(id))});
                });
            }
            // Read once the database is detached (the engine changes a read-write file on
            // attach and detach).
            WordIndexIdentity identity = WordIndexIdentity::of(DatabaseHeader::stamp(databaseFile), std::move(ids));
            identity.changes = std::move(changes);
            metadata.set_metadata(WordTerms::identityKey, identity.text());
            metadata.commit();
        }
        const int total = static_cast<int>(papers.size());
        if (progress)
            progress(0, total);
        ChunkedIndexing indexing(papers, work);
        indexing.run(std::clamp(std::thread::hardware_concurrency(), 1u, 64u), [&](int done) {
            if (progress && done > 0)
                progress(done, total);
        });
        build.papers = total;
        build.withoutPage = indexing.withoutPage();
        Xapian::Database all(workPath);
        for (const std::string &chunk : indexing.databases())
            all.add_database(Xapian::Database(chunk));
        const QString single = work.filePath(QStringLiteral("single"));
        all.compact(QFile::encodeName(single).toStdString(), Xapian::DBCOMPACT_SINGLE_FILE | Xapian::DBCOMPACT_NO_RENUMBER);
        QFile::setPermissions(indexFile, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(indexFile);
        if (!QFile::rename(single, indexFile))
            throw std::runtime_error("cannot write " + indexFile.toStdString());
        QFile::setPermissions(indexFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    } catch (const Xapian::Error &error) {
        throw std::runtime_error("cannot build the word index: " + error.get_description());
    }
    return build;
}

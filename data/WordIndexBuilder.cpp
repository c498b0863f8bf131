// Xapian's headers come before Qt's, whose keyword macros they would trip over.
#include <xapian.h>

#include "data/WordIndexBuilder.h"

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

// Adds the words of a text: each without accents at its position, and its stems; a word too
// long for the index keeps its position but is left out.
// A text whose words only match, ranked below every paper with a word in its title or abstract,
// adds no weight (a within-document frequency of 0).
void addText(Xapian::Document &document, const QString &text, Xapian::termpos &position, Xapian::termcount weight = 1)
{
    for (const QString &block : text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        for (const QString &word : WordText::words(block)) {
            const std::string plain = WordText::folded(word).toStdString();
            ++position;
            if (plain.size() > WordTerms::longestTerm)
                continue;
            document.add_posting(plain, position, weight);
            for (const QString &stem : WordText::stems(word))
                if (const std::string stemTerm = WordTerms::stemPrefix + stem.toStdString(); stemTerm.size() <= WordTerms::longestTerm)
                    document.add_term(stemTerm, weight);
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
    Xapian::Document document;
    bool withPage = false;
};

// Prepares the documents of a batch of papers on every core; each thread stems with its own
// stemmers and reads its own pages. The writer then adds them in the order of their ids.
void prepareDocuments(std::vector<PaperToIndex> &batch)
{
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 64u);
    std::atomic<size_t> next {0};
    std::exception_ptr failure;
    std::mutex failureGuard;
    const auto work = [&] {
        try {
            for (size_t i = next++; i < batch.size(); i = next++) {
                PaperToIndex &paper = batch[i];
                const QString page = readPage(paper.pageFile);
                paper.withPage = !page.isEmpty();
                paper.document = paperDocument(paper.title, page, paper.pageFile);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureGuard);
            failure = std::current_exception();
            next = batch.size();
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread &worker : workers)
        worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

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
        {
            Xapian::WritableDatabase index(workPath, Xapian::DB_CREATE_OR_OVERWRITE);
            std::vector<int> ids;
            std::vector<std::pair<int, QString>> titles;
            {
                const PaperTitles papers(databaseFile);
                index.set_metadata(WordTerms::titleOrderKey, papers.titleOrder());
                papers.forEach([&](int id, const QString &title) {
                    ids.push_back(id);
                    if (id > 0) // a document id is positive
                        titles.emplace_back(id, title);
                });
            }
            // What the index was made from, read once the database is detached (the engine
            // changes a read-write file on attach and detach).
            index.set_metadata(WordTerms::identityKey,
                               WordIndexIdentity::of(DatabaseHeader::stamp(databaseFile), std::move(ids)).text());
            const int total = static_cast<int>(titles.size());
            if (progress)
                progress(0, total);
            // In batches, so that the documents waiting for the writer stay few.
            const size_t batchSize = 64 * std::clamp(std::thread::hardware_concurrency(), 1u, 64u);
            for (size_t from = 0; from < titles.size(); from += batchSize) {
                std::vector<PaperToIndex> batch;
                for (size_t i = from; i < std::min(titles.size(), from + batchSize); ++i)
                    batch.push_back({titles[i].first, std::move(titles[i].second),
                                     pageNamed.value(QStringLiteral("trab_%1.htm").arg(titles[i].first)), {}, false});
                prepareDocuments(batch);
                for (const PaperToIndex &paper : batch) {
                    index.replace_document(static_cast<Xapian::docid>(paper.id), paper.document);
                    build.withoutPage += paper.withPage ? 0 : 1;
                    ++build.papers;
                }
                if (progress)
                    progress(build.papers, total);
            }
            index.commit();
        }
        const QString single = work.filePath(QStringLiteral("single"));
        Xapian::Database(workPath).compact(QFile::encodeName(single).toStdString(),
                                           Xapian::DBCOMPACT_SINGLE_FILE | Xapian::DBCOMPACT_NO_RENUMBER);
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

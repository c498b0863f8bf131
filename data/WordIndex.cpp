#include "data/WordIndex.h"

#include "data/DatabaseError.h"
#include "data/WordTerms.h"
#include "data/WordText.h"

#include "data/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>


namespace {
std::string term(const QString &text)
{
    return text.toStdString();
}

// A word: as written without accents, or by any of its stems. A word too long for the index
// finds nothing (no clause).
std::optional<WordEngine::Clause> wordClause(const QString &word)
{
    const std::string plain = term(WordText::folded(word));
    if (plain.size() > WordTerms::longestTerm)
        return std::nullopt;
    WordEngine::Clause clause {false, {plain}};
    for (const QString &stem : WordText::stems(word))
        if (std::string stemTerm = WordTerms::stemPrefix + term(stem); stemTerm.size() <= WordTerms::longestTerm)
            clause.terms.push_back(std::move(stemTerm));
    return clause;
}

std::optional<WordEngine::Clause> phraseClause(const QStringList &words)
{
    WordEngine::Clause clause {true, {}};
    for (const QString &word : words) {
        std::string plain = term(WordText::folded(word));
        if (plain.size() > WordTerms::longestTerm)
            return std::nullopt;
        clause.terms.push_back(std::move(plain));
    }
    return clause;
}

// The rank of each paper in the stored title order, by ID_TRA.
void readTitleOrder(const std::string &stored, QHash<int, int> &rank)
{
    rank.clear();
    const size_t count = stored.size() / 4;
    rank.reserve(static_cast<qsizetype>(count));
    for (size_t i = 0; i < count; ++i) {
        const auto byte = [&](size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(stored[4 * i + k])); };
        rank.insert(static_cast<int>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24), static_cast<int>(i));
    }
}

QString describe(const std::exception &error)
{
    return QString::fromStdString(error.what());
}
} // namespace

QString WordIndex::fileFor(const QString &attachName, const QString &programDirectory)
{
    // "host:path" or "host/port:path" names a server; a one-letter "host" is a drive.
    const qsizetype colon = attachName.indexOf(QLatin1Char(':'));
    const bool onServer = colon > 1;
    const QFileInfo database(onServer ? attachName.mid(colon + 1) : attachName);
    const QDir directory(onServer ? programDirectory : database.absolutePath());
    return directory.filePath(database.completeBaseName() + QStringLiteral(".palavras"));
}

WordIndex::WordIndex()
    : m_reason(QStringLiteral("no word index opened"))
{
}


WordIndex::~WordIndex() = default;

void WordIndex::open(const QString &file, const WordIndexCheck &check)
{
    close();
    // Xapian: the program loads it the first time an index is opened.
    const WordEngine *engine = nullptr;
    try {
        engine = &WordEngine::current();
    } catch (const std::runtime_error &error) {
        refuse(State::Unreadable, QStringLiteral("%1 cannot be read: %2").arg(file, describe(error)));
        return;
    }
    // The file itself: the index is opened from its file descriptor, which Xapian reads only as a
    // single-file index (never as a stub naming another index).
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        refuse(error == ENOENT ? State::Missing : State::Unreadable,
               QStringLiteral("%1 cannot be opened (%2)").arg(file, systemError(error)));
        return;
    }
    struct stat status = {};
    const State kind = ::fstat(fd, &status) == 0 ? check.file(status) : State::Unreadable;
    if (kind != State::Belongs) {
        ::close(fd);
        refuse(kind, QStringLiteral("%1 is not a word index of this size (%2 bytes)").arg(file).arg(status.st_size));
        return;
    }
    try {
        // Searched in as many ranges at once as there are processors, up to four.
        const int parts = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
        std::unique_ptr<WordEngine::Index> index = engine->open(fd, parts); // owns fd
        if (check.recorded(index->metadata(WordTerms::identityKey)) != State::Belongs) {
            refuse(State::OtherEdition, QStringLiteral("%1 was made from another database").arg(file));
            return;
        }
        readTitleOrder(index->metadata(WordTerms::titleOrderKey), m_titleRank);
        m_database = std::move(index);
        m_state = State::Belongs;
        m_reason.clear();
    } catch (const WordEngine::Error &error) {
        m_titleRank.clear();
        refuse(State::Damaged, QStringLiteral("%1 cannot be read: %2").arg(file, describe(error)));
    }
}

void WordIndex::refuse(State state, const QString &reason)
{
    m_database.reset();
    m_titleRank.clear();
    m_state = state;
    m_reason = reason;
}

void WordIndex::close()
{
    refuse(State::Missing, QStringLiteral("no word index opened"));
}

std::vector<int> WordIndex::search(const WordQuery &query)
{
    if (!m_database)
        throw DatabaseError(m_reason);
    std::vector<WordEngine::Clause> clauses;
    for (const WordQuery::Clause &clause : query.clauses()) {
        std::optional<WordEngine::Clause> found = clause.phrase ? phraseClause(clause.words) : wordClause(clause.words.front());
        if (!found)
            return {}; // a word too long for the index: nothing holds every word
        clauses.push_back(std::move(*found));
    }
    if (clauses.empty())
        return {};
    try {
        return m_database->search(clauses); // the document id is the ID_TRA
    } catch (const WordEngine::Error &error) {
        refuse(State::Damaged, describe(error));
        throw DatabaseError(QStringLiteral("The word index of these proceedings is damaged; the search by words is "
                                           "off (%1)").arg(m_reason));
    }
}

void WordIndex::sortByTitle(std::vector<int> &papers) const
{
    const auto rank = [this](int paper) { return std::pair(m_titleRank.value(paper, INT_MAX), paper); };
    std::sort(papers.begin(), papers.end(), [&rank](int a, int b) { return rank(a) < rank(b); });
}

// Xapian's headers come before Qt's, whose keyword macros they would trip over.
#include <xapian.h>

#include "data/WordIndex.h"

#include "data/DatabaseError.h"
#include "data/WordTerms.h"
#include "data/WordText.h"

#include "data/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


struct WordIndex::Xapian
{
    ::Xapian::Database database;
};

namespace {
std::string term(const QString &text)
{
    return text.toStdString();
}

// A word: as written without accents, or by any of its stems. A word too long for the index
// finds nothing.
Xapian::Query wordQuery(const QString &word)
{
    const std::string plain = term(WordText::folded(word));
    if (plain.size() > WordTerms::longestTerm)
        return Xapian::Query::MatchNothing;
    std::vector<Xapian::Query> terms {Xapian::Query(plain)};
    for (const QString &stem : WordText::stems(word))
        if (const std::string stemTerm = WordTerms::stemPrefix + term(stem); stemTerm.size() <= WordTerms::longestTerm)
            terms.emplace_back(stemTerm);
    return Xapian::Query(Xapian::Query::OP_SYNONYM, terms.begin(), terms.end());
}

Xapian::Query phraseQuery(const QStringList &words)
{
    std::vector<Xapian::Query> terms;
    for (const QString &word : words) {
        const std::string plain = term(WordText::folded(word));
        if (plain.size() > WordTerms::longestTerm)
            return Xapian::Query::MatchNothing;
        terms.emplace_back(plain);
    }
    return Xapian::Query(Xapian::Query::OP_PHRASE, terms.begin(), terms.end(), static_cast<Xapian::termcount>(terms.size()));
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

QString describe(const Xapian::Error &error)
{
    return QString::fromStdString(error.get_description());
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
        auto index = std::make_unique<Xapian>(Xapian {::Xapian::Database(fd, ::Xapian::DB_BACKEND_GLASS)}); // owns fd
        if (check.recorded(index->database.get_metadata(WordTerms::identityKey)) != State::Belongs) {
            refuse(State::OtherEdition, QStringLiteral("%1 was made from another database").arg(file));
            return;
        }
        readTitleOrder(index->database.get_metadata(WordTerms::titleOrderKey), m_titleRank);
        m_database = std::move(index);
        m_state = State::Belongs;
        m_reason.clear();
    } catch (const ::Xapian::Error &error) {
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
    std::vector<::Xapian::Query> clauses;
    for (const WordQuery::Clause &clause : query.clauses())
        clauses.push_back(clause.phrase ? phraseQuery(clause.words) : wordQuery(clause.words.front()));
    std::vector<int> papers;
    if (clauses.empty())
        return papers;
    try {
        ::Xapian::Database &database = m_database->database;
        ::Xapian::Enquire enquire(database);
        enquire.set_query(::Xapian::Query(::Xapian::Query::OP_AND, clauses.begin(), clauses.end()));
        enquire.set_docid_order(::Xapian::Enquire::ASCENDING);
        const ::Xapian::MSet matches = enquire.get_mset(0, database.get_doccount());
        papers.reserve(matches.size());
        for (auto match = matches.begin(); match != matches.end(); ++match)
            papers.push_back(static_cast<int>(*match)); // the document id is the ID_TRA
    } catch (const ::Xapian::Error &error) {
        refuse(State::Damaged, describe(error));
        throw DatabaseError(QStringLiteral("The word index of these proceedings is damaged; the search by words is "
                                           "off (%1)").arg(m_reason));
    }
    return papers;
}

void WordIndex::sortByTitle(std::vector<int> &papers) const
{
    const auto rank = [this](int paper) { return std::pair(m_titleRank.value(paper, INT_MAX), paper); };
    std::sort(papers.begin(), papers.end(), [&rank](int a, int b) { return rank(a) < rank(b); });
}

#include "data/SearchCatalogFile.h"

#include "data/AuthorListStore.h"
#include "data/Database.h"
#include "data/DatabaseHeader.h"
#include "data/TextFold.h"
#include "data/WordIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The tables SearchCatalog::read reads: the papers' titles and categories, their links to
// authors, the authors' names.
const QStringList tablesRead {QStringLiteral("TRABALHOS"), QStringLiteral("TRAB_AUTOR"), QStringLiteral("AUTORES")};
// The first bytes of a catalog file; the digit is the layout's, raised when it changes.
constexpr char magic[16] = {'M', 'I', 'R', 'Z', 'O', ' ', 'C', 'A', 'T', 'A', 'L', 'O', 'G', 'O', ' ', '2'};
// Written as it stands in memory: a machine of the other byte order reads it otherwise and
// refuses the file.
constexpr std::uint32_t byteOrder = 0x01020304;
// Folded when the file is written and when it is read: equal only when both fold alike (the
// same ICU data and the same rules), whatever else the catalog's texts hold.
const char16_t *const foldingSample = u"Ação Straße ǅ ﬁ ΐ ς İ ı ᾳ K Å 𝐀 Ａ ｱ 가 e\u0301 ª Ⅻ ⓐ \u00a0\u200b'%_";

// The catalog's size as counted in its header, and the most a database of that size can give
// (its texts folded take at most a few times their stored bytes; a database on a server, whose
// size is not known here, at most this much).
struct Counts
{
    std::uint32_t papers = 0;
    std::uint32_t authors = 0;
    std::uint32_t links = 0;
    std::uint32_t titleBytes = 0;
    std::uint32_t nameBytes = 0;

    long long bytes() const
    {
        return 4LL * (3LL * papers + 3LL * authors + links) + titleBytes + nameBytes;
    }
};
constexpr long long largestWithoutDatabase = 1LL << 31;
long long largestCatalog(std::optional<long long> databaseBytes)
{
    return databaseBytes ? 4 * *databaseBytes + (16LL << 20) : largestWithoutDatabase;
}

QByteArray sampleFolded()
{
    return TextFold::caseAndAccents(QStringView(foldingSample)).toUtf8();
}

class Writer
{
public:
    explicit Writer(QSaveFile &file) : m_file(file) {}
    void raw(const void *data, std::size_t bytes)
    {
        if (m_file.write(static_cast<const char *>(data), qint64(bytes)) != qint64(bytes))
            throw std::runtime_error("cannot write " + m_file.fileName().toStdString() + ": " + m_file.errorString().toStdString());
    }
    void number(std::uint32_t value) { raw(&value, sizeof value); }
    void text(const QByteArray &bytes)
    {
        number(std::uint32_t(bytes.size()));
        raw(bytes.constData(), std::size_t(bytes.size()));
    }
    template<typename T>
    void all(const std::vector<T> &values) { raw(values.data(), values.size() * sizeof(T)); }

private:
    QSaveFile &m_file;
};

// Reads parts of the file, never more than it holds.
class Reader
{
public:
    explicit Reader(QFile &file) : m_file(file), m_left(file.size()) {}
    bool raw(void *data, long long bytes)
    {
        if (bytes > m_left || m_file.read(static_cast<char *>(data), bytes) != bytes)
            return false;
        m_left -= bytes;
        return true;
    }
    bool number(std::uint32_t &value) { return raw(&value, sizeof value); }
    bool text(QByteArray &bytes, std::uint32_t longest)
    {
        std::uint32_t size = 0;
        if (!number(size) || size > longest)
            return false;
        bytes.resize(size);
        return raw(bytes.data(), size);
    }
    template<typename T>
    bool all(std::vector<T> &values, std::uint32_t count)
    {
        values.resize(count);
        return raw(values.data(), 4LL * count);
    }
    bool bytes(std::string &bytes, std::uint32_t count)
    {
        bytes.resize(count);
        return raw(bytes.data(), count);
    }
    long long left() const { return m_left; }

private:
    QFile &m_file;
    long long m_left;
};
} // namespace

QString SearchCatalogFile::besideWordIndex(const QString &wordIndexFile)
{
    const QFileInfo index(wordIndexFile);
    return index.dir().filePath(index.completeBaseName() + QStringLiteral(".catalogo"));
}

void SearchCatalogFile::write(const QString &databaseFile, const QString &file)
{
    const QString connection = QStringLiteral("search-catalog-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::optional<SearchCatalog> catalog;
    QMap<QString, qint64> changes;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(Database::driverName, connection);
        database.setDatabaseName(databaseFile);
        database.setUserName(QStringLiteral("SYSDBA"));
        try {
            // The changes counted of the tables the catalog is read from, before it is read.
            if (!database.open())
                throw std::runtime_error(database.lastError().text().toStdString());
            changes = AuthorListStore::changeCounts(database, tablesRead);
            database.close();
            catalog = SearchCatalog::readApart(connection, WordIndex());
        } catch (const std::exception &error) {
            database = {};
            QSqlDatabase::removeDatabase(connection);
            throw std::runtime_error("cannot read the search catalog of " + databaseFile.toStdString() + ": " + error.what());
        }
    }
    QSqlDatabase::removeDatabase(connection);
    // Read once the database is detached (the engine changes a read-write file on attach and
    // detach), as the word index reads it.
    WordIndexIdentity madeFrom = WordIndexIdentity::of(DatabaseHeader::stamp(databaseFile), catalog->m_keys);
    madeFrom.changes = std::move(changes);
    write(*catalog, madeFrom, file);
}

void SearchCatalogFile::write(const SearchCatalog &catalog, const WordIndexIdentity &madeFrom, const QString &file)
{
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + file.toStdString() + ": " + out.errorString().toStdString());
    Writer writer(out);
    writer.raw(magic, sizeof magic);
    writer.number(byteOrder);
    writer.text(sampleFolded());
    writer.text(QByteArray::fromStdString(madeFrom.text()));
    const Counts counts {std::uint32_t(catalog.m_keys.size()), std::uint32_t(catalog.m_names.size()),
                         std::uint32_t(catalog.m_papers.size()), std::uint32_t(catalog.m_titles.packed().size()),
                         std::uint32_t(catalog.m_names.packed().size())};
    for (const std::uint32_t count : {counts.papers, counts.authors, counts.links, counts.titleBytes, counts.nameBytes})
        writer.number(count);
    writer.all(catalog.m_keys);
    writer.all(catalog.m_categories);
    writer.all(catalog.m_titles.ends());
    writer.raw(catalog.m_titles.packed().data(), counts.titleBytes);
    writer.all(catalog.m_names.ends());
    writer.raw(catalog.m_names.packed().data(), counts.nameBytes);
    writer.all(catalog.m_authorKeys);
    writer.all(catalog.m_papersEnd);
    writer.all(catalog.m_papers);
    if (!out.commit())
        throw std::runtime_error("cannot write " + file.toStdString() + ": " + out.errorString().toStdString());
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

std::optional<SearchCatalog> SearchCatalogFile::read(const QString &file, const WordIndexIdentity &database,
                                                     std::optional<long long> databaseBytes)
{
    // The file itself, and only a regular one (never a device or a pipe that would not end).
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat status = {};
    QFile in;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > largestCatalog(databaseBytes)
        || !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    Reader reader(in);
    char start[sizeof magic] = {};
    std::uint32_t order = 0;
    QByteArray folding;
    QByteArray identity;
    if (!reader.raw(start, sizeof start) || std::memcmp(start, magic, sizeof magic) != 0 || !reader.number(order)
        || order != byteOrder || !reader.text(folding, 4096) || folding != sampleFolded() || !reader.text(identity, 4096))
        return std::nullopt;
    const std::optional<WordIndexIdentity> madeFrom = WordIndexIdentity::parse(identity.toStdString());
    if (!madeFrom || !database.admits(*madeFrom))
        return std::nullopt;
    Counts counts;
    for (std::uint32_t *count : {&counts.papers, &counts.authors, &counts.links, &counts.titleBytes, &counts.nameBytes})
        if (!reader.number(*count))
            return std::nullopt;
    if (counts.bytes() != reader.left())
        return std::nullopt;

    SearchCatalog catalog;
    std::vector<std::uint32_t> titleEnds;
    std::string titles;
    std::vector<std::uint32_t> nameEnds;
    std::string names;
    if (!reader.all(catalog.m_keys, counts.papers) || !reader.all(catalog.m_categories, counts.papers)
        || !reader.all(titleEnds, counts.papers) || !reader.bytes(titles, counts.titleBytes)
        || !reader.all(nameEnds, counts.authors) || !reader.bytes(names, counts.nameBytes)
        || !reader.all(catalog.m_authorKeys, counts.authors) || !reader.all(catalog.m_papersEnd, counts.authors) || !reader.all(catalog.m_papers, counts.links))
        return std::nullopt;
    std::optional<FoldedTexts> foldedTitles = FoldedTexts::fromPacked(std::move(titles), std::move(titleEnds));
    std::optional<FoldedTexts> foldedNames = FoldedTexts::fromPacked(std::move(names), std::move(nameEnds));
    if (!foldedTitles || !foldedNames)
        return std::nullopt;
    // Each author's papers follow the one before's, and each is a place in the title order.
    std::uint32_t from = 0;
    for (const std::uint32_t end : catalog.m_papersEnd) {
        if (end < from || end > counts.links)
            return std::nullopt;
        from = end;
    }
    if (from != counts.links)
        return std::nullopt;
    for (const int place : catalog.m_papers)
        if (place < 0 || std::uint32_t(place) >= counts.papers)
            return std::nullopt;
    // Its papers are the ones the search lists.
    if (!database.admits(WordIndexIdentity::of(std::nullopt, catalog.m_keys)))
        return std::nullopt;
    catalog.m_titles = std::move(*foldedTitles);
    catalog.m_names = std::move(*foldedNames);
    catalog.placeKeys();
    catalog.m_stored = true;
    return catalog;
}

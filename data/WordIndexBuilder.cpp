// Xapian's headers come before Qt's, whose keyword macros they would trip over.
#include <xapian.h>

#include "data/WordIndexBuilder.h"

#include "data/Database.h"
#include "data/FullPaperText.h"
#include "data/Queries.h"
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


#include <cstdint>
#include <stdexcept>

namespace {
// Positions between the title and each block of the abstract, so that no phrase spans two.
constexpr Xapian::termpos blockGap = 100;

} // namespace

QString abstractPageText(const QString &html)
{
    static const QRegularExpression section(QStringLiteral("<section[^>]*>(.*?)</section>"),
                                            QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression heading(QStringLiteral("<h[1-6][^>]*>.*?</h[1-6]>"),
                                            QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blockEnd(QStringLiteral("</(p|li|div)>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression reference(QStringLiteral("&(#x[0-9a-fA-F]+|#[0-9]+|amp|lt|gt|quot|apos|nbsp);"));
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

WordIndexBuild buildWordIndex(const QString &databaseFile, const QString &pagesDirectory, const QString &indexFile)
{
    return buildWordIndex(databaseFile, abstractPagesIn(pagesDirectory), indexFile);
}

WordIndexBuild buildWordIndex(const QString &databaseFile, const QStringList &pageFiles, const QString &indexFile)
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
            const PaperTitles papers(databaseFile);
            index.set_metadata(WordTerms::titleOrderKey, papers.titleOrder());
            papers.forEach([&](int id, const QString &title) {
                if (id <= 0)
                    return; // a document id is positive
                Xapian::Document document;
                Xapian::termpos position = 0;
                addText(document, title, position);
                const QString page = readPage(pageNamed.value(QStringLiteral("trab_%1.htm").arg(id)));
                if (page.isEmpty())
                    ++build.withoutPage;
                addText(document, abstractPageText(page), position);
                // The full paper beside the page, when there is one: its words find the paper,
                // ranked below the papers that have them in the title or the abstract.
                const QString pageFile = pageNamed.value(QStringLiteral("trab_%1.htm").arg(id));
                if (!pageFile.isEmpty()) {
                    const QString pdf = QFileInfo(pageFile).dir().filePath(QStringLiteral("trab_%1.pdf").arg(id));
                    if (QFileInfo(pdf).isFile())
                        addText(document, FullPaperText::read(pdf).value_or(QString()), position, 0);
                }
                index.replace_document(static_cast<Xapian::docid>(id), document);
                ++build.papers;
            });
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

/*
 * Turns a folder of CSV tables, abstract files and pictures into one Source::Proceedings,
 * reporting what is wrong to Diagnostics instead of stopping at the first problem. The tables of
 * names come first and leave their ids in hashes; papers, sessions and the two linking tables are
 * then checked against those hashes, so the order of the steps in read() matters. An id of 0 marks
 * one that was missing, wrong or repeated. Papers, sessions and named rows are kept even then,
 * while authorships and placements with such an id are dropped. The result comes back whether or
 * not errors were found, so the caller has to look at the diagnostics.
 */
#include "SourceReader.h"

#include "AuthorNames.h"
#include "CongressFile.h"
#include "CsvTable.h"
#include "FullPapers.h"
#include "Html.h"
#include "SourcePath.h"
#include "SpreadsheetValues.h"
#include "TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <map>

namespace {
// Lengths of the database's text columns, in characters.
constexpr int categoryLength = 100;
constexpr int formatLength = 40;
constexpr int roomLength = 50;
constexpr int authorLength = 150;
constexpr int titleLength = 500;
constexpr int authorsTextLength = 500; // all names of a paper joined by ", " (the view's text)
constexpr int sessionNameLength = 100;
// The most an abstract may take (its file, or its texts in papers.csv), in bytes: far above any
// abstract, well below what would fill the memory or fall out of the word index.
constexpr qint64 abstractBytes = 5 * 1024 * 1024;

// One decimal is kept, so the abstract limit of 5242880 bytes prints as 5.0.
QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1);
}

// Lower case only: readPictures() lowers a file's suffix before looking it up here.
const QStringList pictureSuffixes {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                   QStringLiteral("gif"), QStringLiteral("svg"), QStringLiteral("webp")};

// Counts code points rather than UTF-16 units by skipping the second half of each surrogate pair:
// a letter followed by an emoji has size() 3 but counts as 2 characters.
qsizetype characters(const QString &text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return !c.isLowSurrogate(); });
}

// Serves a single read(): the id hashes start empty and are not cleared, so a second read() on the
// same object would report the ids as used twice. The diagnostics are held by reference and must
// outlive the object.
class Reader
{
public:
    Reader(const QString &directory, Diagnostics &diagnostics, const std::function<void(const QString &)> &progress)
        : m_directory(directory), m_diagnostics(diagnostics), m_progress(progress)
    {
    }

    Source::Proceedings read();

private:
    // A file of the source folder, its rows handed over one at a time (CsvTable::eachRow): the
    // cells of a whole archive's tables are never all in memory.
    std::optional<CsvTable> table(const char *name, const CsvTable::Columns &columns);
    // For problems of one cell; those that concern a whole row or come up after the table was read
    // go to m_diagnostics directly, with a stored or computed place.
    void error(const CsvTable &table, const CsvTable::Cell &cell, const QString &what)
    {
        m_diagnostics.error(table.place(cell), what);
    }

    // A positive whole number; 0 after reporting when the cell holds anything else.
    int number(const CsvTable &table, const CsvTable::Cell &cell, const QString &what);
    // A text of at most `length` characters, leading and trailing blanks removed.
    QString text(const CsvTable &table, const CsvTable::Cell &cell, const QString &what, int length, bool required);
    // An id that must not repeat in its file; 0 when it is missing, wrong or taken.
    int uniqueId(const CsvTable &table, const CsvTable::Cell &cell, QHash<int, int> &lines, const QString &what);
    // An id that must name a row of another file.
    int reference(const CsvTable &table, const CsvTable::Cell &cell, const QHash<int, int> &known, const QString &what,
                  const char *file);

    // The rest of a row of a file of names: the table, the row (its optional columns after id
    // and name), the id and the name read.
    using NamedExtra = std::function<void(const CsvTable &, const CsvTable::Row &, int, const QString &)>;
    std::vector<Source::Named> readNamed(const char *file, const QString &what, int length, QHash<int, int> &ids,
                                         const NamedExtra &extra = {}, const QStringList &optional = {});
    void readPapers(Source::Proceedings &proceedings);
    void readAbstractFile(const CsvTable &table, const CsvTable::Cell &cell, Source::Paper &paper);
    void readReference(const CsvTable &table, const CsvTable::Cell &doi, const CsvTable::Cell &pages, Source::Paper &paper);
    void readAuthorships(Source::Proceedings &proceedings);
    void readSessions(Source::Proceedings &proceedings);
    void readPlacements(Source::Proceedings &proceedings);
    void readPictures(Source::Proceedings &proceedings);
    void readLogo(Source::Congress &congress);

    // QDir::filePath() returns an absolute name unchanged and keeps .. steps, so joining alone
    // does not hold a name inside the folder; readable() has to be asked before the file is
    // opened.
    QString path(const QString &name) const { return QDir(m_directory).filePath(name); }
    // Whether an existing file may be read: inside the source folder and regular; reported when not.
    bool readable(const QString &file, const SourcePlace &place)
    {
        const QString problem = SourcePath::problem(m_directory, file);
        if (!problem.isEmpty())
            m_diagnostics.error(place, problem);
        return problem.isEmpty();
    }

    QString m_directory;
    Diagnostics &m_diagnostics;
    std::function<void(const QString &)> m_progress;
    // Filled by uniqueId() and looked up by reference(). 0 is never a key, because an id is
    // inserted only after number() has accepted it.
    QHash<int, int> m_categories, m_formats, m_rooms, m_authors, m_papers, m_sessions; // id -> line
    // Ids of the papers for which published() holds, kept so that readPlacements() need not search
    // the papers for each row.
    QSet<int> m_published;
    // Where each paper's and session's row begins, for problems that show only after a later table
    // was read, when the row itself is gone.
    QHash<int, SourcePlace> m_paperPlaces, m_sessionPlaces;
    // Holds the names as the SourceFiles constants give them, not full paths, since reference()
    // looks a file up by the same constant.
    QSet<QString> m_unread; // files without a usable table
};

// Both ways to fail, a refused link and a table that does not open, put the name into m_unread.
// Without that, each row pointing into the file would be reported as naming an unknown id.
std::optional<CsvTable> Reader::table(const char *name, const CsvTable::Columns &columns)
{
    if (m_progress)
        m_progress(QString::fromLatin1(name));
    const QString file = path(QString::fromLatin1(name));
    // The link test needs a file that exists; a missing one goes on to CsvTable::open().
    if (QFileInfo(file).exists() && !readable(file, {file, 1, 1})) {
        m_unread.insert(QString::fromLatin1(name));
        return std::nullopt;
    }
    auto table = CsvTable::open(file, file, columns, m_diagnostics);
    if (!table)
        m_unread.insert(QString::fromLatin1(name));
    else if (!table->plainForm())
        m_diagnostics.note(file, QStringLiteral("read as ") + table->form());
    return table;
}

// Since accepted values start at 1, the 0 returned on failure cannot be mistaken for a number. A
// value beyond the range of int makes toInt() fail and is reported like other wrong text.
int Reader::number(const CsvTable &table, const CsvTable::Cell &cell, const QString &what)
{
    const QString value = cell.text.trimmed();
    bool ok = false;
    const int number = value.toInt(&ok);
    if (value.isEmpty())
        error(table, cell, what + QStringLiteral(" is missing"));
    else if (!ok || number < 1 || !value.front().isDigit())
        error(table, cell, QStringLiteral("%1 '%2' is not a whole number from 1 up").arg(what, value));
    else
        return number;
    return 0;
}

// Reports at most one problem per cell and returns the trimmed value even then, so the caller
// stores it and goes on to find the errors of the other cells. Trimming comes first, so a line
// break at either end is no error, only one inside the text.
QString Reader::text(const CsvTable &table, const CsvTable::Cell &cell, const QString &what, int length, bool required)
{
    const QString value = cell.text.trimmed();
    if (required && value.isEmpty())
        error(table, cell, what + QStringLiteral(" is missing"));
    else if (characters(value) > length)
        error(table, cell, QStringLiteral("%1 has %2 characters, more than the %3 it may have")
                               .arg(what).arg(characters(value)).arg(length));
    else if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        error(table, cell, what + QStringLiteral(" holds a line break"));
    return value;
}

int Reader::uniqueId(const CsvTable &table, const CsvTable::Cell &cell, QHash<int, int> &lines, const QString &what)
{
    const int id = number(table, cell, what);
    if (id == 0)
        return 0;
    const auto taken = lines.constFind(id);
    if (taken != lines.constEnd()) {
        error(table, cell, QStringLiteral("%1 %2 is used twice (first on line %3)").arg(what).arg(id).arg(*taken));
        return 0;
    }
    lines.insert(id, table.place(cell).line);
    return id;
}

// Works only once the file referred to has been read, because `known` is the hash which that
// reading fills.
int Reader::reference(const CsvTable &table, const CsvTable::Cell &cell, const QHash<int, int> &known, const QString &what,
                      const char *file)
{
    const int id = number(table, cell, what);
    // A file that could not be read has been reported already; its ids are not known.
    if (id != 0 && !known.contains(id) && !m_unread.contains(QLatin1String(file))) {
        error(table, cell, QStringLiteral("%1 %2 is not in %3").arg(what).arg(id).arg(QLatin1String(file)));
        return 0;
    }
    // When the other file is unread, an id passes here without being known, so a caller may get a
    // nonzero id that belongs to no row.
    return id;
}

// Shared by categories, formats, rooms and authors. Columns 0 and 1 are id and name, and the
// optional ones follow from row[2]. A row with a bad id or name stays in the result, with id 0 or
// the text as read.
std::vector<Source::Named> Reader::readNamed(const char *file, const QString &what, int length, QHash<int, int> &ids,
                                             const NamedExtra &extra, const QStringList &optional)
{
    std::vector<Source::Named> rows;
    const auto csv = table(file, {{QStringLiteral("id"), QStringLiteral("name")}, optional});
    if (!csv)
        return rows;
    rows.reserve(csv->rowCount());
    csv->eachRow([&](const CsvTable::Row &row) {
        const int id = uniqueId(*csv, row[0], ids, what + QStringLiteral(" id"));
        const QString name = text(*csv, row[1], what + QStringLiteral(" name"), length, true);
        // Runs for rows with errors too, so the callback may be handed id 0 or an empty name.
        if (extra)
            extra(*csv, row, id, name);
        rows.push_back({id, name});
    });
    return rows;
}

// Each row becomes a paper even when cells are wrong, so one run reports the problems of the whole
// table. Categories and formats must have been read before.
void Reader::readPapers(Source::Proceedings &proceedings)
{
    // Indexes into the row: they must follow the order of the names in the two lists below, the
    // required columns first and then the optional ones. A column added to a list needs its entry
    // at the same place here.
    enum { Id, Title, Status, Category, Format, TitleLanguage, Keywords, KeywordsEnglish, Abstract, AbstractEnglish, AbstractFile,
           Doi, Pages };
    const auto csv = table(SourceFiles::papers,
                           {{QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("status"),
                             QStringLiteral("category"), QStringLiteral("format")},
                            {QStringLiteral("title_language"), QStringLiteral("keywords"), QStringLiteral("keywords_en"),
                             QStringLiteral("abstract_pt"), QStringLiteral("abstract_en"), QStringLiteral("abstract_file"),
                             QStringLiteral("doi"), QStringLiteral("pages")}});
    if (!csv)
        return;
    proceedings.papers.reserve(csv->rowCount());
    csv->eachRow([&](const CsvTable::Row &row) {
        Source::Paper paper;
        paper.id = uniqueId(*csv, row[Id], m_papers, QStringLiteral("paper id"));
        paper.title = text(*csv, row[Title], QStringLiteral("title"), titleLength, true);
        // Upper-cased, so "s" counts as S, while the error shows the cell as it was written.
        paper.status = row[Status].text.trimmed().toUpper();
        if (paper.status != QLatin1String("S") && paper.status != QLatin1String("N") && paper.status != QLatin1String("P"))
            error(*csv, row[Status], QStringLiteral("status '%1' is none of S (published), N (not accepted) and P (pending)")
                                         .arg(row[Status].text.trimmed()));
        paper.category = reference(*csv, row[Category], m_categories, QStringLiteral("category"), SourceFiles::categories);
        paper.format = reference(*csv, row[Format], m_formats, QStringLiteral("format"), SourceFiles::formats);
        // Stored in lower case, so "pt-BR" becomes "pt-br" and fits the pattern below; an empty
        // cell means Portuguese.
        paper.titleLanguage = row[TitleLanguage].text.trimmed().toLower();
        if (paper.titleLanguage.isEmpty())
            paper.titleLanguage = QStringLiteral("pt");
        else if (!QRegularExpression(QStringLiteral("^[a-z]{2}(-[a-z]{2})?$")).match(paper.titleLanguage).hasMatch())
            error(*csv, row[TitleLanguage], QStringLiteral("title language '%1' is not a language code such as pt or en")
                                                .arg(row[TitleLanguage].text.trimmed()));
        paper.keywords = text(*csv, row[Keywords], QStringLiteral("keywords"), 1000, false);
        paper.keywordsEnglish = text(*csv, row[KeywordsEnglish], QStringLiteral("English keywords"), 1000, false);
        readReference(*csv, row[Doi], row[Pages], paper);
        paper.abstract = PackedText(row[Abstract].text.trimmed());
        paper.abstractEnglish = PackedText(row[AbstractEnglish].text.trimmed());
        // The limit holds for both languages together: two texts of 3 MB make 6.0 MB and are
        // refused. The error points at the abstract_pt cell, or at abstract_en when the former is
        // empty.
        if (const qint64 size = paper.abstract.size() + paper.abstractEnglish.size(); size > abstractBytes)
            error(*csv, row[paper.abstract.isEmpty() ? AbstractEnglish : Abstract],
                  QStringLiteral("the abstracts of paper %1 have %2 MB, more than the %3 MB an abstract may have")
                      .arg(paper.id).arg(megabytes(size), megabytes(abstractBytes)));
        // Has to come after the two abstract cells are stored, because readAbstractFile() looks at
        // them to warn and then replaces them. A paper that names a file gets no "no abstract"
        // warning, even if that file turns out unusable; the file's own error covers it.
        if (!row[AbstractFile].text.trimmed().isEmpty())
            readAbstractFile(*csv, row[AbstractFile], paper);
        else if (paper.abstract.isEmpty() && paper.abstractEnglish.isEmpty())
            m_diagnostics.warning(csv->place(row.offset), QStringLiteral("paper %1 has no abstract").arg(paper.id));
        // A paper without a valid id cannot be referred to, so it gets no place and is not counted
        // as published.
        if (paper.id != 0) {
            m_paperPlaces.insert(paper.id, csv->place(row.offset));
            if (paper.published())
                m_published.insert(paper.id);
        }
        proceedings.papers.push_back(std::move(paper));
    });
}

// The DOI as the references and the page's link write it: "10.", a registrant, "/", a suffix
// without spaces, quotes, braces or angle brackets (a "https://doi.org/" before it is dropped).
void Reader::readReference(const CsvTable &table, const CsvTable::Cell &doi, const CsvTable::Cell &pages, Source::Paper &paper)
{
    // Both values are optional. One that does not fit is reported and cleared, so a malformed DOI
    // or page range does not travel further with the paper.
    paper.doi = doi.text.trimmed();
    static const QRegularExpression resolver(QStringLiteral("^(https?://(dx\\.)?doi\\.org/|doi:\\s*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    paper.doi.remove(resolver);
    static const QRegularExpression form(QStringLiteral("^10\\.[0-9]{4,9}(\\.[0-9]+)*/[^\\s\"{}<>\\\\]+$"));
    if (!paper.doi.isEmpty() && (paper.doi.size() > 200 || !form.match(paper.doi).hasMatch())) {
        // Quotes the cell rather than paper.doi, which has already lost its prefix, so the
        // organizer can find the text in the table.
        error(table, doi, QStringLiteral("DOI '%1' is not a DOI such as 10.1234/abc.2012.7").arg(doi.text.trimmed()));
        paper.doi.clear();
    }
    paper.pages = pages.text.trimmed();
    // Takes "16", "16-29" and "16 – 29", with a hyphen or an en dash; the text is kept as written,
    // not brought to one form.
    static const QRegularExpression range(QStringLiteral("^[0-9]{1,6}(\\s*[-–]\\s*[0-9]{1,6})?$"));
    if (!paper.pages.isEmpty() && !range.match(paper.pages).hasMatch()) {
        error(table, pages, QStringLiteral("pages '%1' are not a page or a range such as 16-29").arg(paper.pages));
        paper.pages.clear();
    }
}

// The checks run from the name to the file to its content, and each failure returns before the
// paper is touched. The abstract texts from papers.csv therefore stay in place when the file
// cannot be used.
void Reader::readAbstractFile(const CsvTable &table, const CsvTable::Cell &cell, Source::Paper &paper)
{
    const QString name = cell.text.trimmed();
    const QString suffix = QFileInfo(name).suffix().toLower();
    // Refusing separators and a leading dot keeps the name to a single entry of the abstracts
    // folder: neither "../x.txt" nor ".." gets as far as path().
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.'))) {
        error(table, cell, QStringLiteral("abstract file '%1' must be a file name in the folder %2")
                               .arg(name, QLatin1String(SourceFiles::abstracts)));
        return;
    }
    if (suffix != QLatin1String("htm") && suffix != QLatin1String("html") && suffix != QLatin1String("txt")) {
        error(table, cell, QStringLiteral("abstract file '%1' is neither HTML (.htm, .html) nor plain text (.txt)").arg(name));
        return;
    }
    const QString file = path(QLatin1String(SourceFiles::abstracts) + QLatin1Char('/') + name);
    // isFile() follows links, so a folder of that name and a link to nothing both end here as
    // missing; readable() then deals with links that lead to a real file.
    if (!QFileInfo(file).isFile()) {
        error(table, cell, QStringLiteral("abstract file '%1' is missing from the folder %2").arg(name, QLatin1String(SourceFiles::abstracts)));
        return;
    }
    if (!readable(file, table.place(cell)))
        return;
    // Measured before reading, so an oversized file is never loaded into memory.
    if (const qint64 size = QFileInfo(file).size(); size > abstractBytes) {
        error(table, cell, QStringLiteral("abstract file '%1' has %2 MB, more than the %3 MB an abstract may have")
                               .arg(name, megabytes(size), megabytes(abstractBytes)));
        return;
    }
    if (!paper.abstract.isEmpty() || !paper.abstractEnglish.isEmpty())
        m_diagnostics.warning(table.place(cell), QStringLiteral("paper %1 names an abstract file: its abstract "
                                                                "texts in %2 are not used").arg(paper.id).arg(QLatin1String(SourceFiles::papers)));
    const std::optional<QString> content = readTextFile(file, m_diagnostics, TextFile::Encodings::Spreadsheet);
    if (!content)
        return;
    // Plain text goes into `abstract` and HTML into `abstractHtml`, and the other plain texts are
    // emptied, so a paper does not carry an abstract from its file beside one from the table.
    if (suffix == QLatin1String("txt")) {
        paper.abstract = PackedText(content->trimmed());
        paper.abstractEnglish = {};
    } else {
        paper.abstractHtml = Html::body(*content);
        paper.abstract = {};
        paper.abstractEnglish = {};
    }
}

// Collects the links first and checks each paper's author list afterwards, since the rows of one
// paper may stand anywhere in the table.
void Reader::readAuthorships(Source::Proceedings &proceedings)
{
    const auto csv = table(SourceFiles::paperAuthors,
                           {{QStringLiteral("paper"), QStringLiteral("author"), QStringLiteral("position")}, {}});
    QHash<int, QStringList> names; // paper -> its authors' names in order
    std::map<std::pair<int, int>, int> authorLines, positionLines;
    // Points into proceedings.authors, which must not grow or move while this hash is in use.
    QHash<int, const QString *> authorName;
    for (const Source::Named &author : proceedings.authors)
        authorName.insert(author.id, &author.name);
    std::vector<std::pair<int, std::pair<int, QString>>> ordered; // paper, (position, name)
    if (csv) {
        proceedings.authorships.reserve(csv->rowCount());
        csv->eachRow([&](const CsvTable::Row &row) {
            const int paper = reference(*csv, row[0], m_papers, QStringLiteral("paper"), SourceFiles::papers);
            const int author = reference(*csv, row[1], m_authors, QStringLiteral("author"), SourceFiles::authors);
            const int position = number(*csv, row[2], QStringLiteral("position"));
            // Tested only after all three cells were read, so a row with several wrong cells has
            // each of them reported.
            if (paper == 0 || author == 0 || position == 0)
                return;
            const int line = csv->place(row.offset).line;
            // try_emplace() leaves an existing entry alone, so it->second is the line of the first
            // row with this pair, which the message names.
            if (const auto [it, fresh] = authorLines.try_emplace({paper, author}, line); !fresh) {
                error(*csv, row[1], QStringLiteral("author %1 is already on paper %2 (line %3)").arg(author).arg(paper).arg(it->second));
                return;
            }
            if (const auto [it, fresh] = positionLines.try_emplace({paper, position}, line); !fresh) {
                error(*csv, row[2], QStringLiteral("position %1 of paper %2 is already taken (line %3)").arg(position).arg(paper).arg(it->second));
                return;
            }
            proceedings.authorships.push_back({paper, author, position});
            // The name can be unknown here: when the authors file is unread, reference() lets the
            // id pass, and an empty name is taken.
            ordered.push_back({paper, {position, authorName.contains(author) ? *authorName.value(author) : QString()}});
        });
    }
    // Sorts by paper and then by position, so the names come out in order whatever the order of
    // the rows. Positions may have gaps: 1 and 3 simply follow each other. Names never decide the
    // order, as a position is taken once per paper.
    std::sort(ordered.begin(), ordered.end());
    for (const auto &[paper, entry] : ordered)
        names[paper].append(entry.second);
    for (const Source::Paper &paper : proceedings.papers) {
        if (paper.id == 0)
            continue;
        const QStringList &list = names.value(paper.id);
        const SourcePlace place = m_paperPlaces.value(paper.id);
        // Without a table each published paper would seem to have no author, so this is reported
        // only when the table was read.
        if (list.isEmpty() && paper.published() && csv)
            m_diagnostics.error(place, QStringLiteral("published paper %1 has no author in %2").arg(paper.id).arg(QLatin1String(SourceFiles::paperAuthors)));
        // The separators count too: names of 10 and 12 characters make 10 + 2 + 12 = 24.
        const qsizetype length = characters(list.join(QStringLiteral(", ")));
        if (length > authorsTextLength)
            m_diagnostics.error(place, QStringLiteral("the author names of paper %1 make %2 characters joined by \", \", "
                                                      "more than the %3 the lists show").arg(paper.id).arg(length).arg(authorsTextLength));
    }
}

// Needs the congress dates and the rooms to have been read. As with papers, a session with wrong
// cells is still added, so that the remaining cells and later tables are checked.
void Reader::readSessions(Source::Proceedings &proceedings)
{
    // Must stay in the order of the column names below, as these are the indexes into the row.
    enum { Id, Name, Day, Start, End, Room };
    const auto csv = table(SourceFiles::sessions,
                           {{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("day"), QStringLiteral("start"),
                             QStringLiteral("end"), QStringLiteral("room")}, {}});
    if (!csv)
        return;
    const Source::Congress &congress = proceedings.congress;
    csv->eachRow([&](const CsvTable::Row &row) {
        Source::Session session;
        session.id = uniqueId(*csv, row[Id], m_sessions, QStringLiteral("session id"));
        session.name = text(*csv, row[Name], QStringLiteral("session name"), sessionNameLength, false);
        const QString day = row[Day].text.trimmed();
        if (const std::optional<QDate> date = SpreadsheetValues::day(day))
            session.day = *date;
        else
            error(*csv, row[Day], QStringLiteral("day '%1' is not a date written YYYY-MM-DD or DD/MM/YYYY").arg(day));
        // Only a warning, and only when all three dates are valid: a day that could not be read
        // leaves session.day invalid and has been reported above. The first and last day of the
        // congress count as inside.
        if (session.day.isValid() && congress.start.isValid() && congress.end.isValid() && (session.day < congress.start || session.day > congress.end))
            m_diagnostics.warning(csv->place(row[Day]), QStringLiteral("day %1 is outside the congress (%2 to %3)")
                                                            .arg(day, congress.start.toString(Qt::ISODate), congress.end.toString(Qt::ISODate)));
        bool timesValid = true;
        for (const int column : {int(Start), int(End)}) {
            const QString time = row[column].text.trimmed();
            // An empty time is allowed and stays an empty string; only text that cannot be read as
            // a time clears timesValid.
            const std::optional<QString> value = time.isEmpty() ? std::optional<QString>(QString()) : SpreadsheetValues::time(time);
            if (!value) {
                timesValid = false;
                error(*csv, row[column], QStringLiteral("%1 time '%2' is not written hh:mm (00:00 to 23:59)")
                                             .arg(column == Start ? QStringLiteral("start") : QStringLiteral("end"), time));
            }
            (column == Start ? session.start : session.end) = value.value_or(QString());
        }
        // Compares strings, which orders times only while they are zero-padded hh:mm: "09:30"
        // sorts before "10:00", but "9:30" would sort after it. Equal times pass, and a session
        // from 23:00 to 00:30 is an error, since a session has a single day.
        if (timesValid && !session.start.isEmpty() && !session.end.isEmpty() && session.end < session.start)
            error(*csv, row[End], QStringLiteral("the session ends (%1) before it starts (%2)").arg(session.end, session.start));
        session.room = reference(*csv, row[Room], m_rooms, QStringLiteral("room"), SourceFiles::rooms);
        if (session.id != 0)
            m_sessionPlaces.insert(session.id, csv->place(row.offset));
        proceedings.sessions.push_back(std::move(session));
    });
}

// Runs after papers and sessions, whose ids it checks. A paper may be in several sessions, but
// once in each, and a position is taken once per session.
void Reader::readPlacements(Source::Proceedings &proceedings)
{
    const auto csv = table(SourceFiles::sessionPapers,
                           {{QStringLiteral("session"), QStringLiteral("paper"), QStringLiteral("position")}, {}});
    // Sessions with at least one accepted row, for the check at the end.
    QSet<int> filled;
    if (csv) {
        std::map<std::pair<int, int>, int> paperLines, positionLines;
        csv->eachRow([&](const CsvTable::Row &row) {
            const int session = reference(*csv, row[0], m_sessions, QStringLiteral("session"), SourceFiles::sessions);
            const int paper = reference(*csv, row[1], m_papers, QStringLiteral("paper"), SourceFiles::papers);
            const int position = number(*csv, row[2], QStringLiteral("position"));
            if (session == 0 || paper == 0 || position == 0)
                return;
            const int line = csv->place(row.offset).line;
            if (const auto [it, fresh] = paperLines.try_emplace({session, paper}, line); !fresh) {
                error(*csv, row[1], QStringLiteral("paper %1 is already in session %2 (line %3): a paper has one place in a session")
                                        .arg(paper).arg(session).arg(it->second));
                return;
            }
            if (const auto [it, fresh] = positionLines.try_emplace({session, position}, line); !fresh) {
                error(*csv, row[2], QStringLiteral("position %1 of session %2 is already taken (line %3)").arg(position).arg(session).arg(it->second));
                return;
            }
            // The placement is warned about but still added, so a session whose papers are all
            // unpublished counts as filled and gets no "has no papers" warning.
            if (!m_published.contains(paper))
                m_diagnostics.warning(csv->place(row.offset), QStringLiteral("paper %1 in session %2 is not published: "
                                                                             "the session's list will not show it").arg(paper).arg(session));
            filled.insert(session);
            proceedings.placements.push_back({session, paper, position});
        });
    }
    // Skipped when the table was not read, as each session would then look empty.
    for (const Source::Session &session : proceedings.sessions)
        if (session.id != 0 && !filled.contains(session.id) && csv)
            m_diagnostics.warning(m_sessionPlaces.value(session.id), QStringLiteral("session %1 has no papers").arg(session.id));
}

// The organizer's logo, drawn into the pictures: a picture file in the source folder.
void Reader::readLogo(Source::Congress &congress)
{
    // Called after the congress file was read, which gives the logo's name and its place.
    // congress.logoFile is set only when all the tests below pass; an empty name means no logo and
    // is no error.
    constexpr qint64 largestLogo = 10 * 1024 * 1024;
    if (congress.logo.isEmpty())
        return;
    const QString file = path(congress.logo);
    const QFileInfo info(file);
    // exists() is false for a link to nothing, so isSymLink() lets such a link through to
    // readable(), which reports it as what it is.
    if (!info.exists() && !info.isSymLink()) {
        m_diagnostics.error(congress.logoPlace, QStringLiteral("[pictures] logo '%1' is not in the source folder").arg(congress.logo));
        return;
    }
    if (!readable(file, congress.logoPlace))
        return;
    // Checked before QImage decodes the file, so that a huge one is not loaded.
    if (info.size() > largestLogo) {
        m_diagnostics.error(congress.logoPlace, QStringLiteral("[pictures] logo '%1' has %2 MB, more than the 10 MB a logo may have")
                                                    .arg(congress.logo).arg(info.size() / (1024 * 1024)));
        return;
    }
    // The picture is decoded only to learn whether Qt can read it, and then dropped. SVG and WebP
    // depend on Qt's image plugins being installed.
    if (QImage(file).isNull()) {
        m_diagnostics.error(congress.logoPlace, QStringLiteral("[pictures] logo '%1' is not a picture (PNG, JPEG, GIF, SVG or WebP)").arg(congress.logo));
        return;
    }
    congress.logoFile = file;
}

// Lists two folders apart: the pictures lying among the abstracts and those of the pictures
// folder. A folder that does not exist gives an empty list without an error.
void Reader::readPictures(Source::Proceedings &proceedings)
{
    const auto pictures = [this](const QString &folder) {
        QStringList files;
        // QDir::System also lists links to nothing, which would otherwise be left out silently;
        // readable() then reports them. Sorting by name keeps the order the same from run to run.
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::System, QDir::Name))
            if (pictureSuffixes.contains(file.suffix().toLower()) && readable(file.filePath(), {file.filePath(), 1, 1}))
                files.append(file.filePath());
        return files;
    };
    proceedings.pictures = pictures(path(QLatin1String(SourceFiles::abstracts)));
    proceedings.sitePictures = pictures(path(QLatin1String(SourceFiles::pictures)));
}

// The order of the calls follows the references: papers need categories and formats, authorships
// need papers and authors, sessions need rooms, and placements need sessions and papers. Moving a
// step ahead of what it refers to would report valid ids as unknown.
Source::Proceedings Reader::read()
{
    Source::Proceedings proceedings;
    if (!QFileInfo(m_directory).isDir()) {
        m_diagnostics.error({m_directory, 1, 1}, QStringLiteral("the source folder does not exist"));
        return proceedings;
    }
    if (m_progress)
        m_progress(QLatin1String(SourceFiles::congress));
    const QString congress = path(QLatin1String(SourceFiles::congress));
    // A missing file still goes to readCongressFile(); only one that readable() refuses is
    // skipped, which leaves the congress at its defaults.
    if (!QFileInfo(congress).exists() || readable(congress, {congress, 1, 1}))
        proceedings.congress = readCongressFile(congress, m_diagnostics);
    // Needs congress.logo, so it cannot move above the reading of the congress file.
    readLogo(proceedings.congress);
    // The reserved names are compared exactly, after trimming: "Todas" is refused, "todas" is not.
    proceedings.categories = readNamed(SourceFiles::categories, QStringLiteral("category"), categoryLength, m_categories,
                                       [this](const CsvTable &csv, const CsvTable::Row &row, int, const QString &name) {
                                           // The search page's own no-filter item.
                                           if (name == QLatin1String("Todas/All") || name == QLatin1String("Todas"))
                                               error(csv, row[1], QStringLiteral("category name '%1' is the search page's "
                                                                               "own item for all categories").arg(name));
                                       });
    proceedings.formats = readNamed(SourceFiles::formats, QStringLiteral("format"), formatLength, m_formats);
    proceedings.rooms = readNamed(SourceFiles::rooms, QStringLiteral("room"), roomLength, m_rooms);
    // The person a name is, when the organizer says so (see AuthorNames).
    proceedings.authors = readNamed(
        SourceFiles::authors, QStringLiteral("author"), authorLength, m_authors,
        [this, &proceedings](const CsvTable &csv, const CsvTable::Row &row, int id, const QString &) {
            // row[2] is the optional person column. Its text is read before the id is tested, so a
            // person name that is too long is reported even in a row whose id is wrong; only rows
            // with a valid id and a person are recorded.
            if (const QString person = text(csv, row[2], QStringLiteral("person"), authorLength, false); !person.isEmpty() && id != 0)
                proceedings.authorPersons.push_back({id, person, csv.place(row.offset).line});
        },
        {QStringLiteral("person")});
    readPapers(proceedings);
    readAuthorships(proceedings);
    readSessions(proceedings);
    readPlacements(proceedings);
    readPictures(proceedings);
    FullPapers::read(m_directory, proceedings, m_diagnostics);
    // Comes after the authors table has filled both proceedings.authorPersons and m_authors, which
    // gives the line of each author id.
    AuthorNames::check(proceedings, path(QLatin1String(SourceFiles::authors)), m_authors, m_diagnostics);
    return proceedings;
}
} // namespace

// `progress` may be empty; when set, it is called with a file's name before the congress file and
// each table is read. Errors do not show in the return value: a missing folder gives empty
// proceedings, and a faulty one gives whatever could be read.
Source::Proceedings readSourceFolder(const QString &directory, Diagnostics &diagnostics,
                                     const std::function<void(const QString &)> &progress)
{
    return Reader(directory, diagnostics, progress).read();
}

/*
 * Writes a generated congress as a folder of CSV files plus a fixed congress.ini. Each table goes
 * through its own CsvFile, which gathers rows in memory and passes them to the file in large
 * pieces, the last one when the object is destroyed. Ids, names, titles and the programme come
 * from the congress, while abstracts and keywords are made up here from the vocabulary with a
 * random stream of their own.
 */
#include "SourceFolder.h"

#include "Random.h"
#include "Vocabulary.h"

#include <QDir>
#include <QFile>

#include <csv.h>

#include <stdexcept>

namespace {
// The dates here are fixed text, while the session days come from the congress data, so a change
// of dates has to be made in both places.
const char congressIni[] = R"([congress]
name="Congresso Multidisciplinar de Pesquisa e Extensão"
acronym=MIRZO 2012
place="Santa Rita do Mirzo"
start=2012-10-15
end=2012-10-19
publisher=Universidade Estadual do Vale do Mirzo
timezone=America/Sao_Paulo

[connection]
user=SYSDBA
password=bluefinch

[site]
dates="15 a 19 de outubro de 2012 · Santa Rita do Mirzo"

[abstracts]
heading="Congresso Multidisciplinar de Pesquisa e Extensão · 15 a 19 de outubro de 2012 · Santa Rita do Mirzo"
footer="Anais do MIRZO 2012 · Proceedings of MIRZO 2012 · Universidade Estadual do Vale do Mirzo"

[index]
title=Mensagem / Message
text="<p>Anais do congresso, em escala real. / The proceedings of a congress at full scale.</p>"

[comissao]
title=Comissões / Committees
text=<p>Comissão Organizadora / Organising Committee</p>

[patrocinadores]
title=Apoio e patrocínio / Support and sponsorship
text=<p>Universidade Estadual do Vale do Mirzo</p>
)";

// One CSV file written row by row; texts quoted by libcsv, numbers as they are.
class CsvFile
{
public:
    // The header is written as given, without quoting, so its column names must need none. Its
    // order has to match the order in which the fields are streamed.
    CsvFile(const QString &path, const char *header) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write " + path.toStdString());
        m_row = header;
        m_row += '\n';
        flush();
    }

    CsvFile &operator<<(int number)
    {
        separate();
        m_row += QByteArray::number(number);
        return *this;
    }

    CsvFile &operator<<(const QString &text)
    {
        separate();
        const QByteArray bytes = text.toUtf8();
        const qsizetype at = m_row.size();
        // In the worst case every byte is a quote and gets doubled, and two more enclose the
        // field. For a"b that reserves 2 * 3 + 2 = 8 bytes; csv_write fills 6 and the row is then
        // cut back to that length.
        m_row.resize(at + 2 * bytes.size() + 2);
        const size_t written = csv_write(m_row.data() + at, static_cast<size_t>(m_row.size() - at), bytes.constData(),
                                         static_cast<size_t>(bytes.size()));
        m_row.resize(at + static_cast<qsizetype>(written));
        return *this;
    }

    // Must follow the last field of each row, since it also resets the flag that keeps a comma
    // from opening the next one. The buffer goes to the file only once it passes 65,536 bytes.
    void endRow()
    {
        m_row += '\n';
        m_first = true;
        if (m_row.size() > 1 << 16)
            flush();
    }

    ~CsvFile() { flush(); }

private:
    void separate()
    {
        if (!m_first)
            m_row += ',';
        m_first = false;
    }
    void flush()
    {
        if (m_file.write(m_row) != m_row.size())
            throw std::runtime_error("cannot write " + m_file.fileName().toStdString());
        m_row.clear();
    }

    QFile m_file;
    QByteArray m_row;
    bool m_first = true;
};

// Sentences are drawn with replacement, so one may come up twice. Each is copied before its
// markers are filled, which leaves the shared list intact: "A análise %1 mostrou" with "da saúde
// bucal" becomes "A análise da saúde bucal mostrou".
QString paragraph(Random &random, const QStringList &sentences, int count, const QString &subject, const QString &setting)
{
    QStringList chosen;
    for (int i = 0; i < count; ++i) {
        QString sentence = random.pick(sentences);
        chosen.append(sentence.replace(QLatin1String("%1"), subject).replace(QLatin1String("%2"), setting));
    }
    return chosen.join(QLatin1Char(' '));
}

// Repeated words are drawn again, so the loop ends only if the vocabulary holds at least three
// different keywords.
QString keywords(Random &random)
{
    QStringList chosen;
    while (chosen.size() < 3) {
        const QString word = random.pick(Vocabulary::keywords());
        if (!chosen.contains(word))
            chosen.append(word);
    }
    return chosen.join(QStringLiteral("; "));
}

void writeNamed(const QString &path, const std::vector<Congress::Named> &rows)
{
    CsvFile csv(path, "id,name");
    for (const Congress::Named &row : rows) {
        csv << row.id << row.name;
        csv.endRow();
    }
}

void writePapers(const Congress::Proceedings &congress, const QString &directory, std::uint64_t seed)
{
    // The XOR starts this stream from another state than the plain seed would give. Each draw
    // below advances it, so adding or removing one changes the texts of all later papers.
    Random random(seed ^ 0x5eedab57ULL);
    CsvFile papers(directory + QStringLiteral("/papers.csv"),
                   "id,title,status,category,format,keywords,keywords_en,abstract_pt,abstract_en");
    CsvFile authors(directory + QStringLiteral("/paper_authors.csv"), "paper,author,position");
    for (const Congress::Paper &paper : congress.papers) {
        // One subject and one setting serve the whole abstract, so its paragraphs agree with each
        // other; they are drawn here, not taken from the paper's title.
        const QString subject = random.pick(Vocabulary::titleSubjects());
        const QString setting = random.pick(Vocabulary::titleSettings());
        const QString abstract = paragraph(random, Vocabulary::abstractSentences(), random.between(3, 5), subject, setting)
            + QStringLiteral("\n\n") + paragraph(random, Vocabulary::abstractSentences(), random.between(2, 4), subject, setting);
        const QString keywordsPt = keywords(random);
        const QString english = paragraph(random, Vocabulary::englishSentences(), random.between(3, 5), subject, setting);
        const QString keywordsEn = keywords(random);
        // This follows the header's column order, not the order of drawing: both keyword fields
        // come before the abstracts.
        papers << paper.id << paper.title << paper.status << paper.category << paper.format << keywordsPt << keywordsEn
               << abstract << english;
        papers.endRow();
        for (size_t i = 0; i < paper.authors.size(); ++i) {
            // Positions count from 1, so three authors get 1, 2 and 3, like ORDEM in the database.
            authors << paper.id << paper.authors[i] << static_cast<int>(i) + 1;
            authors.endRow();
        }
    }
}

void writeProgramme(const Congress::Proceedings &congress, const QString &directory)
{
    CsvFile sessions(directory + QStringLiteral("/sessions.csv"), "id,name,day,start,end,room");
    for (const Congress::Session &session : congress.sessions) {
        // The days are "15/10/2012 - Segunda-feira" and on: the date part, as the source folder writes it.
        sessions << session.id << session.name << congress.days.at(session.day).left(10) << session.start << session.end
                 << session.room;
        sessions.endRow();
    }
    CsvFile placements(directory + QStringLiteral("/session_papers.csv"), "session,paper,position");
    for (const Congress::Placement &placement : congress.placements) {
        // The session id comes first here, the reverse of the TRABALHOS_SESSAO insert.
        placements << placement.session << placement.paper << placement.position;
        placements.endRow();
    }
}
} // namespace

// An existing folder is accepted: files of the same names are replaced and others stay.
void writeSourceFolder(const Congress::Proceedings &congress, const QString &directory, std::uint64_t seed)
{
    if (!QDir().mkpath(directory))
        throw std::runtime_error("cannot create " + directory.toStdString());
    writeNamed(directory + QStringLiteral("/categories.csv"), congress.categories);
    writeNamed(directory + QStringLiteral("/formats.csv"), congress.formats);
    writeNamed(directory + QStringLiteral("/rooms.csv"), congress.rooms);
    writeNamed(directory + QStringLiteral("/authors.csv"), congress.authors);
    writePapers(congress, directory, seed);
    writeProgramme(congress, directory);
    QFile ini(directory + QStringLiteral("/congress.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(congressIni) < 0)
        throw std::runtime_error("cannot write " + ini.fileName().toStdString());
}

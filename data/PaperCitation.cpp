#include "data/PaperCitation.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

// Words that complete a family name rather than start one.
bool completesFamilyName(const QString &word)
{
    static const QStringList words = {QStringLiteral("neto"),     QStringLiteral("neta"),
                                      QStringLiteral("filho"),    QStringLiteral("filha"),
                                      QStringLiteral("júnior"),   QStringLiteral("junior"),
                                      QStringLiteral("jr."),      QStringLiteral("sobrinho"),
                                      QStringLiteral("sobrinha"), QStringLiteral("segundo")};
    return words.contains(word.toLower());
}

// One line of text: line breaks and tabs become spaces, runs of spaces one.
QString oneLine(const QString &text)
{
    return text.simplified();
}

// LaTeX accent commands by the combining mark that follows a base letter.
const QHash<char16_t, QString> &accentCommands()
{
    static const QHash<char16_t, QString> commands = {
        {u'\u0300', QStringLiteral("`")},  {u'\u0301', QStringLiteral("'")},  {u'\u0302', QStringLiteral("^")},
        {u'\u0303', QStringLiteral("~")},  {u'\u0304', QStringLiteral("=")},  {u'\u0306', QStringLiteral("u")},
        {u'\u0307', QStringLiteral(".")},  {u'\u0308', QStringLiteral("\"")}, {u'\u030A', QStringLiteral("r")},
        {u'\u030B', QStringLiteral("H")},  {u'\u030C', QStringLiteral("v")},  {u'\u0327', QStringLiteral("c")},
        {u'\u0328', QStringLiteral("k")},
    };
    return commands;
}

// Letters LaTeX writes as commands of their own.
const QHash<char16_t, QString> &letterCommands()
{
    static const QHash<char16_t, QString> commands = {
        {u'ß', QStringLiteral("{\\ss}")}, {u'æ', QStringLiteral("{\\ae}")}, {u'Æ', QStringLiteral("{\\AE}")},
        {u'ø', QStringLiteral("{\\o}")},  {u'Ø', QStringLiteral("{\\O}")},  {u'œ', QStringLiteral("{\\oe}")},
        {u'Œ', QStringLiteral("{\\OE}")}, {u'ł', QStringLiteral("{\\l}")},  {u'Ł', QStringLiteral("{\\L}")},
        {u'ı', QStringLiteral("{\\i}")},  {u'—', QStringLiteral("---")},  {u'–', QStringLiteral("--")},
    };
    return commands;
}

// Characters with a meaning of their own in BibTeX or LaTeX.
QString specialCharacter(QChar c)
{
    switch (c.unicode()) {
    case u'\\': return QStringLiteral("\\textbackslash{}");
    case u'{': return QStringLiteral("\\{");
    case u'}': return QStringLiteral("\\}");
    case u'&': return QStringLiteral("\\&");
    case u'%': return QStringLiteral("\\%");
    case u'$': return QStringLiteral("\\$");
    case u'#': return QStringLiteral("\\#");
    case u'_': return QStringLiteral("\\_");
    case u'~': return QStringLiteral("\\textasciitilde{}");
    case u'^': return QStringLiteral("\\textasciicircum{}");
    default: return {};
    }
}

// A base letter with its accents: "{\'e}", "{\c{c}}", nested for several accents.
QString accented(QString base, const QString &marks)
{
    for (const QChar mark : marks) {
        const QString command = accentCommands().value(mark.unicode());
        const bool letterCommand = command.at(0).isLetter();
        if (letterCommand)
            base = QStringLiteral("{\\") + command + QLatin1Char('{') + base + QStringLiteral("}}");
        else
            base = QStringLiteral("{\\") + command + base + QLatin1Char('}');
    }
    return base;
}

QString bibField(const char *name, const QString &value)
{
    return QStringLiteral("  %1 = {%2},\n").arg(QString::fromLatin1(name).leftJustified(9), value);
}

QString risLine(const char *tag, const QString &value)
{
    return QLatin1String(tag) + QStringLiteral("  - ") + oneLine(value) + QStringLiteral("\r\n");
}

QString familyFirst(const PaperCitation::Name &name)
{
    return name.given.isEmpty() ? name.family : name.family + QStringLiteral(", ") + name.given;
}

const char *const bibMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                 "jul", "aug", "sep", "oct", "nov", "dec"};

// "Título" + ". ": a full stop unless the text already ends in a mark of its own.
QString sentence(const QString &text)
{
    const QString trimmed = oneLine(text);
    if (trimmed.isEmpty())
        return {};
    return trimmed + (QStringLiteral(".?!").contains(trimmed.back()) ? QStringLiteral(" ") : QStringLiteral(". "));
}

} // namespace

QString PaperCitation::format(Style style, const PaperRecord &paper, const CongressSettings &congress)
{
    switch (style) {
    case BibTeX: return bibtex(paper, congress);
    case Ris: return ris(paper, congress);
    case Abnt: return abnt(paper, congress);
    }
    return {};
}

PaperCitation::Name PaperCitation::splitName(const QString &name)
{
    const QStringList words = oneLine(name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return {{}, words.join(QLatin1Char(' '))};
    qsizetype familyStart = words.size() - 1;
    if (completesFamilyName(words.back()) && words.size() > 2)
        --familyStart;
    return {words.mid(0, familyStart).join(QLatin1Char(' ')), words.mid(familyStart).join(QLatin1Char(' '))};
}

QString PaperCitation::latex(const QString &text)
{
    const QString decomposed = oneLine(text).normalized(QString::NormalizationForm_D);
    QString out;
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed.at(i);
        QString marks;
        while (i + 1 < decomposed.size() && accentCommands().contains(decomposed.at(i + 1).unicode()))
            marks += decomposed.at(++i);
        if (const QString special = specialCharacter(c); !special.isEmpty())
            out += special;
        else if (const QString letter = letterCommands().value(c.unicode()); !letter.isEmpty())
            out += letter;
        else if (!marks.isEmpty())
            out += accented(QString(c), marks); // "{\'i}": readers take "{\'\i}" for a dotless i
        else
            out += c;
    }
    // Whatever had no LaTeX form stays as it is, recomposed.
    return out.normalized(QString::NormalizationForm_C);
}

namespace {

// The pages as a range: "16-29" gives 16 and 29, "7" gives 7 and nothing.
std::pair<QString, QString> pageRange(const QString &pages)
{
    const QStringList parts = oneLine(pages).split(QRegularExpression(QStringLiteral("\\s*[-–]+\\s*")), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    return {parts.first(), parts.size() > 1 ? parts.last() : QString()};
}

// The language of a title as biblatex names it.
QString langid(const QString &language)
{
    const QString code = language.toLower().left(2);
    static const QHash<QString, QString> names = {
        {QStringLiteral("pt"), QStringLiteral("brazilian")}, {QStringLiteral("en"), QStringLiteral("english")},
        {QStringLiteral("es"), QStringLiteral("spanish")},   {QStringLiteral("fr"), QStringLiteral("french")},
        {QStringLiteral("de"), QStringLiteral("ngerman")},   {QStringLiteral("it"), QStringLiteral("italian")}};
    return names.value(code.isEmpty() ? QStringLiteral("pt") : code);
}

// A text kept as written whatever a style does with case: in braces of its own.
QString protectedCase(const QString &text)
{
    return QLatin1Char('{') + PaperCitation::latex(text) + QLatin1Char('}');
}

} // namespace

QString PaperCitation::bibtex(const PaperRecord &paper, const CongressSettings &congress)
{
    QStringList authors;
    for (const QString &author : paper.authors)
        authors << latex(familyFirst(splitName(author)));
    QString entry = QStringLiteral("@inproceedings{") + fileStem(paper, congress) + QStringLiteral(",\n");
    if (!authors.isEmpty())
        entry += bibField("author", authors.join(QStringLiteral(" and ")));
    // Inner braces keep the capitals as they are written: readers change the case of what is
    // not protected (pandoc writes an unprotected title in sentence case).
    entry += bibField("title", protectedCase(paper.title));
    if (!congress.proceedingsTitle().isEmpty())
        entry += bibField("booktitle", protectedCase(congress.proceedingsTitle()));
    if (!congress.name.isEmpty())
        entry += bibField("eventtitle", protectedCase(congress.name));
    if (const QString city = congress.cityName(); !city.isEmpty()) {
        entry += bibField("venue", latex(city));
        entry += bibField("address", latex(city));
    }
    if (!congress.publisher.isEmpty())
        entry += bibField("publisher", protectedCase(congress.publisher));
    if (congress.year())
        entry += bibField("year", QString::number(congress.year()));
    if (congress.start.isValid())
        entry += QStringLiteral("  month     = %1,\n").arg(QLatin1String(bibMonths[congress.start.month() - 1]));
    if (const auto [first, last] = pageRange(paper.pages); !first.isEmpty())
        entry += bibField("pages", latex(last.isEmpty() ? first : first + QStringLiteral("--") + last));
    // A DOI is verbatim: the image maker lets in none with a brace or a space.
    if (!paper.doi.isEmpty())
        entry += bibField("doi", oneLine(paper.doi));
    if (const QString language = langid(paper.language); !language.isEmpty())
        entry += bibField("langid", language);
    return entry + QStringLiteral("}\n");
}

QString PaperCitation::ris(const PaperRecord &paper, const CongressSettings &congress)
{
    // A conference paper as reference managers read one: T2 the conference, C3 the proceedings,
    // C1 the place it was held in.
    QString record = risLine("TY", QStringLiteral("CONF"));
    for (const QString &author : paper.authors)
        record += risLine("AU", familyFirst(splitName(author)));
    record += risLine("TI", paper.title);
    if (!congress.name.isEmpty())
        record += risLine("T2", congress.name);
    if (!congress.proceedingsTitle().isEmpty())
        record += risLine("C3", congress.proceedingsTitle());
    if (!congress.cityName().isEmpty()) {
        record += risLine("C1", congress.cityName());
        record += risLine("CY", congress.cityName());
    }
    if (!congress.publisher.isEmpty())
        record += risLine("PB", congress.publisher);
    if (congress.year())
        record += risLine("PY", QString::number(congress.year()));
    if (congress.start.isValid())
        record += risLine("DA", congress.start.toString(QStringLiteral("yyyy/MM/dd")));
    if (const auto [first, last] = pageRange(paper.pages); !first.isEmpty()) {
        record += risLine("SP", first);
        if (!last.isEmpty())
            record += risLine("EP", last);
    }
    if (!paper.doi.isEmpty())
        record += risLine("DO", paper.doi);
    record += risLine("LA", paper.language.isEmpty() ? QStringLiteral("pt") : paper.language);
    if (!paper.category.isEmpty())
        record += risLine("KW", paper.category);
    return record + QStringLiteral("ER  - \r\n");
}

QString PaperCitation::abnt(const PaperRecord &paper, const CongressSettings &congress)
{
    // NBR 6023:2018, a paper in the proceedings of an event:
    // SOBRENOME, Prenome; ... Título. In: NOME DO EVENTO, número., ano, Cidade. Anais [...].
    // Cidade: Editora, ano. p. inicial-final (or the medium). DOI: ...
    QStringList authors;
    for (const QString &author : paper.authors) {
        Name name = splitName(author);
        name.family = name.family.toUpper();
        authors << familyFirst(name);
    }
    QString reference;
    if (!authors.isEmpty())
        reference += sentence(authors.join(QStringLiteral("; ")));
    reference += sentence(paper.title);
    QStringList event = {oneLine(congress.eventName()).toUpper()};
    if (!congress.edition.isEmpty())
        event << congress.edition + QLatin1Char('.');
    if (congress.year())
        event << QString::number(congress.year());
    if (!congress.cityName().isEmpty())
        event << oneLine(congress.cityName());
    reference += QStringLiteral("In: ") + sentence(event.join(QStringLiteral(", "))) + QStringLiteral("Anais [...]. ");
    QString imprint = congress.cityName().isEmpty() ? QStringLiteral("[S. l.]") : oneLine(congress.cityName());
    imprint += QStringLiteral(": ") + (congress.publisher.isEmpty() ? QStringLiteral("[s. n.]") : oneLine(congress.publisher));
    if (congress.year())
        imprint += QStringLiteral(", ") + QString::number(congress.year());
    reference += imprint + QStringLiteral(". ");
    if (const auto [first, last] = pageRange(paper.pages); !first.isEmpty())
        reference += QStringLiteral("p. ") + (last.isEmpty() ? first : first + QLatin1Char('-') + last) + QStringLiteral(". ");
    else if (!congress.medium.isEmpty())
        reference += sentence(congress.medium);
    if (!paper.doi.isEmpty())
        reference += QStringLiteral("DOI: ") + oneLine(paper.doi) + QStringLiteral(". ");
    return reference.trimmed();
}

QString PaperCitation::formatAll(Style style, const QList<PaperRecord> &papers, const CongressSettings &congress)
{
    QStringList references;
    for (const PaperRecord &paper : papers)
        references << format(style, paper, congress);
    // RIS records follow each other; BibTeX entries and ABNT references stand a blank line apart.
    // ABNT lists are in alphabetical order of their first words.
    if (style == Abnt)
        std::sort(references.begin(), references.end(),
                  [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
    return references.join(style == Ris ? QString() : QStringLiteral("\n"));
}

QString PaperCitation::fileStem(const PaperRecord &paper, const CongressSettings &congress)
{
    return congress.slug(QStringLiteral("trabalho")) + QStringLiteral("_trab") + paper.id;
}

QString PaperCitation::extension(Style style)
{
    switch (style) {
    case BibTeX: return QStringLiteral("bib");
    case Ris: return QStringLiteral("ris");
    case Abnt: return QStringLiteral("txt");
    }
    return {};
}

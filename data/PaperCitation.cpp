#include "data/PaperCitation.h"

#include <QHash>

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
            out += accented(c == u'i' ? QStringLiteral("\\i") : QString(c), marks);
        else
            out += c;
    }
    // Whatever had no LaTeX form stays as it is, recomposed.
    return out.normalized(QString::NormalizationForm_C);
}

QString PaperCitation::bibtex(const PaperRecord &paper, const CongressSettings &congress)
{
    QStringList authors;
    for (const QString &author : paper.authors)
        authors << latex(familyFirst(splitName(author)));
    QString entry = QStringLiteral("@inproceedings{") + fileStem(paper, congress) + QStringLiteral(",\n");
    if (!authors.isEmpty())
        entry += bibField("author", authors.join(QStringLiteral(" and ")));
    // Inner braces keep the title's capitals as they are.
    entry += bibField("title", QLatin1Char('{') + latex(paper.title) + QLatin1Char('}'));
    entry += bibField("booktitle", latex(congress.name));
    if (!congress.place.isEmpty())
        entry += bibField("address", latex(congress.place));
    if (!congress.publisher.isEmpty())
        entry += bibField("publisher", latex(congress.publisher));
    if (congress.year())
        entry += bibField("year", QString::number(congress.year()));
    if (congress.start.isValid())
        entry += QStringLiteral("  month     = %1,\n").arg(QLatin1String(bibMonths[congress.start.month() - 1]));
    return entry + QStringLiteral("}\n");
}

QString PaperCitation::ris(const PaperRecord &paper, const CongressSettings &congress)
{
    QString record = risLine("TY", QStringLiteral("CPAPER"));
    for (const QString &author : paper.authors)
        record += risLine("AU", familyFirst(splitName(author)));
    record += risLine("TI", paper.title);
    record += risLine("T2", congress.name);
    if (!congress.place.isEmpty())
        record += risLine("CY", congress.place);
    if (!congress.publisher.isEmpty())
        record += risLine("PB", congress.publisher);
    if (congress.year())
        record += risLine("PY", QString::number(congress.year()));
    if (congress.start.isValid())
        record += risLine("DA", congress.start.toString(QStringLiteral("yyyy/MM/dd")));
    if (!paper.category.isEmpty())
        record += risLine("KW", paper.category);
    return record + QStringLiteral("ER  - \r\n");
}

QString PaperCitation::abnt(const PaperRecord &paper, const CongressSettings &congress)
{
    // SOBRENOME, Prenomes; ... Título. In: NOME DO EVENTO, ano, local. Anais [...]. Local: Editora, ano.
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
    QStringList event = {oneLine(congress.name).toUpper()};
    if (congress.year())
        event << QString::number(congress.year());
    if (!congress.place.isEmpty())
        event << oneLine(congress.place);
    reference += QStringLiteral("In: ") + sentence(event.join(QStringLiteral(", "))) + QStringLiteral("Anais [...]. ");
    QString imprint = congress.place.isEmpty() ? QStringLiteral("[S. l.]") : oneLine(congress.place);
    imprint += QStringLiteral(": ") + (congress.publisher.isEmpty() ? QStringLiteral("[s. n.]") : oneLine(congress.publisher));
    if (congress.year())
        imprint += QStringLiteral(", ") + QString::number(congress.year());
    return reference + imprint + QLatin1Char('.');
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

/*
 * Turns the INI file into a Source::Congress. The file is read twice: as text, from which KeyLines
 * learns where each key stands, and by QSettings, which supplies the values; Reader joins the two.
 * A problem is reported and reading goes on, so one run can show several, and a result comes back
 * even after errors: callers must consult the diagnostics. Defaults for headings, footers and the
 * picture title are built from name, acronym, place and publisher, which therefore have to be read
 * first.
 */
#include "CongressFile.h"

#include "TextFile.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTimeZone>

namespace {
const QString defaultTimezone = QStringLiteral("America/Sao_Paulo");

// Where each key of the file is, for the reports: QSettings reads the values, this only finds
// the lines of "[group]" and "key =".
class KeyLines
{
public:
    KeyLines(const TextFile &file) : m_file(file.file())
    {
        const QStringList lines = file.text().split(QLatin1Char('\n'));
        static const QRegularExpression group(QStringLiteral("^\\s*\\[([^\\]]+)\\]"));
        // Lines starting with ";" or "#" are comments and do not match. The name ends before the
        // first "=", without the spaces around it.
        static const QRegularExpression key(QStringLiteral("^\\s*([^=;#\\s][^=]*?)\\s*="));
        // Keys above the first group header are filed under the name QSettings' INI format uses
        // for keys without a group.
        QString current = QStringLiteral("General");
        for (int i = 0; i < lines.size(); ++i) {
            if (const auto match = group.match(lines.at(i)); match.hasMatch()) {
                current = match.captured(1).trimmed();
                m_lines.insert(current, i + 1);
            } else if (const auto match = key.match(lines.at(i)); match.hasMatch()) {
                m_lines.insert(current + QLatin1Char('/') + match.captured(1), i + 1);
            }
        }
    }

    SourcePlace place(const QString &group, const QString &key = {}) const
    {
        const int line = m_lines.value(key.isEmpty() ? group : group + QLatin1Char('/') + key, 0);
        if (line == 0 && !key.isEmpty())
            return place(group);
        return {m_file, std::max(line, 1), 1};
    }

private:
    QString m_file;
    QHash<QString, int> m_lines;
};

// Reads values by group and key and reports what is wrong with them at the place KeyLines gives.
class Reader
{
public:
    Reader(const QString &path, const TextFile &file, Diagnostics &diagnostics)
        : m_settings(path, QSettings::IniFormat), m_lines(file), m_diagnostics(diagnostics)
    {
    }

    // A text value; a value with unquoted commas (which the format splits into a list) is an
    // error, as is a missing one when it is required.
    QString text(const QString &group, const QString &key, bool required)
    {
        // An absent key gives an invalid QVariant, which reads as an empty text, so absent and
        // blank keys are treated alike from here on.
        const QVariant value = m_settings.value(group + QLatin1Char('/') + key);
        // An unquoted "Recife, PE" arrives as a list of two. It is an error for optional keys too,
        // and returning at once avoids a second report that the value is missing.
        if (value.typeId() == QMetaType::QStringList) {
            m_diagnostics.error(m_lines.place(group, key), QStringLiteral("[%1] %2: a text with commas must be written "
                                                                          "in double quotes").arg(group, key));
            return {};
        }
        const QString text = value.toString().trimmed();
        if (text.isEmpty() && required)
            m_diagnostics.error(m_lines.place(group, key), QStringLiteral("[%1] %2 is missing").arg(group, key));
        return text;
    }

    QDate date(const QString &group, const QString &key)
    {
        const QString value = text(group, key, true);
        const QDate date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        // text() has already reported an empty value, so only a written one is judged here.
        // "2024-02-30" has the right form but is no date, and is reported as well.
        if (!value.isEmpty() && !date.isValid())
            m_diagnostics.error(m_lines.place(group, key), QStringLiteral("[%1] %2 '%3' is not a date written YYYY-MM-DD")
                                                               .arg(group, key, value));
        return date;
    }

    Source::Congress read();

private:
    QSettings m_settings;
    KeyLines m_lines;
    Diagnostics &m_diagnostics;
};

Source::Congress Reader::read()
{
    Source::Congress congress;
    const QString group = QStringLiteral("congress");
    congress.name = text(group, QStringLiteral("name"), true);
    congress.acronym = text(group, QStringLiteral("acronym"), true);
    congress.place = text(group, QStringLiteral("place"), true);
    congress.start = date(group, QStringLiteral("start"));
    congress.end = date(group, QStringLiteral("end"));
    // Compared only when both dates are valid, as a bad one has its own report. Equal dates pass,
    // for a congress of one day.
    if (congress.start.isValid() && congress.end.isValid() && congress.end < congress.start)
        m_diagnostics.error(m_lines.place(group, QStringLiteral("end")), QStringLiteral("[congress] end is before start"));
    congress.publisher = text(group, QStringLiteral("publisher"), true);
    congress.timezone = text(group, QStringLiteral("timezone"), false);
    if (congress.timezone.isEmpty())
        congress.timezone = defaultTimezone;
    else if (!QTimeZone::isTimeZoneIdAvailable(congress.timezone.toUtf8()))
        m_diagnostics.error(m_lines.place(group, QStringLiteral("timezone")),
                            QStringLiteral("[congress] timezone '%1' is not a time zone such as America/Sao_Paulo").arg(congress.timezone));

    congress.edition = text(group, QStringLiteral("edition"), false);
    // Accepts 1 to 9999 without leading zeros: "3" passes, "03" and "3rd" do not.
    if (!congress.edition.isEmpty() && !QRegularExpression(QStringLiteral("^[1-9][0-9]{0,3}$")).match(congress.edition).hasMatch())
        m_diagnostics.error(m_lines.place(group, QStringLiteral("edition")),
                            QStringLiteral("[congress] edition '%1' is not a whole number such as 3").arg(congress.edition));
    congress.city = text(group, QStringLiteral("city"), false);
    congress.medium = text(group, QStringLiteral("medium"), false);
    congress.proceedings = text(group, QStringLiteral("proceedings"), false);

    const QString site = QStringLiteral("site");
    congress.siteHeading = text(site, QStringLiteral("heading"), false);
    if (congress.siteHeading.isEmpty())
        congress.siteHeading = congress.name;
    congress.siteDates = text(site, QStringLiteral("dates"), false);
    congress.siteFooter = text(site, QStringLiteral("footer"), false);
    if (congress.siteFooter.isEmpty())
        congress.siteFooter = congress.acronym + QStringLiteral(" · ") + congress.publisher;
    const QString abstracts = QStringLiteral("abstracts");
    congress.abstractHeading = text(abstracts, QStringLiteral("heading"), false);
    if (congress.abstractHeading.isEmpty())
        congress.abstractHeading = congress.name + QStringLiteral(" · ") + congress.place;
    congress.abstractFooter = text(abstracts, QStringLiteral("footer"), false);
    if (congress.abstractFooter.isEmpty())
        congress.abstractFooter = QStringLiteral("Anais do ") + congress.acronym + QStringLiteral(" · ") + congress.publisher;

    // Each page name is also the name of its group in the file. Values in braces are evaluated
    // from left to right, so a missing title is reported before a missing text.
    for (const QString &page : sitePageNames())
        congress.pages.push_back({page, text(page, QStringLiteral("title"), true), text(page, QStringLiteral("text"), true)});

    const QString pictures = QStringLiteral("pictures");
    congress.pictureTitle = text(pictures, QStringLiteral("title"), false);
    if (congress.pictureTitle.isEmpty()) {
        static const QRegularExpression dash(QStringLiteral("^\\s*[-–—:]\\s*"));
        // The acronym and the dash or colon after it are cut from the front: with the acronym
        // "ABC", "ABC – Congresso de Botânica" becomes "Congresso de Botânica". The check for an
        // empty acronym is needed because every name starts with an empty text.
        congress.pictureTitle = congress.name.startsWith(congress.acronym) && !congress.acronym.isEmpty()
            ? congress.name.mid(congress.acronym.size()).remove(dash).trimmed() : congress.name;
        // A name that is just the acronym leaves nothing after the cut, so the whole name is used.
        if (congress.pictureTitle.isEmpty())
            congress.pictureTitle = congress.name;
    }
    congress.pictureTitleEn = text(pictures, QStringLiteral("title_en"), false);
    // Unlike the other defaults, this one applies only when the key is absent: a blank "country ="
    // keeps the country empty.
    congress.country = m_settings.contains(pictures + QStringLiteral("/country")) ? text(pictures, QStringLiteral("country"), false)
                                                                                  : QStringLiteral("Brasil");
    congress.colour = text(pictures, QStringLiteral("colour"), false);
    if (!congress.colour.isEmpty() && !QRegularExpression(QStringLiteral("^#[0-9A-Fa-f]{6}$")).match(congress.colour).hasMatch())
        m_diagnostics.error(m_lines.place(pictures, QStringLiteral("colour")),
                            QStringLiteral("[pictures] colour '%1' is not a colour written #RRGGBB").arg(congress.colour));
    const QString motif = text(pictures, QStringLiteral("motif"), false);
    // The comparison is case-sensitive, so "Cells" is reported; a blank motif means none and is
    // not.
    congress.motif = motif == QLatin1String("cells");
    if (!motif.isEmpty() && !congress.motif)
        m_diagnostics.error(m_lines.place(pictures, QStringLiteral("motif")),
                            QStringLiteral("[pictures] motif '%1' is not one there is (cells)").arg(motif));
    congress.logo = text(pictures, QStringLiteral("logo"), false);
    // Kept with the result because the line numbers are gone once the Reader is; without a logo
    // key it falls back to the group's line.
    congress.logoPlace = m_lines.place(pictures, QStringLiteral("logo"));

    const QString connection = QStringLiteral("connection");
    congress.user = text(connection, QStringLiteral("user"), false);
    if (congress.user.isEmpty())
        congress.user = QStringLiteral("SYSDBA");
    congress.password = text(connection, QStringLiteral("password"), false);
    return congress;
}
} // namespace

const QStringList &sitePageNames()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList names {QStringLiteral("index"), QStringLiteral("comissao"), QStringLiteral("patrocinadores")};
    return names;
}

Source::Congress readCongressFile(const QString &path, Diagnostics &diagnostics)
{
    // The path also serves as the file's name in the reports.
    const std::optional<TextFile> file = TextFile::load(path, path, diagnostics);
    if (!file)
        return {};
    Reader reader(path, *file, diagnostics);
    return reader.read();
}

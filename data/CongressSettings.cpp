/*
 * Loads the [congress] group into a plain value and derives names from it: an identifier, the
 * event's name, the proceedings' title and a window title. Loading leaves absent values empty, so
 * each derivation has its own answer for an empty field. None of them changes the loaded fields,
 * and the window title reads the settings anew at each call.
 */
#include "data/CongressSettings.h"

#include "data/ConnectionSettings.h"
#include "data/ProgramDirectory.h"

#include <QRegularExpression>
#include <QFileInfo>
#include <QSettings>

CongressSettings CongressSettings::load(const QString &iniPath)
{
    CongressSettings settings;
    if (!QFileInfo(iniPath).isFile())
        return settings; // read only from a regular file: a FIFO would never end
    QSettings file(iniPath, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("congress"));
    // Trimming makes a value of blanks alone count as absent in the tests for emptiness; dates
    // pass through it too.
    const auto text = [&file](const char *key) { return file.value(QLatin1String(key)).toString().trimmed(); };
    const auto date = [&text](const char *key) { return QDate::fromString(text(key), Qt::ISODate); };
    settings.name = text("name");
    settings.acronym = text("acronym");
    settings.place = text("place");
    settings.start = date("start");
    settings.end = date("end");
    settings.publisher = text("publisher");
    settings.edition = text("edition");
    settings.city = text("city");
    settings.medium = text("medium");
    settings.proceedings = text("proceedings");
    // Assigned only when given, as an empty text would overwrite the default zone.
    if (const QString zone = text("timezone"); !zone.isEmpty())
        settings.timeZone = zone;
    return settings;
}

QString CongressSettings::slug(const QString &fallback) const
{
    // Lower case comes first, since the pattern would drop capitals. Accented letters are dropped,
    // not converted: "São 12" gives "so12".
    QString name = acronym.toLower();
    name.remove(QRegularExpression(QStringLiteral("[^a-z0-9]")));
    return name.isEmpty() ? fallback : name;
}

namespace {
// The edition written as the leading word of a name: "III", "3", "3º", "3ª", "3.".
bool isEditionWord(const QString &word, int edition)
{
    static const QRegularExpression ordinal(QStringLiteral("^(\\d+)(º|ª|°|o|a|\\.)?$"));
    if (const QRegularExpressionMatch match = ordinal.match(word); match.hasMatch())
        return match.captured(1).toInt() == edition;
    static const std::pair<int, const char *> roman[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                                         {90, "XC"},  {50, "L"},   {40, "XL"},  {10, "X"},   {9, "IX"},
                                                         {5, "V"},    {4, "IV"},   {1, "I"}};
    QString numeral;
    // Takes the largest value that still fits, then starts again from the top of the table, so 14
    // gives X, then IV. The table must stay in descending order.
    for (int rest = edition; rest > 0;) {
        for (const auto &[value, letters] : roman) {
            if (rest >= value) {
                numeral += QLatin1String(letters);
                rest -= value;
                break;
            }
        }
    }
    // An edition of zero or less builds no numeral, and must not match an empty word.
    return !numeral.isEmpty() && word.compare(numeral, Qt::CaseInsensitive) == 0;
}
} // namespace

QString CongressSettings::proceedingsTitle() const
{
    if (!proceedings.isEmpty() || name.isEmpty())
        return proceedings;
    return QStringLiteral("Anais do ") + name;
}

QString CongressSettings::eventName() const
{
    QString event = name.simplified();
    if (!acronym.isEmpty() && event.startsWith(acronym, Qt::CaseInsensitive)) {
        static const QRegularExpression separator(QStringLiteral("^\\s*[-–—:,]\\s*"));
        const QString rest = event.mid(acronym.size());
        // The acronym is cut only when a separator follows it and text remains after that, so a
        // longer word that merely begins with it stays whole and the name never becomes empty.
        if (const QRegularExpressionMatch match = separator.match(rest); match.hasMatch() && rest.size() > match.capturedLength())
            event = rest.mid(match.capturedLength());
    }
    bool numbered = false;
    const int number = edition.toInt(&numbered);
    if (numbered && number > 0) {
        const qsizetype space = event.indexOf(QLatin1Char(' '));
        // Needs a space after the word: a name that is nothing but "III" is kept.
        if (space > 0 && isEditionWord(event.left(space), number))
            event = event.mid(space + 1);
    }
    return event;
}

CongressSettings CongressSettings::loadFromProgramDirectory()
{
    return load(ProgramDirectory::path() + ConnectionSettings::settingsFileName);
}

QString CongressSettings::windowTitle(const QString &fallback)
{
    const QString acronym = loadFromProgramDirectory().acronym.simplified();
    return acronym.isEmpty() ? fallback : acronym;
}

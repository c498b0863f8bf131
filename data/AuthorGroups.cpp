#include "data/AuthorGroups.h"

#include "data/DataSet.h"
#include "data/TextFold.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <limits>
#include <map>

namespace {
// Keys of persons the organizer named and of names grouped by their folded form never meet.
const QChar namedPerson(0x1);
const QChar foldedName(0x2);

// A name as surname and given names, folded, for finding near-duplicates: "Silva, João A." and
// "João A. Silva" give SILVA and {JOAO, A}; the particles of the given names are left out.
struct NameParts
{
    QString surname;
    QStringList given;
};

QStringList words(const QString &text)
{
    QStringList found;
    QString word;
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (!word.isEmpty()) {
            found << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        found << word;
    return found;
}

NameParts partsOf(const QString &name)
{
    static const QSet<QString> particles {QStringLiteral("DA"),  QStringLiteral("DE"),  QStringLiteral("DO"),
                                          QStringLiteral("DAS"), QStringLiteral("DOS"), QStringLiteral("DI"),
                                          QStringLiteral("DU"),  QStringLiteral("E"),   QStringLiteral("VAN"),
                                          QStringLiteral("VON"), QStringLiteral("DER"), QStringLiteral("DEL")};
    const QString folded = TextFold::caseAndAccents(name);
    NameParts parts;
    QStringList given;
    if (const qsizetype comma = folded.indexOf(QLatin1Char(',')); comma >= 0) {
        parts.surname = words(folded.left(comma)).join(QLatin1Char(' '));
        given = words(folded.mid(comma + 1));
    } else {
        given = words(folded);
        if (!given.isEmpty())
            parts.surname = given.takeLast();
    }
    for (const QString &word : std::as_const(given))
        if (!particles.contains(word))
            parts.given << word;
    return parts;
}

QString initials(const QStringList &given)
{
    QString letters;
    for (const QString &word : given)
        letters += word.front();
    return letters;
}

// The same given names where one abbreviates the other, and written differently.
bool abbreviates(const QStringList &a, const QStringList &b)
{
    bool differ = false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        if (a[i].size() != 1 && b[i].size() != 1)
            return false;
        differ = true;
    }
    return differ;
}
} // namespace

FieldList AuthorGroups::fields()
{
    return {FieldDef::integer(QStringLiteral("ID_AUT")), FieldDef::text(QStringLiteral("NOME"), 150),
            FieldDef::integer(QStringLiteral("TRABALHOS")), FieldDef::text(QStringLiteral("PESSOA"), 150)};
}

AuthorGroups AuthorGroups::read(DataSet &rows)
{
    rows.close();
    rows.open();
    rows.fetchTo(std::numeric_limits<int>::max());
    std::vector<Spelling> spellings;
    spellings.reserve(static_cast<size_t>(rows.recordCount()));
    for (int row = 0; row < rows.recordCount(); ++row)
        spellings.push_back({rows.textAt(row, QStringLiteral("ID_AUT")).toInt(), rows.textAt(row, QStringLiteral("NOME")),
                             rows.textAt(row, QStringLiteral("TRABALHOS")).toInt(), rows.textAt(row, QStringLiteral("PESSOA"))});
    rows.close();
    return of(spellings);
}

AuthorGroups AuthorGroups::of(const std::vector<Spelling> &spellings)
{
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    AuthorGroups groups;
    groups.m_all = spellings;
    const std::vector<Spelling> &all = groups.m_all;

    std::vector<QString> folded(all.size()), person(all.size());
    std::map<QString, QSet<QString>> personsOfFolded; // folded name -> the persons given to its names
    for (size_t i = 0; i < all.size(); ++i) {
        folded[i] = TextFold::nameKey(all[i].name);
        if (const QString named = all[i].person.trimmed(); !named.isEmpty()) {
            person[i] = TextFold::nameKey(named);
            personsOfFolded[folded[i]].insert(person[i]);
        }
    }
    // Each person's spellings, in the order the first of each was read (a hash: a sorted map of
    // 300,000 keys costs more than the rest of the grouping).
    QHash<QString, size_t> groupOfKey;
    groupOfKey.reserve(qsizetype(all.size()));
    std::vector<std::vector<int>> byKey;
    for (size_t i = 0; i < all.size(); ++i) {
        QString key;
        if (!person[i].isEmpty())
            key = namedPerson + person[i];
        else if (const auto named = personsOfFolded.find(folded[i]); named != personsOfFolded.end() && named->second.size() == 1)
            key = namedPerson + *named->second.begin();
        else
            key = foldedName + folded[i];
        auto at = groupOfKey.find(key);
        if (at == groupOfKey.end()) {
            at = groupOfKey.insert(key, byKey.size());
            byKey.emplace_back();
        }
        byKey[*at].push_back(static_cast<int>(i));
    }

    std::vector<std::pair<QString, int>> shown; // name shown, its group
    groups.m_groupOf.reserve(qsizetype(all.size()));
    for (std::vector<int> &members : byKey) {
        // The spelling most papers use first; among equals, the first in alphabetical order.
        std::sort(members.begin(), members.end(), [&collator, &all](int a, int b) {
            const Spelling &x = all[size_t(a)], &y = all[size_t(b)];
            if (x.papers != y.papers)
                return x.papers > y.papers;
            if (const int order = collator.compare(x.name, y.name); order != 0)
                return order < 0;
            return x.author < y.author;
        });
        const int index = static_cast<int>(groups.m_groups.size());
        Group group;
        group.members = members;
        QSet<QString> foldedHere;
        for (const int member : members) {
            groups.m_groupOf.insert(all[size_t(member)].author, index);
            if (!group.names.contains(all[size_t(member)].name))
                group.names << all[size_t(member)].name;
            group.confirmed = group.confirmed && !person[size_t(member)].isEmpty();
            foldedHere.insert(folded[size_t(member)]);
        }
        for (const QString &name : std::as_const(foldedHere))
            ++groups.m_foldedCount[name];
        group.shown = all[size_t(members.front())].name.toUpper();
        shown.emplace_back(group.shown, index);
        groups.m_groups.push_back(std::move(group));
    }
    std::sort(shown.begin(), shown.end(), [&collator, &groups, &all](const auto &a, const auto &b) {
        if (const int order = collator.compare(a.first, b.first); order != 0)
            return order < 0;
        return all[size_t(groups.m_groups[size_t(a.second)].members.front())].author
            < all[size_t(groups.m_groups[size_t(b.second)].members.front())].author;
    });
    for (const auto &entry : shown) {
        groups.m_rowOf.insert(entry.second, static_cast<int>(groups.m_listed.size()));
        groups.m_listed.push_back(all[size_t(groups.m_groups[size_t(entry.second)].members.front())].author);
    }
    return groups;
}

QStringList AuthorGroups::spellingsOf(int author) const
{
    const int group = m_groupOf.value(author, -1);
    return group < 0 ? QStringList() : m_groups.at(size_t(group)).names;
}

std::vector<int> AuthorGroups::membersOf(int author) const
{
    std::vector<int> members;
    if (const int group = m_groupOf.value(author, -1); group >= 0)
        for (const int member : m_groups.at(size_t(group)).members)
            members.push_back(m_all[size_t(member)].author);
    return members;
}

int AuthorGroups::personOf(int author) const
{
    const int row = rowOf(author);
    return row < 0 ? 0 : m_listed.at(size_t(row));
}

int AuthorGroups::rowOf(int author) const
{
    const int group = m_groupOf.value(author, -1);
    return group < 0 ? -1 : m_rowOf.value(group, -1);
}

QString AuthorGroups::shownName(int author) const
{
    const int group = m_groupOf.value(author, -1);
    return group < 0 ? QString() : m_groups.at(size_t(group)).shown;
}

bool AuthorGroups::sharesFoldedName(int author) const
{
    const int group = m_groupOf.value(author, -1);
    if (group < 0)
        return false;
    for (const int member : m_groups.at(size_t(group)).members)
        if (m_foldedCount.value(TextFold::nameKey(m_all[size_t(member)].name)) > 1)
            return true;
    return false;
}

bool AuthorGroups::confirmed(int author) const
{
    const int group = m_groupOf.value(author, -1);
    return group >= 0 && m_groups.at(size_t(group)).confirmed;
}

std::vector<std::pair<int, int>> AuthorGroups::nearDuplicates() const
{
    // Each distinct name of each person under its surname and initials.
    struct Entry
    {
        int row;
        QStringList given;
    };
    std::map<QString, std::vector<Entry>> alike;
    for (size_t row = 0; row < m_listed.size(); ++row) {
        const Group &group = m_groups.at(size_t(m_groupOf.value(m_listed[row])));
        for (const QString &name : group.names) {
            const NameParts parts = partsOf(name);
            if (!parts.surname.isEmpty() && !parts.given.isEmpty())
                alike[parts.surname + QLatin1Char('|') + initials(parts.given)].push_back({int(row), parts.given});
        }
    }
    QSet<QPair<int, int>> seen;
    std::vector<std::pair<int, int>> pairs;
    for (const auto &[key, entries] : alike) {
        for (size_t i = 0; i < entries.size(); ++i)
            for (size_t j = i + 1; j < entries.size(); ++j) {
                const auto [a, b] = std::minmax(entries[i].row, entries[j].row);
                const int first = m_listed[size_t(a)], second = m_listed[size_t(b)];
                if (a == b || seen.contains({a, b}) || (confirmed(first) && confirmed(second))
                    || !abbreviates(entries[i].given, entries[j].given))
                    continue;
                seen.insert({a, b});
                pairs.emplace_back(a, b);
            }
    }
    std::sort(pairs.begin(), pairs.end());
    for (auto &[a, b] : pairs)
        std::tie(a, b) = std::pair(m_listed[size_t(a)], m_listed[size_t(b)]);
    return pairs;
}

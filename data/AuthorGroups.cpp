#include "data/AuthorGroups.h"

#include "data/DataSet.h"
#include "data/TextFold.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <map>

FieldList AuthorGroups::fields()
{
    return {FieldDef::integer(QStringLiteral("ID_AUT")), FieldDef::text(QStringLiteral("NOME"), 150),
            FieldDef::integer(QStringLiteral("TRABALHOS"))};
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
                             rows.textAt(row, QStringLiteral("TRABALHOS")).toInt()});
    rows.close();
    return of(spellings);
}

AuthorGroups AuthorGroups::of(const std::vector<Spelling> &spellings)
{
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    std::map<QString, std::vector<const Spelling *>> byKey;
    for (const Spelling &spelling : spellings)
        byKey[TextFold::nameKey(spelling.name)].push_back(&spelling);
    AuthorGroups groups;
    std::vector<std::pair<QString, int>> shown; // name shown, the ID_AUT standing for it
    for (auto &[key, members] : byKey) {
        // The spelling most papers use first; among equals, the first in alphabetical order.
        std::sort(members.begin(), members.end(), [&collator](const Spelling *a, const Spelling *b) {
            if (a->papers != b->papers)
                return a->papers > b->papers;
            if (const int order = collator.compare(a->name, b->name); order != 0)
                return order < 0;
            return a->author < b->author;
        });
        const int group = static_cast<int>(groups.m_spellings.size());
        QStringList names;
        for (const Spelling *member : members) {
            groups.m_groupOf.insert(member->author, group);
            if (!names.contains(member->name))
                names << member->name;
        }
        groups.m_spellings.push_back(names);
        shown.emplace_back(members.front()->name.toUpper(), members.front()->author);
    }
    std::sort(shown.begin(), shown.end(), [&collator](const auto &a, const auto &b) {
        const int order = collator.compare(a.first, b.first);
        return order != 0 ? order < 0 : a.second < b.second;
    });
    for (const auto &entry : shown)
        groups.m_listed.push_back(entry.second);
    return groups;
}

QStringList AuthorGroups::spellingsOf(int author) const
{
    const int group = m_groupOf.value(author, -1);
    return group < 0 ? QStringList() : m_spellings.at(static_cast<size_t>(group));
}

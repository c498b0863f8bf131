/*
 * Groups the spellings of authors' names into persons and answers questions about them by author
 * ID. of() does the grouping, fed by read() from a data set, and packed() and unpacked() carry the
 * result as a block of bytes. A person is a row and a spelling is a place: the places of a row lie
 * side by side, m_end tells where each row stops, and m_byId lists the places in order of ID. Most
 * lookups go from the ID to its place, then to its row. finish() must run once those arrays are
 * filled, by either way.
 */
#include "data/AuthorGroups.h"

#include "data/DataSet.h"
#include "data/TextFold.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cstring>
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

// Whatever is neither a letter nor a digit parts two words, so "ANA-LUIZA P." gives ANA, LUIZA and
// P. No empty word is ever returned.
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

// With a comma, the words before it are the surname; without one, the last word is. "João da
// Silva" gives SILVA and {JOAO}. Particles are dropped from the given names only, so "da Silva,
// João" has the surname DA SILVA. The set is in capitals to match the folded text.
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
    // front() needs a word that is not empty, which words() guarantees.
    for (const QString &word : given)
        letters += word.front();
    return letters;
}

// The same given names where one abbreviates the other, and written differently.
bool abbreviates(const QStringList &a, const QStringList &b)
{
    // Both lists must be equally long and agree in their initials; nearDuplicates() sees to it by
    // comparing only names under the same key. A single letter then always fits the word across
    // from it: {JOAO, A} and {J, ALVES} match, {JOAO, A} and {JORGE, A} don't, and equal lists
    // give false.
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
    // The largest int stands for no limit; the rows are asked for before recordCount() sizes the
    // list and bounds the loop.
    rows.fetchTo(std::numeric_limits<int>::max());
    std::vector<Spelling> spellings;
    spellings.reserve(static_cast<size_t>(rows.recordCount()));
    for (int row = 0; row < rows.recordCount(); ++row)
        spellings.push_back({rows.textAt(row, QStringLiteral("ID_AUT")).toInt(), rows.textAt(row, QStringLiteral("NOME")),
                             rows.textAt(row, QStringLiteral("TRABALHOS")).toInt(), rows.textAt(row, QStringLiteral("PESSOA"))});
    rows.close();
    return of(spellings);
}

AuthorGroups AuthorGroups::of(const std::vector<Spelling> &all)
{
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    std::vector<QString> folded(all.size()), person(all.size());
    std::map<QString, QSet<QString>> personsOfFolded; // folded name -> the persons given to its names
    // A pass of its own, because a spelling without a person may come before the row that names
    // the person for the same folded name.
    for (size_t i = 0; i < all.size(); ++i) {
        folded[i] = TextFold::nameKey(all[i].name);
        // A person made only of blanks counts as none given.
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
        // The person given to the row itself wins. Failing that, a row joins the person given to
        // its folded name, but only when there is exactly one; with two candidates the choice
        // would be arbitrary, so such rows form a group of their own under the folded name.
        if (!person[i].isEmpty())
            key = namedPerson + person[i];
        else if (const auto named = personsOfFolded.find(folded[i]); named != personsOfFolded.end() && named->second.size() == 1)
            key = namedPerson + *named->second.begin();
        else
            key = foldedName + folded[i];
        auto at = groupOfKey.find(key);
        if (at == groupOfKey.end()) {
            // The size before the new group is added is that group's index.
            at = groupOfKey.insert(key, byKey.size());
            byKey.emplace_back();
        }
        byKey[*at].push_back(static_cast<int>(i));
    }

    // How many persons hold each folded name.
    QHash<QString, int> foldedCount;
    foldedCount.reserve(qsizetype(all.size()));
    for (std::vector<int> &members : byKey) {
        // The spelling most papers use first; among equals, the first in alphabetical order.
        std::sort(members.begin(), members.end(), [&collator, &all](int a, int b) {
            const Spelling &x = all[size_t(a)], &y = all[size_t(b)];
            if (x.papers != y.papers)
                return x.papers > y.papers;
            if (const int order = collator.compare(x.name, y.name); order != 0)
                return order < 0;
            // The ID settles what is left, so the order doesn't depend on how the rows came in.
            // The first member after this sort is the one shown for the person.
            return x.author < y.author;
        });
        // A set, so that a person with several rows of one folded name counts once. A count above
        // 1 then means that different persons share the name.
        QSet<QString> foldedHere;
        for (const int member : members)
            foldedHere.insert(folded[size_t(member)]);
        for (const QString &name : std::as_const(foldedHere))
            ++foldedCount[name];
    }
    // The persons in the order of the names shown, then of the ID_AUT shown.
    struct Shown
    {
        QString name;
        int author;
        size_t group;
    };
    std::vector<Shown> shown;
    shown.reserve(byKey.size());
    for (size_t group = 0; group < byKey.size(); ++group) {
        const Spelling &first = all[size_t(byKey[group].front())];
        // In capitals as shownName() gives it, so the list is sorted by what is seen.
        shown.push_back({first.name.toUpper(), first.author, group});
    }
    std::sort(shown.begin(), shown.end(), [&collator](const Shown &a, const Shown &b) {
        if (const int order = collator.compare(a.name, b.name); order != 0)
            return order < 0;
        return a.author < b.author;
    });

    // Flattens the groups in the order shown. Persons with the IDs {7, 3} and {5} give m_ids 7, 3,
    // 5 and m_end 2, 3; m_byId becomes 1, 2, 0, the places of the IDs 3, 5 and 7.
    AuthorGroups groups;
    groups.m_ids.reserve(all.size());
    groups.m_nameEnd.reserve(all.size());
    for (const Shown &entry : shown) {
        // Starts as confirmed and loses it at the first member without a person of its own, even
        // one that joined through its folded name. One shared name among the members is enough for
        // sharesFolded.
        std::uint8_t flags = isConfirmed;
        for (const int member : byKey[entry.group]) {
            groups.m_ids.push_back(all[size_t(member)].author);
            groups.m_names += all[size_t(member)].name.toUtf8();
            // Ends are counted in bytes of UTF-8, not in characters.
            groups.m_nameEnd.push_back(int(groups.m_names.size()));
            if (person[size_t(member)].isEmpty())
                flags &= ~isConfirmed;
            if (foldedCount.value(folded[size_t(member)]) > 1)
                flags |= sharesFolded;
        }
        groups.m_end.push_back(int(groups.m_ids.size()));
        groups.m_flags.push_back(flags);
    }
    groups.m_byId.resize(groups.m_ids.size());
    for (size_t i = 0; i < groups.m_byId.size(); ++i)
        groups.m_byId[i] = int(i);
    std::sort(groups.m_byId.begin(), groups.m_byId.end(),
              [&groups](int a, int b) { return groups.m_ids[size_t(a)] < groups.m_ids[size_t(b)]; });
    groups.finish();
    return groups;
}

// The first ID of each row stands for the whole person in personOf() and nearDuplicates(). It
// follows from the other arrays, so it is left out of the packed block and worked out anew after
// unpacking.
void AuthorGroups::finish()
{
    m_listed.clear();
    m_listed.reserve(m_end.size());
    for (size_t row = 0; row < m_end.size(); ++row)
        m_listed.push_back(m_ids[size_t(beginOf(int(row)))]);
}

namespace {
// The block: its mark, then the counts of spellings and persons, then the arrays as the members
// hold them, in the byte order of the machine that wrote it (the mark tells another).
constexpr std::uint32_t packMark = 0x4c41'0001; // "AL", first form

// Copies the raw memory of the values, so T must be a plain type without pointers.
template<typename T>
void append(QByteArray &to, const std::vector<T> &values)
{
    to.append(reinterpret_cast<const char *>(values.data()), qsizetype(values.size() * sizeof(T)));
}

template<typename T>
bool take(QByteArrayView &from, std::vector<T> &values, size_t count)
{
    // Divides instead of multiplying, so that a huge count read from a damaged block cannot
    // overflow and pass.
    if (size_t(from.size()) / sizeof(T) < count)
        return false;
    values.resize(count);
    // Copied rather than read in place, as the bytes need not be aligned for T.
    std::memcpy(values.data(), from.data(), count * sizeof(T));
    from = from.sliced(qsizetype(count * sizeof(T)));
    return true;
}
} // namespace

// unpacked() takes the arrays in this same order, so the two must change together, and packMark
// with them: a block in the old order would otherwise still be accepted. The names come last
// because their length is not stored; they are whatever bytes remain.
QByteArray AuthorGroups::packed() const
{
    QByteArray bytes;
    append(bytes, std::vector<std::uint32_t> {packMark, std::uint32_t(m_ids.size()), std::uint32_t(m_end.size())});
    append(bytes, m_ids);
    append(bytes, m_end);
    append(bytes, m_flags);
    append(bytes, m_byId);
    append(bytes, m_nameEnd);
    bytes += m_names;
    return bytes;
}

std::optional<AuthorGroups> AuthorGroups::unpacked(QByteArrayView bytes)
{
    std::vector<std::uint32_t> head;
    // Places are held as int, so a larger count could not be addressed.
    if (!take(bytes, head, 3) || head[0] != packMark || head[1] > std::uint32_t(std::numeric_limits<int>::max()))
        return std::nullopt;
    const size_t spellings = head[1], persons = head[2];
    AuthorGroups groups;
    if (persons > spellings || !take(bytes, groups.m_ids, spellings) || !take(bytes, groups.m_end, persons)
        || !take(bytes, groups.m_flags, persons) || !take(bytes, groups.m_byId, spellings) || !take(bytes, groups.m_nameEnd, spellings))
        return std::nullopt;
    groups.m_names = bytes.toByteArray();
    // Every person holds a spelling, every place is in m_byId once and in order of ID_AUT, and
    // every name ends within the names.
    int previous = 0;
    for (const int end : groups.m_end) {
        // A row must end after the one before it, which rules out a person without spellings;
        // rowOfPlace() searches these ends and needs them ascending.
        if (end <= previous || size_t(end) > spellings)
            return std::nullopt;
        previous = end;
    }
    // The last row has to reach the last spelling, or some place would belong to nobody. A block
    // with no persons and no spellings passes.
    if (size_t(previous) != spellings)
        return std::nullopt;
    std::vector<bool> seen(spellings);
    for (size_t i = 0; i < spellings; ++i) {
        const int place = groups.m_byId[i];
        // The range is tested first, since the place is then used as an index. As many different
        // places as there are spellings, all within range, make a full permutation, and placeOf()
        // needs the IDs ascending for its search. Equal IDs side by side are let through.
        if (place < 0 || size_t(place) >= spellings || seen[size_t(place)]
            || (i > 0 && groups.m_ids[size_t(groups.m_byId[i - 1])] > groups.m_ids[size_t(place)]))
            return std::nullopt;
        seen[size_t(place)] = true;
    }
    previous = 0;
    for (const int end : groups.m_nameEnd) {
        // Equal ends are allowed here, unlike above: they are an empty name.
        if (end < previous || end > groups.m_names.size())
            return std::nullopt;
        previous = end;
    }
    // No byte may be left over after the last name, and no flag bit may be set beyond the two
    // known ones.
    if (previous != groups.m_names.size()
        || std::any_of(groups.m_flags.begin(), groups.m_flags.end(), [](std::uint8_t f) { return f > (isConfirmed | sharesFolded); }))
        return std::nullopt;
    groups.finish();
    return groups;
}

// A binary search through m_byId, giving -1 for an unknown ID. With m_ids 7, 3, 5 and m_byId 1, 2,
// 0, the ID 5 is found at place 2.
int AuthorGroups::placeOf(int author) const
{
    const auto at = std::lower_bound(m_byId.begin(), m_byId.end(), author,
                                     [this](int place, int id) { return m_ids[size_t(place)] < id; });
    return at != m_byId.end() && m_ids[size_t(*at)] == author ? *at : -1;
}

int AuthorGroups::rowOfPlace(int place) const
{
    // Ends are exclusive, hence upper_bound: with m_end 2, 3, place 1 is in row 0 and place 2
    // already in row 1.
    return int(std::upper_bound(m_end.begin(), m_end.end(), place) - m_end.begin());
}

QString AuthorGroups::nameAt(int place) const
{
    // A name begins where the one before it ends, and the first at byte 0.
    const int begin = place == 0 ? 0 : m_nameEnd[size_t(place - 1)];
    return QString::fromUtf8(m_names.constData() + begin, m_nameEnd[size_t(place)] - begin);
}

QStringList AuthorGroups::namesOfRow(int row) const
{
    QStringList names;
    // Follows the places, so the shown spelling comes first; a text held by several IDs is listed
    // once.
    for (int place = beginOf(row); place < m_end[size_t(row)]; ++place)
        if (const QString name = nameAt(place); !names.contains(name))
            names << name;
    return names;
}

QStringList AuthorGroups::spellingsOf(int author) const
{
    const int row = rowOf(author);
    return row < 0 ? QStringList() : namesOfRow(row);
}

// The IDs of the same person, `author` among them and the shown one first; empty for an unknown
// ID.
std::vector<int> AuthorGroups::membersOf(int author) const
{
    const int row = rowOf(author);
    if (row < 0)
        return {};
    return std::vector<int>(m_ids.begin() + beginOf(row), m_ids.begin() + m_end[size_t(row)]);
}

int AuthorGroups::personOf(int author) const
{
    const int row = rowOf(author);
    // An unknown ID gives 0 here, not the -1 that rowOf() uses.
    return row < 0 ? 0 : m_listed.at(size_t(row));
}

int AuthorGroups::rowOf(int author) const
{
    const int place = placeOf(author);
    return place < 0 ? -1 : rowOfPlace(place);
}

QString AuthorGroups::shownName(int author) const
{
    const int row = rowOf(author);
    return row < 0 ? QString() : nameAt(beginOf(row)).toUpper();
}

bool AuthorGroups::sharesFoldedName(int author) const
{
    const int row = rowOf(author);
    return row >= 0 && (m_flags[size_t(row)] & sharesFolded);
}

bool AuthorGroups::confirmed(int author) const
{
    const int row = rowOf(author);
    return row >= 0 && (m_flags[size_t(row)] & isConfirmed);
}

std::vector<std::pair<int, int>> AuthorGroups::nearDuplicates() const
{
    // Each distinct name of each person under its surname and initials.
    struct Entry
    {
        int row;
        QStringList given;
    };
    // Only names under the same key are compared, which spares comparing each person with all the
    // others. "Silva, João A." and "J. A. Silva" both fall under SILVA|JA and are then found to
    // abbreviate each other.
    std::map<QString, std::vector<Entry>> alike;
    for (size_t row = 0; row < m_listed.size(); ++row) {
        for (const QString &name : namesOfRow(int(row))) {
            const NameParts parts = partsOf(name);
            // A surname alone would match too much, so a name without given names is left out.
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
                // Skips two spellings of one person, a pair already found through other spellings,
                // and two persons who are both confirmed, since the organizer has named them
                // apart.
                if (a == b || seen.contains({a, b}) || (confirmed(first) && confirmed(second))
                    || !abbreviates(entries[i].given, entries[j].given))
                    continue;
                seen.insert({a, b});
                pairs.emplace_back(a, b);
            }
    }
    // Sorted while the pairs still hold rows, so they come in the order of the persons shown; only
    // then are the rows replaced by IDs, which need not ascend.
    std::sort(pairs.begin(), pairs.end());
    for (auto &[a, b] : pairs)
        std::tie(a, b) = std::pair(m_listed[size_t(a)], m_listed[size_t(b)]);
    return pairs;
}

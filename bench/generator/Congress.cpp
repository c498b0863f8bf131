/*
 * Makes up a complete proceedings in memory from a seed and a scale. generate first sets up the
 * categories, formats, rooms and days, then adds authors, papers, sessions and placements, each
 * step drawing from the same random stream. Ids are given out from 1 in the order of the vectors,
 * and the lookups in Proceedings depend on that. Later steps read what earlier ones stored:
 * sessions need the rooms, and placements need both papers and sessions.
 */
#include "Congress.h"

#include "Random.h"
#include "Vocabulary.h"

#include <QSet>

#include <algorithm>

namespace Congress {
namespace {
// No author name is longer, so that the names of a paper's eight authors fit its 500-character
// authors text.
constexpr int longestName = 55;

// Composes names until one is short enough and has at least two parts; a rejected attempt is
// thrown away whole, but its draws have still advanced the random stream.
QString personName(Random &random)
{
    const bool female = random.chance(52);
    const Vocabulary::Weighted &given = female ? Vocabulary::femaleNames() : Vocabulary::maleNames();
    const Vocabulary::Weighted &family = Vocabulary::surnames();
    for (;;) {
        QStringList parts {given.words.at(random.weighted(given.weights))};
        if (random.chance(35))
            parts.append(given.words.at(random.weighted(given.weights)));
        // With chances in percent, 70% get two surnames, 4.5% three (15% of the remaining 30%) and
        // 25.5% one.
        const int surnames = random.chance(70) ? 2 : (random.chance(15) ? 3 : 1);
        for (int i = 0; i < surnames; ++i) {
            const QString surname = family.words.at(random.weighted(family.weights));
            const QString particle = Vocabulary::particleFor(surname);
            if (!particle.isEmpty() && random.chance(30))
                parts.append(particle);
            parts.append(surname);
        }
        if (!female && random.chance(4))
            parts.append(random.pick(Vocabulary::suffixes()));
        // Drops a repeated given name, surname or particle, keeping its first occurrence. This can
        // leave a single part, which the test below rejects.
        parts.removeDuplicates();
        const QString name = parts.join(QLatin1Char(' '));
        // Eight names of 55 characters joined by seven two-character separators come to 454,
        // within the 500 allowed.
        if (name.size() <= longestName && parts.size() > 1)
            // Half the submitters typed their name in capitals.
            return random.chance(50) ? name.toUpper() : name;
    }
}

QString title(Random &random, QSet<QString> &taken)
{
    // Retries until the title is new, so the vocabulary must be able to form at least as many
    // different titles as there are papers.
    for (;;) {
        QString text = random.pick(Vocabulary::titleOpenings()) + QLatin1Char(' ')
            + random.pick(Vocabulary::titleSubjects()) + QLatin1Char(' ') + random.pick(Vocabulary::titleSettings());
        if (random.chance(45))
            text += random.pick(Vocabulary::titleClosings());
        if (!taken.contains(text)) {
            taken.insert(text);
            return text;
        }
    }
}

QString roman(int number)
{
    // Ordered from largest to smallest, with the subtractive pairs as entries of their own, so
    // that taking the largest value that fits is enough: 48 gives XL, then V, then III. Zero gives
    // an empty text.
    static const std::pair<int, const char *> digits[] = {{100, "C"}, {90, "XC"}, {50, "L"}, {40, "XL"},
                                                          {10, "X"},  {9, "IX"},  {5, "V"},  {4, "IV"}, {1, "I"}};
    QString text;
    for (const auto &[value, letters] : digits)
        for (; number >= value; number -= value)
            text += QLatin1String(letters);
    return text;
}

std::vector<Named> numbered(const QStringList &names)
{
    std::vector<Named> list;
    // The id is the position plus one, as the lookups in Proceedings expect.
    for (const QString &name : names)
        list.push_back({static_cast<int>(list.size()) + 1, name});
    return list;
}

// A, B, ... Z, AA, AB, ...: one block a dozen rooms, as many blocks as the congress needs.
QString block(int index)
{
    QString letters;
    // Works as a count in base 26 without a zero digit, which is why the index is first moved to
    // start at 1. Index 25 gives Z; index 26 becomes 27, gives A, leaves 1 and gives A again, so
    // AA.
    for (++index; index > 0; index = (index - 1) / 26)
        letters.prepend(QLatin1Char(char('A' + (index - 1) % 26)));
    return letters;
}

std::vector<Named> rooms(int count)
{
    std::vector<Named> list;
    const QStringList halls {QStringLiteral("Auditório Principal"), QStringLiteral("Auditório Ariano Suassuna"),
                             QStringLiteral("Auditório Cora Coralina"), QStringLiteral("Hall de Exposições")};
    // The first four rooms are the halls, and the 4 subtracted below must match their number.
    // After them each block has twelve rooms, and the hundreds cycle through three values: i = 4
    // is Sala 101 in block A, i = 16 is Sala 201 in block B, and i = 40 is Sala 101 again, in
    // block D.
    for (int i = 0; i < count; ++i) {
        QString name = i < halls.size() ? halls.at(i)
                                        : QStringLiteral("Sala %1 - Bloco %2")
                                              .arg(101 + (i - 4) % 12 + 100 * ((i - 4) / 12 % 3))
                                              .arg(block((i - 4) / 12));
        list.push_back({i + 1, name});
    }
    return list;
}

QStringList days(int count)
{
    QStringList list;
    // The weekday list has to begin with the weekday of the 15th, as day 0 takes its first entry.
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("%1/10/2012 - %2").arg(15 + i).arg(Vocabulary::weekdays().at(i % 7)));
    return list;
}

// Fifty-minute grid from 07:30, ten minutes apart: fourteen sessions a room and day, the last
// ending at 22:20, so that every session lies inside its day.
constexpr int slotsPerDay = 14;

std::pair<QString, QString> slotTimes(int slot)
{
    // Minutes since midnight: slot 0 runs from 07:30 to 08:20, slot 13 from 20:30 to 21:20.
    const int start = 7 * 60 + 30 + slot * 60;
    const auto hhmm = [](int minutes) {
        return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    };
    return {hhmm(start), hhmm(start + 50)};
}

void makeAuthors(Proceedings &congress, const Scale &scale, Random &random)
{
    congress.authors.reserve(static_cast<size_t>(scale.authors));
    // Names may repeat between authors; the id is what tells them apart.
    for (int id = 1; id <= scale.authors; ++id)
        congress.authors.push_back({id, personName(random)});
}

// Every author gets a paper while there are authors left; then a few prolific ones sign many.
std::vector<int> paperAuthors(const Scale &scale, Random &random, std::vector<int> &newcomers)
{
    // The weights stand for 2 to 8 authors, four being the most frequent count.
    const int count = std::clamp(2 + random.weighted({10, 22, 25, 18, 12, 8, 5}), 2, 8);
    const int prolific = std::max(1, scale.authors / 20);
    std::vector<int> ids;
    while (static_cast<int>(ids.size()) < count) {
        int id;
        // While newcomers remain, about four draws in five take one off the list, which is shared
        // by all papers, so no author is a newcomer twice.
        if (!newcomers.empty() && random.chance(80)) {
            id = newcomers.back();
            newcomers.pop_back();
        } else {
            // Multiplying by 37 spreads the prolific authors over the id range, and the remainder
            // keeps the id between 1 and scale.authors. A draw of 3 gives id 112 when there are
            // more than 111 authors.
            id = 1 + random.skewed(prolific) * 37 % scale.authors;
        }
        // A newcomer dropped here as a duplicate has already signed this very paper, so nobody is
        // lost from the list. The loop goes on until enough different ids have come up.
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

void makePapers(Proceedings &congress, const Scale &scale, Random &random)
{
    std::vector<int> newcomers(static_cast<size_t>(scale.authors));
    for (int i = 0; i < scale.authors; ++i)
        newcomers[static_cast<size_t>(i)] = i + 1;
    // paperAuthors takes ids from the back, so the shuffle is what makes the order of first papers
    // random.
    random.shuffle(newcomers);
    // Weights follow the order of the vocabulary's categories. A weight past the last category
    // would produce an id that has no entry.
    const std::vector<int> categoryWeights {14, 9, 16, 8, 12, 10, 9, 6, 15, 4, 5, 7};
    QSet<QString> titles;
    titles.reserve(scale.papers);
    congress.papers.reserve(static_cast<size_t>(scale.papers));
    for (int id = 1; id <= scale.papers; ++id) {
        Paper paper;
        paper.id = id;
        paper.title = title(random, titles);
        paper.format = 1 + random.weighted({55, 38, 5, 2});
        paper.category = 1 + random.weighted(categoryWeights);
        // Of all papers 95% get S; the remaining 5% split into 3% N and 2% P.
        paper.status = random.chance(95) ? QStringLiteral("S") : (random.chance(60) ? QStringLiteral("N") : QStringLiteral("P"));
        paper.authors = paperAuthors(scale, random, newcomers);
        congress.papers.push_back(std::move(paper));
    }
}

void makeSessions(Proceedings &congress, const Scale &scale, Random &random)
{
    const int roomCount = static_cast<int>(congress.rooms.size());
    // Rounded up, so that the grid has room for every session. With 4000 sessions, 5 days and 60
    // rooms it is 4299 / 300 = 14 slots, or 4200 cells, of which 200 stay empty.
    const int perRoomDay = (scale.sessions + scale.days * roomCount - 1) / (scale.days * roomCount);
    struct Slot { int day, slot, room; };
    std::vector<Slot> grid;
    for (int day = 0; day < scale.days; ++day)
        for (int slot = 0; slot < perRoomDay; ++slot)
            for (int room = 1; room <= roomCount; ++room)
                grid.push_back({day, slot, room});
    // Shuffling and then cutting picks random cells without repetition, so no room holds two
    // sessions at once. The sort afterwards makes session ids rise by day, slot and room.
    random.shuffle(grid);
    grid.resize(std::min(grid.size(), static_cast<size_t>(scale.sessions)));
    std::sort(grid.begin(), grid.end(), [](const Slot &a, const Slot &b) {
        return std::tie(a.day, a.slot, a.room) < std::tie(b.day, b.slot, b.room);
    });

    // One counter for each pair of kind and category, laid out flat with the categories of one
    // kind side by side. It numbers the sessions that share a kind and category I, II, III in
    // programme order.
    std::vector<int> serial(Vocabulary::sessionKinds().size() * Vocabulary::categories().size(), 0);
    for (const Slot &slot : grid) {
        Session session;
        session.id = static_cast<int>(congress.sessions.size()) + 1;
        const int kind = random.weighted({55, 38, 5, 2});
        const int category = random.below(static_cast<int>(Vocabulary::categories().size()));
        const int number = ++serial[static_cast<size_t>(kind) * Vocabulary::categories().size() + static_cast<size_t>(category)];
        session.name = Vocabulary::sessionKinds().at(kind) + QStringLiteral(" - ") + Vocabulary::categories().at(category)
            + QLatin1Char(' ') + roman(number);
        session.room = slot.room;
        session.day = slot.day;
        std::tie(session.start, session.end) = slotTimes(slot.slot);
        // A poster session stays up all day: it has no start time.
        if (kind == 1 && random.chance(3))
            session.start.clear();
        congress.sessions.push_back(std::move(session));
    }
}

// Published papers are dealt over the sessions in random order, a few left out of the programme;
// some papers withdrawn after the programme was made are still placed.
void placePapers(Proceedings &congress, Random &random)
{
    std::vector<int> placed;
    // Published papers are placed with a 98% chance, the others with 30%. A paper is added at most
    // once, so it has one placement or none.
    for (const Paper &paper : congress.papers)
        if (paper.status == QLatin1String("S") ? random.chance(98) : random.chance(30))
            placed.push_back(paper.id);
    random.shuffle(placed);
    std::vector<int> positions(congress.sessions.size(), 0);
    for (size_t i = 0; i < placed.size(); ++i) {
        // Dealing in turn keeps the sessions within one paper of each other in size. With 4000
        // sessions, i = 4000 comes back to session 1 and takes position 2.
        const size_t session = i % congress.sessions.size();
        congress.placements.push_back({placed[i], static_cast<int>(session) + 1, ++positions[session]});
    }
}
} // namespace

Proceedings generate(const Scale &scale, std::uint64_t seed)
{
    // The calls below share this stream, so changing their order, or the number of draws in one,
    // changes the data made after it for the same seed.
    Random random(seed);
    Proceedings congress;
    congress.categories = numbered(Vocabulary::categories());
    congress.formats = numbered(Vocabulary::formats());
    // A bigger programme takes more rooms, never a longer day.
    const int perRoom = scale.days * slotsPerDay;
    // Enough rooms for fourteen sessions a day, rounded up, but no fewer than the scale asks for.
    // For 10000 sessions in 5 days it is 10069 / 70 = 143 rooms. This also keeps makeSessions from
    // needing more than slotsPerDay slots.
    congress.rooms = rooms(std::max(scale.rooms, (scale.sessions + perRoom - 1) / perRoom));
    congress.days = days(scale.days);
    makeAuthors(congress, scale, random);
    makePapers(congress, scale, random);
    makeSessions(congress, scale, random);
    placePapers(congress, random);
    return congress;
}

} // namespace Congress

/*
 * Warns of authors whose names leave it unclear who is one person. It counts published papers per
 * author, hands the authors that have some to AuthorGroups, and then walks the resulting persons
 * and the pairs of similar ones. Each finding becomes a warning placed at the line of the lowest
 * author id involved; nothing in the proceedings is changed.
 */
#include "AuthorNames.h"

#include "data/AuthorGroups.h"

#include <QSet>

#include <algorithm>

namespace {
QString quoted(const QString &name)
{
    return QLatin1Char('\'') + name + QLatin1Char('\'');
}

// "authors 1, 4 and 7"
QString authorsNamed(std::vector<int> ids)
{
    // Sorted so that the message does not depend on the order of the group's members. The list
    // must hold at least one id, since the last is taken off to follow "and".
    std::sort(ids.begin(), ids.end());
    QStringList numbers;
    for (const int id : ids)
        numbers << QString::number(id);
    const QString last = numbers.takeLast();
    if (numbers.isEmpty())
        return QStringLiteral("author ") + last;
    return QStringLiteral("authors ") + numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}
} // namespace

void AuthorNames::check(const Source::Proceedings &proceedings, const QString &file, const QHash<int, int> &lines,
                        Diagnostics &diagnostics)
{
    QSet<int> published;
    for (const Source::Paper &paper : proceedings.papers)
        if (paper.published())
            published.insert(paper.id);
    // Authorships of unpublished papers are not counted, so an author with no others has no entry
    // here and reads as 0 below.
    QHash<int, int> papers; // author -> published papers
    for (const Source::Authorship &authorship : proceedings.authorships)
        if (published.contains(authorship.paper))
            ++papers[authorship.author];
    QHash<int, QString> persons;
    for (const Source::AuthorPerson &named : proceedings.authorPersons)
        persons.insert(named.author, named.person);
    std::vector<AuthorGroups::Spelling> spellings;
    QHash<int, QString> names;
    for (const Source::Named &author : proceedings.authors) {
        // Names are kept for every author, but only those with a published paper go on to be
        // grouped.
        names.insert(author.id, author.name);
        if (papers.value(author.id) > 0)
            spellings.push_back({author.id, author.name, papers.value(author.id), persons.value(author.id)});
    }
    const AuthorGroups groups = AuthorGroups::of(spellings);
    const auto placeOf = [&](int author) { return SourcePlace {file, lines.value(author, 1), 1}; };
    // Needs a non-empty list, as the minimum is dereferenced unchecked.
    const auto firstOf = [](std::vector<int> ids) { return *std::min_element(ids.begin(), ids.end()); };

    for (const int person : groups.listed()) {
        // A confirmed person gets neither of the two warnings in this loop.
        const std::vector<int> members = groups.membersOf(person);
        if (groups.confirmed(person))
            continue;
        // Several ids here were joined by their names alone. All the spellings are quoted, so the
        // organizer can see what was folded together.
        if (members.size() > 1) {
            QStringList spelled;
            for (const QString &name : groups.spellingsOf(person))
                spelled << quoted(name);
            // The texts go into one arg() call, which fills all places at once: a %1 inside a name
            // stays as it is.
            diagnostics.warning(placeOf(firstOf(members)),
                                QStringLiteral("%1 are listed as one person, %2: their names fold together (%3); to keep "
                                               "them apart, give them different values in the column person")
                                    .arg(authorsNamed(members), quoted(groups.shownName(person)),
                                         spelled.join(QStringLiteral(", "))));
        }
        // Independent of the warning above, so one person can receive both. The name quoted is
        // that of the lowest id, the author whose line is given.
        if (groups.sharesFoldedName(person))
            diagnostics.warning(placeOf(firstOf(members)),
                                QStringLiteral("%1 (%2) folds together with authors given different persons: it is listed "
                                               "as a person of its own; give it a value in the column person")
                                    .arg(authorsNamed(members), quoted(names.value(firstOf(members)))));
    }
    // Each pair gets one warning, placed at the first person's line; the second is identified by
    // its ids and name in the message.
    for (const auto &[a, b] : groups.nearDuplicates())
        diagnostics.warning(placeOf(firstOf(groups.membersOf(a))),
                            QStringLiteral("%1 (%2) and %3 (%4) may be one person, with the same surname and initials; to "
                                           "list them as one, give them one value in the column person")
                                .arg(authorsNamed(groups.membersOf(a)), quoted(groups.shownName(a)),
                                     authorsNamed(groups.membersOf(b)), quoted(groups.shownName(b))));
}

#pragma once

#include "Diagnostics.h"
#include "Proceedings.h"

#include <QHash>

// The authors' names as the program will group them into persons (data/AuthorGroups), told to
// the organizer to confirm: names that fold together into one person, names that may be one
// person's (near-duplicates), and names the organizer's persons leave in doubt. Each is a warning
// at the author's line of authors.csv; authors.csv's column person decides otherwise.
namespace AuthorNames {

// `lines` gives each author's line in `file` (authors.csv). Only the authors of published papers
// are listed in the program, and only they are told of.
void check(const Source::Proceedings &proceedings, const QString &file, const QHash<int, int> &lines,
           Diagnostics &diagnostics);

} // namespace AuthorNames

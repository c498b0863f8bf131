#pragma once

#include "data/Query.h"
#include "data/SearchCriteria.h"

#include <vector>

// The query texts of the data sets, and the compositions that depend on what the visitor chose.
// Every value from the visitor or from a data row travels as a bound parameter.
namespace Queries {

using Composed = ::Query;

// Fixed queries.
QString categories();
QString authors();
// Each author of a published paper with its ID_AUT, its name as stored and how many published
// papers it is on (TRABALHOS), for grouping the names of one person; with the person the
// organizer says it is (PESSOA) when the database has the optional table AUTOR_PESSOA.
QString authorSpellings(bool withPersons);
// The authors (ID_AUT) of the published papers of these authors, themselves included.
Query coauthors(const std::vector<int> &authors);
// The published papers (ID_TRA) these authors are linked to.
Query papersLinkedTo(const std::vector<int> &authors);
// The authors list's rows (ID_AUT, the upper-cased NOME) of the authors whose ID_AUT are among
// the keys of a keyed data set.
QString authorsByKeys();
QString sessionDays();

// The papers the criteria other than the words select, with the papers list's columns, in
// Portuguese alphabetical order of the upper-cased title, then ID_TRA. Author and title match
// regardless of case and accents.
Composed search(const SearchCriteria &criteria);
// Their ID_TRA alone, in that order when asked.
Composed searchKeys(const SearchCriteria &criteria, bool inTitleOrder = true);
// The papers list's columns for the published papers whose ID_TRA is among the keys of a keyed
// data set.
QString papersByKeys();
Composed allByTitle(); // the search without criteria
Composed sessionsOfDay(const QString &day);
// The rows of sessionsOfDay's day (the one parameter) whose ID_SES are among the keys of a keyed
// data set, each session joined to its room, without distinct and in no order.
QString sessionsOfDayByKeys();
// How many rows of a session joined to its room the day (the one parameter) has.
QString sessionRowsOfDay();
Composed papersOfSession(const QString &day, int sessionId);
Composed papersOfAuthor(const QString &authorName);
// Whether the papers whose authors text holds the name are exactly those with an author whose
// name holds it (the name holds no ", " that could span two names, and no wildcard).
bool matchesWithinOneName(const QString &name);
// The agenda's rows (as papersOfAuthor gives them, in its order) of the papers whose ID_TRA are
// the `count` parameters (up to 4,096); a parameter may be null.
QString agendaOfPapers(int count);
// The same rows' keys, ID_TRA and ID_SES (a paper once for each session it is in), in that
// order: read without the authors text, which the rows read by key give for the rows shown.
QString agendaKeysOfPapers(int count);
// The links to sessions (ID_TRA, ID_SES, ID_POS) of the papers whose ID_TRA are the `count`
// parameters (up to 4,096), in no order; a parameter may be null.
QString sessionLinksOfPapers(int count);
// The agenda's rows (as agendaOfPapers gives them) of the papers whose ID_TRA is among the keys
// of a keyed data set, one for each session of the paper.
QString agendaByKeys();
// One row when the engine takes the parameter, an author's (`forTitle` false) or a title's
// pattern, as the search compares it with the names or titles; refused (string right
// truncation) when it is longer than the comparison takes.
QString patternTaken(bool forTitle);
// The ID_CTT of the categories named as the parameter.
QString categoryKeys();
// Every published paper in each session it is presented in, texts as stored, by session and
// order of presentation.
QString programme();
// The ID_TRA of every published paper.
QString publishedPapers();
// The ID_TRA given (the one parameter) when that paper is published.
QString publishedPaper();
// Published papers with their titles as stored and their authors' names in their order, for a
// keyed data set (ID_TRA); with the DOI, pages and language of TRAB_REFERENCIA when the database
// has that table, and those columns empty when not.
QString papersForReference(bool withReferences);
// One row when the database has a relation of that name, none when not.
Composed hasRelation(const QString &name);

// "%" + text + "%": the text may occur anywhere; "%" and "_" inside it keep their meaning.
QString containing(const QString &text);

// A query made of its columns (from SELECT), its relations and conditions (from FROM, holding
// every parameter) and its order (PLAN and ORDER BY, or empty), with the paging that counts the
// rows of the relations and reads a window of the whole query.
Composed counted(const QString &columns, const QString &from, const QString &order, QVariantList params = {});

} // namespace Queries

#pragma once

#include "data/PaperRecord.h"

#include <QList>
#include <QString>

#include <vector>

class DataSet;
class Transaction;

// Reads papers as a visitor takes them away.
namespace PaperRecords {

// The rows of an agenda data set (the papers of a session or of an author, query D or E), in
// its order, without moving its current record.
QList<PaperRecord> fromAgenda(DataSet &agenda);
// One row of a data set with the agenda's columns (a paper where it is presented: session,
// day, time and room), read without moving its current record.
PaperRecord placementAt(DataSet &dataSet, int row);

// One published paper by its number, with its title as stored and its authors in their order
// on the paper; a record holding only the number when there is no such paper.
PaperRecord find(Transaction &transaction, const QString &paperId);
// Published papers by their numbers, in the order given; a number that is not one is left out.
// The DOI, pages and language come from the optional table TRAB_REFERENCIA when the database
// has it (a database made before it reads without them).
QList<PaperRecord> find(Transaction &transaction, const std::vector<int> &paperIds);

} // namespace PaperRecords

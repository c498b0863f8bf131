#pragma once

#include "data/PaperRecord.h"

#include <QList>
#include <QString>

class DataSet;
class Transaction;

// Reads papers as a visitor takes them away.
namespace PaperRecords {

// The rows of an agenda data set (the papers of a session or of an author, query D or E), in
// its order, without moving its current record.
QList<PaperRecord> fromAgenda(DataSet &agenda);

// One published paper by its number, with its title as stored and its authors in their order
// on the paper; a record holding only the number when there is no such paper.
PaperRecord find(Transaction &transaction, const QString &paperId);

} // namespace PaperRecords

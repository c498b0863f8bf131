/*
 * Turns data set rows, or papers looked up by number, into PaperRecord values. paperAt() reads the
 * columns the agenda and the reference query share; placementAt() adds the session, while the
 * lookup by a list of numbers adds DOI, pages and language instead. Columns are found by name, so
 * a query feeding these functions has to return them under those names.
 */
#include "data/PaperRecords.h"

#include "data/OptionalTables.h"

#include "data/DataSet.h"
#include "data/Queries.h"

#include <limits>

namespace {

// PROC_TRAB_AUTORES joins a paper's author names with ", " in their order on the paper.
QStringList authorList(const QString &joined)
{
    // Splitting an empty text would give one empty name, so a paper without authors gets an empty
    // list; "Ana, Rui" gives two names.
    return joined.isEmpty() ? QStringList() : joined.split(QStringLiteral(", "));
}

// The paper of one row of a data set with the papers list's columns.
PaperRecord paperAt(DataSet &dataSet, int row)
{
    const auto field = [&dataSet, row](const char *name) { return dataSet.textAt(row, QString::fromLatin1(name)); };
    PaperRecord paper;
    paper.id = field("ID_TRA");
    paper.title = field("TITULO");
    paper.authors = authorList(field("AUTORES"));
    paper.category = field("NOME_CAT");
    paper.format = field("NOME");
    return paper;
}

} // namespace

namespace PaperRecords {

QList<PaperRecord> fromAgenda(DataSet &agenda)
{
    QList<PaperRecord> papers;
    if (!agenda.active())
        return papers;
    // Every row is asked for first, because recordCount() bounds the loop below.
    agenda.fetchTo(std::numeric_limits<int>::max());
    for (int row = 0; row < agenda.recordCount(); ++row)
        papers << placementAt(agenda, row);
    return papers;
}

PaperRecord placementAt(DataSet &dataSet, int row)
{
    const auto field = [&dataSet, row](const char *name) { return dataSet.textAt(row, QString::fromLatin1(name)); };
    // DOI, pages and language stay empty here: the agenda's columns do not include them.
    PaperRecord paper = paperAt(dataSet, row);
    paper.sessionId = field("ID_SES");
    paper.sessionName = field("NOME_SESSAO");
    paper.day = field("DIA");
    paper.start = field("HINICIAL");
    paper.end = field("HFINAL");
    paper.room = field("SSL_DESCRICAO");
    return paper;
}

PaperRecord find(Transaction &transaction, const QString &paperId)
{
    bool isNumber = false;
    const int id = paperId.toInt(&isNumber);
    // "12a", an empty text or a number too large for an int fails the conversion: no query is
    // made, and the record below carries the text as given.
    if (isNumber) {
        if (const QList<PaperRecord> found = find(transaction, std::vector<int> {id}); !found.isEmpty())
            return found.first();
    }
    PaperRecord paper;
    paper.id = paperId;
    return paper;
}

QList<PaperRecord> find(Transaction &transaction, const std::vector<int> &paperIds)
{
    QList<PaperRecord> papers;
    if (paperIds.empty())
        return papers;
    // Without the table the query selects typed nulls under the same three names, so one list of
    // fields serves both cases.
    const bool withReferences = OptionalTables::present(transaction, OptionalTables::references);
    DataSet dataSet(QStringLiteral("IBqryTrabalho"),
                    {FieldDef::integer(QStringLiteral("ID_TRA"), true), FieldDef::text(QStringLiteral("TITULO"), 500, true),
                     FieldDef::text(QStringLiteral("AUTORES"), 500), FieldDef::text(QStringLiteral("NOME_CAT"), 100, true),
                     FieldDef::text(QStringLiteral("NOME"), 40, true), FieldDef::text(QStringLiteral("DOI"), 200),
                     FieldDef::text(QStringLiteral("PAGINAS"), 20), FieldDef::text(QStringLiteral("IDIOMA"), 10)},
                    transaction);
    // The statement has no ORDER BY: the order of paperIds comes from the keyed data set.
    dataSet.setKeyedSql(Queries::papersForReference(withReferences), QStringLiteral("ID_TRA"), paperIds);
    dataSet.open();
    dataSet.fetchTo(std::numeric_limits<int>::max());
    for (int row = 0; row < dataSet.recordCount(); ++row) {
        const auto field = [&dataSet, row](const char *name) { return dataSet.textAt(row, QString::fromLatin1(name)); };
        PaperRecord paper = paperAt(dataSet, row);
        if (paper.id.isEmpty())
            continue; // no published paper of that number
        paper.doi = field("DOI");
        paper.pages = field("PAGINAS");
        paper.language = field("IDIOMA");
        papers << paper;
    }
    return papers;
}

} // namespace PaperRecords

#include "data/PaperRecords.h"

#include "data/DataSet.h"
#include "data/Queries.h"

#include <limits>

namespace {

// PROC_TRAB_AUTORES joins a paper's author names with ", " in their order on the paper.
QStringList authorList(const QString &joined)
{
    return joined.isEmpty() ? QStringList() : joined.split(QStringLiteral(", "));
}

} // namespace

namespace PaperRecords {

QList<PaperRecord> fromAgenda(DataSet &agenda)
{
    QList<PaperRecord> papers;
    if (!agenda.active())
        return papers;
    agenda.fetchTo(std::numeric_limits<int>::max());
    for (int row = 0; row < agenda.recordCount(); ++row) {
        const auto field = [&agenda, row](const char *name) { return agenda.textAt(row, QString::fromLatin1(name)); };
        PaperRecord paper;
        paper.id = field("ID_TRA");
        paper.title = field("TITULO");
        paper.authors = authorList(field("AUTORES"));
        paper.category = field("NOME_CAT");
        paper.format = field("NOME");
        paper.sessionId = field("ID_SES");
        paper.sessionName = field("NOME_SESSAO");
        paper.day = field("DIA");
        paper.start = field("HINICIAL");
        paper.end = field("HFINAL");
        paper.room = field("SSL_DESCRICAO");
        papers << paper;
    }
    return papers;
}

PaperRecord find(Transaction &transaction, const QString &paperId)
{
    PaperRecord paper;
    paper.id = paperId;
    bool isNumber = false;
    const int id = paperId.toInt(&isNumber);
    if (!isNumber)
        return paper;
    DataSet dataSet(QStringLiteral("IBqryTrabalho"),
                    {FieldDef::integer(QStringLiteral("ID_TRA"), true), FieldDef::text(QStringLiteral("TITULO"), 500, true),
                     FieldDef::text(QStringLiteral("AUTORES"), 500), FieldDef::text(QStringLiteral("NOME_CAT"), 100, true),
                     FieldDef::text(QStringLiteral("NOME"), 40, true)},
                    transaction);
    dataSet.setSql(Queries::paper(id));
    dataSet.open();
    if (dataSet.isEmpty())
        return paper;
    paper.title = dataSet.text(QStringLiteral("TITULO"));
    paper.authors = authorList(dataSet.text(QStringLiteral("AUTORES")));
    paper.category = dataSet.text(QStringLiteral("NOME_CAT"));
    paper.format = dataSet.text(QStringLiteral("NOME"));
    return paper;
}

} // namespace PaperRecords

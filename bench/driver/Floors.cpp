/*
 * Writes the competing SQL texts for each query of the browser, and times the two halves of a
 * words search directly. The program's own statement comes from Queries with "?" markers, which
 * inlined() fills in; beside it stand forms written by hand, which have to keep selecting the same
 * rows or count for the comparison to mean anything. Criteria values reach the hand-written texts
 * through quoted(), so that quotes in them stay part of the value. wordSearch returns times
 * instead of text, since its first half is done by the word index and not by the engine.
 */
#include "Floors.h"

#include "data/AttachmentApart.h"
#include "data/DataSet.h"
#include "data/WordIndex.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <stdexcept>

namespace {
// Integers are written bare and other values as quoted text with each quote doubled: O'Neil
// becomes 'O''Neil'.
QString literal(const QVariant &value)
{
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return value.toString();
    QString text = value.toString();
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString quoted(const QString &text)
{
    return literal(QVariant(text));
}

// The papers list written as joins, the rows sorted by title.
QString joinedSearch(const Queries::SearchCriteria &c, bool authorsFirst)
{
    // There is no condition for words here, so this text stands for the search only when byWords
    // is off. Each .arg() below works on its own fragment before that is appended. Run over the
    // whole text, it could take part of a pattern already written in, such as %12%, for a place
    // marker.
    QString sql = QStringLiteral("SELECT UPPER(T.TITULO) AS TITULO, T.ID_TRA, C.NOME_CAT, UPPER(PTA.AUTORES) AS AUTORES, FT.NOME\n"
                                 "FROM PROC_TRAB_AUTORES PTA\n"
                                 "JOIN TRABALHOS T ON T.ID_TRA = PTA.ID_TRA\n"
                                 "JOIN FORMA_TRABALHOS FT ON FT.ID_FMT = T.ID_FMT\n"
                                 "JOIN CAT_TRABALHOS C ON C.ID_CTT = T.ID_CTT\n");
    const QString pattern = quoted(Queries::containing(c.author));
    // DISTINCT leaves one row a paper in the derived table; without it a paper with two matching
    // authors would be listed twice. As a join, this has to be appended before the WHERE line.
    if (c.byAuthor && authorsFirst)
        sql += QStringLiteral("JOIN (SELECT DISTINCT TA.ID_TRA FROM AUTORES A JOIN TRAB_AUTOR TA ON TA.ID_AUT = A.ID_AUT\n"
                              "      WHERE A.NOME COLLATE UNICODE_CI_AI LIKE %1) M ON M.ID_TRA = T.ID_TRA\n")
                   .arg(pattern);
    // This condition is always present, so each optional one below can begin with AND.
    sql += QStringLiteral("WHERE T.STATUS = 'S'\n");
    // The same condition asked paper by paper. EXISTS stops at one match, so several matching
    // authors do not repeat the paper.
    if (c.byAuthor && !authorsFirst)
        sql += QStringLiteral("  AND EXISTS (SELECT 1 FROM TRAB_AUTOR TA JOIN AUTORES A ON A.ID_AUT = TA.ID_AUT\n"
                              "              WHERE TA.ID_TRA = T.ID_TRA AND A.NOME COLLATE UNICODE_CI_AI LIKE %1)\n")
                   .arg(pattern);
    if (c.byTitle)
        sql += QStringLiteral("  AND T.TITULO COLLATE UNICODE_CI_AI LIKE %1\n").arg(quoted(Queries::containing(c.title)));
    // allCategories is the choice that means no filter, so it is not compared with the names.
    if (c.byCategory && c.category != Queries::allCategories)
        sql += QStringLiteral("  AND C.NOME_CAT = %1\n").arg(quoted(c.category));
    // ID_TRA settles the order of papers with equal titles.
    return sql + QStringLiteral("ORDER BY UPPER(T.TITULO) COLLATE UNICODE, T.ID_TRA");
}

// The published papers with a link to an author whose name matches, found from the names.
QString countFromAuthors(const Queries::SearchCriteria &c)
{
    // The author condition is written in without looking at byAuthor, so this is for criteria that
    // have it on, as searchCount makes sure. DISTINCT keeps a paper with several matching authors
    // from being counted more than once.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM TRABALHOS T\n"
                                 "JOIN (SELECT DISTINCT TA.ID_TRA FROM AUTORES A JOIN TRAB_AUTOR TA ON TA.ID_AUT = A.ID_AUT\n"
                                 "      WHERE A.NOME COLLATE UNICODE_CI_AI LIKE %1) M ON M.ID_TRA = T.ID_TRA\n"
                                 "WHERE T.STATUS = 'S'\n")
                      .arg(quoted(Queries::containing(c.author)));
    if (c.byTitle)
        sql += QStringLiteral("  AND T.TITULO COLLATE UNICODE_CI_AI LIKE %1\n").arg(quoted(Queries::containing(c.title)));
    if (c.byCategory && c.category != Queries::allCategories)
        sql += QStringLiteral("  AND EXISTS (SELECT 1 FROM CAT_TRABALHOS C WHERE C.ID_CTT = T.ID_CTT AND C.NOME_CAT = %1)\n")
                   .arg(quoted(c.category));
    return sql;
}
} // namespace

namespace Floors {

// The first "?" takes the first parameter, and so on; markers beyond the last parameter stay as
// they are. The scan does not know SQL quoting, so a "?" inside a quoted string of `sql` would
// take a value too. Values written in are not scanned again: "A = ? AND B = ?" with 5 and "x?"
// gives A = 5 AND B = 'x?'.
QString inlined(const QString &sql, const QVariantList &params)
{
    QString result;
    qsizetype next = 0;
    for (const QChar c : sql) {
        if (c == QLatin1Char('?') && next < params.size())
            result += literal(params.at(next++));
        else
            result += c;
    }
    return result;
}

QStringList searchRows(const Queries::SearchCriteria &criteria)
{
    const Queries::Composed ours = Queries::search(criteria);
    QStringList forms {inlined(ours.sql, ours.params), joinedSearch(criteria, false)};
    // Without an author criterion both values of authorsFirst give the same text, so the second
    // would only be timed twice.
    if (criteria.byAuthor)
        forms << joinedSearch(criteria, true);
    return forms;
}

QStringList searchCount(const Queries::SearchCriteria &criteria)
{
    const Queries::Composed ours = Queries::search(criteria);
    // The count is filled with the search's own parameters, so its markers have to match them in
    // number and order. `paging` is dereferenced unchecked and must be set by Queries::search.
    QStringList forms {inlined(ours.paging->count, ours.params)};
    if (criteria.byAuthor)
        forms << countFromAuthors(criteria);
    return forms;
}

QStringList keysCount(const Queries::SearchCriteria &criteria)
{
    const Queries::Composed keys = Queries::searchKeys(criteria, false);
    return {inlined(keys.sql, keys.params)};
}

WordSearch wordSearch(const QString &imageDir, const QString &connection, const QString &words)
{
    WordIndex index;
    index.open(WordIndex::fileFor(imageDir + QStringLiteral("/ORTUN_MIRZO2012.GDB"), imageDir), WordIndexCheck::anyEdition());
    const WordQuery query = WordQuery::parse(words);
    // The lambda holds the index and the query by reference; both outlive the call, which returns
    // the lambda's result.
    return readOnAttachmentApart(connection, QStringLiteral("-floor"), [&index, &query](QSqlDatabase &database) {
        QSqlQuery window(database);
        // Rows are read once from first to last, so the query need not keep those already passed.
        window.setForwardOnly(true);
        // The statement gets a fixed number of markers, keysPerWindow, so that one prepared
        // statement serves any number of papers found.
        if (!window.prepare(Queries::papersByKeys().replace(DataSet::keyList,
                                                           QStringList(DataSet::keysPerWindow, QStringLiteral("?")).join(QStringLiteral(", ")))))
            throw std::runtime_error(window.lastError().text().toStdString());
        const auto readWindow = [&window](const std::vector<int> &found) {
            // With three papers found, the first three markers get their keys and the rest a null
            // integer, which equals no key. Keys past the window are left out.
            for (int i = 0; i < DataSet::keysPerWindow; ++i)
                window.bindValue(i, std::size_t(i) < found.size() ? QVariant(found[std::size_t(i)]) : QVariant(QMetaType::fromType<int>()));
            if (!window.exec())
                throw std::runtime_error(window.lastError().text().toStdString());
            // The values are fetched and dropped, so that reading the columns is part of the time.
            while (window.next())
                for (int column = 0; column < window.record().count(); ++column)
                    window.value(column);
        };
        readWindow(index.search(query)); // warms the index and the engine
        QElapsedTimer clock;
        clock.start();
        const std::vector<int> found = index.search(query);
        WordSearch times;
        times.indexMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        readWindow(found);
        // The clock runs on from the index lookup, so that part is taken off: 12 ms in all with 4
        // ms in the index leaves 8 for the window.
        times.windowMs = static_cast<double>(clock.nsecsElapsed()) / 1e6 - times.indexMs;
        return times;
    });
}

// Both forms have to keep the same condition and order; the second names the tables in a comma
// list with the join conditions under WHERE.
QStringList allByTitleRows()
{
    return {Queries::allByTitle().sql,
            QStringLiteral("SELECT UPPER(TITULO) AS TITULO, P.ID_TRA, C.NOME_CAT, UPPER(P.AUTORES) AS AUTORES, FT.NOME\n"
                           "FROM PROC_TRAB_AUTORES P, CAT_TRABALHOS C, FORMA_TRABALHOS FT\n"
                           "WHERE P.ID_CTT = C.ID_CTT AND FT.ID_FMT = P.ID_FMT AND STATUS = 'S'\n"
                           "ORDER BY UPPER(TITULO) COLLATE UNICODE, P.ID_TRA")};
}

// In the second form the join gives an author of three published papers three rows, which DISTINCT
// folds into one; ORDER BY 1 sorts by that single column.
QStringList authorsRows()
{
    return {Queries::authors(),
            QStringLiteral("SELECT DISTINCT(UPPER(NOME) COLLATE UNICODE) AS NOME FROM AUTORES A, TRABALHOS T, TRAB_AUTOR TA\n"
                           "WHERE A.ID_AUT = TA.ID_AUT AND T.ID_TRA = TA.ID_TRA AND T.STATUS = 'S'\n"
                           "ORDER BY 1")};
}

// Only the program's own form is given here, as in papersOfSessionRows, so it is its own floor.
QStringList sessionsOfDayRows(const QString &day)
{
    const Queries::Composed ours = Queries::sessionsOfDay(day);
    return {inlined(ours.sql, ours.params)};
}

QStringList papersOfSessionRows(const QString &day, int session)
{
    const Queries::Composed ours = Queries::papersOfSession(day, session);
    return {inlined(ours.sql, ours.params)};
}

// The second form looks for the name anywhere in a paper's authors text and does not go through
// TRAB_AUTOR. A paper placed in two sessions comes out twice, once for each entry in
// TRABALHOS_SESSAO.
QStringList papersOfAuthorRows(const QString &name)
{
    const Queries::Composed ours = Queries::papersOfAuthor(name);
    // The agenda written with the authors text alone as the condition.
    const QString textOnly =
        QStringLiteral("SELECT S.SSL_CODIGO, SSL.SSL_DESCRICAO, S.ID_SES, S.NOME_SESSAO, T.ID_TRA,\n"
                       "       UPPER(T.AUTORES) AS AUTORES, UPPER(T.TITULO) AS TITULO,\n"
                       "       S.DIA, S.HINICIAL, S.HFINAL, TS.ID_POS, C.NOME_CAT, FT.NOME\n"
                       "FROM PROC_TRAB_AUTORES T, TRABALHOS_SESSAO TS, SESSAO S, SALAS_LOCAIS SSL,\n"
                       "     CAT_TRABALHOS C, FORMA_TRABALHOS FT\n"
                       "WHERE T.ID_TRA = TS.ID_TRA AND T.ID_FMT = FT.ID_FMT AND T.ID_CTT = C.ID_CTT\n"
                       "  AND S.ID_SES = TS.ID_SES AND S.SSL_CODIGO = SSL.SSL_CODIGO\n"
                       "  AND T.STATUS = 'S' AND UPPER(T.AUTORES) LIKE %1\n"
                       "ORDER BY T.TITULO, TS.ID_POS, T.ID_TRA")
            .arg(quoted(Queries::containing(name)));
    return {inlined(ours.sql, ours.params), textOnly};
}

} // namespace Floors

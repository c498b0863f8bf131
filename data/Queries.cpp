#include "data/Queries.h"

#include "data/DataSet.h"

#include <QStringList>

#include <algorithm>

namespace {
QString lines(std::initializer_list<const char *> parts)
{
    QStringList text;
    for (const char *part : parts)
        text.append(QString::fromUtf8(part));
    return text.join(QLatin1Char('\n'));
}

// The agenda's columns and relations, shared by the papers of a session and of an author.
const char *const agendaColumns =
    "SELECT S.SSL_CODIGO, SSL.SSL_DESCRICAO, S.ID_SES, S.NOME_SESSAO, T.ID_TRA,\n"
    "       UPPER(T.AUTORES) AS AUTORES, UPPER(T.TITULO) AS TITULO,\n"
    "       S.DIA, S.HINICIAL, S.HFINAL, TS.ID_POS, C.NOME_CAT, FT.NOME\n";
const char *const agendaFrom =
    "FROM PROC_TRAB_AUTORES T\n"
    "JOIN TRABALHOS_SESSAO TS ON TS.ID_TRA = T.ID_TRA\n"
    "JOIN SESSAO S ON S.ID_SES = TS.ID_SES\n"
    "JOIN SALAS_LOCAIS SSL ON SSL.SSL_CODIGO = S.SSL_CODIGO\n"
    "JOIN CAT_TRABALHOS C ON C.ID_CTT = T.ID_CTT\n"
    "JOIN FORMA_TRABALHOS FT ON FT.ID_FMT = T.ID_FMT\n";

// The same relations joined in the order written, for a list of keys: outer joins, which the
// engine keeps in their order, and conditions that drop the rows they add without a match (the
// joined keys are never null in their own tables), so that they join as the inner joins do.
// Weighing the orders of the six relations against each key of the list made preparing the
// statement cost more than running it (24 ms against 8 ms to prepare for 118 keys).
const char *const agendaFromInOrder =
    "FROM PROC_TRAB_AUTORES T\n"
    "LEFT JOIN TRABALHOS_SESSAO TS ON TS.ID_TRA = T.ID_TRA\n"
    "LEFT JOIN SESSAO S ON S.ID_SES = TS.ID_SES\n"
    "LEFT JOIN SALAS_LOCAIS SSL ON SSL.SSL_CODIGO = S.SSL_CODIGO\n"
    "LEFT JOIN CAT_TRABALHOS C ON C.ID_CTT = T.ID_CTT\n"
    "LEFT JOIN FORMA_TRABALHOS FT ON FT.ID_FMT = T.ID_FMT\n";
const char *const agendaJoined =
    "  AND TS.ID_TRA IS NOT NULL AND S.ID_SES IS NOT NULL AND SSL.SSL_CODIGO IS NOT NULL\n"
    "  AND C.ID_CTT IS NOT NULL AND FT.ID_FMT IS NOT NULL\n";

// The columns of the papers list for a paper T of TRABALHOS. Authors, category and format come
// from correlated lookups (each paper has exactly one category and format: the foreign keys are
// NOT NULL), made only for the rows handed out.
const char *const papersColumns =
    "SELECT UPPER(T.TITULO) AS TITULO, T.ID_TRA,\n"
    "       (SELECT UPPER(PTA.AUTORES) FROM PROC_TRAB_AUTORES PTA WHERE PTA.ID_TRA = T.ID_TRA) AS AUTORES,\n"
    "       (SELECT C.NOME_CAT FROM CAT_TRABALHOS C WHERE C.ID_CTT = T.ID_CTT) AS NOME_CAT,\n"
    "       (SELECT FT.NOME FROM FORMA_TRABALHOS FT WHERE FT.ID_FMT = T.ID_FMT) AS NOME\n";

// Portuguese alphabetical order (the engine's Unicode collation: accents and case count only
// between otherwise equal texts), then the key, so that equal titles keep one order.
const char *const titleOrder = "ORDER BY UPPER(T.TITULO) COLLATE UNICODE, T.ID_TRA";

const char *const agendaOrder = "ORDER BY UPPER(T.TITULO) COLLATE UNICODE, TS.ID_POS, T.ID_TRA";
} // namespace

namespace Queries {

// A name that can only occur inside the authors text of a paper by occurring inside one of its
// authors' names: the names are joined by ", ", and the pattern made of it has no wildcard.
bool matchesWithinOneName(const QString &name)
{
    return !name.contains(QLatin1Char(',')) && !name.contains(QLatin1Char('%')) && !name.contains(QLatin1Char('_'));
}

QString categories()
{
    return QStringLiteral("select ID_CTT, NOME_CAT from CAT_TRABALHOS");
}

// Each author of a published paper once, upper-cased, in Portuguese alphabetical order (the
// engine's Unicode collation: accents and case count only between otherwise equal names). The
// groups come out in that order: read in the order of the index on that expression when the
// database has one, sorted otherwise.
QString authors()
{
    return QStringLiteral(
        "SELECT UPPER(A.NOME) COLLATE UNICODE AS NOME, MIN(A.ID_AUT) AS ID_AUT FROM AUTORES A\n"
        "WHERE EXISTS (SELECT 1 FROM TRAB_AUTOR TA JOIN TRABALHOS T ON T.ID_TRA = TA.ID_TRA\n"
        "              WHERE TA.ID_AUT = A.ID_AUT AND T.STATUS = 'S')\n"
        "GROUP BY UPPER(A.NOME) COLLATE UNICODE");
}

// The papers are counted by key before the names join them: grouping by the name too sorts every
// name (about 4 s for 317,000 names against 1.2 s so).
QString authorSpellings(bool withPersons)
{
    const QString counted = QStringLiteral("SELECT A.ID_AUT, A.NOME, C.TRABALHOS, %1 AS PESSOA\n"
                                           "FROM AUTORES A\n"
                                           "JOIN (SELECT TA.ID_AUT, COUNT(*) AS TRABALHOS FROM TRAB_AUTOR TA\n"
                                           "      JOIN TRABALHOS T ON T.ID_TRA = TA.ID_TRA\n"
                                           "      WHERE T.STATUS = 'S'\n"
                                           "      GROUP BY TA.ID_AUT) C ON C.ID_AUT = A.ID_AUT");
    if (!withPersons)
        return counted.arg(QStringLiteral("CAST(NULL AS VARCHAR(150))"));
    // AUTOR_PESSOA has one row an author at most (its key).
    return counted.arg(QStringLiteral("P.PESSOA")) + QStringLiteral("\nLEFT JOIN AUTOR_PESSOA P ON P.ID_AUT = A.ID_AUT");
}

// "(?, ?, ?)" for the keys, which go into the parameters.
static QString keysIn(const std::vector<int> &keys, QVariantList &params)
{
    QStringList marks;
    for (const int key : keys) {
        marks << QStringLiteral("?");
        params << key;
    }
    return QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

Query coauthors(const std::vector<int> &authors)
{
    Query query;
    query.sql = QStringLiteral("SELECT DISTINCT TB.ID_AUT FROM TRAB_AUTOR TA\n"
                               "JOIN TRABALHOS T ON T.ID_TRA = TA.ID_TRA AND T.STATUS = 'S'\n"
                               "JOIN TRAB_AUTOR TB ON TB.ID_TRA = TA.ID_TRA\n"
                               "WHERE TA.ID_AUT IN ")
        + keysIn(authors, query.params);
    return query;
}

Query papersLinkedTo(const std::vector<int> &authors)
{
    Query query;
    query.sql = QStringLiteral("SELECT DISTINCT TA.ID_TRA FROM TRAB_AUTOR TA\n"
                               "JOIN TRABALHOS T ON T.ID_TRA = TA.ID_TRA AND T.STATUS = 'S'\n"
                               "WHERE TA.ID_AUT IN ")
        + keysIn(authors, query.params);
    return query;
}

QString authorsByKeys()
{
    return QStringLiteral("SELECT A.ID_AUT, UPPER(A.NOME) AS NOME FROM AUTORES A WHERE A.ID_AUT IN (") + DataSet::keyList
        + QLatin1Char(')');
}

QString sessionDays()
{
    return lines({"SELECT ", "    DISTINCT(DIA) ", "FROM ", "    SESSAO"});
}

QString containing(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// The relations and conditions of the search. A paper is listed once however many of its authors
// match: the papers of the matching names are gathered first (one pass over the names, then the
// links of those names through their foreign key) and joined to the papers; without an author
// condition, a paper needs one author link (as PROC_TRAB_AUTORES has it). The category is a join
// through the papers' foreign key. Matching folds case and accents with the engine's Unicode
// collation; "%" and "_" keep their meaning. A pattern has room for the column's length plus its
// two "%": a text up to the column's length is taken.
static Composed searchFrom(const SearchCriteria &criteria)
{
    Composed query {QStringLiteral("FROM TRABALHOS T\n"), {}, std::nullopt};
    if (criteria.byAuthor) {
        query.sql += QStringLiteral("JOIN (SELECT DISTINCT TA.ID_TRA FROM AUTORES A JOIN TRAB_AUTOR TA ON TA.ID_AUT = A.ID_AUT + 0\n"
                                    "      WHERE A.NOME COLLATE UNICODE_CI_AI LIKE CAST(? AS VARCHAR(152))) M ON M.ID_TRA = T.ID_TRA\n");
        query.params.append(containing(criteria.author));
    }
    if (criteria.byCategory && criteria.category != allCategories) {
        query.sql += QStringLiteral("JOIN CAT_TRABALHOS C ON C.ID_CTT = T.ID_CTT AND C.NOME_CAT = ?\n");
        query.params.append(criteria.category);
    }
    query.sql += QStringLiteral("WHERE T.STATUS = 'S'\n");
    if (criteria.byTitle) {
        query.sql += QStringLiteral("  AND T.TITULO COLLATE UNICODE_CI_AI LIKE CAST(? AS VARCHAR(502))\n");
        query.params.append(containing(criteria.title));
    }
    if (!criteria.byAuthor)
        query.sql += QStringLiteral("  AND EXISTS (SELECT 1 FROM TRAB_AUTOR TA WHERE TA.ID_TRA = T.ID_TRA)\n");
    return query;
}

Composed search(const SearchCriteria &criteria)
{
    const Composed from = searchFrom(criteria);
    return counted(QString::fromUtf8(papersColumns), from.sql, QString::fromUtf8(titleOrder), from.params);
}

Composed searchKeys(const SearchCriteria &criteria, bool inTitleOrder)
{
    const Composed from = searchFrom(criteria);
    return {QStringLiteral("SELECT T.ID_TRA\n") + from.sql + (inTitleOrder ? QString::fromUtf8(titleOrder) : QString()),
            from.params, std::nullopt};
}

QString papersByKeys()
{
    return QString::fromUtf8(papersColumns) + QStringLiteral("FROM TRABALHOS T\nWHERE T.ID_TRA IN (") + DataSet::keyList
        + QStringLiteral(") AND T.STATUS = 'S'");
}

// Every published paper with an author link: the rows of PROC_TRAB_AUTORES, read from the papers.
Composed allByTitle()
{
    return search({});
}

Composed sessionsOfDay(const QString &day)
{
    return {lines({"select ", "     distinct(NOME_SESSAO),", "     SSL.SSL_CODIGO, ", "     SSL_DESCRICAO, ",
                   "     ID_SES, ", "     HINICIAL, ", "     HFINAL, ", "     DIA ", "from ", "     SESSAO S,",
                   "     SALAS_LOCAIS SSL", "where ", "     S.SSL_CODIGO = SSL.SSL_CODIGO", "AND ",
                   "     DIA = ?", "order by HINICIAL, SSL_DESCRICAO"}),
            {day}, std::nullopt};
}

QString sessionsOfDayByKeys()
{
    return lines({"select NOME_SESSAO, SSL.SSL_CODIGO, SSL_DESCRICAO, ID_SES, HINICIAL, HFINAL, DIA",
                  "from SESSAO S, SALAS_LOCAIS SSL",
                  "where S.SSL_CODIGO = SSL.SSL_CODIGO AND DIA = ? AND S.ID_SES IN ("})
        + DataSet::keyList + QLatin1Char(')');
}

QString sessionRowsOfDay()
{
    return lines({"select count(*) from SESSAO S, SALAS_LOCAIS SSL", "where S.SSL_CODIGO = SSL.SSL_CODIGO AND DIA = ?"});
}

Composed papersOfSession(const QString &day, int sessionId)
{
    return counted(QString::fromUtf8(agendaColumns),
                   QString::fromUtf8(agendaFrom) + QStringLiteral("WHERE T.STATUS = 'S'\n  AND S.DIA = ?\n  AND S.ID_SES = ?\n"),
                   QStringLiteral("ORDER BY TS.ID_POS, T.ID_TRA"), {day, sessionId});
}

// The authors text is matched regardless of case and accents. When the name can only be found there inside one
// author's name, the papers of the authors whose name holds it are found first (one pass over
// the names instead of building every paper's authors text), and the text is matched on those.
Composed papersOfAuthor(const QString &authorName)
{
    QString from = QString::fromUtf8(agendaFrom);
    QVariantList params;
    if (matchesWithinOneName(authorName)) {
        from += QStringLiteral("JOIN (SELECT DISTINCT NA.ID_TRA FROM AUTORES A JOIN TRAB_AUTOR NA ON NA.ID_AUT = A.ID_AUT\n"
                               "      WHERE A.NOME COLLATE UNICODE_CI_AI LIKE CAST(? AS VARCHAR(152))) M ON M.ID_TRA = T.ID_TRA\n");
        params.append(containing(authorName));
    }
    from += QStringLiteral("WHERE T.STATUS = 'S'\n  AND T.AUTORES COLLATE UNICODE_CI_AI LIKE ?\n");
    params.append(containing(authorName));
    return counted(QString::fromUtf8(agendaColumns), from, QString::fromUtf8(agendaOrder), params);
}

// The engine takes at most 1,500 values in one list: the keys go in lists of up to 1,024.
static QString keyLists(int count, const char *column = "T.ID_TRA")
{
    QStringList lists;
    for (int from = 0; from < count; from += 1024) {
        QStringList marks;
        for (int i = from; i < std::min(count, from + 1024); ++i)
            marks.append(QStringLiteral("?"));
        lists.append(QString::fromUtf8(column) + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    return QLatin1Char('(') + lists.join(QStringLiteral("\n       OR ")) + QStringLiteral(")\n");
}

QString agendaOfPapers(int count)
{
    return QString::fromUtf8(agendaColumns) + QString::fromUtf8(agendaFromInOrder) + QStringLiteral("WHERE T.STATUS = 'S'\n")
           + QString::fromUtf8(agendaJoined) + QStringLiteral("  AND ") + keyLists(count) + QString::fromUtf8(agendaOrder);
}

// A paper's session, its room, its category and its format are there for each of its links to
// a session (their keys are NOT NULL foreign keys): the keys need the links alone, and not the
// view's authors text, whose sorted lists of names were most of the work. Joining the other four
// relations too made preparing the statement cost more than running it.
QString agendaKeysOfPapers(int count)
{
    return QStringLiteral("SELECT T.ID_TRA, TS.ID_SES\nFROM PROC_TRAB_AUTORES T\n"
                          "LEFT JOIN TRABALHOS_SESSAO TS ON TS.ID_TRA = T.ID_TRA\n"
                          "WHERE T.STATUS = 'S' AND TS.ID_TRA IS NOT NULL\n")
           + QStringLiteral("  AND ") + keyLists(count) + QString::fromUtf8(agendaOrder);
}

QString sessionLinksOfPapers(int count)
{
    return QStringLiteral("SELECT TS.ID_TRA, TS.ID_SES, TS.ID_POS FROM TRABALHOS_SESSAO TS\nWHERE ") + keyLists(count, "TS.ID_TRA");
}

QString agendaByKeys()
{
    return QString::fromUtf8(agendaColumns) + QString::fromUtf8(agendaFromInOrder) + QStringLiteral("WHERE T.STATUS = 'S'\n")
           + QString::fromUtf8(agendaJoined) + QStringLiteral("  AND T.ID_TRA IN (") + DataSet::keyList + QLatin1Char(')');
}

QString patternTaken(bool forTitle)
{
    return QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE CAST(? AS VARCHAR(%1)) IS NOT NULL").arg(forTitle ? 502 : 152);
}

QString categoryKeys()
{
    return QStringLiteral("SELECT C.ID_CTT FROM CAT_TRABALHOS C WHERE C.NOME_CAT = ?");
}

QString papersForReference(bool withReferences)
{
    const QString references = withReferences
        ? QStringLiteral(", R.DOI, R.PAGINAS, R.IDIOMA\nFROM PROC_TRAB_AUTORES P\n"
                         "LEFT JOIN TRAB_REFERENCIA R ON R.ID_TRA = P.ID_TRA\n")
        : QStringLiteral(", CAST(NULL AS VARCHAR(200)) AS DOI, CAST(NULL AS VARCHAR(20)) AS PAGINAS,"
                         " CAST(NULL AS VARCHAR(10)) AS IDIOMA\nFROM PROC_TRAB_AUTORES P\n");
    return QStringLiteral("SELECT P.ID_TRA, P.TITULO, P.AUTORES, C.NOME_CAT, FT.NOME") + references
        + QStringLiteral("JOIN CAT_TRABALHOS C ON C.ID_CTT = P.ID_CTT\n"
                         "JOIN FORMA_TRABALHOS FT ON FT.ID_FMT = P.ID_FMT\n"
                         "WHERE P.STATUS = 'S' AND P.ID_TRA IN (")
        + DataSet::keyList + QLatin1Char(')');
}

Composed hasRelation(const QString &name)
{
    return {QStringLiteral("SELECT 1 AS ACHADA FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {name}, std::nullopt};
}

QString programme()
{
    return QStringLiteral("SELECT T.ID_TRA, T.TITULO, T.AUTORES, C.NOME_CAT, FT.NOME, S.ID_SES, S.NOME_SESSAO,\n"
                          "       S.DIA, S.HINICIAL, S.HFINAL, SSL.SSL_DESCRICAO\n")
           + QString::fromUtf8(agendaFrom) + QStringLiteral("WHERE T.STATUS = 'S'\nORDER BY S.ID_SES, TS.ID_POS, T.ID_TRA");
}

QString publishedPapers()
{
    return QStringLiteral("SELECT ID_TRA FROM TRABALHOS WHERE STATUS = 'S'");
}

QString publishedPaper()
{
    return QStringLiteral("SELECT ID_TRA FROM TRABALHOS WHERE ID_TRA = ? AND STATUS = 'S'");
}

// The count reads the relations alone; the window is the whole query cut to a range of rows.
Composed counted(const QString &columns, const QString &from, const QString &order, QVariantList params)
{
    Composed query {columns + from + order, std::move(params), std::nullopt};
    query.paging = Paging {QStringLiteral("SELECT COUNT(*)\n") + from.trimmed(), query.sql + QStringLiteral("\nROWS ? TO ?")};
    return query;
}

} // namespace Queries

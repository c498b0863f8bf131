#include "Queries.h"

#include <QStringList>

namespace {
QString lines(std::initializer_list<const char *> parts)
{
    QStringList text;
    for (const char *part : parts)
        text.append(QString::fromUtf8(part));
    return text.join(QLatin1Char('\n'));
}

// The agenda's columns and relations, shared by the papers of a session and of an author.
const char *const agendaSelect =
    "SELECT S.SSL_CODIGO, SSL.SSL_DESCRICAO, S.ID_SES, S.NOME_SESSAO, T.ID_TRA,\n"
    "       UPPER(T.AUTORES) AS AUTORES, UPPER(T.TITULO) AS TITULO,\n"
    "       S.DIA, S.HINICIAL, S.HFINAL, TS.ID_POS, C.NOME_CAT, FT.NOME\n"
    "FROM PROC_TRAB_AUTORES T\n"
    "JOIN TRABALHOS_SESSAO TS ON TS.ID_TRA = T.ID_TRA\n"
    "JOIN SESSAO S ON S.ID_SES = TS.ID_SES\n"
    "JOIN SALAS_LOCAIS SSL ON SSL.SSL_CODIGO = S.SSL_CODIGO\n"
    "JOIN CAT_TRABALHOS C ON C.ID_CTT = T.ID_CTT\n"
    "JOIN FORMA_TRABALHOS FT ON FT.ID_FMT = T.ID_FMT\n"
    "WHERE T.STATUS = 'S'\n";
} // namespace

namespace Queries {

QString categories()
{
    return QStringLiteral("select ID_CTT, NOME_CAT from CAT_TRABALHOS");
}

QString authors()
{
    return lines({"select DISTINCT(UPPER(NOME)) AS NOME from AUTORES A, TRABALHOS T, TRAB_AUTOR TA",
                  "WHERE", "  A.ID_AUT = TA.ID_AUT", "AND", "  T.ID_TRA = TA.ID_TRA", "AND",
                  "  T.STATUS = 'S'", "order by  nome"});
}

QString sessionDays()
{
    return lines({"SELECT ", "    DISTINCT(DIA) ", "FROM ", "    SESSAO"});
}

QString containing(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

Composed search(const SearchCriteria &criteria)
{
    // A paper is listed once however many of its authors match: the author condition is a
    // semi-join, and a paper needs at least one author link to be listed at all. A pattern has
    // room for the column's length plus its two "%": a text up to the column's length is taken.
    Composed query;
    query.sql = QStringLiteral(
        "SELECT UPPER(T.TITULO) AS TITULO, T.ID_TRA, C.NOME_CAT, UPPER(PTA.AUTORES) AS AUTORES, FT.NOME\n"
        "FROM PROC_TRAB_AUTORES PTA\n"
        "JOIN TRABALHOS T ON T.ID_TRA = PTA.ID_TRA\n"
        "JOIN FORMA_TRABALHOS FT ON FT.ID_FMT = T.ID_FMT\n"
        "JOIN CAT_TRABALHOS C ON C.ID_CTT = T.ID_CTT\n"
        "WHERE T.STATUS = 'S'\n"
        "  AND EXISTS (SELECT 1 FROM TRAB_AUTOR TA JOIN AUTORES A ON A.ID_AUT = TA.ID_AUT\n"
        "              WHERE TA.ID_TRA = T.ID_TRA");
    if (criteria.byAuthor) {
        query.sql += QStringLiteral(" AND UPPER(A.NOME) LIKE CAST(? AS VARCHAR(152))");
        query.params.append(containing(criteria.author));
    }
    query.sql += QStringLiteral(")\n");
    if (criteria.byTitle) {
        query.sql += QStringLiteral("  AND UPPER(T.TITULO) LIKE CAST(? AS VARCHAR(502))\n");
        query.params.append(containing(criteria.title));
    }
    if (criteria.byCategory && criteria.category != allCategories) {
        query.sql += QStringLiteral("  AND C.NOME_CAT = ?\n");
        query.params.append(criteria.category);
    }
    query.sql += QStringLiteral("ORDER BY T.TITULO, T.ID_TRA");
    return query;
}

QString allByTitle()
{
    return lines({"SELECT  ", "    upper(TITULO) as titulo,", "    P.ID_TRA,", "    C.NOME_CAT,",
                  "    upper(P.AUTORES)as autores, ", "    FT.NOME ", "FROM ", "     PROC_TRAB_AUTORES P, ",
                  "     CAT_TRABALHOS C, ", "     FORMA_TRABALHOS FT ", "WHERE", "     P.ID_CTT = C.ID_CTT",
                  "AND ", "     FT.ID_FMT = P.ID_FMT ", "AND ", "    STATUS = 'S'", "    order by TITULO"});
}

Composed sessionsOfDay(const QString &day)
{
    return {lines({"select ", "     distinct(NOME_SESSAO),", "     SSL.SSL_CODIGO, ", "     SSL_DESCRICAO, ",
                   "     ID_SES, ", "     HINICIAL, ", "     HFINAL, ", "     DIA ", "from ", "     SESSAO S,",
                   "     SALAS_LOCAIS SSL", "where ", "     S.SSL_CODIGO = SSL.SSL_CODIGO", "AND ",
                   "     DIA = ?", "order by HINICIAL, SSL_DESCRICAO"}),
            {day}};
}

Composed papersOfSession(const QString &day, int sessionId)
{
    return {QString::fromUtf8(agendaSelect)
                + QStringLiteral("  AND S.DIA = ?\n  AND S.ID_SES = ?\nORDER BY TS.ID_POS, T.ID_TRA"),
            {day, sessionId}};
}

Composed papersOfAuthor(const QString &authorName)
{
    return {QString::fromUtf8(agendaSelect)
                + QStringLiteral("  AND UPPER(T.AUTORES) LIKE ?\nORDER BY T.TITULO, TS.ID_POS, T.ID_TRA"),
            {containing(authorName)}};
}

} // namespace Queries

#include "data/Queries.h"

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

// The columns of the papers list for a paper T of TRABALHOS or PROC_TRAB_AUTORES. Category and
// format come from correlated lookups rather than joins (each paper has exactly one of each: the
// foreign keys are NOT NULL), so that the engine reads the papers alone in title order through
// an index and looks up the rest only for the rows it hands out.
const char *const papersColumns =
    "       (SELECT C.NOME_CAT FROM CAT_TRABALHOS C WHERE C.ID_CTT = T.ID_CTT) AS NOME_CAT,\n"
    "       (SELECT FT.NOME FROM FORMA_TRABALHOS FT WHERE FT.ID_FMT = T.ID_FMT) AS NOME\n";

// A name that can only occur inside the authors text of a paper by occurring inside one of its
// authors' names: the names are joined by ", ", and the pattern made of it has no wildcard.
bool matchesWithinOneName(const QString &name)
{
    return !name.contains(QLatin1Char(',')) && !name.contains(QLatin1Char('%')) && !name.contains(QLatin1Char('_'));
}
} // namespace

namespace Queries {

QString categories()
{
    return QStringLiteral("select ID_CTT, NOME_CAT from CAT_TRABALHOS");
}

// Each author of a published paper once, upper-cased, in name order. Grouping by the upper-cased
// name reads the authors in the order of the index on that expression, or sorts them when there
// is none; either way the groups come out in name order, without a sort of every link.
QString authors()
{
    return QStringLiteral(
        "SELECT UPPER(A.NOME) AS NOME FROM AUTORES A\n"
        "WHERE EXISTS (SELECT 1 FROM TRAB_AUTOR TA JOIN TRABALHOS T ON T.ID_TRA = TA.ID_TRA\n"
        "              WHERE TA.ID_AUT = A.ID_AUT AND T.STATUS = 'S')\n"
        "GROUP BY UPPER(A.NOME)");
}

QString sessionDays()
{
    return lines({"SELECT ", "    DISTINCT(DIA) ", "FROM ", "    SESSAO"});
}

QString containing(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// A paper is listed once however many of its authors match (the author condition is a
// semi-join), and only when it has at least one author link (as PROC_TRAB_AUTORES has it); the
// check for a link comes after the cheaper conditions. The title order is the order of the
// index on TITULO. Parameters go author, title, category. A pattern
// has room for the column's length plus its two "%": a text up to the column's length is taken.
Composed search(const SearchCriteria &criteria)
{
    const QString columns = QStringLiteral("SELECT UPPER(T.TITULO) AS TITULO, T.ID_TRA,\n"
                                           "       (SELECT UPPER(PTA.AUTORES) FROM PROC_TRAB_AUTORES PTA WHERE PTA.ID_TRA = T.ID_TRA) AS AUTORES,\n")
        + QString::fromUtf8(papersColumns);
    QString from = QStringLiteral("FROM TRABALHOS T\n"
                                  "WHERE T.STATUS = 'S'\n");
    QVariantList params;
    if (criteria.byAuthor) {
        from += QStringLiteral("  AND EXISTS (SELECT 1 FROM TRAB_AUTOR TA JOIN AUTORES A ON A.ID_AUT = TA.ID_AUT\n"
                               "              WHERE TA.ID_TRA = T.ID_TRA AND UPPER(A.NOME) LIKE CAST(? AS VARCHAR(152)))\n");
        params.append(containing(criteria.author));
    }
    if (criteria.byTitle) {
        from += QStringLiteral("  AND UPPER(T.TITULO) LIKE CAST(? AS VARCHAR(502))\n");
        params.append(containing(criteria.title));
    }
    if (criteria.byCategory && criteria.category != allCategories) {
        from += QStringLiteral("  AND EXISTS (SELECT 1 FROM CAT_TRABALHOS C WHERE C.ID_CTT = T.ID_CTT AND C.NOME_CAT = ?)\n");
        params.append(criteria.category);
    }
    if (!criteria.byAuthor)
        from += QStringLiteral("  AND EXISTS (SELECT 1 FROM TRAB_AUTOR TA WHERE TA.ID_TRA = T.ID_TRA)\n");
    return counted(columns, from, QStringLiteral("ORDER BY T.TITULO"), params);
}

// Every paper of PROC_TRAB_AUTORES once, ordered by the upper-cased title through the index on
// that expression.
Composed allByTitle()
{
    return counted(QStringLiteral("SELECT UPPER(T.TITULO) AS TITULO, T.ID_TRA, UPPER(T.AUTORES) AS AUTORES,\n")
                       + QString::fromUtf8(papersColumns),
                   QStringLiteral("FROM PROC_TRAB_AUTORES T\n"
                                  "WHERE T.STATUS = 'S'\n"),
                   QStringLiteral("ORDER BY UPPER(T.TITULO)"));
}

Composed sessionsOfDay(const QString &day)
{
    return {lines({"select ", "     distinct(NOME_SESSAO),", "     SSL.SSL_CODIGO, ", "     SSL_DESCRICAO, ",
                   "     ID_SES, ", "     HINICIAL, ", "     HFINAL, ", "     DIA ", "from ", "     SESSAO S,",
                   "     SALAS_LOCAIS SSL", "where ", "     S.SSL_CODIGO = SSL.SSL_CODIGO", "AND ",
                   "     DIA = ?", "order by HINICIAL, SSL_DESCRICAO"}),
            {day}, std::nullopt};
}

Composed papersOfSession(const QString &day, int sessionId)
{
    return counted(QString::fromUtf8(agendaColumns),
                   QString::fromUtf8(agendaFrom) + QStringLiteral("WHERE T.STATUS = 'S'\n  AND S.DIA = ?\n  AND S.ID_SES = ?\n"),
                   QStringLiteral("ORDER BY TS.ID_POS, T.ID_TRA"), {day, sessionId});
}

// The authors text is matched as it stands. When the name can only be found there inside one
// author's name, the papers of the authors whose name holds it are found first (one pass over
// the names instead of building every paper's authors text), and the text is matched on those.
Composed papersOfAuthor(const QString &authorName)
{
    QString from = QString::fromUtf8(agendaFrom);
    QVariantList params;
    if (matchesWithinOneName(authorName)) {
        from += QStringLiteral("JOIN (SELECT DISTINCT NA.ID_TRA FROM AUTORES A JOIN TRAB_AUTOR NA ON NA.ID_AUT = A.ID_AUT\n"
                               "      WHERE UPPER(A.NOME) LIKE CAST(? AS VARCHAR(152))) M ON M.ID_TRA = T.ID_TRA\n");
        params.append(containing(authorName));
    }
    from += QStringLiteral("WHERE T.STATUS = 'S'\n  AND UPPER(T.AUTORES) LIKE ?\n");
    params.append(containing(authorName));
    return counted(QString::fromUtf8(agendaColumns), from, QStringLiteral("ORDER BY T.TITULO, TS.ID_POS, T.ID_TRA"), params);
}

// The count reads the relations alone; the window is the whole query cut to a range of rows.
Composed counted(const QString &columns, const QString &from, const QString &order, QVariantList params)
{
    Composed query {columns + from + order, std::move(params), std::nullopt};
    query.paging = Paging {QStringLiteral("SELECT COUNT(*)\n") + from.trimmed(), query.sql + QStringLiteral("\nROWS ? TO ?")};
    return query;
}

} // namespace Queries

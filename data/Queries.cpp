#include "Queries.h"

#include "DataSet.h"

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
    "JOIN FORMA_TRABALHOS FT ON FT.ID_FMT = T.ID_FMT\n";

// The columns of the papers list for a paper T of TRABALHOS.
const char *const papersSelect =
    "SELECT UPPER(T.TITULO) AS TITULO, T.ID_TRA,\n"
    "       (SELECT UPPER(PTA.AUTORES) FROM PROC_TRAB_AUTORES PTA WHERE PTA.ID_TRA = T.ID_TRA) AS AUTORES,\n"
    "       (SELECT C.NOME_CAT FROM CAT_TRABALHOS C WHERE C.ID_CTT = T.ID_CTT) AS NOME_CAT,\n"
    "       (SELECT FT.NOME FROM FORMA_TRABALHOS FT WHERE FT.ID_FMT = T.ID_FMT) AS NOME\n";

// One token of a query text outside literals and comments, at parenthesis depth 0: a word
// (upper-cased) or an opening parenthesis.
struct Token
{
    QString word; // empty for "("
    qsizetype at;
};

struct Scan
{
    std::vector<Token> tokens;
    std::vector<qsizetype> parameters; // every "?", at any depth
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

qsizetype skipQuoted(const QString &sql, qsizetype i, QChar quote)
{
    for (++i; i < sql.size(); ++i) {
        if (sql.at(i) != quote)
            continue;
        if (i + 1 < sql.size() && sql.at(i + 1) == quote)
            ++i;
        else
            return i + 1;
    }
    return i;
}

Scan scanTopLevel(const QString &sql)
{
    Scan scan;
    int depth = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = skipQuoted(sql, i, c);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            i = sql.indexOf(QLatin1Char('\n'), i);
            i = i < 0 ? sql.size() : i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i = sql.indexOf(QLatin1String("*/"), i + 2);
            i = i < 0 ? sql.size() : i + 2;
        } else if (isWordChar(c)) {
            const qsizetype start = i;
            while (i < sql.size() && isWordChar(sql.at(i)))
                ++i;
            if (depth == 0)
                scan.tokens.push_back({sql.mid(start, i - start).toUpper(), start});
        } else {
            if (c == QLatin1Char('(') && depth++ == 0)
                scan.tokens.push_back({QString(), i});
            else if (c == QLatin1Char(')'))
                --depth;
            else if (c == QLatin1Char('?'))
                scan.parameters.push_back(i);
            ++i;
        }
    }
    return scan;
}

bool isOneOf(const Token &token, std::initializer_list<const char *> words)
{
    for (const char *word : words)
        if (token.word == QLatin1String(word))
            return true;
    return false;
}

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

// Each author of a published paper once, upper-cased, in Portuguese alphabetical order (the
// engine's Unicode collation: accents and case count only between otherwise equal names).
QString authors()
{
    return QStringLiteral(
        "SELECT UPPER(A.NOME) AS NOME FROM AUTORES A\n"
        "WHERE EXISTS (SELECT 1 FROM TRAB_AUTOR TA JOIN TRABALHOS T ON T.ID_TRA = TA.ID_TRA\n"
        "              WHERE TA.ID_AUT = A.ID_AUT AND T.STATUS = 'S')\n"
        "GROUP BY UPPER(A.NOME)\n"
        "ORDER BY UPPER(A.NOME) COLLATE UNICODE");
}

QString sessionDays()
{
    return lines({"SELECT ", "    DISTINCT(DIA) ", "FROM ", "    SESSAO"});
}

QString containing(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

bool SearchCriteria::narrowsBeyondWords() const
{
    return byAuthor || byTitle || (byCategory && category != allCategories);
}

// A paper is listed once however many of its authors match: the papers of the matching names
// are gathered first (one pass over the names, then the links of those names through their
// foreign key) and joined to the papers; without an author condition, a paper needs one author
// link (as PROC_TRAB_AUTORES has it). The category is a join through the papers' foreign key.
// Matching folds case and accents with the engine's Unicode collation; "%" and "_" keep their
// meaning. A pattern has room for the column's length plus its two "%".
Composed searchKeys(const SearchCriteria &criteria, bool inTitleOrder)
{
    Composed query {QStringLiteral("SELECT T.ID_TRA FROM TRABALHOS T\n"), {}};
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
    if (inTitleOrder)
        query.sql += QStringLiteral("ORDER BY UPPER(T.TITULO) COLLATE UNICODE, T.ID_TRA");
    return query;
}

Composed search(const SearchCriteria &criteria)
{
    Composed query = searchKeys(criteria);
    query.sql.replace(0, QStringLiteral("SELECT T.ID_TRA").size(), QString::fromUtf8(papersSelect));
    return query;
}

QString papersByKeys()
{
    return QString::fromUtf8(papersSelect) + QStringLiteral(" FROM TRABALHOS T\nWHERE T.ID_TRA IN (") + DataSet::keyList
        + QStringLiteral(")");
}

// Every published paper with an author link: the rows of PROC_TRAB_AUTORES, read from the papers.
QString allByTitle()
{
    return search({}).sql;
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
                + QStringLiteral("WHERE T.STATUS = 'S'\n  AND S.DIA = ?\n  AND S.ID_SES = ?\nORDER BY TS.ID_POS, T.ID_TRA"),
            {day, sessionId}};
}

// The authors text is matched regardless of case and accents. When the name can only be found there inside one
// author's name, the papers of the authors whose name holds it are found first (one pass over
// the names instead of building every paper's authors text), and the text is matched on those.
Composed papersOfAuthor(const QString &authorName)
{
    Composed query {QString::fromUtf8(agendaSelect), {}};
    if (matchesWithinOneName(authorName)) {
        query.sql += QStringLiteral("JOIN (SELECT DISTINCT NA.ID_TRA FROM AUTORES A JOIN TRAB_AUTOR NA ON NA.ID_AUT = A.ID_AUT\n"
                                    "      WHERE A.NOME COLLATE UNICODE_CI_AI LIKE CAST(? AS VARCHAR(152))) M ON M.ID_TRA = T.ID_TRA\n");
        query.params.append(containing(authorName));
    }
    query.sql += QStringLiteral("WHERE T.STATUS = 'S'\n  AND T.AUTORES COLLATE UNICODE_CI_AI LIKE ?\n"
                                "ORDER BY UPPER(T.TITULO) COLLATE UNICODE, TS.ID_POS, T.ID_TRA");
    query.params.append(containing(authorName));
    return query;
}

std::optional<Paging> paging(const QString &sql)
{
    const Scan scan = scanTopLevel(sql);
    const std::vector<Token> &tokens = scan.tokens;
    if (tokens.size() < 2 || tokens[0].word != QLatin1String("SELECT") || isOneOf(tokens[1], {"DISTINCT", "ALL", "FIRST", "SKIP"})
        || sql.trimmed().endsWith(QLatin1Char(';')))
        return std::nullopt;
    size_t from = 0;
    size_t tail = tokens.size();
    for (size_t i = 1; i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        if (isOneOf(token, {"UNION", "GROUP", "HAVING", "ROWS", "OFFSET", "FETCH", "LIMIT", "FOR", "INTO", "WINDOW"}))
            return std::nullopt;
        if (from == 0) {
            const bool call = i + 1 < tokens.size() && tokens[i + 1].word.isEmpty();
            if (call && isOneOf(token, {"COUNT", "SUM", "AVG", "MIN", "MAX", "LIST"}))
                return std::nullopt;
            if (token.word == QLatin1String("FROM") && tokens[i - 1].word != QLatin1String("DISTINCT"))
                from = i;
        } else if (tail == tokens.size() && isOneOf(token, {"PLAN", "ORDER"})) {
            tail = i;
        }
    }
    if (from == 0)
        return std::nullopt;
    const qsizetype fromAt = tokens[from].at;
    const qsizetype tailAt = tail < tokens.size() ? tokens[tail].at : sql.size();
    for (qsizetype parameter : scan.parameters)
        if (parameter < fromAt || parameter >= tailAt)
            return std::nullopt;
    return Paging {QStringLiteral("SELECT COUNT(*)\n") + sql.mid(fromAt, tailAt - fromAt).trimmed(),
                   sql + QStringLiteral("\nROWS ? TO ?")};
}

} // namespace Queries

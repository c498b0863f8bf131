#pragma once

#include <QString>

class Transaction;

// The tables a proceedings database may go without (made before them, or by other tools): the
// program reads such a database as it always did.
namespace OptionalTables {

inline const QString references = QStringLiteral("TRAB_REFERENCIA"); // DOI, pages, language
inline const QString persons = QStringLiteral("AUTOR_PESSOA");       // the organizer's grouping of names

// Whether the database has the table (RDB$RELATIONS).
bool present(Transaction &transaction, const QString &table);

} // namespace OptionalTables

#include "data/OptionalTables.h"

#include "data/DataSet.h"
#include "data/Queries.h"

bool OptionalTables::present(Transaction &transaction, const QString &table)
{
    DataSet relation(QStringLiteral("IBqryRelacao"), {FieldDef::integer(QStringLiteral("ACHADA"))}, transaction);
    relation.setSql(Queries::hasRelation(table));
    relation.open();
    return !relation.isEmpty();
}

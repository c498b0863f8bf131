#include "data/KeptStatements.h"

#include "data/Database.h"
#include "data/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

KeptStatements::KeptStatements(Transaction &transaction, QObject *parent)
    : QObject(parent)
    , m_transaction(transaction)
{
    // A statement is prepared in a transaction: the next one prepares its own.
    connect(&transaction, &Transaction::ending, this, [this] { m_prepared.clear(); });
}

KeptStatements::~KeptStatements() = default;

QSqlQuery &KeptStatements::run(const QString &sql, const QVariantList &params)
{
    m_transaction.start();
    std::unique_ptr<QSqlQuery> &kept = m_prepared[sql];
    if (!kept) {
        auto query = std::make_unique<QSqlQuery>(m_transaction.database().handle());
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            const QSqlError error = query->lastError();
            m_prepared.erase(sql);
            throw m_transaction.database().dropIfLost(error);
        }
        kept = std::move(query);
    }
    QSqlQuery &query = *kept;
    query.finish();
    for (qsizetype i = 0; i < params.size(); ++i)
        query.bindValue(static_cast<int>(i), params.at(i));
    if (!query.exec())
        throw m_transaction.database().dropIfLost(query.lastError());
    return query;
}

void KeptStatements::clear()
{
    m_prepared.clear();
}

#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include <map>
#include <memory>

class QSqlQuery;
class Transaction;

// Statements prepared once a transaction and run again with other values. Preparing a statement
// of hundreds of parameters takes the engine longer than running it (9 ms against 1.5 ms for the
// sessions of an author's 176 papers).
class KeptStatements : public QObject
{
    Q_OBJECT
public:
    explicit KeptStatements(Transaction &transaction, QObject *parent = nullptr);
    ~KeptStatements() override;

    // The statement run with the values, its rows to be read; prepared when first run in the
    // transaction, which it starts. Throws DatabaseError.
    QSqlQuery &run(const QString &sql, const QVariantList &params);
    // Every statement dropped: the next run prepares its own.
    void clear();

private:
    Transaction &m_transaction;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_prepared;
};

#pragma once

#include "Congress.h"

#include <QString>

// Firebird's own tools and the schema the database is made from.
struct DatabaseTools
{
    QString isql;
    QString gfix;
    QString schema; // content/schema.sql
};

// Builds the read-only proceedings database `output` holding the congress: the schema through
// isql-fb, the rows through the client library in one transaction with prepared statements,
// fresh index statistics (as a restored database has them), then read-only mode.
// Throws std::runtime_error on failure.
void buildDatabase(const Congress::Proceedings &congress, const QString &output, const DatabaseTools &tools);

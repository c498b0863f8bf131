#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

// How the rows of a query can be counted by the engine without being read, and read from any
// position on. Written by whoever composes the query, from the parts it composed it of.
struct Paging
{
    QString count;  // the query's parameters; one row, the number of rows
    QString window; // the query's parameters, then the first and the last row wanted, from 1
};

// A query text with its parameters, bound by position, and its paging when it has one. A query
// without paging is read row by row.
struct Query
{
    QString sql;
    QVariantList params;
    std::optional<Paging> paging;
};

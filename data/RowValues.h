#pragma once

#include <QString>

// The row a statement is at, its columns numbered from 0.
class RowValues
{
public:
    virtual ~RowValues() = default;
    // The column as a number; 0 for null.
    virtual int integer(int column) const = 0;
    // The column as text; a null string for null.
    virtual QString text(int column) const = 0;
};

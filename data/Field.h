#pragma once

#include <QString>

#include <vector>

// One typed field of a data set's fixed field list.
struct FieldDef
{
    enum class Kind { Integer, Text, Calculated };

    QString name;
    Kind kind = Kind::Text;
    int size = 0; // maximum length in characters of a text or calculated field
    bool required = false;

    static FieldDef integer(const QString &name, bool required = false) { return {name, Kind::Integer, 0, required}; }
    static FieldDef text(const QString &name, int size, bool required = false) { return {name, Kind::Text, size, required}; }
    static FieldDef calculated(const QString &name, int size) { return {name, Kind::Calculated, size, false}; }
};

using FieldList = std::vector<FieldDef>;

#pragma once

#include "Diagnostics.h"
#include "TextFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// One CSV file of the source folder (RFC 4180, read with libcsv): a header row naming the
// columns in any order, then one record per row, as spreadsheets write it: fields separated by
// commas, semicolons or tabs (the one the header row uses), in UTF-8 with or without a
// byte-order mark, UTF-16 with one, or Windows-1252; line ends LF, CRLF or CR (a line break in
// a cell reads as LF); empty columns right of the data ignored. Quoted fields may hold
// separators, quotes and line breaks. Every cell remembers where it starts, so that a problem
// with a value is reported at its line and column.
class CsvTable
{
public:
    struct Columns
    {
        QStringList required;
        QStringList optional;
    };

    struct Cell
    {
        QString text;
        qsizetype offset = 0; // byte offset of the cell's first character in the file
    };

    // The cells of one record in the order the caller asked for the columns (required, then
    // optional); a column the file lacks reads as an empty cell at the record's start.
    struct Row
    {
        std::vector<Cell> cells;
        qsizetype offset = 0;
        const Cell &operator[](int column) const { return cells[static_cast<size_t>(column)]; }
    };

    // Reads `path`, reporting problems under the name `file`. Without a usable table (the file
    // cannot be read, is not UTF-8, is not well-formed CSV or lacks a required column) the
    // problems are reported and nothing is returned.
    static std::optional<CsvTable> read(const QString &path, const QString &file, const Columns &columns,
                                        Diagnostics &diagnostics);
    // The same checks and reports, keeping no rows: a big file (papers.csv with its abstracts)
    // is then handed over row by row with `eachRow`, so that its cells are never all in memory.
    static std::optional<CsvTable> open(const QString &path, const QString &file, const Columns &columns,
                                        Diagnostics &diagnostics);
    // The rows `rows()` would hold, one at a time, in order, read again from the file's bytes.
    void eachRow(const std::function<void(const Row &)> &take) const;
    // How many rows there are (those `rows()` holds or `eachRow` hands over).
    size_t rowCount() const { return m_rowCount; }

    const QString &file() const { return m_text.file(); }
    // How the file is written: "Windows-1252, fields separated by semicolon".
    QString form() const;
    // Whether that is the plain form, UTF-8 (with or without a byte-order mark) and commas.
    bool plainForm() const { return m_separator == ',' && m_text.encoding().startsWith(QLatin1String("UTF-8")); }
    const std::vector<Row> &rows() const { return m_rows; }
    bool hasColumn(int column) const { return m_fileColumn.at(static_cast<size_t>(column)) >= 0; }
    SourcePlace place(qsizetype offset) const { return m_text.place(offset); }
    SourcePlace place(const Cell &cell) const { return place(cell.offset); }

private:
    explicit CsvTable(TextFile text) : m_text(std::move(text)) {}
    struct Parse;
    // Hands every record of the body to `take`; false after reporting malformed CSV.
    bool parse(Diagnostics *diagnostics, const std::function<void(std::vector<Cell> &)> &take) const;
    void measureHeader(const std::vector<Cell> &header);
    bool takeHeader(const std::vector<Cell> &header, const Columns &columns, Diagnostics &diagnostics);
    // Whether a record after the header is a row: not all empty cells, and as wide as the
    // header once empty columns right of the data are dropped (a row of another width is noted
    // in `wrongWidths` when given: its offset and its fields).
    bool accepts(std::vector<Cell> &record, std::vector<std::pair<qsizetype, size_t>> *wrongWidths) const;
    // The cells of an accepted record in the order of the asked-for columns.
    Row rowOf(std::vector<Cell> &record) const;
    static std::optional<CsvTable> load(const QString &path, const QString &file, const Columns &columns,
                                        Diagnostics &diagnostics, bool keepRows);
    QString separatorName() const;
    QString separatorHint(const QStringList &names) const;

    TextFile m_text;
    char m_separator = ',';
    int m_headerColumns = 0;                // named columns, without empty ones right of them
    int m_fieldsWritten = 0;                // fields of the header row, those empty ones too
    std::vector<int> m_fileColumn;          // asked-for column -> column in the file, or -1
    std::vector<Row> m_rows;
    size_t m_rowCount = 0;
};

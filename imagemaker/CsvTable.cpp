#include "CsvTable.h"


#include <csv.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {
bool isBreak(char c)
{
    return c == '\n' || c == '\r';
}

// The separator of the header row: the one of comma, semicolon and tab that occurs there most
// outside quotes (a comma when none does). Excel writes a semicolon where the decimal comma is
// the custom, also in "CSV UTF-8", and a tab in "Unicode text".
char separatorOf(const QByteArray &bytes, qsizetype from)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (qsizetype i = from; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && isBreak(c))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == '\t')
            ++tabs;
    }
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return ',';
}

int keepSpaces(unsigned char)
{
    return 0;
}
} // namespace

// The state libcsv's callbacks fill while the bytes are fed in: the cells of the record being
// read, each with the offset where it starts, handed over once the record is complete.
struct CsvTable::Parse
{
    const QByteArray &bytes;
    const std::function<void(std::vector<Cell> &)> &take;
    std::vector<Cell> record;
    size_t cellsSeen = 0;
    qsizetype nextStart = 0;  // where the next cell starts, once line breaks are skipped
    bool afterRecord = true;  // the next cell opens a record: blank lines before it are skipped

    qsizetype cellStart()
    {
        if (afterRecord)
            while (nextStart < bytes.size() && isBreak(bytes.at(nextStart)))
                ++nextStart;
        afterRecord = false;
        return nextStart;
    }

    static void onField(void *text, size_t length, void *data)
    {
        auto *parse = static_cast<Parse *>(data);
        const qsizetype start = parse->cellStart();
        ++parse->cellsSeen;
        parse->record.push_back({withLineFeeds(QString::fromUtf8(static_cast<const char *>(text), qsizetype(length))), start});
    }

    static void onRecord(int, void *data)
    {
        auto *parse = static_cast<Parse *>(data);
        parse->take(parse->record);
        parse->record.clear();
        parse->afterRecord = true;
    }
};

bool CsvTable::parse(Diagnostics *diagnostics, const std::function<void(std::vector<Cell> &)> &take) const
{
    const QByteArray &bytes = m_text.bytes();
    // Records, through libcsv, fed up to each separator or line break so that every cell's
    // start is known: the parser hands over a cell only when it meets one of those bytes.
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw std::bad_alloc();
    const std::unique_ptr<csv_parser, void (*)(csv_parser *)> release(&parser, csv_free);
    csv_set_space_func(&parser, keepSpaces);
    // The buffer of a field grows in steps of this much: long fields (abstracts) are not copied
    // over and over in small steps.
    csv_set_blk_size(&parser, 64 * 1024);
    csv_set_delim(&parser, static_cast<unsigned char>(m_separator));
    Parse parse {bytes, take, {}, 0, m_text.bodyStart(), true};
    qsizetype position = m_text.bodyStart();
    while (position < bytes.size()) {
        qsizetype end = position;
        while (end < bytes.size() - 1 && bytes.at(end) != m_separator && !isBreak(bytes.at(end)))
            ++end;
        const auto length = static_cast<size_t>(end + 1 - position);
        const size_t cellsBefore = parse.cellsSeen;
        const size_t parsed = csv_parse(&parser, bytes.constData() + position, length, Parse::onField, Parse::onRecord, &parse);
        if (parsed != length) {
            if (diagnostics)
                diagnostics->error(place(position + qsizetype(parsed)), QStringLiteral("malformed CSV: a quote inside a field that is not "
                                                                    "quoted, or text after a closing quote"));
            return false;
        }
        position = end + 1;
        if (parse.cellsSeen != cellsBefore)
            parse.nextStart = position;
    }
    if (csv_fini(&parser, Parse::onField, Parse::onRecord, &parse) != 0) {
        if (diagnostics)
            diagnostics->error(place(parse.cellStart()), QStringLiteral("a quoted field is never closed"));
        return false;
    }
    return true;
}

std::optional<CsvTable> CsvTable::read(const QString &path, const QString &file, const Columns &columns,
                                       Diagnostics &diagnostics)
{
    return load(path, file, columns, diagnostics, true);
}

std::optional<CsvTable> CsvTable::open(const QString &path, const QString &file, const Columns &columns,
                                       Diagnostics &diagnostics)
{
    return load(path, file, columns, diagnostics, false);
}

std::optional<CsvTable> CsvTable::load(const QString &path, const QString &file, const Columns &columns,
                                       Diagnostics &diagnostics, bool keepRows)
{
    std::optional<TextFile> text = TextFile::load(path, file, diagnostics, TextFile::Encodings::Spreadsheet);
    if (!text)
        return std::nullopt;
    CsvTable table(std::move(*text));
    table.m_separator = separatorOf(table.m_text.bytes(), table.m_text.bodyStart());
    // The file is parsed whole before anything is reported of it: a malformed file is refused
    // as a whole, the header's problems come first, then those of the rows in order.
    bool first = true;
    std::vector<Cell> header;
    std::vector<std::pair<qsizetype, size_t>> wrongWidths; // a row's offset and its fields
    std::vector<std::vector<Cell>> records;
    if (!table.parse(&diagnostics, [&](std::vector<Cell> &record) {
            if (std::exchange(first, false)) {
                header = std::move(record);
                table.measureHeader(header);
            } else if (table.accepts(record, &wrongWidths)) {
                ++table.m_rowCount;
                if (keepRows)
                    records.push_back(std::move(record));
            }
        }))
        return std::nullopt;
    if (!table.takeHeader(header, columns, diagnostics))
        return std::nullopt;
    table.m_rows.reserve(records.size());
    for (std::vector<Cell> &record : records)
        table.m_rows.push_back(table.rowOf(record));
    for (const auto &[offset, fields] : wrongWidths)
        diagnostics.error(table.place(offset), QStringLiteral("the row has %1 field(s), the header names %2")
                                                   .arg(fields).arg(table.m_headerColumns));
    return table;
}

void CsvTable::eachRow(const std::function<void(const Row &)> &take) const
{
    bool first = true;
    parse(nullptr, [&](std::vector<Cell> &record) {
        if (std::exchange(first, false))
            return;
        if (accepts(record, nullptr))
            take(rowOf(record));
    });
}

QString CsvTable::separatorName() const
{
    return m_separator == ';' ? QStringLiteral("semicolon") : m_separator == '\t' ? QStringLiteral("tab") : QStringLiteral("comma");
}

QString CsvTable::form() const
{
    return QStringLiteral("%1, fields separated by %2").arg(m_text.encoding(), separatorName());
}

// For a header read as one column: the other separators it holds, which may be the file's.
QString CsvTable::separatorHint(const QStringList &names) const
{
    if (names.size() != 1)
        return {};
    for (const char other : {',', ';', '\t'})
        if (other != m_separator && names.front().contains(QLatin1Char(other)))
            return QStringLiteral(" (the header reads as the one column '%1', fields separated by %2)").arg(names.front(), separatorName());
    return {};
}

void CsvTable::measureHeader(const std::vector<Cell> &header)
{
    // Spreadsheets write the empty columns right of the data as empty fields.
    m_headerColumns = static_cast<int>(header.size());
    while (m_headerColumns > 1 && header[static_cast<size_t>(m_headerColumns - 1)].text.trimmed().isEmpty())
        --m_headerColumns;
    m_fieldsWritten = static_cast<int>(header.size());
}

bool CsvTable::takeHeader(const std::vector<Cell> &header, const Columns &columns, Diagnostics &diagnostics)
{
    if (header.empty()) {
        diagnostics.error({file(), 1, 1}, QStringLiteral("the file is empty: it needs a header row naming the columns"));
        return false;
    }
    measureHeader(header);
    QStringList names;
    for (const Cell &cell : header) {
        if (names.size() == m_headerColumns)
            break;
        const QString name = cell.text.trimmed().toLower();
        if (name.isEmpty())
            diagnostics.warning(place(cell), QStringLiteral("a column without a name is ignored"));
        else if (names.contains(name))
            diagnostics.error(place(cell), QStringLiteral("column '%1' is named twice").arg(cell.text.trimmed()));
        else if (!columns.required.contains(name) && !columns.optional.contains(name))
            diagnostics.warning(place(cell), QStringLiteral("unknown column '%1' is ignored").arg(cell.text.trimmed()));
        names.append(name);
    }
    bool complete = true;
    for (const QString &name : columns.required + columns.optional) {
        const auto found = static_cast<int>(names.indexOf(name));
        m_fileColumn.push_back(found);
        if (found < 0 && columns.required.contains(name)) {
            diagnostics.error({file(), 1, 1}, QStringLiteral("missing column '%1'%2").arg(name, separatorHint(names)));
            complete = false;
        }
    }
    return complete;
}

bool CsvTable::accepts(std::vector<Cell> &record, std::vector<std::pair<qsizetype, size_t>> *wrongWidths) const
{
    // Spreadsheets write rows of empty cells below the data.
    if (std::all_of(record.begin(), record.end(), [](const Cell &cell) { return cell.text.trimmed().isEmpty(); }))
        return false;
    // The empty fields of empty columns right of the data.
    if (static_cast<int>(record.size()) > m_headerColumns && static_cast<int>(record.size()) <= m_fieldsWritten
        && std::all_of(record.begin() + m_headerColumns, record.end(), [](const Cell &cell) { return cell.text.trimmed().isEmpty(); }))
        record.resize(static_cast<size_t>(m_headerColumns));
    if (static_cast<int>(record.size()) != m_headerColumns) {
        if (wrongWidths)
            wrongWidths->emplace_back(record.front().offset, record.size());
        return false;
    }
    return true;
}

CsvTable::Row CsvTable::rowOf(std::vector<Cell> &record) const
{
    Row row;
    row.offset = record.front().offset;
    row.cells.reserve(m_fileColumn.size());
    for (int column : m_fileColumn)
        row.cells.push_back(column >= 0 ? std::move(record[static_cast<size_t>(column)]) : Cell {QString(), row.offset});
    return row;
}

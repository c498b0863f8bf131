#pragma once

#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// The records of a data set by row number, an empty record for a row not read yet. A block of
// rows is made when one of its rows is first touched, so that a list of many rows of which a
// few are read costs a pointer a block, not a record a row, to open and to close.
class RowStore
{
public:
    using Record = QStringList;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Rows beyond the new size are dropped; new rows are empty.
    void resize(std::size_t size);
    void clear();
    void push_back(Record record);
    Record &operator[](std::size_t row);
    // The rows in this order (a stable sort).
    void sort(const std::function<bool(const Record &, const Record &)> &before);

private:
    static constexpr std::size_t blockRows = 256;
    using Block = std::array<Record, blockRows>;

    std::vector<std::unique_ptr<Block>> m_blocks;
    std::size_t m_size = 0;
};

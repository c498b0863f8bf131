/*
 * Keeps rows in lazily allocated blocks: resizing only adds or drops block pointers, and the index
 * operator, which appending and sorting also go through, allocates a block.
 */
#include "data/RowStore.h"

#include <algorithm>

void RowStore::resize(std::size_t size)
{
    // Rounds up, so 257 rows need 2 blocks; added blocks stay null until touched.
    const std::size_t blocks = (size + blockRows - 1) / blockRows;
    m_blocks.resize(blocks);
    // The rows of the last block past the new end read as not read again.
    if (size < m_size && blocks > 0 && m_blocks.back())
        std::fill(m_blocks.back()->begin() + static_cast<std::ptrdiff_t>(size - (blocks - 1) * blockRows),
                  m_blocks.back()->end(), Record());
    m_size = size;
}

void RowStore::clear()
{
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_size = 0;
}

void RowStore::push_back(Record record)
{
    resize(m_size + 1);
    (*this)[m_size - 1] = std::move(record);
}

RowStore::Record &RowStore::operator[](std::size_t row)
{
    // The row must be below size(), as nothing checks it here; row 300 is place 44 of block 1.
    std::unique_ptr<Block> &block = m_blocks[row / blockRows];
    if (!block)
        block = std::make_unique<Block>();
    return (*block)[row % blockRows];
}

void RowStore::sort(const std::function<bool(const Record &, const Record &)> &before)
{
    std::vector<Record> rows;
    rows.reserve(m_size);
    // Indexing allocates each missing block, so sorting gives up the sparse storage, and unread
    // rows reach the comparison as empty records.
    for (std::size_t row = 0; row < m_size; ++row)
        rows.push_back(std::move((*this)[row]));
    std::stable_sort(rows.begin(), rows.end(), before);
    for (std::size_t row = 0; row < m_size; ++row)
        (*this)[row] = std::move(rows[row]);
}

#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Many short texts folded once (TextFold::caseAndAccents) and kept packed: one buffer of UTF-8
// with a zero byte after each text, and where each ends. Matched with the engine's LIKE as its
// accent- and case-insensitive collation makes it, without the engine.
class FoldedTexts
{
public:
    // The texts folded, in parts side by side.
    static FoldedTexts folded(const std::vector<QString> &texts);
    // The texts of the parts, one part after another.
    static FoldedTexts joined(std::vector<FoldedTexts> parts);

    // The texts at `indexes` (in increasing order), one after another.
    FoldedTexts only(const std::vector<int> &indexes) const;

    void reserve(qsizetype texts, qsizetype bytes);
    void append(QStringView text);
    // Gives back what the appending reserved beyond the texts.
    void squeeze();
    int size() const { return static_cast<int>(m_ends.size()); }
    // The memory held, in bytes.
    std::size_t memory() const { return m_bytes.capacity() + m_ends.capacity() * sizeof(std::uint32_t); }
    // The folded text at `index`, as UTF-8.
    std::string_view at(int index) const;

    // The indexes, in order, of the texts that `pattern` matches as the engine's
    // "text COLLATE UNICODE_CI_AI LIKE pattern" does: "%" any run of characters, "_" one
    // character, every other character itself once both sides are folded; no escape character.
    std::vector<int> matching(QStringView pattern) const;

    // The packed buffer and where each text's zero byte stands, as kept in a file, and back:
    // nothing when the parts are not texts so packed, one after another.
    const std::string &packed() const { return m_bytes; }
    const std::vector<std::uint32_t> &ends() const { return m_ends; }
    static std::optional<FoldedTexts> fromPacked(std::string packed, std::vector<std::uint32_t> ends);

private:
    std::vector<int> holding(std::string_view needle) const;

    std::string m_bytes;
    std::vector<std::uint32_t> m_ends; // where each text's zero byte stands
};

/*
 * Folds many texts into one zero-separated UTF-8 buffer and answers LIKE patterns against it.
 * Building splits a big list among threads and joins the parts in order, so a text's index is its
 * place in the input. A pattern that asks only for containment is answered by a byte search over
 * the buffer; other patterns are matched against each text, decoded into characters. Both ways
 * rely on m_ends pointing at the zero bytes.
 */
#include "data/FoldedTexts.h"

#include "data/TextFold.h"

#include <QList>

#include <algorithm>
#include <cstring>
#include <thread>

namespace {
// A LIKE pattern folded into characters: '%' any run, '_' any one, the rest themselves.
struct Pattern
{
    std::vector<char32_t> characters;

    explicit Pattern(QStringView text)
    {
        const QString folded = TextFold::caseAndAccents(text);
        for (const char32_t c : folded.toUcs4()) {
            if (c == U'%' && !characters.empty() && characters.back() == U'%')
                continue; // "%%" is "%"
            characters.push_back(c);
        }
    }

    // The literal between a leading and a trailing "%" when the pattern is no more than that
    // ("%x%": the text holds x), and whether it is.
    bool isContaining(QString &literal) const
    {
        literal.clear();
        if (characters.size() == 1 && characters.front() == U'%')
            return true;
        if (characters.size() < 2 || characters.front() != U'%' || characters.back() != U'%')
            return false;
        // A "_" inside needs the character matcher, and so does a zero, which as part of a needle
        // could match across the zero byte between two texts.
        for (size_t i = 1; i + 1 < characters.size(); ++i)
            if (characters[i] == U'%' || characters[i] == U'_' || characters[i] == 0)
                return false;
        literal = QString::fromUcs4(characters.data() + 1, qsizetype(characters.size()) - 2);
        return true;
    }

    // Greedy matching with one point to come back to: the last "%" seen and where the text
    // stood then. A later "%" supersedes an earlier one, so one point is enough.
    bool matches(const std::vector<char32_t> &text) const
    {
        const size_t n = text.size();
        const size_t m = characters.size();
        size_t t = 0;
        size_t p = 0;
        size_t starP = SIZE_MAX;
        size_t starT = 0;
        while (t < n) {
            if (p < m && characters[p] == U'%') {
                starP = p++;
                starT = t;
            } else if (p < m && (characters[p] == U'_' || characters[p] == text[t])) {
                ++p;
                ++t;
            } else if (starP != SIZE_MAX) {
                // The last "%" takes one more character and the rest is tried again: for "%ab" on
                // "aab", the "b" fails at the second "a", starT goes from 0 to 1, and "ab" then
                // matches to the end.
                p = starP + 1;
                t = ++starT;
            } else {
                return false;
            }
        }
        // The text is used up; only "%" can match nothing, so anything else left over fails.
        while (p < m && characters[p] == U'%')
            ++p;
        return p == m;
    }
};

// The characters of valid UTF-8 (as the folded texts are).
void decode(std::string_view bytes, std::vector<char32_t> &out)
{
    out.clear();
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        // The mask keeps the lead byte's payload: D0 B6 has length 2, 0xd0 & 0x1f is 0x10, and
        // 0x10 << 6 | 0x36 gives U+0436.
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length && i + size_t(k) < bytes.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(bytes[i + size_t(k)]) & 0x3f);
        out.push_back(c);
        i += size_t(length);
    }
}
} // namespace

// One part for each full 16384 texts, at least one, and no more than four or the machine's thread
// count: 40000 texts make two parts of 20000 where two threads can run.
FoldedTexts FoldedTexts::folded(const std::vector<QString> &texts)
{
    // About 0.3 µs a name.
    const std::size_t count = std::clamp<std::size_t>(texts.size() / 16384, 1, std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<FoldedTexts> parts(count);
    {
        // The jthreads join when this block ends, so each part is complete before joined() takes
        // it; the last part is folded on the calling thread.
        std::vector<std::jthread> helpers;
        for (std::size_t part = 0; part < count; ++part) {
            const auto fold = [&texts, &parts, part, count] {
                for (std::size_t i = texts.size() * part / count; i < texts.size() * (part + 1) / count; ++i)
                    parts[part].append(texts[i]);
            };
            if (part + 1 < count)
                helpers.emplace_back(fold);
            else
                fold();
        }
    }
    return joined(std::move(parts));
}

FoldedTexts FoldedTexts::joined(std::vector<FoldedTexts> parts)
{
    if (parts.size() == 1)
        return std::move(parts.front());
    FoldedTexts all;
    std::size_t textCount = 0;
    std::size_t bytes = 0;
    for (const FoldedTexts &part : parts) {
        textCount += part.m_ends.size();
        bytes += part.m_bytes.size();
    }
    all.m_ends.reserve(textCount);
    all.m_bytes.reserve(bytes);
    for (FoldedTexts &part : parts) {
        // Ends count from their own part's start, so they shift by what is already there: after
        // "ab" and its zero (3 bytes), an end of 1 becomes 4.
        const auto offset = static_cast<std::uint32_t>(all.m_bytes.size());
        for (const std::uint32_t end : part.m_ends)
            all.m_ends.push_back(end + offset);
        all.m_bytes += part.m_bytes;
        part = {};
    }
    return all;
}

FoldedTexts FoldedTexts::only(const std::vector<int> &indexes) const
{
    FoldedTexts kept;
    std::size_t bytes = 0;
    for (const int index : indexes)
        bytes += at(index).size() + 1;
    kept.m_bytes.reserve(bytes);
    kept.m_ends.reserve(indexes.size());
    for (const int index : indexes) {
        kept.m_bytes.append(at(index));
        kept.m_ends.push_back(static_cast<std::uint32_t>(kept.m_bytes.size()));
        kept.m_bytes.push_back('\0');
    }
    return kept;
}

void FoldedTexts::reserve(qsizetype texts, qsizetype bytes)
{
    m_ends.reserve(static_cast<size_t>(texts));
    m_bytes.reserve(static_cast<size_t>(bytes));
}

void FoldedTexts::append(QStringView text)
{
    const QByteArray folded = TextFold::caseAndAccents(text).toUtf8();
    m_bytes.append(folded.constData(), static_cast<size_t>(folded.size()));
    // Taken before the zero is pushed, so it is the zero's own position.
    m_ends.push_back(static_cast<std::uint32_t>(m_bytes.size()));
    m_bytes.push_back('\0');
}

void FoldedTexts::squeeze()
{
    m_bytes.shrink_to_fit();
    m_ends.shrink_to_fit();
}

// Each end must point at a zero byte at or after its text's start, and the last zero must close
// the buffer, so that at() and holding() stay within bounds. An empty text is allowed: its end
// equals its start.
std::optional<FoldedTexts> FoldedTexts::fromPacked(std::string packed, std::vector<std::uint32_t> ends)
{
    std::size_t start = 0;
    for (const std::uint32_t end : ends) {
        if (end < start || end >= packed.size() || packed[end] != '\0')
            return std::nullopt;
        start = std::size_t(end) + 1;
    }
    if (start != packed.size())
        return std::nullopt;
    FoldedTexts texts;
    texts.m_bytes = std::move(packed);
    texts.m_ends = std::move(ends);
    return texts;
}

std::string_view FoldedTexts::at(int index) const
{
    // A text begins one past the previous zero: with ends 2 and 4, text 1 is the single byte at 3.
    const size_t start = index == 0 ? 0 : m_ends[static_cast<size_t>(index) - 1] + 1;
    return std::string_view(m_bytes).substr(start, m_ends[static_cast<size_t>(index)] - start);
}

std::vector<int> FoldedTexts::matching(QStringView patternText) const
{
    const Pattern pattern(patternText);
    QString literal;
    if (pattern.isContaining(literal)) {
        const QByteArray needle = literal.toUtf8();
        return holding(std::string_view(needle.constData(), static_cast<size_t>(needle.size())));
    }
    std::vector<int> found;
    std::vector<char32_t> text;
    for (int i = 0; i < size(); ++i) {
        decode(at(i), text);
        if (pattern.matches(text))
            found.push_back(i);
    }
    return found;
}

// One pass over the whole buffer: a needle without a zero byte never spans two texts.
std::vector<int> FoldedTexts::holding(std::string_view needle) const
{
    std::vector<int> found;
    if (needle.empty()) {
        found.resize(m_ends.size());
        for (int i = 0; i < size(); ++i)
            found[static_cast<size_t>(i)] = i;
        return found;
    }
    const char *const begin = m_bytes.data();
    size_t from = 0;
    while (from < m_bytes.size()) {
        const void *hit = memmem(begin + from, m_bytes.size() - from, needle.data(), needle.size());
        if (!hit)
            break;
        const auto at = static_cast<std::uint32_t>(static_cast<const char *>(hit) - begin);
        // The needle has no zero, so a hit lies inside a text, the one with the first end above
        // it. For "b" in "ab" and "cb", the hit at 1 is below end 2 and gives index 0; the search
        // resumes at 3, so a text is listed once however often it holds the needle.
        const auto end = std::upper_bound(m_ends.begin(), m_ends.end(), at);
        found.push_back(static_cast<int>(end - m_ends.begin()));
        from = *end + 1;
    }
    return found;
}

#pragma once

#include <string>

// The terms of the word index: a word without accents as it stands (with its position, for
// phrases), and each of its stems under the stem prefix. A paper's document id is its ID_TRA.
namespace WordTerms {
inline const std::string stemPrefix = "Z";
// The longest term the index holds, in bytes (Xapian's own limit is a little longer): a longer
// word is not indexed, and looking for one finds nothing.
inline constexpr size_t longestTerm = 240;
// Metadata: the ID_TRA of every paper in the title order of the engine that built the index,
// as 32-bit little-endian integers.
inline const std::string titleOrderKey = "ordem-titulos";
// Metadata: what the index was made from (WordIndexIdentity::text).
inline const std::string identityKey = "identidade";
} // namespace WordTerms

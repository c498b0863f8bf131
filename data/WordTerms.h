#pragma once

#include <string>

// The terms of the word index: a word without accents as it stands (with its position, for
// phrases), and each of its stems under the stem prefix. A paper's document id is its ID_TRA.
namespace WordTerms {
inline const std::string stemPrefix = "Z";
} // namespace WordTerms

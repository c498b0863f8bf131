#pragma once

#include <vector>

namespace PaperKeys {

// Keeps, in their order, the keys of `found` that `listed` holds (ID_TRA, in any order, each
// once): the papers a words search found among those the other criteria select.
void keepListed(std::vector<int> &found, const std::vector<int> &listed);

} // namespace PaperKeys

#include "data/PaperKeys.h"

#include <algorithm>
#include <cstdint>

namespace PaperKeys {

void keepListed(std::vector<int> &found, const std::vector<int> &listed)
{
    if (listed.empty()) {
        found.clear();
        return;
    }
    const auto [lowest, highest] = std::minmax_element(listed.begin(), listed.end());
    const std::int64_t low = *lowest;
    const std::int64_t span = std::int64_t {*highest} - low + 1;
    // Keys close together (as a congress numbers its papers): one bit a key in their range.
    // Keys spread far apart: the listed keys sorted, each found one looked up.
    if (span <= 16 * static_cast<std::int64_t>(listed.size()) + 4096) {
        std::vector<bool> held(static_cast<std::size_t>(span));
        for (const int key : listed)
            held[static_cast<std::size_t>(key - low)] = true;
        std::erase_if(found, [&](int key) {
            const std::int64_t at = key - low;
            return at < 0 || at >= span || !held[static_cast<std::size_t>(at)];
        });
        return;
    }
    std::vector<int> sorted = listed;
    std::sort(sorted.begin(), sorted.end());
    std::erase_if(found, [&sorted](int key) { return !std::binary_search(sorted.begin(), sorted.end(), key); });
}

} // namespace PaperKeys

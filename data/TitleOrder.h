#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The papers lists' order, "ORDER BY UPPER(T.TITULO) COLLATE UNICODE, T.ID_TRA", made here with
// ICU's collator instead of the engine's sort (which, with no index that fits a title, sorts
// every title's key on disk). The engine's UNICODE collation is ICU's root collator as ICU comes:
// each title is upper-cased character by character as the engine's UPPER does, its trailing
// spaces dropped (the collation pads with spaces), and ordered by its ICU sort key; equal keys
// by ID_TRA. Used only when the engine is seen ordering a sample of texts the same way.
namespace TitleOrder {

// The places of `titles` in that order, `keys` (their ID_TRA) breaking ties; nothing when a
// title's sort key is longer than the engine keeps of it, so that its sort would cut the key.
std::optional<std::vector<std::uint32_t>> order(const std::vector<QString> &titles, const std::vector<int> &keys);

// A statement giving the numbers of a fixed sample of texts (ties, accents, case, scripts,
// marks, spaces, digits, signs) in the engine's title order, and whether an order it gave is
// the one order() gives: the engine then uses the same ICU with the same rules.
QString sampleInEngineOrder();
bool agreesOnSample(const std::vector<int> &engineOrder);

} // namespace TitleOrder

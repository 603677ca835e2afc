#pragma once

#include "common/platform-names.h"
#include "platform/files.h"

#include <optional>
#include <string_view>

namespace quorble {

constexpr std::string_view LEGACY_MARKER = "local function init";

// Reads a record saved by the earlier release: a literal in braces, after the marker where there is one.
// Entries are `name = v`, `["name"] = v`, `[0] = v` or a plain `v`; values are quoted texts, numbers, true,
// false and further literals. It is read as data and never run. A literal whose keys are 1 to n becomes an
// array, and any other an object with its number keys in decimal. Nothing for any other text, JSON included.
// Only what `limits` allows is kept, as in a bounded JSON decoding; `dropped` counts the rest.
std::optional<Json> readLegacyRecord(std::string_view text, const platform::JsonLimits& limits,
                                     platform::JsonDropped& dropped);

} // namespace quorble

/*
 * Joins string literals at compile time, so QUORBLE_SOURCE_DIR has to be a quoted literal.
 */
#pragma once

#include <filesystem>

namespace quorble::test {

inline std::filesystem::path assetFolder() {
    return QUORBLE_SOURCE_DIR "/assets";
}

inline std::filesystem::path fixtureFolder() {
    return QUORBLE_SOURCE_DIR "/tests/fixtures";
}

} // namespace quorble::test

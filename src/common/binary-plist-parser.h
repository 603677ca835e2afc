#pragma once

#include "common/platform-names.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Reads binary property lists into trees of nodes.
namespace quorble::binaryPlist {

struct Node;
struct Entry;

using Bytes = std::vector<std::uint8_t>;
using Array = std::vector<Node>;
// In the file's order.
using Dictionary = std::vector<Entry>;

struct Node {
    // "dict", "array" or "value"; "key" for the key of an entry.
    std::string_view name;
    // Integers are unsigned, and a date is the seconds since the start of 2001. The primitives are the texts
    // "null", "false" and "true". Data, UIDs and UTF-16 strings (big-endian) are their raw bytes.
    std::variant<std::uint64_t, double, std::string, Bytes, Array, Dictionary> value;
};

struct Entry {
    Node key;
    Node value;
};

// With `on`, the tree is also printed.
enum class Debug { off, on };

// Every failure gives a console line and nothing.
std::optional<Node> parse(const std::filesystem::path& file, Console& console, Debug debug = Debug::off);
std::optional<Node> parseBytes(std::string_view bytes, Console& console, Debug debug = Debug::off);

} // namespace quorble::binaryPlist

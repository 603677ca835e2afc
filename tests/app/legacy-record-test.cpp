/*
 * Feeds hand-written record texts to readLegacyRecord and checks the JSON that comes back, or that
 * none does. Most literals go through marked, which wraps them in a script function, and then
 * through read, which applies SAVED_RECORD_LIMITS and fails the test if anything was dropped. The
 * last test calls the reader directly with tiny limits, because there the drops are part of the
 * result.
 */
#include "app/legacy-record.h"

#include "app/saved-tables.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace quorble {
namespace {

// With {1} ahead of the function, a reader that just starts at the first brace misses the literal.
std::string marked(const std::string& literal) {
    return "junk {1} local function init()\n  return " + literal + "\nend\nreturn init()";
}

std::optional<Json> read(std::string_view text) {
    platform::JsonDropped dropped;
    auto record = readLegacyRecord(text, SAVED_RECORD_LIMITS, dropped);
    EXPECT_FALSE(dropped.any()) << dropped.describe();
    return record;
}

TEST(LegacyRecord, ReadsEveryFormOfEntryAndValue) {
    const std::pair<std::string, std::string> cases[] = {
        {"{}", "{}"},
        {R"({a = 1, ["b c"]=-2.5; _d2 = 1e+3, ['e'] = true, trueish = false,})",
         R"({"a": 1, "b c": -2.5, "_d2": 1000.0, "e": true, "trueish": false})"},
        {R"({list = {true, "x", {3}}, keyed = {[2] = 6, [1] = 5}})",
         R"({"list": [true, "x", [3]], "keyed": [5, 6]})"},
        {R"({row = {[0] = 4, 5, 6}, gap = {[2] = true}, texts = {["1"] = 1}})",
         R"({"row": {"0": 4, "1": 5, "2": 6}, "gap": {"2": true}, "texts": {"1": 1}})"},
        {R"({text = "a\"b\\c\n\65\0491\x41}", other = 'it\'s "so"'})",
         R"({"text": "a\"b\\c\nA11A}", "other": "it's \"so\""})"},
    };
    // Dumps are compared because nlohmann's == treats 1000 and 1000.0 as equal, while their text
    // differs. A missing record dumps as null and so fails the comparison instead of throwing.
    for (const auto& [literal, json] : cases) {
        EXPECT_EQ(read(marked(literal)).value_or(Json()).dump(), Json::parse(json).dump());
    }
    EXPECT_EQ(read(" {a = 1}\n").value(), R"({"a": 1})"_json);
}

TEST(LegacyRecord, GivesNothingForAnyOtherText) {
    // The last literal is balanced, with 1 + 100,000 braces opened and 100,001 closed, so its
    // depth is what gets it refused.
    const std::string cases[] = {
        "",
        "{}",
        R"({"a": 1})",
        R"({"a": "local function init() return {b = 1}"})",
        "{a = 1} more",
        marked(""),
        marked("{1, 2}"),
        marked("{a = run()}"),
        marked("{a = 1 + 1}"),
        marked("{a = 1 b = 2}"),
        marked("{a = 1,,}"),
        marked("{a = 1e999}"),
        marked("{[0.5] = 1}"),
        marked(R"({a = "\256"})"),
        marked(R"({a = "\q"})"),
        marked("{a = " + std::string(100'000, '{') + std::string(100'001, '}')),
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(read(text).has_value()) << text.substr(0, 80);
    }
}

TEST(LegacyRecord, GivesNothingForAnyCutOfARecord) {
    const std::string text =
        R"(local function init() return {a = {[0] = 1.5, ["b"] = "\10\x41\n"}, c = true})";
    // Without this check, a mistake in the text itself would let all the cuts below pass.
    ASSERT_TRUE(read(text).has_value());
    for (std::size_t size = 0; size < text.size(); ++size) {
        EXPECT_FALSE(read(text.substr(0, size)).has_value()) << size;
    }
}

TEST(LegacyRecord, KeepsWhatTheLimitsAllowAndChecksTheRest) {
    const platform::JsonLimits small{.depth = 2, .entries = 2, .textBytes = 3, .values = 6};
    struct Case {
        std::string literal;
        const char* kept;
        platform::JsonDropped dropped;
    };
    // In the second case the dropped abcd and 'abcd' take up no entry, which leaves room for b and
    // the later [1]. In the third, the root, two arrays and the numbers 1, 2 and 3 use up the six
    // values, so 4 and c go.
    const Case cases[] = {
        {"{a = {1, {2, {3}}}, b = 'abc', c = 3}",
         R"({"a": [1, {}], "b": "abc"})",
         {.entries = 1, .nested = 2}},
        {"{abcd = 1, [1] = 'abcd', b = {1, 2, 3}, [1] = 5}",
         R"({"1": 5, "b": [1, 2]})",
         {.entries = 1, .texts = 2}},
        {"{a = {1, 2}, b = {3, 4}, c = {5}}", R"({"a": [1, 2], "b": [3]})", {.entries = 2}},
    };
    for (const auto& [literal, kept, dropped] : cases) {
        platform::JsonDropped counted;
        const auto record = readLegacyRecord(marked(literal), small, counted);
        EXPECT_EQ(record.value_or(Json()).dump(), Json::parse(kept).dump()) << literal;
        EXPECT_EQ(counted.describe(), dropped.describe()) << literal;
    }
    platform::JsonDropped counted;
    // Both mistakes lie in parts that the limits would drop, yet the whole text is refused and
    // nothing is counted.
    for (const char* literal : {"{a = 1, b = 2, c = {d = x}}", "{a = {{{{'\\q'}}}}}"}) {
        EXPECT_FALSE(readLegacyRecord(marked(literal), small, counted).has_value()) << literal;
    }
    EXPECT_FALSE(counted.any());
}

} // namespace
} // namespace quorble

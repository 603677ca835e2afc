/*
 * Builds small binary property lists byte by byte, or reads fixtures, and checks both the parsed
 * tree and the exact console lines. ToJson turns a tree into JSON for comparison and checks node
 * names on the way, while fileOf wraps raw objects in a header and trailer. Objects are numbered
 * from 0 in file order, object 0 is the root, and containers refer to others by these numbers.
 * Taking the console text also empties it, so each check sees only the lines since the last one.
 */
#include "common/binary-plist-parser.h"

#include "platform/files.h"
#include "support/captured-console.h"
#include "support/source-folders.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace quorble::binaryPlist {
namespace {

using namespace std::string_literals;

// A dictionary becomes a list of pairs, which keeps its order.
struct ToJson {
    // Containers must carry the name of their kind. A plain node is named by its role, so callers
    // pass "key" for the key of an entry.
    static Json of(const Node& node, std::string_view plainName = "value") {
        const bool isDictionary = std::holds_alternative<Dictionary>(node.value);
        EXPECT_EQ(node.name, isDictionary                                ? "dict"
                             : std::holds_alternative<Array>(node.value) ? "array"
                                                                         : plainName);
        return std::visit(ToJson(), node.value);
    }

    Json operator()(const auto& plain) const { return plain; }
    Json operator()(const Array& nodes) const {
        Json list = Json::array();
        for (const Node& node : nodes) {
            list.push_back(of(node));
        }
        return list;
    }
    Json operator()(const Dictionary& entries) const {
        Json list = Json::array();
        for (const Entry& entry : entries) {
            list.push_back(Json::array({of(entry.key, "key"), of(entry.value)}));
        }
        return list;
    }
};

// Fills in only the trailer fields that these tests need: the reference size in byte 7 and, in the
// last two bytes, the big-endian offset where the objects end. With two bytes for the offset,
// objects must stay below 65,528 bytes.
std::string fileOf(const std::string& objects, char referenceSize = 1) {
    std::string trailer(32, '\0');
    trailer[7] = referenceSize;
    trailer[30] = static_cast<char>((8 + objects.size()) >> 8);
    trailer[31] = static_cast<char>(8 + objects.size());
    return "bplist00" + objects + trailer;
}

// Each array holds the next one twice.
std::string doublingArrays(char levels) {
    std::string objects;
    // Object n - 1 refers twice to object n, and the last object is the primitive true. A hundred
    // levels take 301 bytes but would unfold into 2^100 leaves. Levels must stay below 127, where
    // a signed char could not pass the limit.
    for (char next = 1; next <= levels; ++next) {
        objects += {'\xA2', next, next};
    }
    return objects + "\x09";
}

class BinaryPlist : public testing::Test {
protected:
    test::CapturedConsole console;
};

TEST_F(BinaryPlist, ReadsEveryKindThatPlistlibWrites) {
    const Json tree = ToJson::of(parse(test::fixtureFolder() / "every-kind.plist", console).value());
    // Comparing the dumped text keeps 86400.0 distinct from 86400, which compare equal as JSON
    // values. The negative integer comes back unsigned, as 2^64 - 1, and wide text as its
    // big-endian bytes: 0, 233 is U+00E9.
    EXPECT_EQ(tree.dump(), Json::parse(R"([
        ["small", 1], ["large", 1099511627776], ["negative", 18446744073709551615], ["real", 2.5],
        ["date", 86400.0], ["primitives", ["true", "false", "null"]], ["long", "more than fifteen letters"],
        ["wide", [0, 233, 32, 172]], ["data", [0, 255]], ["uid", [1, 2]],
        ["nested", [["shared", [1, "small"]], ["empty", []]]]])")
                               .dump());
    EXPECT_EQ(console.take(), "");
}

TEST_F(BinaryPlist, FollowsTwoByteReferences) {
    const Json tree = ToJson::of(parse(test::fixtureFolder() / "wide-references.plist", console).value());
    // The root, 100 keys, 100 arrays and 100 numbers make 301 objects, more than one-byte
    // references can reach.
    ASSERT_EQ(tree.size(), 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(tree[i], Json::array({"k" + std::to_string(i), Json::array({i})}));
    }
}

TEST_F(BinaryPlist, AnUnusableObjectGetsALineAndNoNumber) {
    // Sizes come from the low half of the marker: 0x14 means 2^4 = 16 bytes, 0x21 means 2, and
    // 0x84 means 4 + 1 = 5. These bytes must be skipped, or a 0x09 among them would be read as an
    // object. The leading 0x0F is filler and gets no line. The digits stand in a separate literal
    // because a hex escape would swallow them.
    const std::string unusable = "\x0F\x01\x70\x14"s + std::string(16, '\x09') + "\x21\x09\x09\x84" + "12345";
    const auto root = parseBytes(fileOf("\xA1\x01" + unusable + "\x22\x3F\xC0\0\0"s), console);
    // The root refers to object 1, which is the real 1.5 only if none of the unusable objects
    // before it took a number.
    EXPECT_EQ(ToJson::of(root.value()), Json::array({1.5}));
    EXPECT_EQ(console.take(), ">>> illegal primitive: 1\n"
                              ">>> illegal encoding 7\n"
                              ">>> parseInt: unsupported byte count: 16\n"
                              ">>> parseReal: unsupported byte count: 2\n"
                              ">>> parseUID: unsupported byte count: 5\n");
}

TEST_F(BinaryPlist, AFailureGivesOneLineAndNothing) {
    // The 0xDF case claims 2^63 entries. Twice that number wraps to 0 in 64 bits, so the size
    // check must not rely on the plain product. In the case that contains itself, object 0 refers
    // to object 1 and object 1 back to object 0.
    const std::pair<std::string, std::string> cases[] = {
        {"", ">>> nil data from file"},
        {"<?xml", ">>> unknown binary plist format"},
        {fileOf(""), ">>>> no entries parsed"},
        {fileOf("\x5F\x51"), ">>>2 variableLengthInt: Illegal EOF in marker"},
        {"bplist00", ">>> plist file is cut short"},
        {fileOf("\x53xy"), ">>> plist file is cut short"},
        {fileOf("\xDF\x13\x80\0\0\0\0\0\0\0"s), ">>> plist file is cut short"},
        {fileOf("\xA1\x01"), ">>> plist refers to a missing object"},
        {fileOf("\xA1\x09", 0), ">>> plist has an unsupported reference size"},
        {fileOf("\xA1\x01\xA1\0"s), ">>> plist contains itself or is nested too deeply"},
        {fileOf(doublingArrays(100)), ">>> plist is too large"},
    };
    for (const auto& [file, line] : cases) {
        EXPECT_FALSE(parseBytes(file, console)) << line;
        EXPECT_EQ(console.take(), line + "\n");
    }
    EXPECT_FALSE(parse(test::fixtureFolder() / "absent.plist", console));
    EXPECT_EQ(console.take(), ">>> plist file doesn't exist\n");
}

TEST_F(BinaryPlist, ADamagedFileGivesATreeOrALine) {
    const std::string whole = platform::readFile(test::fixtureFolder() / "every-kind.plist").value();
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string flipped = whole;
        flipped[at] = static_cast<char>(~flipped[at]);
        for (const std::string& file : {flipped, whole.substr(0, at)}) {
            const bool hasTree = parseBytes(file, console).has_value();
            // The console is taken first so that it is emptied every time. If hasTree came first,
            // it would cut the expression short and leave lines behind for the next file.
            EXPECT_TRUE(!console.take().empty() || hasTree) << at;
        }
    }
}

TEST_F(BinaryPlist, PrintsTheTreeWhenDebugging) {
    // A dictionary with one entry, whose key is object 1, the string k, and whose value is object
    // 2, the number 7.
    parseBytes(fileOf("\xD1\x01\x02\x51k\x10\x07"), console, Debug::on);
    EXPECT_EQ(console.take(), ">>> plist: dict\n>>> obj count: 3\n"
                              " k, v: name dict\n k, v: value 1 entries\n"
                              "- k, v: name key\n- k, v: value k\n"
                              "- k, v: name value\n- k, v: value 7\n");
}

} // namespace
} // namespace quorble::binaryPlist

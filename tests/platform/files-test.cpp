/*
 * Tests the JSON store, the JSON decoder with and without limits, and the XML parser on real files
 * and awkward text. The store takes a save at once and puts it on disk later, so tests that look
 * at the disk first call flush() or let the store be destroyed. Failures are reported through the
 * console, whose text the fixture collects, and loads that find nothing usable return an empty
 * result.
 */
#include "platform/files.h"
#include "platform/xml.h"
#include "support/temp-folder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace platform {
namespace {

class JsonStoreTest : public testing::Test {
protected:
    quorble::test::TempFolder folder;
    std::ostringstream printed;
    // Writes into the stream above, which must therefore be declared first.
    Console console{printed};
};

// Large enough to exceed the file size limit set in one test, and to make a write in another take
// a while to complete.
Json largeRecord(char filler) {
    return {{"data", std::string(20'000, filler)}};
}

TEST_F(JsonStoreTest, LoadSeesEverySaveAndTheLastOneReachesTheDisk) {
    {
        // The inner scope matters: no flush() is called, so destroying the store has to finish the
        // last write before the file is read. The two folders do not exist yet and the store must
        // make them.
        JsonStore store(folder.path() / "new" / "folder", console);
        for (int volume = 0; volume <= 200; ++volume) {
            store.save("config", {{"volume", volume}});
            ASSERT_EQ(store.load("config").value().at("volume"), volume);
        }
    }
    EXPECT_EQ(readFile(folder.path() / "new/folder/config"), R"({"volume":200})");
    EXPECT_EQ(printed.str(), "");
}

TEST_F(JsonStoreTest, LoadsNothingFromWhatIsNoRecord) {
    JsonStore store(folder.path(), console);
    // A parser that calls itself for each level would run out of stack on this depth.
    const std::string deep = R"({"a":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    // Besides broken text, a record that is not an object is refused, and so is a number too large
    // for a double.
    for (const std::string& bytes : std::vector<std::string>{"", "[1]", R"({"a":)", R"({"a":1e999})", deep}) {
        folder.write("file", bytes);
        EXPECT_FALSE(store.load("file")) << bytes.substr(0, 20);
    }
    EXPECT_FALSE(store.load("missing"));
    // A folder is no record either.
    EXPECT_FALSE(store.load("."));
}

TEST(BoundedJson, WithinTheLimitsGivesWhatThePlainDecodingGives) {
    // Some texts sit exactly on a limit: "12345" has 5 bytes, and the last one holds three arrays
    // inside the outermost. A repeated key must end up as it does in plain decoding.
    const JsonLimits roomy{.depth = 3, .entries = 4, .textBytes = 5, .values = 14};
    const std::string texts[] = {
        "null",
        R"("12345")",
        R"({"a": [1, -2, 3], "b": {"c": {"d": 18446744073709551615}}, "e": 1.5e-3, "f": "\u00e9\n"})",
        R"({"a": 1, "a": [true, false], "b": {}, "c": []})",
        R"([[[[]]], {"12345": null}])",
    };
    for (const std::string& text : texts) {
        JsonDropped dropped;
        EXPECT_EQ(decodeJson(text, roomy, dropped), decodeJson(text)) << text;
        EXPECT_FALSE(dropped.any()) << text;
    }
}

TEST(BoundedJson, KeepsTheFirstEntriesAndDropsTheRestWhole) {
    // The outermost value is at depth 0, so an array at depth 2 is kept but left empty. The value
    // limit counts the outermost one too: [[1, 2], [3]] makes 6.
    const JsonLimits small{.depth = 2, .entries = 2, .textBytes = 3, .values = 6};
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    struct Case {
        std::string text;
        const char* kept;
        JsonDropped dropped;
    };
    // What is dropped counts once, however much it holds, and takes no place: after a key that is
    // too long, "c" still fits as the second entry. In the case with "a" twice, the value limit is
    // already reached, yet 8 replaces the earlier array, as a repeated key is no new entry.
    const Case cases[] = {
        {"[1, [2, [3, [4]]], 5]", "[1, [2, []]]", {.entries = 1, .nested = 2}},
        {R"({"abcd": 1, "a": {"abcd": [1, 2, 3]}, "b": "abcd", "c": "abc"})",
         R"({"a": {}, "c": "abc"})",
         {.texts = 3}},
        {R"({"a": [1, 2, 3], "b": [4, 5, 6], "c": 7, "a": 8})", R"({"a": 8, "b": [4]})", {.entries = 4}},
        {R"([[1, 2], [3, 4], [5, 6]])", "[[1, 2], [3]]", {.entries = 2}},
        {R"({"a": )" + deep + R"(, "b": )" + deep + R"(, "c": true})",
         R"({"a": [[]], "b": [[]]})",
         {.entries = 1, .nested = 2}},
        {R"({"abcd": )" + deep + R"(, "b": true})", R"({"b": true})", {.texts = 1}},
        {R"("abcd")", "null", {.texts = 1}},
    };
    for (const auto& [text, kept, dropped] : cases) {
        JsonDropped counted;
        const auto value = decodeJson(text, small, counted);
        EXPECT_EQ(value, Json::parse(kept)) << text.substr(0, 80);
        EXPECT_TRUE(isWithin(value.value(), small)) << text.substr(0, 80);
        EXPECT_EQ(counted.describe(), dropped.describe()) << text.substr(0, 80);
    }
    // Whatever is dropped must still be JSON.
    JsonDropped counted;
    for (const char* text : {R"([1, 2, 3, 4, x])", R"({"a": [[[[1,]]]]})", R"({"abcd": "\q"})"}) {
        EXPECT_FALSE(decodeJson(text, small, counted)) << text;
    }
    // A refused text adds nothing to the count, even if entries were dropped before the error was
    // met.
    EXPECT_FALSE(counted.any());
}

TEST_F(JsonStoreTest, BoundedLoadSaysWhatItDropped) {
    JsonStore store(folder.path(), console);
    folder.write("state", R"({"a": [1, 2, 3], "b": 1})");
    const JsonLimits limits{.depth = 4, .entries = 2, .textBytes = 10, .values = 10};
    EXPECT_EQ(store.load("state", limits), R"({"a": [1, 2], "b": 1})"_json);
    EXPECT_EQ(printed.str(),
              "WARNING: " + (folder.path() / "state").string() +
                  " holds more than a record may; dropped entries past the count: 1, values nested too "
                  "deep: 0, texts too long: 0\n");
    store.save("state", {{"b", 2}});
    EXPECT_EQ(store.load("state", limits), R"({"b": 2})"_json);
    // The search starts at 1 to skip the first warning, so this proves that the second load,
    // within the limits, added none.
    EXPECT_EQ(printed.str().find("WARNING", 1), std::string::npos);
}

TEST_F(JsonStoreTest, FailedWriteIsReportedAndLeavesTheEarlierFile) {
    JsonStore store(folder.path(), console);
    store.save("state", {{"level", 1}});
    // The first record must be on disk before the limit drops, as it is the file that has to
    // survive.
    store.flush();

    rlimit usual{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &usual), 0);
    // Only the soft limit is lowered. The hard limit stays, so that the usual value can be set
    // again afterwards.
    const rlimit nearlyFull{1000, usual.rlim_max};
    // Going over the size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error that the store can report.
    const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &nearlyFull);
    store.save("state", largeRecord('a'));
    // Waits for the write to be tried while the limit is still in force.
    store.flush();
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);

    EXPECT_THAT(printed.str(), testing::StartsWith("ERROR:"));
    EXPECT_EQ(store.load("state").value().at("level"), 1);
    // One entry in the folder means that the failed write left no partial file beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(JsonStoreTest, FolderThatCannotBeMadeIsReported) {
    // The folder's path is an ordinary file here. The temporary store is destroyed at the end of
    // the statement, so the error is printed before the check.
    JsonStore(folder.write("file", ""), console).save("state", Json::object());
    EXPECT_THAT(printed.str(), testing::StartsWith("ERROR:"));
}

// What a browser's page uses to keep the files after each save.
TEST_F(JsonStoreTest, AfterWriteRunsOnceEachFileIsOnTheDiskAndNotForAFailedOne) {
    std::mutex mutex;
    std::vector<std::string> seen;
    setAfterWrite([&](const std::filesystem::path& file, std::string_view bytes) {
        // The callback may run on a thread other than the test's, so the list is guarded.
        const std::lock_guard lock(mutex);
        EXPECT_EQ(readFile(file), std::string(bytes)) << file;
        // Each entry records the file, its bytes and what both files held at that moment, which
        // shows that the callback came after the write and before the next one.
        seen.push_back(file.filename().string() + " " + std::string(bytes) + " | " +
                       readFile(folder.path() / "config").value_or("") + "|" +
                       readFile(folder.path() / "state").value_or(""));
    });
    JsonStore store(folder.path(), console);
    store.save("config", {{"volume", 1}});
    store.flush();
    store.save("state", {{"level", 2}});
    store.flush();
    JsonStore(folder.write("file", ""), console).save("state", Json::object());
    // The callback refers to locals of this test and must not outlive them.
    setAfterWrite({});

    EXPECT_THAT(seen, testing::ElementsAre(R"(config {"volume":1} | {"volume":1}|)",
                                           R"(state {"level":2} | {"volume":1}|{"level":2})"));
}

TEST_F(JsonStoreTest, ProcessKilledWhileSavingLeavesTheOldOrTheNewFile) {
    const std::array records{largeRecord('a'), largeRecord('b')};
    folder.write("state", encodeJson(records[0]));
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            JsonStore store(folder.path(), console);
            // Record b is written first and then the two alternate, so nearly any moment of the
            // kill falls close to some write. The loop has no end; only the parent stops it.
            for (std::size_t i = 1;; ++i) {
                store.save("state", records.at(i % 2));
                store.flush();
                // Tells the parent that saving is under way.
                if (i == 1) {
                    std::raise(SIGSTOP);
                }
            }
        }
        // WUNTRACED makes this return when the child stops itself, not only when it ends.
        waitpid(child, nullptr, WUNTRACED);
        kill(child, SIGCONT);
        // The delay grows from 0 to 9.75 ms over the rounds, so the kill strikes at different
        // points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(250 * round));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const auto found = JsonStore(folder.path(), console).load("state");
        ASSERT_TRUE(found && (*found == records[0] || *found == records[1])) << round;
    }
}

TEST(Json, TextsMayHoldBracketsQuotesAndBadBytes) {
    const Json record{{"text", "\"" + std::string(500, '[')}};
    // Brackets inside a text are not nesting, and the quote before them must not end the text
    // early.
    EXPECT_EQ(decodeJson(encodeJson(record)).value(), record);
    // A byte that is not valid UTF-8 is written as the replacement character U+FFFD.
    EXPECT_EQ(encodeJson("a\xff"), "\"a\xef\xbf\xbd\"");
}

TEST(Xml, KeepsElementsAndAttributesInOrder) {
    const auto root = parseXml(R"(<?xml version="1.0"?><!-- note --><a>text<b x="1&amp;2"><c/></b><d/></a>)");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "a");
    // Only elements become children: the words inside <a> are left out and the note before it is
    // skipped.
    ASSERT_EQ(root->children.size(), 2U);
    EXPECT_EQ(root->children[0].attributes.at("x"), "1&2");
    EXPECT_EQ(root->children[0].children.at(0).name, "c");
}

TEST(Xml, RefusesMalformedAndAbsurdlyDeepText) {
    std::string opening;
    std::string closing;
    for (int i = 0; i < 50'000; ++i) {
        opening += "<a>";
        closing += "</a>";
    }
    // The last text is well formed and refused for its depth alone.
    for (const std::string& text : std::vector<std::string>{"", "words", "<a><b></a>", opening + closing}) {
        EXPECT_FALSE(parseXml(text)) << text.substr(0, 20);
    }
}

} // namespace
} // namespace platform

/*
 * Runs the saving and loading of games and tables against a temporary folder and an in-memory
 * cloud. Each call of start acts as one launch of the game: it converts old Lua-style files, saves
 * the marker and then lets the test play. Tests write files before or between launches and
 * afterwards look at the folder, the cloud and the console. The last two feed in recorded and
 * oversized data to check the limits on a saved record.
 */
#include "app/game-save.h"

#include "support/captured-console.h"
#include "support/memory-game-store.h"
#include "support/source-folders.h"
#include "support/temp-folder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <sstream>

namespace quorble {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

const platform::DeviceFacts ANDROID{.platform = "Android"};
const platform::DeviceFacts AMAZON{.platform = "Android", .targetAppStore = "amazon"};
const platform::DeviceFacts IOS{.platform = "iPhone OS"};

std::string repeated(std::string_view part, std::size_t times) {
    std::string text;
    for (std::size_t count = 0; count < times; ++count) {
        text += part;
    }
    return text;
}

// Entries with names of their own, such as "a1 = 1, ".
std::string named(std::string_view before, std::string_view after, std::size_t times) {
    std::string text;
    for (std::size_t count = 0; count < times; ++count) {
        text.append(before).append(std::to_string(count)).append(after);
    }
    return text;
}

// Stands in for a file of many megabytes: each of its parts is past one of the limits many times over.
std::string jsonJunk() {
    // Brackets nested 20,000 deep, closed properly, so that the text is still valid JSON.
    const std::string deep = std::string(20'000, '[') + std::string(20'000, ']');
    // The closing 1 and "b" follow the repeated parts because those end in a comma. "many" thus
    // holds 20,001 numbers and "names" 2,001 entries.
    return R"({"many": [)" + repeated("1,", 20'000) + R"(1], "deep": )" + deep + R"(, "long": ")" +
           std::string(20'000, 'x') + R"(", "names": {)" + named(R"("a)", R"(": 1, )", 2'000) + R"("b": 2}})";
}

std::string legacyJunk() {
    // Nested only 25 deep, but then repeated, which gives "deep" 1,001 such tables.
    const std::string deep = std::string(25, '{') + std::string(25, '}');
    return "{many = {" + repeated("1, ", 20'000) + "1}, deep = {" + repeated(deep + ", ", 1'000) +
           "1}, long = '" + std::string(20'000, 'x') + "', names = {" + named("a", " = 1, ", 2'000) +
           "b = 2}}";
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A line break at the end adds no empty line: "a\n" gives just "a".
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The folder, the cloud and the console last for the whole test, while start builds the store and
// the game data anew. What a second launch knows therefore comes from what the first one stored.
class GameSave : public testing::Test {
protected:
    // One run of the game, up to the loading of its tables.
    void start(const platform::DeviceFacts& facts, const std::function<void(GameData&)>& play = {}) {
        const DeviceConfig device(facts);
        platform::JsonStore store(root.path() / documents, console);
        GameData data(store, device, cloud, console);
        // The conversion has to come before the marker is saved, because a finished marker keeps
        // later launches from converting.
        data.checkFilesSavedFromDrosk();
        data.saveKelmarFlag();
        if (play) {
            play(data);
        }
    }

    // The path counts from the root and not from the documents folder. The literal is wrapped as
    // the function that an old file consists of.
    void writeLegacy(const fs::path& file, const std::string& literal) const {
        root.write(file, "local function init() return " + literal + " end");
    }
    // A missing file reads as an empty text.
    std::string text(const char* name) const {
        return platform::readFile(root.path() / documents / name).value_or("");
    }
    // A missing or unreadable file gives a null value, so a comparison fails with a message and
    // nothing is thrown.
    Json saved(const char* name) const { return platform::decodeJson(text(name)).value_or(Json()); }
    std::set<std::string> files() const {
        // The set sorts the names, so ElementsAre can list them whatever order the folder is read
        // in.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(root.path() / documents)) {
            names.insert(entry.path().filename());
        }
        return names;
    }

    test::TempFolder root;
    fs::path documents = "app_data/documents";
    test::CapturedConsole console;
    test::MemoryGameStore cloud;
};

TEST_F(GameSave, WhatOneRunSavesTheNextLoads) {
    const Json game =
        R"({"pointData": {"points": 1}, "levelData": {"level": 2}, "boardData": {"0": {"0": 3}}})"_json;
    // The mode picks the file: Score Panic goes to 2game-data.vrd.
    start(ANDROID, [&](GameData& data) {
        data.saveGame(GAME_MODE_SCORE_PANIC, game["pointData"], game["levelData"], game["boardData"]);
        data.saveState(PlayerState());
        data.saveAudit(Audit());
    });
    EXPECT_THAT(files(),
                ElementsAre("2game-data.vrd", "audit-data.vrd", "kelmar-flag.vrd", "state-data.vrd"));
    // Cut off in the middle of a number. Loading must treat it as no config at all and still read
    // the other files.
    root.write(documents / "config-data.vrd", R"({"musicVolume": 0.)");
    start(ANDROID, [&](GameData& data) {
        EXPECT_EQ(data.loadGame(GAME_MODE_SCORE_PANIC).value(), game);
        EXPECT_EQ(data.loadState().value().record(), PlayerState().record());
        EXPECT_EQ(data.loadAudit().value().record(), Audit().record());
        EXPECT_FALSE(data.loadGame(GAME_MODE_ARCADE).has_value());
        EXPECT_FALSE(data.loadConfig());
    });
    // Plain Android keeps its games in files, so the cloud stays untouched.
    EXPECT_TRUE(cloud.games.empty());
}

TEST_F(GameSave, AndroidConvertsOnceAndSkipsWhatItCannotRead) {
    writeLegacy("files/state-data.vrd", "{showedTutorial = true}");
    writeLegacy("files/config-data.vrd", "{sfxVolume = 0.5}");
    writeLegacy("files/audit-data.vrd", "{levelsPlayed = 9}");
    // Breaks off after the equals sign, so this game can't be read and no new file may appear for
    // it.
    writeLegacy("files/0game-data.vrd", "{levelData = ");
    // "other" is not a part of a saved game, and the conversion leaves it out.
    writeLegacy("files/1game-data.vrd", "{levelData = {level = 4}, pointData = {points = 5}, other = 1}");
    // Number keys turn into text, since JSON objects have no other kind: [0] becomes "0".
    writeLegacy("files/2game-data.vrd", "{boardData = {[0] = {[0] = 7}}}");
    start(ANDROID);
    // Changed after the first launch. The second must not convert again, so the value true
    // survives.
    writeLegacy("files/state-data.vrd", "{showedTutorial = false}");
    start(ANDROID);
    EXPECT_EQ(saved("state-data.vrd"), R"({"showedTutorial": true})"_json);
    EXPECT_EQ(saved("config-data.vrd"), R"({"sfxVolume": 0.5})"_json);
    EXPECT_EQ(saved("audit-data.vrd"), R"({"levelsPlayed": 9})"_json);
    EXPECT_FALSE(files().contains("0game-data.vrd"));
    EXPECT_EQ(saved("1game-data.vrd"), R"({"levelData": {"level": 4}, "pointData": {"points": 5}})"_json);
    EXPECT_EQ(saved("2game-data.vrd"), R"({"boardData": {"0": {"0": 7}}})"_json);
}

TEST_F(GameSave, AndroidWithoutAnOldFolderSaysSoOnce) {
    documents = "documents";
    start(ANDROID);
    start(ANDROID);
    // The output of both launches is taken at once, so a single line means that the second one
    // said nothing.
    EXPECT_EQ(console.take(), ">>>> no drosk file found!!\n");
    EXPECT_THAT(files(), ElementsAre("kelmar-flag.vrd"));
}

TEST_F(GameSave, AmazonKeepsGamesInTheCloudAndTablesInFiles) {
    writeLegacy("files/state-data.vrd", "{autoHint = true}");
    // The game is converted into the cloud, from which the same launch loads it, and so no
    // 1game-data.vrd turns up among the files. The state still becomes a file.
    writeLegacy("files/1game-data.vrd", "{levelData = {level = 4}}");
    start(AMAZON, [](GameData& data) {
        EXPECT_EQ(data.loadGame(GAME_MODE_ENDLESS).value(), R"({"levelData": {"level": 4}})"_json);
    });
    EXPECT_THAT(files(), ElementsAre("kelmar-flag.vrd", "state-data.vrd"));
}

TEST_F(GameSave, IosConvertsInPlaceUntilTheMarkerHasRollback) {
    // This marker has no rollback entry yet, so the first launch still converts; the marker which
    // that launch saves stops the second.
    root.write(documents / "kelmar-flag.vrd", R"({"kelmar": true})");
    // Already JSON, with spacing that an encoder would not reproduce, so the text comparison below
    // shows that the file was not rewritten.
    root.write(documents / "config-data.vrd", R"({ "sfxVolume" : 1 })");
    writeLegacy(documents / "state-data.vrd", "{autoHint = true}");
    start(IOS);
    // Put there after the first launch, so it must keep its old form, which begins with "local".
    writeLegacy(documents / "audit-data.vrd", "{levelsPlayed = 9}");
    start(IOS);
    EXPECT_EQ(saved("state-data.vrd"), R"({"autoHint": true})"_json);
    EXPECT_EQ(text("config-data.vrd"), R"({ "sfxVolume" : 1 })");
    EXPECT_THAT(text("audit-data.vrd"), testing::StartsWith("local"));
}

TEST_F(GameSave, OtherPlatformsConvertNothing) {
    writeLegacy("files/state-data.vrd", "{autoHint = true}");
    writeLegacy(documents / "state-data.vrd", "{autoHint = true}");
    // The platform name decides, and the iPhone model alone does not bring about a conversion.
    start({.model = "iPhone", .platform = "Linux"}, [](GameData& data) { EXPECT_FALSE(data.loadState()); });
}

TEST_F(GameSave, EveryRecordTheGameWritesIsKeptWhole) {
    std::vector<std::string> texts;
    for (const char* kind : {"saved-game", "saved-tables"}) {
        for (const auto& file : fs::directory_iterator(test::fixtureFolder() / "fuzz" / kind)) {
            // Those that the game never writes are named so.
            if (!file.path().stem().string().ends_with("past-the-limits")) {
                // The fixture files hold one record per line, and each line is checked on its own.
                std::ranges::copy(linesOf(platform::readFile(file).value()), std::back_inserter(texts));
            }
        }
    }
    // Without this, an empty fixture folder would let the loop below pass with nothing checked.
    ASSERT_GE(texts.size(), 5);
    for (const std::string& text : texts) {
        platform::JsonDropped dropped;
        // Decoding with the limits must give the same value as decoding without them, and report
        // nothing dropped.
        EXPECT_EQ(platform::decodeJson(text, SAVED_RECORD_LIMITS, dropped), platform::decodeJson(text))
            << text;
        EXPECT_FALSE(dropped.any()) << text;
    }
}

TEST_F(GameSave, AHugeFileKeepsWhatTheGameKnowsAndSaysWhatItDropped) {
    const Json game =
        platform::decodeJson(
            platform::readFile(test::fixtureFolder() / "fuzz/saved-game/arcade-with-stones.json").value())
            .value();
    const std::string junk = jsonJunk();
    const std::string state =
        R"({"autoHint": false, "showedTutorial": true, "showedArcadeDialog": [true, true]})";
    documents = "documents";
    // substr(1) takes off the opening brace, so the known fields follow the junk. They must still
    // be found once the oversized part has been passed.
    root.write(documents / "state-data.vrd", R"({"junk": )" + junk + ", " + state.substr(1));
    root.write(documents / "config-data.vrd", R"({"musicVolume": 0.25, "junk": )" + junk + "}");
    const std::string gameText = platform::encodeJson(game);
    // Here the closing brace is taken off and the junk goes last. Between them, the files try the
    // junk both before and after the known fields.
    root.write(documents / "0game-data.vrd",
               gameText.substr(0, gameText.size() - 1) + R"(, "junk": )" + junk + "}");
    writeLegacy(documents / "1game-data.vrd", "{junk = " + legacyJunk() + ", levelData = {level = 4}}");
    writeLegacy(documents / "audit-data.vrd", "{levelsPlayed = 9, junk = " + legacyJunk() + "}");
    start(IOS, [&](GameData& data) {
        const PlayerState loaded = data.loadState().value();
        EXPECT_FALSE(loaded.flag(StateFlag::autoHint));
        EXPECT_TRUE(loaded.flag(StateFlag::showedTutorial));
        EXPECT_TRUE(loaded.showedArcadeDialog(2));
        EXPECT_EQ(data.loadConfig().value().musicVolume(), 0.25);
        EXPECT_EQ(data.loadAudit().value().record().at("levelsPlayed"), 9);
        Json arcade = data.loadGame(GAME_MODE_ARCADE).value();
        const Json endless = data.loadGame(GAME_MODE_ENDLESS).value();
        for (const Json& record : {loaded.record(), arcade, endless}) {
            // What is loaded has to fit the limits itself, so the oversized parts were cut and not
            // just reported.
            EXPECT_TRUE(platform::isWithin(record, SAVED_RECORD_LIMITS));
        }
        EXPECT_EQ(endless, R"({"levelData": {"level": 4}})"_json);
        // In a JSON game the junk stays as a trimmed object. It is taken out so that the rest can
        // be compared with the fixture.
        EXPECT_TRUE(arcade.at("junk").is_object());
        arcade.erase("junk");
        EXPECT_EQ(arcade, game);
    });
    const std::vector<std::string> lines = linesOf(console.take());
    for (const char* file :
         {"audit-data.vrd", "1game-data.vrd", "state-data.vrd", "config-data.vrd", "0game-data.vrd"}) {
        // Exactly one warning per file, however many of its parts went over a limit.
        EXPECT_EQ(std::ranges::count_if(lines,
                                        [&](const std::string& line) {
                                            return line.starts_with("WARNING: ") &&
                                                   line.find(file) != std::string::npos;
                                        }),
                  1)
            << file;
    }
    // The repeated "1, " alone makes 60,000 characters, so a smaller file shows that the converted
    // table was saved in its trimmed form.
    EXPECT_LT(text("audit-data.vrd").size(), 40'000);
}

} // namespace
} // namespace quorble

#include "app/game-save.h"

#include "support/captured-console.h"
#include "support/memory-game-store.h"
#include "support/temp-folder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <set>

namespace quorble {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

const platform::DeviceFacts ANDROID{.platform = "Android"};
const platform::DeviceFacts AMAZON{.platform = "Android", .targetAppStore = "amazon"};
const platform::DeviceFacts IOS{.platform = "iPhone OS"};

class GameSave : public testing::Test {
protected:
    // One run of the game, up to the loading of its tables.
    void start(const platform::DeviceFacts& facts, const std::function<void(GameData&)>& play = {}) {
        const DeviceConfig device(facts);
        platform::JsonStore store(root.path() / documents, console);
        GameData data(store, device, cloud, console);
        data.checkFilesSavedFromDrosk();
        data.saveKelmarFlag();
        if (play) {
            play(data);
        }
    }

    void writeLegacy(const fs::path& file, const std::string& literal) const {
        root.write(file, "local function init() return " + literal + " end");
    }
    std::string text(const char* name) const {
        return platform::readFile(root.path() / documents / name).value_or("");
    }
    Json saved(const char* name) const { return platform::decodeJson(text(name)).value_or(Json()); }
    std::set<std::string> files() const {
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
    start(ANDROID, [&](GameData& data) {
        data.saveGame(GAME_MODE_SCORE_PANIC, game["pointData"], game["levelData"], game["boardData"]);
        data.saveState(PlayerState());
        data.saveAudit(Audit());
    });
    EXPECT_THAT(files(),
                ElementsAre("2game-data.vrd", "audit-data.vrd", "kelmar-flag.vrd", "state-data.vrd"));
    root.write(documents / "config-data.vrd", R"({"musicVolume": 0.)");
    start(ANDROID, [&](GameData& data) {
        EXPECT_EQ(data.loadGame(GAME_MODE_SCORE_PANIC).value(), game);
        EXPECT_EQ(data.loadState().value().record(), PlayerState().record());
        EXPECT_EQ(data.loadAudit().value().record(), Audit().record());
        EXPECT_FALSE(data.loadGame(GAME_MODE_ARCADE).has_value());
        EXPECT_FALSE(data.loadConfig());
    });
    EXPECT_TRUE(cloud.games.empty());
}

TEST_F(GameSave, AndroidConvertsOnceAndSkipsWhatItCannotRead) {
    writeLegacy("files/state-data.vrd", "{showedTutorial = true}");
    writeLegacy("files/config-data.vrd", "{sfxVolume = 0.5}");
    writeLegacy("files/audit-data.vrd", "{levelsPlayed = 9}");
    writeLegacy("files/0game-data.vrd", "{levelData = ");
    writeLegacy("files/1game-data.vrd", "{levelData = {level = 4}, pointData = {points = 5}, other = 1}");
    writeLegacy("files/2game-data.vrd", "{boardData = {[0] = {[0] = 7}}}");
    start(ANDROID);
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
    EXPECT_EQ(console.take(), ">>>> no drosk file found!!\n");
    EXPECT_THAT(files(), ElementsAre("kelmar-flag.vrd"));
}

TEST_F(GameSave, AmazonKeepsGamesInTheCloudAndTablesInFiles) {
    writeLegacy("files/state-data.vrd", "{autoHint = true}");
    writeLegacy("files/1game-data.vrd", "{levelData = {level = 4}}");
    start(AMAZON, [](GameData& data) {
        EXPECT_EQ(data.loadGame(GAME_MODE_ENDLESS).value(), R"({"levelData": {"level": 4}})"_json);
    });
    EXPECT_THAT(files(), ElementsAre("kelmar-flag.vrd", "state-data.vrd"));
}

TEST_F(GameSave, IosConvertsInPlaceUntilTheMarkerHasRollback) {
    root.write(documents / "kelmar-flag.vrd", R"({"kelmar": true})");
    root.write(documents / "config-data.vrd", R"({ "sfxVolume" : 1 })");
    writeLegacy(documents / "state-data.vrd", "{autoHint = true}");
    start(IOS);
    writeLegacy(documents / "audit-data.vrd", "{levelsPlayed = 9}");
    start(IOS);
    EXPECT_EQ(saved("state-data.vrd"), R"({"autoHint": true})"_json);
    EXPECT_EQ(text("config-data.vrd"), R"({ "sfxVolume" : 1 })");
    EXPECT_THAT(text("audit-data.vrd"), testing::StartsWith("local"));
}

TEST_F(GameSave, OtherPlatformsConvertNothing) {
    writeLegacy("files/state-data.vrd", "{autoHint = true}");
    writeLegacy(documents / "state-data.vrd", "{autoHint = true}");
    start({.model = "iPhone", .platform = "Linux"}, [](GameData& data) { EXPECT_FALSE(data.loadState()); });
}

} // namespace
} // namespace quorble

/*
 * Checks how saved games live in the cloud: which of two conflicting values wins, when a conflict
 * is settled, what the losing game may still write, and how legacy text is read. The fixture's
 * tests use a client that is always in conflict and fire its sync events by hand, which needs the
 * cloud's init to have registered a listener. The other tests run whole rigs as separate
 * installations, each with its own documents folder but one cloud below the shared root. A rig
 * that goes out of scope stands for a run that has ended.
 */
#include "services/services-rig.h"

namespace quorble::test {
namespace {

using platform::SyncEvent;
using testing::ElementsAre;

// The three installations differ only in their folder, so they share a cloud but no local files.
constexpr Install TABLET{.device = "amazon", .folder = "tablet"};
constexpr Install PHONE{.device = "amazon", .folder = "phone"};
constexpr Install SPARE{.device = "amazon", .folder = "spare"};

// Builds the smallest save that can be ranked, since the level inside levelData decides which game
// is further.
Json gameAt(int level) {
    return {{"levelData", {{"level", level}}}};
}

// The same content as gameAt in the older form, a piece of Lua source that returns a table.
std::string legacyGameAt(int level) {
    return "local function init() return {levelData = {level = " + std::to_string(level) + "}} end";
}

// Every key is in conflict until it is resolved.
struct ConflictedCloud : platform::CloudClient {
    void setString(const std::string& key, const std::string& value) override {
        calls.push_back("set " + key);
        local = value;
    }
    // The key is ignored and the conflict is reported even after markResolved, so a test can
    // settle the same slot many times.
    std::optional<platform::CloudEntry> entry(const std::string& /*key*/) override {
        return platform::CloudEntry{.localValue = local, .cloudValue = remote, .inConflict = true};
    }
    void markResolved(const std::string& key) override { calls.push_back("resolve " + key); }
    // Keeps the listener so that a test can call it with the event it wants. The owner is ignored,
    // so nothing here ends the listener early.
    void setSyncListener(const Lifetime& /*owner*/, platform::SyncListener listener) override {
        report = std::move(listener);
    }

    // One pair of values stands for all keys. Each setString replaces the local one, which is how
    // a test sees the winner.
    std::string local;
    std::string remote;
    Lines calls;
    platform::SyncListener report;
};

class CloudConflict : public testing::Test {
protected:
    CloudConflict() { cloud.init(); }

    DeviceConfig device = deviceNamed("amazon");
    ConflictedCloud client;
    // Declared last because it is built from the two members above.
    GameDataCloud cloud{device, client};
};

TEST_F(CloudConflict, TheFurtherGameWinsAndATieKeepsTheDevicesOwn) {
    struct Case {
        std::string local;
        std::string remote;
        bool keepsLocal;
    };
    // The tie uses an indented dump, so the two texts differ although both are at level 7. Levels
    // compare as numbers: 10 beats 9, though as text it would sort first. A level given as the
    // string "9" or inside an array does not count, so level 1 wins there. An unreadable local
    // value loses even to level 0, and also to a remote value that is broken too.
    const Case cases[] = {
        {gameAt(7).dump(), gameAt(7).dump(2), true},
        {gameAt(6).dump(), gameAt(7).dump(), false},
        {gameAt(10).dump(), gameAt(9).dump(), true},
        {gameAt(6).dump(), legacyGameAt(7), false},
        {legacyGameAt(8), gameAt(7).dump(), true},
        {gameAt(1).dump(), "{broken", true},
        {gameAt(1).dump(), R"({"levelData":{"level":"9"}})", true},
        {gameAt(1).dump(), R"({"levelData":[9]})", true},
        {R"({"levelData":9})", gameAt(0).dump(), false},
        {"{broken", "local function init broken", false},
    };
    for (const auto& [local, remote, keepsLocal] : cases) {
        // Saving through the cloud, rather than setting the client's value, marks the slot as one
        // saved in this run, which is the condition for settling it.
        cloud.saveGameString("game0", local);
        client.remote = remote;
        client.report(SyncEvent::uploadFinished);
        // The winner's text is kept exactly as it was, so a legacy value that wins stays in its
        // legacy form at this point.
        EXPECT_EQ(client.local, keepsLocal ? local : remote) << local << " against " << remote;
    }
}

TEST_F(CloudConflict, TheLosingGameCannotSaveOverTheWinnerUntilItCatchesUpOrTheSlotIsLoaded) {
    cloud.saveGame(GAME_MODE_ARCADE, gameAt(2));
    client.remote = gameAt(7).dump();
    client.report(SyncEvent::uploadFinished);

    // Level 6 is still behind the winning 7, so the save is dropped and the slot keeps 7.
    cloud.saveGame(GAME_MODE_ARCADE, gameAt(6));
    EXPECT_EQ(client.local, gameAt(7).dump());
    cloud.saveGame(GAME_MODE_ARCADE, gameAt(8));
    EXPECT_EQ(cloud.loadGame(GAME_MODE_ARCADE).value(), gameAt(8));
    // By now the slot has both passed 7 and been loaded, so even a fall from 8 to 1 is written.
    cloud.saveGame(GAME_MODE_ARCADE, gameAt(1));
    EXPECT_EQ(client.local, gameAt(1).dump());
}

TEST_F(CloudConflict, OnlyGamesSavedInThisRunAreSettledAndOnlyAfterATransfer) {
    // The names "game10" and "other" are not among the keys settled, and "game2" is saved twice to
    // show that it is settled once.
    for (const char* key : {"game2", "game10", "other", "game0", "game2"}) {
        cloud.saveGameString(key, "");
    }
    // Reading a slot does not count as saving it, so "game1" must not turn up below.
    cloud.getGameString("game1");
    client.calls.clear();
    for (const SyncEvent event : {SyncEvent::firstSync, SyncEvent::diskWriteFinished, SyncEvent::throttled,
                                  SyncEvent::newCloudData}) {
        client.report(event);
    }
    // The keys come in the order of their first save, not sorted, and each is set before it is
    // resolved. As the client never clears its conflict, one pair for each key shows that the four
    // events together settle it just once.
    EXPECT_THAT(client.calls, ElementsAre("set game2", "resolve game2", "set game0", "resolve game0"));
}

TEST(GameDataCloud, AGameSavedJustBeforeExitContinuesHereAndElsewhereWithNoFileOfItsOwn) {
    const TempFolder root;
    const Json board = {{"0", {{"0", 4}}}};
    {
        // This run ends with the block, without a flush, right after the save.
        ServicesRig tablet(root, TABLET);
        tablet.start();
        tablet.gameData.saveGame(GAME_MODE_ENDLESS, {{"points", 5}}, {{"level", 3}}, board);
        EXPECT_THAT(tablet.clients.takeCalls(), ElementsAre("cloud.setString game1"));
    }
    EXPECT_FALSE(std::filesystem::exists(root.path() / TABLET.folder / "1game-data.vrd"));
    // The phone has a folder of its own, so it can find the game only through the shared cloud.
    for (const Install& install : {PHONE, TABLET}) {
        ServicesRig rig(root, install);
        rig.start();
        EXPECT_EQ(rig.gameData.loadGame(GAME_MODE_ENDLESS).value().at("boardData"), board);
        EXPECT_FALSE(rig.gameData.loadGame(GAME_MODE_ARCADE).has_value());
    }
}

TEST(GameDataCloud, InstallationsInConflictAllEndWithTheFurthestGame) {
    // Must start in ascending order, as next_permutation then goes through all six orders before
    // it reports that none is left.
    std::array levels = {2, 5, 9};
    do {
        const TempFolder root;
        // Each saves before its sync has started, as the conversion of the earlier release's files does.
        ServicesRig(root, PHONE).cloud.saveGame(GAME_MODE_ARCADE, gameAt(levels[0]));
        ServicesRig(root, SPARE).cloud.saveGame(GAME_MODE_ARCADE, gameAt(levels[1]));
        // The phone's value reaches the cloud first, so the spare then starts with a value that
        // differs from it.
        ServicesRig(root, PHONE).start();
        ServicesRig spare(root, SPARE);
        spare.start();
        spare.clients.flush();

        ServicesRig tablet(root, TABLET);
        tablet.cloud.saveGame(GAME_MODE_ARCADE, gameAt(levels[2]));
        tablet.start();
        tablet.clients.flush();
        // The spare has been running since before the tablet saved, so it is resumed to take up
        // the later result.
        spare.clients.onSystemEvent(platform::SystemEvent::resume);
        ServicesRig phone(root, PHONE);
        phone.start();
        // For the levels 9, 2 and 5 the phone's game must survive both later saves, so the result
        // may not depend on who came last.
        for (ServicesRig* rig : {&tablet, &spare, &phone}) {
            EXPECT_EQ(rig->cloud.loadGame(GAME_MODE_ARCADE).value(), gameAt(9));
            EXPECT_FALSE(rig->clients.cloud().entry("game0").value().inConflict);
        }
    } while (std::ranges::next_permutation(levels).found);
}

TEST(GameDataCloud, ALegacyValueIsConvertedAndAnUnreadableOneLeftAlone) {
    const TempFolder root;
    ServicesRig rig(root, TABLET);
    rig.cloud.saveGameString("game2", legacyGameAt(4));
    EXPECT_EQ(rig.cloud.loadGame(GAME_MODE_SCORE_PANIC).value(), gameAt(4));
    // The slot now gives compact JSON instead of the legacy text that was saved.
    EXPECT_EQ(rig.cloud.getGameString("game2"), gameAt(4).dump());

    for (const char* unreadable : {"", "{broken", "7", "local function init {"}) {
        rig.cloud.saveGameString("game2", unreadable);
        EXPECT_FALSE(rig.cloud.loadGame(GAME_MODE_SCORE_PANIC).has_value()) << unreadable;
        // A value that yields no game is kept as it is, so a failed load destroys nothing.
        EXPECT_EQ(rig.cloud.getGameString("game2"), unreadable);
    }
}

} // namespace
} // namespace quorble::test

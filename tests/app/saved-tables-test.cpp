/*
 * Checks how PlayerState and GameConfig read JSON records with missing, mistyped or out-of-range
 * fields, and what PlayerState writes back. Changed records are compared whole, so the loss of an
 * unknown field would show.
 */
#include "app/saved-tables.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quorble {
namespace {

TEST(PlayerState, ALoadedRecordKeepsItsOwnFieldsAndGetsNoDefaults) {
    EXPECT_TRUE(PlayerState().flag(StateFlag::autoHint));
    const PlayerState loaded(R"({"unknown": [1]})"_json);
    EXPECT_FALSE(loaded.flag(StateFlag::autoHint));
    PlayerState changed = loaded;
    changed.setFlag(StateFlag::didShareFB, true);
    changed.setRewardCheckCount(2);
    EXPECT_EQ(changed.record(), R"({"unknown": [1], "didShareFB": true, "rewardCheckCount": 2})"_json);
    EXPECT_EQ(loaded.record(), R"({"unknown": [1]})"_json);
}

TEST(PlayerState, AFieldOfTheWrongTypeReadsAsAbsent) {
    const PlayerState state(R"({"autoHint": 1, "showedTutorial": "true", "rewardCheckCount": "3",
                                "showedArcadeDialog": true})"_json);
    EXPECT_FALSE(state.flag(StateFlag::autoHint));
    EXPECT_FALSE(state.flag(StateFlag::showedTutorial));
    EXPECT_FALSE(state.rewardCheckCount());
    EXPECT_FALSE(state.showedArcadeDialog(1));
    // An oversized count must still leave room to add one; a value clamped to the very top of its
    // integer type would overflow here.
    EXPECT_GT(PlayerState(R"({"rewardCheckCount": 1e99})"_json).rewardCheckCount().value() + 1, 0);
}

TEST(PlayerState, ArcadePhasesAreAnArrayWithoutGapsAndOtherwiseAnObject) {
    PlayerState state(R"({"showedArcadeDialog": [true]})"_json);
    EXPECT_TRUE(state.showedArcadeDialog(1));
    EXPECT_FALSE(state.showedArcadeDialog(0) || state.showedArcadeDialog(2));
    // Phases count from 1, so [true] is phase 1. Adding 3 leaves a gap at 2 and turns the array
    // into an object with string keys; adding 2 closes the gap and brings the array back.
    state.setShowedArcadeDialog(3);
    EXPECT_EQ(state.record(), R"({"showedArcadeDialog": {"1": true, "3": true}})"_json);
    EXPECT_TRUE(state.showedArcadeDialog(3));
    state.setShowedArcadeDialog(2);
    EXPECT_EQ(state.record(), R"({"showedArcadeDialog": [true, true, true]})"_json);
}

TEST(GameConfig, AnyRecordGivesUsableVolumes) {
    // Numbers are clamped to the range 0 to 1, so -2 gives 0 and 7 gives 1, while text or a
    // missing field gives 0.8.
    const std::tuple<Json, double, double> cases[] = {
        {R"({"musicVolume": 0, "sfxVolume": 0.25})"_json, 0, 0.25},
        {R"({"musicVolume": -2, "sfxVolume": 7})"_json, 0, 1},
        {R"({"musicVolume": "loud"})"_json, 0.8, 0.8},
    };
    for (const auto& [record, music, sfx] : cases) {
        EXPECT_EQ(GameConfig(record).musicVolume(), music) << record;
        EXPECT_EQ(GameConfig(record).sfxVolume(), sfx) << record;
    }
}

} // namespace
} // namespace quorble

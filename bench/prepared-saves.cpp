/*
 * Writes the files that a game finds in its data folder at launch or when it continues, so that a
 * benchmark starts from a known state. The options point the game at the same temporary folder, so
 * the saves and the launch must share it.
 */
#include "prepared-saves.h"

#include "game/saved-game.h"
#include "support/source-folders.h"

#include <nlohmann/json.hpp>

namespace quorble::bench {

namespace {

constexpr int LONG_LEVEL = 1001;
constexpr int SECONDS_LEFT = 200;

} // namespace

LaunchOptions optionsFor(EngineType engineType, const test::TempFolder& documents) {
    return {.engineType = engineType,
            .device = *platform::deviceProfile(platform::deviceProfileNames().front()),
            .seed = 1,
            .resourceFolder = test::assetFolder(),
            .dataFolder = documents.path()};
}

void saveSeasonedPlayer(const test::TempFolder& documents) {
    documents.write("kelmar-flag.vrd", R"({"kelmar": true})");
    documents.write(
        "state-data.vrd",
        R"({"showedTutorial": true, "autoHint": false, "showedArcadeDialog": [true, true, true, true]})");
}

void saveGame(const test::TempFolder& documents, GameMode mode,
              const std::vector<std::pair<BoardIndex, PieceValue>>& specials) {
    // An empty cell is dealt a colour that matches nothing.
    SaveBoardData board;
    // Each cell holds an explicit empty value instead of no value. The special pieces then
    // overwrite theirs, and the last one wins if a cell is given twice.
    board.items.fill({EMPTY_VALUE});
    for (const auto& [at, value] : specials) {
        board[at].value = value;
    }
    const Json record{{"levelData", toJson(SaveLevelData{
                                        .level = LONG_LEVEL, .remainingTime = SECONDS_LEFT, .mode = mode})},
                      {"pointData", toJson(SavePointData())},
                      {"boardData", toJson(board)}};
    // The mode's number begins the file name, so each mode has one save and a second call for it
    // replaces the first.
    documents.write(std::to_string(mode) + "game-data.vrd", record.dump());
}

} // namespace quorble::bench

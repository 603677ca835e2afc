#pragma once

#include "app/game-mode.h"
#include "board/linkup-engine.h"

#include <optional>

namespace quorble {

struct SaveLevelData {
    bool gameOver = false;
    int level = 1;
    int score = 0;
    int remainingTime = 0;
    GameMode mode = GAME_MODE_ARCADE;
    // The one number of the mode's own record: stones collected, seconds played or points towards the target.
    int modeProgress = 0;
};

struct SavePointData {
    int levelPoints = 0;
};

struct SavedGame {
    SaveLevelData levelData;
    SavePointData pointData;
    SaveBoardData boardData;
};

// What these write, `readSavedGame` accepts.
Json toJson(const SaveLevelData& data);
Json toJson(SavePointData data);
Json toJson(const SaveBoardData& data);

// Whether the time of a saved game had not run out. It may still prove to be damaged.
bool canBeContinued(const Json& record);
// Nothing for a record without a board, or with a field that is missing, of the wrong type or out of range.
// A damaged cell is only left without a value.
std::optional<SavedGame> readSavedGame(const Json& record, GameMode mode);

} // namespace quorble

/*
 * Turns a game's level, points and board into JSON and back. The writers cap the level, points and
 * time at the limits that the readers check, so an extreme game can still be read. Reading goes
 * through `member`, which yields null for whatever is absent, so a broken path ends in a failed
 * type check and not in an exception. Level and points must be complete, while the board is read
 * cell by cell with fallbacks.
 */
#include "game/saved-game.h"

#include "game/level-tables.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace quorble {

namespace {

// Far beyond real play, and low enough that no rule's arithmetic overflows.
constexpr int MAX_LEVEL = 100'000;
constexpr int MAX_COUNT = 1'000'000'000;
// Seconds that are believed on any level, however short.
constexpr int PLAUSIBLE_TIME = 3600;

struct ModeRecord {
    const char* name;
    const char* field;
};

// Reader and writer both take the names from here; a save that holds another mode's record has no
// progress and is refused.
ModeRecord modeRecordOf(GameMode mode) {
    if (mode == GAME_MODE_ARCADE) {
        return {"arcadeMode", "stones"};
    }
    return mode == GAME_MODE_ENDLESS ? ModeRecord{"endlessMode", "elapseTime"}
                                     : ModeRecord{"scorePanicMode", "panicScore"};
}

// A level limit of 60 still allows 3600, while a limit of 5000 allows 5000.
int maxTimeOf(GameMode mode, int level) {
    return std::max(timeLimitOfLevel(mode, level), PLAUSIBLE_TIME);
}

// Null when absent, or when `record` is no object.
const Json& member(const Json& record, const std::string& name) {
    static const Json absent;
    const auto found = record.find(name);
    return found == record.end() ? absent : *found;
}

std::optional<int> wholeNumber(const Json& value, int low, int high) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    // Read as a double so that the range is checked before the cast, which would be undefined for
    // a value too large for an int. 12.0 passes, 12.5 does not.
    const auto number = value.get<double>();
    const bool isValid = number >= low && number <= high && number == std::floor(number);
    return isValid ? std::optional(static_cast<int>(number)) : std::nullopt;
}

std::optional<int> count(const Json& value) {
    return wholeNumber(value, 0, MAX_COUNT);
}

std::optional<SaveLevelData> readLevelData(const Json& record, GameMode mode) {
    const auto [modeName, modeField] = modeRecordOf(mode);
    const Json& gameOver = member(record, "gameOver");
    const auto level = wholeNumber(member(record, "level"), 1, MAX_LEVEL);
    const auto score = count(member(record, "score"));
    // A bad level is replaced by 1 just to look up a limit; the record is refused below all the
    // same.
    const auto time = wholeNumber(member(record, "remainingTime"), 0, maxTimeOf(mode, level.value_or(1)));
    const auto progress = count(member(member(record, modeName), modeField));
    // A missing `gameOver` is accepted and read as false.
    if (!level || !score || !time || !progress || !(gameOver.is_null() || gameOver.is_boolean())) {
        return std::nullopt;
    }
    return SaveLevelData{gameOver == true, *level, *score, *time, mode, *progress};
}

SaveBoardData readBoard(const Json& rows) {
    SaveBoardData board;
    for (const BoardIndex at : ALL_CELLS) {
        const Json& cell = member(member(rows, std::to_string(at.row)), std::to_string(at.col));
        board[at] = {wholeNumber(member(cell, "value"), -MAX_COUNT, MAX_COUNT),
                     count(member(cell, "colorValue")).value_or(EMPTY_VALUE)};
    }
    return board;
}

} // namespace

Json toJson(const SaveLevelData& data) {
    const auto [modeName, modeField] = modeRecordOf(data.mode);
    // Capped first, because the reader will look up the time limit with the level as stored.
    const int level = std::min(data.level, MAX_LEVEL);
    return {
        {"gameOver", data.gameOver},
        {"level", level},
        {"score", std::min(data.score, MAX_COUNT)},
        {"remainingTime", std::clamp(data.remainingTime, 0, maxTimeOf(data.mode, level))},
        {"mode", data.mode},
        {modeName, {{modeField, std::min(data.modeProgress, MAX_COUNT)}}},
    };
}

Json toJson(SavePointData data) {
    return {{"levelPoints", std::min(data.levelPoints, MAX_COUNT)}};
}

Json toJson(const SaveBoardData& data) {
    Json rows;
    for (const BoardIndex at : ALL_CELLS) {
        Json& cell = rows[std::to_string(at.row)][std::to_string(at.col)];
        cell["colorValue"] = data[at].colorValue;
        // An empty optional writes no key, which the reader turns back into an empty optional.
        if (const auto value = data[at].value) {
            cell["value"] = *value;
        }
    }
    return {{"board", std::move(rows)}};
}

bool canBeContinued(const Json& record) {
    // Null differs from true, so a record without the flag counts as one to continue.
    return member(member(record, "levelData"), "gameOver") != true;
}

std::optional<SavedGame> readSavedGame(const Json& record, GameMode mode) {
    const auto levelData = readLevelData(member(record, "levelData"), mode);
    const auto levelPoints = count(member(member(record, "pointData"), "levelPoints"));
    const Json& rows = member(member(record, "boardData"), "board");
    if (!levelData || !levelPoints || !rows.is_object()) {
        return std::nullopt;
    }
    return SavedGame{*levelData, {*levelPoints}, readBoard(rows)};
}

} // namespace quorble

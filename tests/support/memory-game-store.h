#pragma once

#include "app/game-save.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>

namespace quorble::test {

// Stands in for the cloud copy of the saved games.
class MemoryGameStore : public SavedGameStore {
public:
    void saveGame(GameMode slot, const Json& savedGame) override { games[slot] = savedGame; }
    std::optional<Json> loadGame(GameMode slot) override {
        return games.contains(slot) ? std::make_optional(games.at(slot)) : std::nullopt;
    }

    std::map<GameMode, Json> games;
};

} // namespace quorble::test

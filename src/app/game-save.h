#pragma once

#include "app/device-config.h"
#include "app/game-mode.h"
#include "app/saved-tables.h"
#include "common/platform-names.h"
#include "platform/files.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quorble {

// A place other than the documents folder that keeps one saved game for each mode.
class SavedGameStore {
public:
    virtual ~SavedGameStore() = default;

    virtual void saveGame(GameMode slot, const Json& savedGame) = 0;
    virtual std::optional<Json> loadGame(GameMode slot) = 0;
};

// The game's only access to stored data. Whatever is missing or cannot be decoded loads as nothing.
class GameData {
public:
    // `cloud` keeps the saved games on the Amazon store, and is not used elsewhere.
    GameData(platform::JsonStore& store, const DeviceConfig& device, SavedGameStore& cloud, Console& console);

    // A null member is left out of the record.
    void saveGame(GameMode slot, const Json& pointData, const Json& levelData, const Json& boardData);
    std::optional<Json> loadGame(GameMode slot);

    void saveState(const PlayerState& state);
    std::optional<PlayerState> loadState();
    void saveConfig(const GameConfig& config);
    std::optional<GameConfig> loadConfig();
    void saveAudit(const Audit& audit);
    std::optional<Audit> loadAudit();

    // The marker that this release has run here, which stops a second conversion.
    void saveKelmarFlag();
    std::optional<Json> loadKelmarFlag();
    // Converts the saves of the earlier release, unless the marker says that this has been done.
    void checkFilesSavedFromDrosk();

private:
    std::optional<std::filesystem::path> folderToConvert();
    void convertFolder(const std::filesystem::path& oldFolder);

    platform::JsonStore& store_;
    const DeviceConfig& device_;
    SavedGameStore& cloud_;
    Console& console_;
};

} // namespace quorble

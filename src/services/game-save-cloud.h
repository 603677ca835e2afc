#pragma once

#include "app/device-config.h"
#include "app/game-save.h"
#include "common/platform-names.h"
#include "platform/services/cloud-client.h"
#include "vek/vek-list.h"

#include <map>
#include <optional>
#include <string>

namespace quorble {

// The saved games of the Amazon store, which live in its cloud. Elsewhere it stores and gives nothing.
class GameDataCloud final : public SavedGameStore {
public:
    GameDataCloud(const DeviceConfig& device, platform::CloudClient& client);

    // From now on a conflict on a game saved during this run is settled in favour of the higher level, and a
    // tie in favour of this device. Saving and loading work before it too.
    void init();

    // A game that has lost a conflict may still be in play, and its next save would undo the outcome. So
    // until the slot is loaded again, a game behind the winner is not stored.
    void saveGame(GameMode slot, const Json& savedGame) override;
    // A game left by the earlier release is stored again in the current form.
    std::optional<Json> loadGame(GameMode slot) override;

    void saveGameString(const std::string& key, const std::string& text);
    std::optional<std::string> getGameString(const std::string& key);

private:
    void onSyncEvent(platform::SyncEvent event);
    void checkConflicts();
    void resolveConflict(const std::string& key, const platform::CloudEntry& entry);
    void noteWinner(const std::string& key, const std::string& text);

    const DeviceConfig& device_;
    platform::CloudClient& client_;
    // Those stored during this run, in the order of their first store.
    VEKList<std::string> knownKeys_;
    // By key: what this run has last stored or loaded.
    std::map<std::string, std::string> textsInPlay_;
    // By key: the level of a game from the cloud that has won a conflict and has not been loaded yet.
    std::map<std::string, double> unloadedWinners_;
    Lifetime lifetime_;
};

} // namespace quorble

#pragma once

#include "common/platform-names.h"
#include "platform/files.h"

#include <memory>
#include <optional>

namespace quorble {

// What is kept of any saved record when it is read: far more than the game writes, and little enough that a
// damaged or tampered file costs no more than a moment at the start. Saved games nest five deep.
constexpr platform::JsonLimits SAVED_RECORD_LIMITS{
    .depth = 8, .entries = 1024, .textBytes = 4096, .values = 65536};

// A value over one saved JSON record. A loaded record stands as it is: fields that we do not know stay, and
// those that it lacks are not filled in from the defaults. A field of the wrong type reads as absent.
class SavedTable {
public:
    const Json& record() const { return *record_; }

protected:
    // Anything but an object counts as an empty record.
    explicit SavedTable(const Json& record);
    SavedTable(const SavedTable& other);
    SavedTable& operator=(const SavedTable& other);
    ~SavedTable();

    // Null when absent.
    const Json& field(const char* name) const;
    Json& fieldToWrite(const char* name);

private:
    std::unique_ptr<Json> record_;
};

enum class StateFlag {
    autoHint,
    showedTutorial,
    didEnableFacebook,
    didRateApp,
    didLikeTobrik,
    didLikeApp,
    didFollowTwitter,
    didShareFB
};

// What the player has seen, chosen and done.
class PlayerState : public SavedTable {
public:
    PlayerState();
    explicit PlayerState(const Json& record) : SavedTable(record) {}

    // False when absent.
    bool flag(StateFlag which) const;
    void setFlag(StateFlag which, bool value);
    bool showedArcadeDialog(int phase) const;
    void setShowedArcadeDialog(int phase);
    std::optional<int> rewardCheckCount() const;
    void setRewardCheckCount(int count);
};

// The sound settings. Volumes run from 0 to 1, whatever the record holds.
class GameConfig : public SavedTable {
public:
    GameConfig();
    explicit GameConfig(const Json& record) : SavedTable(record) {}

    double musicVolume() const;
    double sfxVolume() const;
    void setMusicVolume(double volume);
    void setSfxVolume(double volume);
};

// Play statistics, which the game only carries from save to save.
class Audit : public SavedTable {
public:
    Audit();
    explicit Audit(const Json& record) : SavedTable(record) {}
};

} // namespace quorble

/*
 * Gives typed access to JSON records for the player's state, the volumes and the audit.
 * `SavedTable` owns the record, and the other classes read and write it by field name. A record
 * may come from a file, so the getters check a field's type and fall back or clamp where it does
 * not fit. Default constructors supply the starting values of a new table.
 */
#include "app/saved-tables.h"

#include "app/numbered-map.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace quorble {

namespace {

constexpr double DEFAULT_VOLUME = 0.8;
// Leaves room to count on from whatever a file holds.
constexpr double MAX_COUNT = 1e9;

// These names are the keys in the saved record, so changing one would make flags saved under the
// old name read as false.
const char* nameOf(StateFlag flag) {
    switch (flag) {
    case StateFlag::autoHint:
        return "autoHint";
    case StateFlag::showedTutorial:
        return "showedTutorial";
    case StateFlag::didEnableFacebook:
        return "didEnableFacebook";
    case StateFlag::didRateApp:
        return "didRateApp";
    case StateFlag::didLikeTobrik:
        return "didLikeTobrik";
    case StateFlag::didLikeApp:
        return "didLikeApp";
    case StateFlag::didFollowTwitter:
        return "didFollowTwitter";
    case StateFlag::didShareFB:
        return "didShareFB";
    }
    return "";
}

// A missing field, null, the number 1 and the text "true" all count as false.
bool isTrue(const Json& value) {
    return value.is_boolean() && value.get<bool>();
}

// A stored 1.7 becomes 1, while a missing value or a text such as "0.5" gives the default.
double volumeOf(const Json& value) {
    return value.is_number() ? std::clamp(value.get<double>(), 0.0, 1.0) : DEFAULT_VOLUME;
}

} // namespace

// Anything but an object is replaced by an empty one, since the access by name below needs an
// object.
SavedTable::SavedTable(const Json& record)
    : record_(std::make_unique<Json>(record.is_object() ? record : Json::object())) {}

// Copies the record and not the pointer, so a change to one table leaves the other alone.
SavedTable::SavedTable(const SavedTable& other) : SavedTable(other.record()) {}

SavedTable& SavedTable::operator=(const SavedTable& other) {
    *record_ = other.record();
    return *this;
}

SavedTable::~SavedTable() = default;

// The absent value is static because a reference to it is returned. Being null, it fails the type
// checks of the getters.
const Json& SavedTable::field(const char* name) const {
    static const Json ABSENT;
    return record_->contains(name) ? record_->at(name) : ABSENT;
}

// Adds the field as null when it is missing, so use it only for writing.
Json& SavedTable::fieldToWrite(const char* name) {
    return (*record_)[name];
}

PlayerState::PlayerState()
    : SavedTable(Json{{"firstRun", true},
                      {"showedTutorial", false},
                      {"showedGameContextHelp", Json::object()},
                      {"autoHint", true}}) {}

bool PlayerState::flag(StateFlag which) const {
    return isTrue(field(nameOf(which)));
}

void PlayerState::setFlag(StateFlag which, bool value) {
    fieldToWrite(nameOf(which)) = value;
}

bool PlayerState::showedArcadeDialog(int phase) const {
    // This is a copy, so the look-up below may add a missing phase without changing the record.
    Json phases = numberedMap::toObject(field("showedArcadeDialog"));
    return isTrue(phases[std::to_string(phase)]);
}

void PlayerState::setShowedArcadeDialog(int phase) {
    Json& saved = fieldToWrite("showedArcadeDialog");
    Json phases = numberedMap::toObject(saved);
    phases[std::to_string(phase)] = true;
    // The saved form depends on the phases so far. Setting phase 2 first saves {"2": true}, and
    // setting phase 1 next turns that into [true, true].
    saved = numberedMap::toSavedForm(std::move(phases));
}

std::optional<int> PlayerState::rewardCheckCount() const {
    const Json& count = field("rewardCheckCount");
    if (!count.is_number()) {
        return std::nullopt;
    }
    // Clamping must come before the cast, as converting a double beyond the range of int is
    // undefined. A stored 5e12 gives 1000000000, and 2.9 is cut to 2.
    return static_cast<int>(std::clamp(count.get<double>(), -MAX_COUNT, MAX_COUNT));
}

void PlayerState::setRewardCheckCount(int count) {
    fieldToWrite("rewardCheckCount") = count;
}

GameConfig::GameConfig() : SavedTable(Json{{"musicVolume", DEFAULT_VOLUME}, {"sfxVolume", DEFAULT_VOLUME}}) {}

double GameConfig::musicVolume() const {
    return volumeOf(field("musicVolume"));
}

double GameConfig::sfxVolume() const {
    return volumeOf(field("sfxVolume"));
}

void GameConfig::setMusicVolume(double volume) {
    fieldToWrite("musicVolume") = std::clamp(volume, 0.0, 1.0);
}

void GameConfig::setSfxVolume(double volume) {
    fieldToWrite("sfxVolume") = std::clamp(volume, 0.0, 1.0);
}

// A list of pairs that each start with a text becomes a JSON object, not an array.
Audit::Audit()
    : SavedTable(Json{{"playedMode", Json::object()},
                      {"maxLevelReached", 0},
                      {"levelsPlayed", 0},
                      {"pointsAchieved", 0},
                      {"survivedSpeedDemon", false},
                      {"survivedBlockStorm", false},
                      {"survivedVirus", false},
                      {"starsCollected", 0},
                      {"secondsPlayedFrenzy", 0},
                      {"reportedReachedLevel", 0},
                      {"reportedPlayedLevel", 0},
                      {"reportedPoints", 0},
                      {"reportedStars", 0},
                      {"reportedFrenzySeconds", 0},
                      {"achievementsUnlocked", Json::object()}}) {}

} // namespace quorble

/*
 * Stores each game slot as text under its own key in the cloud, on Amazon store devices only, and
 * settles conflicts by the higher level. `textsInPlay_` holds the text last loaded or saved here
 * for a key. When a sync brings another text with a level, that level goes into
 * `unloadedWinners_`, and `saveGame` then refuses lower games until `loadGame` has fetched the
 * winner. This keeps a running game from overwriting progress made on another device.
 */
#include "services/game-save-cloud.h"

#include "app/legacy-record.h"
#include "platform/files.h"

#include <nlohmann/json.hpp>

namespace quorble {

namespace {

constexpr std::string_view KEY_PREFIX = "game";

std::string keyOf(GameMode slot) {
    return std::string(KEY_PREFIX) + std::to_string(slot);
}

// Exactly one character has to follow the prefix: game2 matches, game and game10 do not.
bool isGameKey(const std::string& key) {
    return key.size() == KEY_PREFIX.size() + 1 && key.starts_with(KEY_PREFIX);
}

bool isLegacy(const std::string& text) {
    return text.find(LEGACY_MARKER) != std::string::npos;
}

// Legacy and current texts are both accepted; whatever doesn't decode to an object counts as no
// game.
std::optional<Json> decodeGame(const std::string& text) {
    platform::JsonDropped dropped;
    auto game = isLegacy(text) ? readLegacyRecord(text, SAVED_RECORD_LIMITS, dropped)
                               : platform::decodeJson(text, SAVED_RECORD_LIMITS, dropped);
    if (!game || !game->is_object()) {
        return std::nullopt;
    }
    return game;
}

// Nothing for a text that is no saved game with a level.
std::optional<double> levelOf(const std::string& text) {
    const auto game = decodeGame(text);
    const Json::json_pointer level("/levelData/level");
    if (!game || !game->contains(level) || !game->at(level).is_number()) {
        return std::nullopt;
    }
    return game->at(level).get<double>();
}

const std::string& valueToKeep(const platform::CloudEntry& entry) {
    const auto localLevel = levelOf(entry.localValue);
    const auto cloudLevel = levelOf(entry.cloudValue);
    // A tie keeps the local text: 7 against 7 stays local, 5 against 8 takes the cloud's. A text
    // without a level loses to one with a level, and if both lack one the cloud's is kept.
    const bool keepsLocal = localLevel && (!cloudLevel || *localLevel >= *cloudLevel);
    return keepsLocal ? entry.localValue : entry.cloudValue;
}

} // namespace

GameDataCloud::GameDataCloud(const DeviceConfig& device, platform::CloudClient& client)
    : device_(device), client_(client) {}

void GameDataCloud::init() {
    if (device_.isAmazonStore()) {
        client_.setSyncListener(lifetime_, [this](platform::SyncEvent event) { onSyncEvent(event); });
    }
}

void GameDataCloud::saveGame(GameMode slot, const Json& savedGame) {
    const std::string key = keyOf(slot);
    const std::string text = platform::encodeJson(savedGame);
    const auto winner = unloadedWinners_.find(key);
    // With a winner at level 8, a save at 6 is dropped and one at 8 goes through. A text without a
    // level compares as less than any number, so it is dropped too.
    if (winner == unloadedWinners_.end() || levelOf(text) >= winner->second) {
        saveGameString(key, text);
    }
}

std::optional<Json> GameDataCloud::loadGame(GameMode slot) {
    // Loading takes up the winner, so later saves are no longer held to its level.
    unloadedWinners_.erase(keyOf(slot));
    const auto text = getGameString(keyOf(slot));
    if (!text) {
        return std::nullopt;
    }
    textsInPlay_[keyOf(slot)] = *text;
    auto game = decodeGame(*text);
    if (game && isLegacy(*text)) {
        // Rewrites an old record in the current format, then returns what was stored.
        saveGame(slot, *game);
        return platform::decodeJson(getGameString(keyOf(slot)).value_or(""));
    }
    return game;
}

void GameDataCloud::saveGameString(const std::string& key, const std::string& text) {
    if (!device_.isAmazonStore()) {
        return;
    }
    if (knownKeys_.indexOf(key) == 0) {
        knownKeys_.add(key);
    }
    textsInPlay_[key] = text;
    client_.setString(key, text);
}

std::optional<std::string> GameDataCloud::getGameString(const std::string& key) {
    if (!device_.isAmazonStore()) {
        return std::nullopt;
    }
    const auto entry = client_.entry(key);
    return entry ? std::optional(entry->localValue) : std::nullopt;
}

void GameDataCloud::onSyncEvent(platform::SyncEvent event) {
    if (event == platform::SyncEvent::newCloudData || event == platform::SyncEvent::uploadFinished) {
        checkConflicts();
    }
}

void GameDataCloud::checkConflicts() {
    for (const std::string& key : knownKeys_) {
        const auto entry = client_.entry(key);
        if (!entry || !isGameKey(key)) {
            continue;
        }
        if (entry->inConflict) {
            resolveConflict(key, *entry);
        } else {
            // A conflict that another device has settled arrives as a plain new value.
            noteWinner(key, entry->localValue);
        }
    }
}

void GameDataCloud::resolveConflict(const std::string& key, const platform::CloudEntry& entry) {
    const std::string& kept = valueToKeep(entry);
    noteWinner(key, kept);
    // Goes straight to the client, since `saveGameString` would mark the text as in play before
    // the game has loaded it.
    client_.setString(key, kept);
    client_.markResolved(key);
}

void GameDataCloud::noteWinner(const std::string& key, const std::string& text) {
    // The game already runs on this text, as after its own upload, so there is no winner to wait
    // for.
    if (text == textsInPlay_[key]) {
        return;
    }
    if (const auto level = levelOf(text)) {
        unloadedWinners_[key] = *level;
    }
}

} // namespace quorble

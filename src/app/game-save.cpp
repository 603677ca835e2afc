/*
 * Saves and loads the game's records, and converts the files of an earlier release. State, config
 * and audit go to the JSON store, whereas saved games go to the cloud store when the device uses
 * the Amazon store. The conversion picks the old folder, reads its files as legacy records, writes
 * them to the current stores and flushes the JSON store. It leaves the marker unset, so the caller
 * must call `saveKelmarFlag` afterwards and not before, or the old files would be skipped.
 */
#include "app/game-save.h"

#include "app/legacy-record.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace quorble {

namespace {

namespace fs = std::filesystem;

constexpr char STATE_FILE[] = "state-data.vrd";
constexpr char CONFIG_FILE[] = "config-data.vrd";
constexpr char AUDIT_FILE[] = "audit-data.vrd";
constexpr char KELMAR_FILE[] = "kelmar-flag.vrd";

// The mode's number leads the name, so GAME_MODE_ENDLESS gives "1game-data.vrd".
std::string gameFile(GameMode slot) {
    return std::to_string(slot) + "game-data.vrd";
}

// Gives nothing in place of a default table, so the caller can tell a missing record from a stored
// one.
template <class Table>
std::optional<Table> loadTable(platform::JsonStore& store, const char* fileName) {
    if (const auto record = store.load(fileName, SAVED_RECORD_LIMITS)) {
        return Table(*record);
    }
    return std::nullopt;
}

// A file that already holds JSON gives nothing. This lets a repeated conversion in the store's own
// folder pass over files converted before.
std::optional<Json> readLegacyFile(const fs::path& file, Console& console) {
    const auto text = platform::readFile(file);
    platform::JsonDropped dropped;
    auto record = text ? readLegacyRecord(*text, SAVED_RECORD_LIMITS, dropped) : std::nullopt;
    if (dropped.any()) {
        console.print("WARNING: " + file.string() + " holds more than a record may; dropped " +
                      dropped.describe());
    }
    return record;
}

// Swaps everything from "/app_data/" on for "/files/", so "/data/x/app_data/docs" gives
// "/data/x/files/". The path is made absolute first, as a relative one might not show that part.
// If that fails the path is empty, and the result is nothing.
std::optional<fs::path> oldAndroidFolder(const fs::path& documents) {
    std::error_code ignored;
    const std::string path = fs::absolute(documents, ignored).generic_string();
    const std::size_t appData = path.find("/app_data/");
    if (appData == std::string::npos) {
        return std::nullopt;
    }
    return path.substr(0, appData) + "/files/";
}

// Only the JSON value true counts. A marker without this member is treated like a missing one.
bool hasRollback(const std::optional<Json>& marker) {
    return marker && marker->value("rollback", Json()) == true;
}

} // namespace

GameData::GameData(platform::JsonStore& store, const DeviceConfig& device, SavedGameStore& cloud,
                   Console& console)
    : store_(store), device_(device), cloud_(cloud), console_(console) {}

void GameData::saveGame(GameMode slot, const Json& pointData, const Json& levelData, const Json& boardData) {
    Json savedGame = Json::object();
    const auto keep = [&](const char* name, const Json& member) {
        if (!member.is_null()) {
            savedGame[name] = member;
        }
    };
    keep("levelData", levelData);
    keep("pointData", pointData);
    keep("boardData", boardData);
    if (device_.isAmazonStore()) {
        cloud_.saveGame(slot, savedGame);
    } else {
        store_.save(gameFile(slot), savedGame);
    }
}

std::optional<Json> GameData::loadGame(GameMode slot) {
    return device_.isAmazonStore() ? cloud_.loadGame(slot) : store_.load(gameFile(slot), SAVED_RECORD_LIMITS);
}

void GameData::saveState(const PlayerState& state) {
    store_.save(STATE_FILE, state.record());
}

std::optional<PlayerState> GameData::loadState() {
    return loadTable<PlayerState>(store_, STATE_FILE);
}

void GameData::saveConfig(const GameConfig& config) {
    store_.save(CONFIG_FILE, config.record());
}

std::optional<GameConfig> GameData::loadConfig() {
    return loadTable<GameConfig>(store_, CONFIG_FILE);
}

void GameData::saveAudit(const Audit& audit) {
    store_.save(AUDIT_FILE, audit.record());
}

std::optional<Audit> GameData::loadAudit() {
    return loadTable<Audit>(store_, AUDIT_FILE);
}

void GameData::saveKelmarFlag() {
    store_.save(KELMAR_FILE, Json{{"kelmar", true}, {"rollback", true}, {"stars", true}});
}

std::optional<Json> GameData::loadKelmarFlag() {
    return store_.load(KELMAR_FILE, SAVED_RECORD_LIMITS);
}

void GameData::checkFilesSavedFromDrosk() {
    if (const auto oldFolder = folderToConvert()) {
        convertFolder(*oldFolder);
        // Were the marker to reach the disk first, a crash now would lose the old saves for good.
        store_.flush();
    }
}

std::optional<fs::path> GameData::folderToConvert() {
    // On Android the presence of a marker is enough to stop the conversion, while on iOS below its
    // rollback member must also be true.
    if (device_.isAndroid() && !loadKelmarFlag()) {
        auto oldFolder = oldAndroidFolder(store_.folder());
        if (!oldFolder) {
            console_.print(">>>> no drosk file found!!");
        }
        return oldFolder;
    }
    if (device_.isiOS() && !hasRollback(loadKelmarFlag())) {
        // The old files share the store's folder and file names here, so converting replaces them
        // in place.
        return store_.folder();
    }
    return std::nullopt;
}

void GameData::convertFolder(const fs::path& oldFolder) {
    for (const char* fileName : {STATE_FILE, CONFIG_FILE, AUDIT_FILE}) {
        // Each file is handled by itself: one that is missing or not a legacy record is skipped,
        // and the store keeps what it has under that name.
        if (const auto record = readLegacyFile(oldFolder / fileName, console_)) {
            store_.save(fileName, *record);
        }
    }
    for (const GameMode slot : {GAME_MODE_ARCADE, GAME_MODE_ENDLESS, GAME_MODE_SCORE_PANIC}) {
        if (const auto game = readLegacyFile(oldFolder / gameFile(slot), console_)) {
            // Goes through `saveGame` so that a converted game also reaches the cloud store where
            // that is in use. A part that the old record lacks arrives as null and is left out.
            saveGame(slot, game->value("pointData", Json()), game->value("levelData", Json()),
                     game->value("boardData", Json()));
        }
    }
}

} // namespace quorble

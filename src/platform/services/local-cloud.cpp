/*
 * Syncs texts between installations through a shared folder that holds one file for each of them.
 * The device's own copy is loaded on first need; from then on the values live in memory, and
 * `store` writes them to the documents and, once the sync has started, to the cloud. `download`
 * merges the files of the folder into the same values, which may leave a rival beside a local
 * value until `markResolved`. The listener hears of these steps later, through the event queue.
 */
#include "platform/services/local-cloud.h"

#include "platform/services/records.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <set>
#include <system_error>
#include <utility>

namespace platform {

namespace {

constexpr std::string_view ID_DIGITS = "0123456789abcdef";
constexpr std::size_t ID_LENGTH = 16;
constexpr const char* COPY_EXTENSION = ".json";

// Not from a seeded generator: two installations must differ even when they play the same game.
std::string newInstallationId() {
    std::random_device entropy;
    std::string id(ID_LENGTH, '0');
    std::ranges::generate(id, [&] { return ID_DIGITS[entropy() % ID_DIGITS.size()]; });
    return id;
}

// The id names a file, so nothing else may pass for one.
bool isInstallationId(const std::string& id) {
    return id.size() == ID_LENGTH && id.find_first_not_of(ID_DIGITS) == std::string::npos;
}

// Accepts a record only as a whole: it needs a text and at least one count. A count of 3 passes,
// while -1, 1.5 or "3" makes the whole record count as nothing.
std::optional<Revision> readRevision(const Json& record) {
    const auto value = record.find("value");
    const Json changes = memberOr(record, "changes", Json::object());
    const bool areCounts = std::all_of(changes.begin(), changes.end(),
                                       [](const Json& count) { return count.is_number_unsigned(); });
    if (value == record.end() || !value->is_string() || changes.empty() || !areCounts) {
        return std::nullopt;
    }
    return Revision{value->get<std::string>(), changes.get<decltype(Revision::changes)>()};
}

// The set gives the paths a fixed order, whatever order the folder lists them in. A folder that is
// missing or cannot be read sets `error` instead of throwing, and what was found so far is
// returned.
std::set<std::filesystem::path> copiesIn(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> copies;
    std::error_code error;
    for (std::filesystem::directory_iterator file(folder, error), end; !error && file != end;
         file.increment(error)) {
        if (file->path().extension() == COPY_EXTENSION && isInstallationId(file->path().stem().string())) {
            copies.insert(file->path());
        }
    }
    return copies;
}

} // namespace

LocalCloud::LocalCloud(Scheduler& scheduler, Console& console, JsonStore& documents,
                       std::filesystem::path cloudFolder, CallLog& calls)
    : console_(console),
      documents_(documents),
      cloudFolder_(std::move(cloudFolder)),
      calls_(calls),
      events_(scheduler) {}

void LocalCloud::startSync() {
    if (cloud_) {
        return;
    }
    // The device's copy must be in memory first, so that the download merges into it and the
    // upload has an id to be named after.
    loadOnce();
    cloud_.emplace(cloudFolder_, console_);
    events_.post(SyncEvent::firstSync);
    download();
    // Also sends up what was stored while the sync was off.
    if (!values_.empty()) {
        store();
    }
}

void LocalCloud::refresh() {
    // Without news nothing is written, so such a refresh posts no events either.
    if (cloud_ && download()) {
        store();
    }
}

void LocalCloud::flush() {
    if (cloud_) {
        cloud_->flush();
    }
}

void LocalCloud::setString(const std::string& key, const std::string& value) {
    calls_.add({"cloud.setString", key});
    // Without the load the id would still be empty, and the stored values would be missing from
    // the file that `store` rewrites.
    loadOnce();
    values_[key].set(installation_, value);
    store();
}

std::optional<CloudEntry> LocalCloud::entry(const std::string& key) {
    calls_.add({"cloud.entry", key});
    loadOnce();
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    const Revision& local = found->second.local();
    const Revision* rival = found->second.rival();
    return CloudEntry{.localValue = local.value,
                      .cloudValue = rival ? rival->value : local.value,
                      .inConflict = rival != nullptr};
}

void LocalCloud::markResolved(const std::string& key) {
    calls_.add({"cloud.markResolved", key});
    // Before the copy is loaded the map is empty, and without a rival there is nothing to settle;
    // either way no file is written.
    if (const auto found = values_.find(key); found != values_.end() && found->second.rival()) {
        found->second.resolve(installation_);
        store();
    }
}

void LocalCloud::setSyncListener(const Lifetime& owner, SyncListener listener) {
    calls_.add({"cloud.setSyncListener"});
    events_.setListener(owner, std::move(listener));
}

void LocalCloud::loadOnce() {
    if (!installation_.empty()) {
        return;
    }
    const Json copy = documents_.load(FILE_NAME).value_or(Json::object());
    const auto id = memberOr(copy, "installation", "").get<std::string>();
    // An id that is absent or malformed gives way to a new one, which reaches the disk with the
    // next `store`. Once the id is set, the copy counts as loaded.
    installation_ = isInstallationId(id) ? id : newInstallationId();
    receive(copy);
}

bool LocalCloud::receive(const Json& copy) {
    bool isNews = false;
    // `items` refers to the object it is called on, so this needs a name that outlives the loop.
    const Json values = memberOr(copy, "values", Json::object());
    for (const auto& [key, record] : values.items()) {
        // The check comes before `values_[key]`, which would otherwise create an entry for a
        // broken record. The other records are still read.
        if (auto revision = readRevision(record)) {
            isNews |= values_[key].receive(std::move(*revision));
        }
    }
    return isNews;
}

bool LocalCloud::download() {
    bool isNews = false;
    // The folder may also hold this installation's own file, which is merged like the rest.
    for (const auto& path : copiesIn(cloudFolder_)) {
        if (const auto copy = decodeJson(readFile(path).value_or(""))) {
            isNews |= receive(*copy);
        }
    }
    if (isNews) {
        events_.post(SyncEvent::newCloudData);
    }
    return isNews;
}

// Rivals are left out: they stay in their own installations' files, where the next sync finds them again.
void LocalCloud::store() {
    Json copy = {{"installation", installation_}};
    for (const auto& [key, value] : values_) {
        copy["values"][key] = {{"value", value.local().value}, {"changes", value.local().changes}};
    }
    documents_.save(FILE_NAME, copy);
    events_.post(SyncEvent::diskWriteFinished);
    if (cloud_) {
        // The id with the extension is the very form that `copiesIn` looks for, such as
        // 0123456789abcdef.json, so the other installations find this file.
        cloud_->save(installation_ + COPY_EXTENSION, copy);
        events_.post(SyncEvent::uploadFinished);
    }
}

} // namespace platform

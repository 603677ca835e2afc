/*
 * Reads and replaces whole files, turns JSON text into values with or without limits, and builds a
 * store of records on top of both. A saved record is encoded at once and queued in `waiting_`; the
 * writer thread moves one text at a time to `writing_`, replaces the file and then calls the
 * listener. Loading looks through those two places before the disk. `mutex_` guards both, and
 * `changed_` tells of new work as well as of finished work.
 */
#include "platform/files.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Made at first use, so it exists in whatever order static objects are set up. No lock guards it,
// which is why it must be set before a writer thread may read it.
AfterWrite& afterWriteListener() {
    static AfterWrite listener;
    return listener;
}

constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t{16} * 1024 * 1024;
constexpr int MAX_JSON_DEPTH = 64;
// Applies only when a file is created, and the process's umask takes bits away: with 022 the file
// gets 0644.
constexpr mode_t FILE_MODE = 0666;

// Owns one system file descriptor, -1 when there is none. It cannot be copied, since two owners
// would close the same number twice.
class Descriptor {
public:
    Descriptor(const fs::path& path, int flags)
        : number_(::open(path.c_str(), flags | O_CLOEXEC, FILE_MODE)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (isOpen()) {
            ::close(number_);
        }
    }

    bool isOpen() const { return number_ >= 0; }
    bool sync() const { return ::fsync(number_) == 0; }
    // The number is given up before the result is known, so the destructor does not close it again
    // after a failure.
    bool close() { return ::close(std::exchange(number_, -1)) == 0; }
    // The system may take fewer bytes than offered: if it takes 4 of 10, the next round offers the
    // other 6. An interrupted call is repeated, while one that takes nothing ends the loop, which
    // could otherwise run forever.
    bool write(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t written = ::write(number_, bytes.data(), bytes.size());
            if (written > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(written));
            } else if (written == 0 || errno != EINTR) {
                return false;
            }
        }
        return true;
    }

private:
    int number_;
};

// Passes on the outcome of a system call, and words its failure.
bool check(bool hasSucceeded, std::string& error) {
    // Callers check while their descriptor is still in scope, so the close in its destructor
    // cannot overwrite errno first.
    if (!hasSucceeded) {
        error = std::generic_category().message(errno);
    }
    return hasSucceeded;
}

bool writeSynced(const fs::path& path, std::string_view bytes, std::string& error) {
    Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
    // The chain stops at the first failure, so errno belongs to that step. The sync has to come
    // before the caller's rename, or a power cut could leave the final name on a file without its
    // bytes.
    return check(file.isOpen() && file.write(bytes) && file.sync() && file.close(), error);
}

// A rename outlasts a power cut only once its folder is synced. Some file systems cannot do that at all.
bool syncFolderOf(const fs::path& path, std::string& error) {
    const Descriptor folder(path.has_parent_path() ? path.parent_path() : ".", O_RDONLY | O_DIRECTORY);
    return check(folder.isOpen() && (folder.sync() || errno == EINVAL), error);
}

// Copying and encoding a value recurse, so its depth is bounded before it is built.
bool isTooDeep(std::string_view json) {
    // Counts brackets outside strings and stops as soon as the limit is passed. Surplus closing
    // brackets can take the count below 0, but the parser refuses such text anyway.
    int depth = 0;
    bool isInString = false;
    for (std::size_t i = 0; i < json.size() && depth <= MAX_JSON_DEPTH; ++i) {
        const char c = json[i];
        if (c == '"') {
            isInString = !isInString;
        } else if (isInString) {
            // Skips the escaped character, so that \" does not end the string and a bracket after
            // it still counts as text.
            i += c == '\\' ? 1 : 0;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return depth > MAX_JSON_DEPTH;
}

std::optional<Json> objectOnly(std::optional<Json> value) {
    if (value && !value->is_object()) {
        value.reset();
    }
    return value;
}

// Builds a value from the parser's events, as the parser's own builder does, but puts nothing beyond the
// limits in place: a value to be dropped is counted and then passed over, with all that it holds.
class BoundedBuilder {
public:
    // Both are kept as references and must outlive the builder.
    BoundedBuilder(const JsonLimits& limits, JsonDropped& dropped) : limits_(limits), dropped_(dropped) {}

    Json take() { return std::move(root_); }

    // NOLINTBEGIN(readability-identifier-naming): the parser calls these by name.
    bool null() { return add(Json()); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string& /*text*/) { return add(Json(value)); }
    bool string(std::string& text) {
        // A long text inside a dropped container is not counted again. In an array the later
        // elements move up: with 3 bytes allowed, ["ab","abcd","c"] becomes ["ab","c"].
        if (skipped_ == 0 && text.size() > limits_.textBytes) {
            ++dropped_.texts;
            // Returning false would end the parse; true lets the parser go on checking the rest of
            // the text.
            return true;
        }
        return add(Json(std::move(text)));
    }
    // JSON text holds none.
    static bool binary(Json::binary_t& /*bytes*/) { return true; }
    bool start_object(std::size_t /*size*/) { return open(Json::object()); }
    bool start_array(std::size_t /*size*/) { return open(Json::array()); }
    // The name waits here for the event of its value, which comes next. If it is too long,
    // `placeOfNext` drops that value and counts one text.
    bool key(std::string& name) {
        if (skipped_ == 0) {
            isKeyKept_ = name.size() <= limits_.textBytes;
            key_ = std::move(name);
        }
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    static bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                            const nlohmann::detail::exception& /*error*/) {
        return false;
    }
    // NOLINTEND(readability-identifier-naming)

private:
    bool add(Json value) {
        if (Json* place = placeOfNext()) {
            *place = std::move(value);
        }
        return true;
    }

    bool open(Json container) {
        Json* place = placeOfNext();
        if (place == nullptr) {
            ++skipped_;
            return true;
        }
        *place = std::move(container);
        // Stays put: nothing is added to its parent until it is closed.
        open_.push_back(place);
        return true;
    }

    bool close() {
        // Each container opened inside a dropped one raises the count, so only the matching end
        // brings it back to 0. A dropped [1,[2]] takes it to 1, 2, 1 and 0.
        if (skipped_ > 0) {
            --skipped_;
        } else {
            open_.pop_back();
        }
        return true;
    }

    // Null when the next value is dropped, or lies inside one that is.
    Json* placeOfNext() {
        if (skipped_ > 0) {
            return nullptr;
        }
        if (open_.empty()) {
            // The top value is kept whatever the limits say, and counts as the first of the
            // values.
            ++kept_;
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_object() && !isKeyKept_) {
            ++dropped_.texts;
            return nullptr;
        }
        // The number of open containers is the depth of the next value. With a depth limit of 1,
        // {"a":[1]} keeps the array at depth 1 and drops the 1 at depth 2.
        if (std::cmp_greater(open_.size(), limits_.depth)) {
            ++dropped_.nested;
            return nullptr;
        }
        // A repeated name replaces the earlier value, as in the parser's own builder.
        const bool isRepeated = parent.is_object() && parent.contains(key_);
        // A repeated name adds no entry, so it may still replace its value when the container is
        // full.
        if (!isRepeated && (parent.size() >= limits_.entries || kept_ >= limits_.values)) {
            ++dropped_.entries;
            return nullptr;
        }
        kept_ += isRepeated ? 0 : 1;
        return parent.is_array() ? &parent.emplace_back() : &parent[key_];
    }

    const JsonLimits& limits_;
    JsonDropped& dropped_;
    Json root_;
    std::vector<Json*> open_;
    // The depth inside a dropped value.
    std::size_t skipped_ = 0;
    std::size_t kept_ = 0;
    std::string key_;
    bool isKeyKept_ = true;
};

// `values` is shared by the whole recursion, so it counts across siblings. The depth is tested
// before going further down, which also bounds the recursion itself.
bool isWithin(const Json& value, const JsonLimits& limits, int depth, std::size_t& values) {
    ++values;
    if (depth > limits.depth || values > limits.values) {
        return false;
    }
    if (value.is_string()) {
        return value.get_ref<const std::string&>().size() <= limits.textBytes;
    }
    if (!value.is_structured()) {
        return true;
    }
    if (value.size() > limits.entries) {
        return false;
    }
    for (const auto& [name, member] : value.items()) {
        // For an array, `items` gives the index as the name, so names are measured for objects
        // only.
        if ((value.is_object() && name.size() > limits.textBytes) ||
            !isWithin(member, limits, depth + 1, values)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string JsonDropped::describe() const {
    return "entries past the count: " + std::to_string(entries) +
           ", values nested too deep: " + std::to_string(nested) +
           ", texts too long: " + std::to_string(texts);
}

std::optional<std::string> readFile(const fs::path& path) {
    std::error_code error;
    // The size is asked for first, so that a file which is too large is never brought into memory.
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > MAX_FILE_BYTES) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    std::ifstream file(path, std::ios::binary);
    // Fails when the file could not be opened or has become shorter since its size was taken.
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return bytes;
}

bool replaceFile(const fs::path& path, std::string_view bytes, std::string& error) {
    // Always the same name, so that writes which were cut off leave no growing litter.
    const fs::path temporary = path.string() + ".tmp";
    // The temporary file lies in the same folder and so on the same file system, as a rename
    // requires. Its name is fixed, so two calls for one path must not overlap. If only the
    // folder's sync fails the result is false, though the new bytes are already in place.
    if (writeSynced(temporary, bytes, error) &&
        check(std::rename(temporary.c_str(), path.c_str()) == 0, error)) {
        return syncFolderOf(path, error);
    }
    ::unlink(temporary.c_str());
    return false;
}

std::optional<Json> decodeJson(std::string_view text) {
    if (isTooDeep(text)) {
        return std::nullopt;
    }
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return std::optional<Json>(std::in_place, std::move(value));
}

std::optional<Json> decodeJson(std::string_view text, const JsonLimits& limits, JsonDropped& dropped) {
    // Counted apart and handed over only on success, so malformed text leaves the caller's counts
    // as they were.
    JsonDropped droppedHere;
    BoundedBuilder builder(limits, droppedHere);
    // No depth check is needed beforehand: the parser keeps its own stack instead of recursing,
    // and the builder merely counts containers that lie too deep.
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        return std::nullopt;
    }
    dropped = droppedHere;
    return builder.take();
}

bool isWithin(const Json& value, const JsonLimits& limits) {
    std::size_t values = 0;
    return isWithin(value, limits, 0, values);
}

std::string encodeJson(const Json& value) {
    constexpr int ON_ONE_LINE = -1;
    return value.dump(ON_ONE_LINE, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

JsonStore::JsonStore(fs::path folder, Console& console) : folder_(std::move(folder)), console_(console) {}

JsonStore::~JsonStore() {
    flush();
}

const fs::path& JsonStore::folder() const {
    return folder_;
}

void JsonStore::save(const std::string& fileName, const Json& record) {
    std::string text = encodeJson(record);
#ifdef QUORBLE_SINGLE_THREADED
    // Where there is only one thread, a save is written at once.
    write({fileName, std::move(text)});
#else
    {
        const std::lock_guard lock(mutex_);
        if (const auto waiting = std::ranges::find(waiting_, fileName, &File::name);
            waiting != waiting_.end()) {
            // The newer text takes over the place in the queue: saving a, b and a again while the
            // writer is busy writes the latest a, then b. A text already in `writing_` is left
            // alone, and the new one queues behind it.
            waiting->text = std::move(text);
        } else {
            waiting_.push_back({fileName, std::move(text)});
        }
    }
    // The thread starts with the first save. `writer_` is used outside the lock, so saves must not
    // run on several threads at once.
    if (!writer_.joinable()) {
        writer_ = std::jthread([this](const std::stop_token& stop) { writeUntil(stop); });
    }
    changed_.notify_all();
#endif
}

std::optional<Json> JsonStore::load(const std::string& fileName) {
    return objectOnly(decodeJson(textOf(fileName).value_or("")));
}

std::optional<Json> JsonStore::load(const std::string& fileName, const JsonLimits& limits) {
    JsonDropped dropped;
    auto record = objectOnly(decodeJson(textOf(fileName).value_or(""), limits, dropped));
    if (record && dropped.any()) {
        console_.print("WARNING: " + (folder_ / fileName).string() +
                       " holds more than a record may; dropped " + dropped.describe());
    }
    return record;
}

void JsonStore::flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, as the text being written has already left it. A write that
    // failed counts as finished too: it is reported, not repeated.
    changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

std::optional<std::string> JsonStore::textOf(const std::string& fileName) {
    auto text = unwrittenText(fileName);
    return text ? text : readFile(folder_ / fileName);
}

std::optional<std::string> JsonStore::unwrittenText(const std::string& fileName) {
    const std::lock_guard lock(mutex_);
    // The waiting text comes first because it is newer than one being written under the same name.
    if (const auto waiting = std::ranges::find(waiting_, fileName, &File::name); waiting != waiting_.end()) {
        return waiting->text;
    }
    if (writing_ && writing_->name == fileName) {
        return writing_->text;
    }
    return std::nullopt;
}

void JsonStore::writeUntil([[maybe_unused]] const std::stop_token& stop) {
#ifndef QUORBLE_SINGLE_THREADED
    std::unique_lock lock(mutex_);
    // After a stop request the wait still returns true while texts are queued, so the thread ends
    // only when all have been handled.
    while (changed_.wait(lock, stop, [this] { return !waiting_.empty(); })) {
        // Moved under the lock, so a load finds the text in one place or the other. Only this
        // thread changes `writing_`, so the reference stays good while unlocked.
        const File& file = writing_.emplace(std::move(waiting_.front()));
        waiting_.pop_front();
        // The disk is slow; without the lock, saving and loading go on meanwhile.
        lock.unlock();
        write(file);
        lock.lock();
        // Emptied only after the write, so a load that no longer finds the text here finds the new
        // file on disk if the write succeeded.
        writing_.reset();
        changed_.notify_all();
    }
#endif
}

void JsonStore::write(const File& file) {
    std::error_code folderError;
    fs::create_directories(folder_, folderError);
    std::string error = folderError.message();
    if (folderError || !replaceFile(folder_ / file.name, file.text, error)) {
        console_.print("ERROR: could not save " + (folder_ / file.name).string() + ": " + error);
        return;
    }
    if (const auto& listener = afterWriteListener()) {
        // On the writer thread `writing_` is still set here, so a listener that called `flush`
        // would wait for itself.
        listener(folder_ / file.name, file.text);
    }
}

void setAfterWrite(AfterWrite listener) {
    afterWriteListener() = std::move(listener);
}

} // namespace platform

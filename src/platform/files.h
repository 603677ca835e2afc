#pragma once

#include "platform/console.h"

#include <nlohmann/json_fwd.hpp>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

using Json = nlohmann::json;

// The whole of a regular file; nothing when it cannot be read or is absurdly large.
std::optional<std::string> readFile(const std::filesystem::path& path);
// Whatever goes wrong, and whenever the process dies, the file holds either its earlier bytes or all the new
// ones. On failure `error` gives the reason.
bool replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Runs after each file that a store has written, with its path and its bytes, on the thread that wrote it.
// Where the disk does not last by itself, this is what keeps the file. One for the whole program; set it
// before any store writes.
using AfterWrite = std::function<void(const std::filesystem::path& file, std::string_view bytes)>;
void setAfterWrite(AfterWrite listener);

// Nothing for malformed or absurdly deep JSON. Never throws.
std::optional<Json> decodeJson(std::string_view text);
// Bytes that are not UTF-8 are replaced. Never throws.
std::string encodeJson(const Json& value);

// How much of a decoded value is kept. The top value has depth 0, and its members or elements depth 1.
struct JsonLimits {
    int depth;
    // In each object or array; the first ones in the text are kept.
    std::size_t entries;
    // Of a text or a member's name.
    std::size_t textBytes;
    // In the whole value, containers included.
    std::size_t values;
};

// What a bounded decoding left out: the entries beyond a container's or the whole value's count, the values
// nested too deep and the texts or names too long. A dropped container counts once, with all it holds.
struct JsonDropped {
    std::size_t entries = 0;
    std::size_t nested = 0;
    std::size_t texts = 0;

    bool any() const { return entries + nested + texts > 0; }
    // Such as "entries past the count: 12, values nested too deep: 0, texts too long: 1".
    std::string describe() const;
};

// Reads as much as `limits` allows, at any depth and size of text, and skips the rest while it checks that
// all of the text is JSON. Within the limits it gives what the plain `decodeJson` gives. Never throws.
std::optional<Json> decodeJson(std::string_view text, const JsonLimits& limits, JsonDropped& dropped);
// Whether a value stays within `limits`.
bool isWithin(const Json& value, const JsonLimits& limits);

// Keeps records as JSON files in one folder, which it makes when needed. A file is replaced atomically, so
// a write that fails or is cut off leaves the earlier file whole; a failure prints an "ERROR:" line. The
// disk is written from a thread of the store's own, so saving never stalls a frame; a build for one thread
// writes at once.
class JsonStore {
public:
    JsonStore(std::filesystem::path folder, Console& console);
    ~JsonStore();

    const std::filesystem::path& folder() const;
    void save(const std::string& fileName, const Json& record);
    // Sees every earlier `save`. Nothing when the file is missing or holds no JSON object.
    std::optional<Json> load(const std::string& fileName);
    // Keeps only what `limits` allows, and prints a "WARNING" line that says what was dropped.
    std::optional<Json> load(const std::string& fileName, const JsonLimits& limits);
    // Waits until all that was saved is on disk. The destructor does the same.
    void flush();

private:
    struct File {
        std::string name;
        std::string text;
    };

    std::optional<std::string> textOf(const std::string& fileName);
    std::optional<std::string> unwrittenText(const std::string& fileName);
    void writeUntil(const std::stop_token& stop);
    void write(const File& file);

    std::filesystem::path folder_;
    Console& console_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    // In order of saving, with only the latest text of each file.
    std::deque<File> waiting_;
    std::optional<File> writing_;
    // Last, so that it ends before all that it uses. Built for one thread, the store writes at once instead.
    [[maybe_unused]] std::jthread writer_;
};

} // namespace platform

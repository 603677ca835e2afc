#pragma once

#include "platform/console.h"

#include <nlohmann/json_fwd.hpp>

#include <condition_variable>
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

// Runs after each file that a store has written, on the thread that wrote it. Where the disk does not last by
// itself, this is what keeps the files. One for the whole program; set it before any store writes.
void setAfterWrite(std::function<void()> listener);

// Nothing for malformed or absurdly deep JSON. Never throws.
std::optional<Json> decodeJson(std::string_view text);
// Bytes that are not UTF-8 are replaced. Never throws.
std::string encodeJson(const Json& value);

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
    // Waits until all that was saved is on disk. The destructor does the same.
    void flush();

private:
    struct File {
        std::string name;
        std::string text;
    };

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

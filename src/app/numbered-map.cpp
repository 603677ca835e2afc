/*
 * Converts maps with number keys between an object, which is easy to look up and change, and the
 * form that is saved. Callers widen with `toObject`, edit, and narrow again with `toSavedForm`.
 */
#include "app/numbered-map.h"

#include <nlohmann/json.hpp>

#include <string>

namespace quorble::numberedMap {

namespace {

// Testing 1 to n suffices, since n distinct keys that include these can hold no other. Keys 1 and
// 3 fail at 2. An empty map is refused and so stays an object.
bool isSequence(const Json& object) {
    for (std::size_t key = 1; key <= object.size(); ++key) {
        if (!object.contains(std::to_string(key))) {
            return false;
        }
    }
    return !object.empty();
}

} // namespace

Json toObject(const Json& saved) {
    if (saved.is_object()) {
        return saved;
    }
    Json object = Json::object();
    if (saved.is_array()) {
        for (std::size_t key = 1; key <= saved.size(); ++key) {
            object[std::to_string(key)] = saved[key - 1];
        }
    }
    return object;
}

Json toSavedForm(Json object) {
    if (!isSequence(object)) {
        return object;
    }
    Json array = Json::array();
    for (std::size_t key = 1; key <= object.size(); ++key) {
        array.push_back(std::move(object[std::to_string(key)]));
    }
    return array;
}

} // namespace quorble::numberedMap

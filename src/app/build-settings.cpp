/*
 * Flattens the nested JSON settings into one map from dotted paths to texts. The constructor
 * decodes the JSON, then reads the shared section and after it the engine's own section into that
 * map. The look-ups only read the finished map.
 */
#include "app/build-settings.h"

#include "embedded-settings.h"
#include "platform/files.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace quorble {

namespace {

using platform::Json;
using Texts = std::map<std::string, std::string, std::less<>>;

void collectTexts(const Json& section, const std::string& prefix, Texts& texts) {
    for (const auto& [name, value] : section.items()) {
        if (value.is_structured()) {
            // An array's elements are named by their index from 0, so {"a": ["x", "y"]} gives
            // "a.0" and "a.1".
            collectTexts(value, prefix + name + ".", texts);
        } else {
            // Assignment replaces a value already there, which the overriding relies on. Whatever
            // is not a text keeps its JSON spelling, so 5 becomes "5" and null becomes "null".
            texts[prefix + name] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
}

} // namespace

BuildSettings::BuildSettings(EngineType engineType) : BuildSettings(engineType, EMBEDDED_SETTINGS) {}

BuildSettings::BuildSettings(EngineType engineType, std::string_view json) {
    const auto settings = platform::decodeJson(json);
    if (!settings) {
        throw std::invalid_argument("the build settings are not JSON");
    }
    // The order matters: the section read last wins. Either may be absent.
    for (const char* section : {"shared", isSliderEngine(engineType) ? "slider" : "swap"}) {
        if (settings->contains(section)) {
            collectTexts(settings->at(section), "", texts_);
        }
    }
}

std::optional<std::string> BuildSettings::find(std::string_view dottedPath) const {
    const auto found = texts_.find(dottedPath);
    if (found == texts_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string BuildSettings::text(std::string_view dottedPath) const {
    if (auto value = find(dottedPath)) {
        return *value;
    }
    throw std::out_of_range("the build settings lack " + std::string(dottedPath));
}

} // namespace quorble

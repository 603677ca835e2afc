#pragma once

#include "app/engine-type.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quorble {

// The links, service ids and keys of build-settings.json. Its "swap" or "slider" section overrides its
// "shared" one, value by value; a path such as "links.fbUrl" starts inside the sections.
class BuildSettings {
public:
    explicit BuildSettings(EngineType engineType);
    // From the given JSON text in place of the built-in file.
    BuildSettings(EngineType engineType, std::string_view json);

    std::optional<std::string> find(std::string_view dottedPath) const;
    // For a setting that every build has: throws std::out_of_range without it.
    std::string text(std::string_view dottedPath) const;

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

} // namespace quorble

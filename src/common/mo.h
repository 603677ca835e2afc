#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Reads gettext message catalogues (".mo" files) of either byte order.
namespace quorble::mo {

// One that could not be read has an error text and translates nothing.
struct Catalogue {
    // Ids and translations are whole: a context or a plural form stays part of them.
    std::map<std::string, std::string, std::less<>> translations;
    std::optional<std::string> error;

    // The text itself when it has no translation.
    std::string lookup(std::string_view text) const;
};

Catalogue load(const std::filesystem::path& file);
Catalogue parseBytes(std::string_view bytes);

} // namespace quorble::mo

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Only elements are kept: no text, comments or declarations.
struct XmlElement {
    std::string name;
    std::map<std::string, std::string, std::less<>> attributes;
    std::vector<XmlElement> children;
};

// The root element; nothing for malformed or absurdly deep XML.
std::optional<XmlElement> parseXml(std::string_view text);

} // namespace platform

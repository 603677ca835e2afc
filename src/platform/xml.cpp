/*
 * Parses text with pugixml and copies the element tree into plain values that do not depend on the
 * parsed document. One element nested too deep fails the whole parse, not just its branch.
 */
#include "platform/xml.h"

#include <pugixml.hpp>

#include <utility>

namespace platform {

namespace {

constexpr int MAX_DEPTH = 64;

std::optional<XmlElement> toElement(pugi::xml_node node, int depth) {
    // The root has depth 1, so 64 levels pass and a 65th fails.
    if (depth > MAX_DEPTH) {
        return std::nullopt;
    }
    XmlElement element{.name = node.name()};
    for (const pugi::xml_attribute attribute : node.attributes()) {
        // emplace keeps the first of two attributes with the same name.
        element.attributes.emplace(attribute.name(), attribute.value());
    }
    for (const pugi::xml_node childNode : node.children()) {
        if (childNode.type() != pugi::node_element) {
            continue;
        }
        auto child = toElement(childNode, depth + 1);
        if (!child) {
            return std::nullopt;
        }
        element.children.push_back(std::move(*child));
    }
    return element;
}

} // namespace

std::optional<XmlElement> parseXml(std::string_view text) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) {
        return std::nullopt;
    }
    return toElement(document.document_element(), 1);
}

} // namespace platform

/*
 * Reads the parameters of a particle emitter from a ".pex" file, which is XML, or from a ".json"
 * file. loadParams picks the parser by the file's ending, and both parsers fill the same
 * EmitterParams, with numbers under their names and absolutePosition as a flag. The XML route
 * looks up a fixed set of elements and renames some of them, while the JSON route takes every
 * number under its own key. The texture's name comes from the caller, so parsePex and parseJson
 * leave it unset.
 */
#include "common/particle-designer.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/xml.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace quorble::particleDesigner {

namespace {

using platform::EmitterParams;
using platform::XmlElement;

// Each holds the parameter of the same name in its "value".
constexpr const char* VALUE_ELEMENTS[] = {
    "startParticleSize",
    "startParticleSizeVariance",
    "finishParticleSize",
    "finishParticleSizeVariance",
    "maxRadius",
    "maxRadiusVariance",
    "minRadius",
    "minRadiusVariance",
    "rotatePerSecond",
    "rotatePerSecondVariance",
    "rotationStart",
    "rotationStartVariance",
    "rotationEnd",
    "rotationEndVariance",
    "emitterType",
    "speed",
    "speedVariance",
    "particleLifespanVariance",
    "angle",
    "angleVariance",
    "radialAcceleration",
    "radialAccelVariance",
    "tangentialAcceleration",
    "tangentialAccelVariance",
    "maxParticles",
    "duration",
    "blendFuncSource",
    "blendFuncDestination",
};
// Each gives two numbers, from its attributes "x" and "y".
constexpr const char* POINT_ELEMENTS[] = {"gravity", "sourcePositionVariance"};
constexpr const char* COLOR_ELEMENTS[] = {"startColor", "startColorVariance", "finishColor",
                                          "finishColorVariance"};

// Accepts one finite decimal number with spaces around it, and gives nothing for any other text.
std::optional<double> parseDecimal(std::string_view text) {
    constexpr std::string_view SPACES = " \t\r\n";
    // For text of spaces alone the search gives npos, and the minimum turns that into the whole
    // length, as remove_prefix must not go past the end.
    text.remove_prefix(std::min(text.find_first_not_of(SPACES), text.size()));
    // When nothing is left, npos + 1 is 0, so the text stays empty and from_chars refuses it.
    text = text.substr(0, text.find_last_not_of(SPACES) + 1);
    // from_chars takes no leading plus, so "+5" is read as "5". "+-5" keeps its plus and is
    // refused.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up, so "12px" fails. from_chars also reads "inf" and "nan",
    // which the last test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

// Looks at direct children only, and the first of several with the same name wins. The pointer is
// into root and lasts no longer than it.
const XmlElement* firstChild(const XmlElement& root, std::string_view name) {
    const auto child = std::ranges::find(root.children, name, &XmlElement::name);
    return child == root.children.end() ? nullptr : &*child;
}

std::string_view attributeOf(const XmlElement& element, std::string_view name) {
    // A missing attribute gives the same empty text as an empty one, and parseDecimal refuses
    // both.
    const auto attribute = element.attributes.find(name);
    return attribute == element.attributes.end() ? std::string_view() : attribute->second;
}

// A missing element counts as 0, but one without a usable attribute gives nothing.
std::optional<double> readNumber(const XmlElement& root, std::string_view name, std::string_view attribute) {
    const XmlElement* element = firstChild(root, name);
    return element ? parseDecimal(attributeOf(*element, attribute)) : 0.0;
}

EmitterParams readParams(const XmlElement& root) {
    EmitterParams params;
    const auto read = [&](const std::string& key, std::string_view name, std::string_view attribute) {
        // An unusable attribute leaves the key out, while a missing element stores 0.
        if (const auto number = readNumber(root, name, attribute)) {
            params.numbers[key] = *number;
        }
    };
    for (const char* name : VALUE_ELEMENTS) {
        read(name, name, "value");
    }
    // Read apart from the list because the element has a capital S and the parameter does not.
    read("particleLifespan", "particleLifeSpan", "value");
    // The copy into a std::string lets + join the names: "gravity" gives "gravityx" and
    // "gravityy".
    for (const std::string name : POINT_ELEMENTS) {
        read(name + "x", name, "x");
        read(name + "y", name, "y");
    }
    for (const std::string name : COLOR_ELEMENTS) {
        read(name + "Red", name, "red");
        read(name + "Green", name, "green");
        read(name + "Blue", name, "blue");
        read(name + "Alpha", name, "alpha");
    }
    const XmlElement* absolute = firstChild(root, "absolutePosition");
    // Only the exact text "1" counts; "true" or a missing element gives false.
    params.absolutePosition = absolute && attributeOf(*absolute, "value") == "1";
    return params;
}

// The ending is given in small letters.
bool hasEnding(std::string_view fileName, std::string_view ending) {
    // Takes an unsigned char because std::tolower is undefined for negative values. It is applied
    // to the file name only, so ".PEX" matches ".pex".
    const auto lower = [](unsigned char character) { return static_cast<char>(std::tolower(character)); };
    return fileName.size() >= ending.size() &&
           std::ranges::equal(fileName.substr(fileName.size() - ending.size()), ending, {}, lower);
}

} // namespace

std::optional<EmitterParams> loadParams(const std::filesystem::path& resourceFolder,
                                        const std::string& fileName, const std::string& textureFileName,
                                        Console& console) {
    const bool isJson = hasEnding(fileName, ".json");
    if (!isJson && !hasEnding(fileName, ".pex")) {
        console.print("Unrecognized particle file type for filename: " + fileName);
        return std::nullopt;
    }
    // A file that cannot be read goes to the parser as empty text.
    const std::string text = platform::readFile(resourceFolder / fileName).value_or("");
    auto params = isJson ? parseJson(text) : parsePex(text);
    if (!params) {
        console.print("WARNING: cannot load the particle file " + fileName);
        return std::nullopt;
    }
    params->textureFileName = textureFileName;
    return params;
}

std::optional<EmitterParams> parsePex(std::string_view text) {
    const auto root = platform::parseXml(text);
    if (!root) {
        return std::nullopt;
    }
    return readParams(*root);
}

std::optional<EmitterParams> parseJson(std::string_view text) {
    const auto record = platform::decodeJson(text);
    if (!record || !record->is_object()) {
        return std::nullopt;
    }
    EmitterParams params;
    for (const auto& [key, value] : record->items()) {
        if (key == "absolutePosition") {
            // Only the JSON value true counts; the number 1 does not.
            params.absolutePosition = value == true;
        } else if (value.is_number()) {
            // Strings, lists and other values are passed over. Unlike the XML route, a parameter
            // that the file lacks gets no entry, not a 0.
            params.numbers[key] = value.get<double>();
        }
    }
    return params;
}

} // namespace quorble::particleDesigner

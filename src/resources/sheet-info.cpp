/*
 * Reads a sprite sheet's JSON into a description and an index from frame name to number. The
 * helpers throw on a missing, mistyped or oversized value, and `readSheet` turns the exception
 * into an empty result, so one bad frame rejects the whole sheet. `parse` then checks the sheet's
 * size and that no name comes twice before it hands out a `SheetInfo`.
 */
#include "resources/sheet-info.h"

#include "platform/files.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace quorble {

namespace {

// Beyond any texture, and far from where placing a frame would overflow.
constexpr double LARGEST_MEASURE = 65536;

// `at` throws for a missing name, and `get` for a value that is no number. The limit holds in both
// directions: -65536 and 65536 pass, 65537 throws.
double readMeasure(const Json& record, const char* name) {
    const auto measure = record.at(name).get<double>();
    if (std::abs(measure) > LARGEST_MEASURE) {
        throw std::out_of_range(name);
    }
    return measure;
}

platform::SheetFrame readFrame(const Json& record) {
    const auto number = [&](const char* name) { return readMeasure(record, name); };
    platform::SheetFrame frame{.name = record.at("name").get<std::string>(),
                               .pixels = {number("x"), number("y"), number("width"), number("height")}};
    // `sourceX` alone decides; once it is there, the other three are required.
    if (record.contains("sourceX")) {
        frame.source = {number("sourceX"), number("sourceY"), number("sourceWidth"), number("sourceHeight")};
    }
    return frame;
}

std::optional<platform::SheetDescription> readSheet(const Json& record) {
    try {
        platform::SheetDescription sheet{.sheetContentWidth = readMeasure(record, "sheetContentWidth"),
                                         .sheetContentHeight = readMeasure(record, "sheetContentHeight")};
        for (const Json& frame : record.at("frames")) {
            sheet.frames.push_back(readFrame(frame));
        }
        return sheet;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<SheetInfo> SheetInfo::parse(std::string_view json) {
    // Undecodable text becomes a null value, on which `at` throws, so both failures end in the
    // same empty result.
    auto sheet = readSheet(platform::decodeJson(json).value_or(Json()));
    if (!sheet || sheet->sheetContentWidth <= 0 || sheet->sheetContentHeight <= 0) {
        return std::nullopt;
    }
    SheetInfo info;
    info.sheet_ = std::move(*sheet);
    int number = 0;
    for (const platform::SheetFrame& frame : info.sheet_.frames) {
        // Numbers follow the order of the frames: the third gets 3 and lies at position 2 of the
        // sheet's `frames`.
        if (!info.frameIndex_.emplace(frame.name, ++number).second) {
            return std::nullopt;
        }
    }
    return info;
}

std::optional<int> SheetInfo::getFrameIndex(std::string_view name) const {
    const auto found = frameIndex_.find(name);
    if (found == frameIndex_.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace quorble

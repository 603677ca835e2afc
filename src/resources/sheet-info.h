#pragma once

#include "common/platform-names.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quorble {

// The catalogue of a sprite sheet: where each named frame lies in its image.
class SheetInfo {
public:
    // A catalogue without frames.
    SheetInfo() = default;
    // From the JSON text that lies beside the image. Nothing when it is malformed or has a name twice.
    static std::optional<SheetInfo> parse(std::string_view json);

    const platform::SheetDescription& getSheet() const { return sheet_; }
    // Frames are numbered from 1. Names match exactly.
    std::optional<int> getFrameIndex(std::string_view name) const;

private:
    platform::SheetDescription sheet_;
    std::map<std::string, int, std::less<>> frameIndex_;
};

} // namespace quorble

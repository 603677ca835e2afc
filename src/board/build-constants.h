#pragma once

#include "app/device-config.h"
#include "app/engine-type.h"

#include <array>
#include <string>

namespace quorble {

// The constants that depend on the control scheme.
struct SchemeConstants {
    // The art sets, in the order in which a game goes through them.
    std::array<int, 5> PIECE_GROUP_LIST;
    std::array<int, 8> BACKGROUND_LIST;
    // New special pieces queue up and enter at the top row, or else appear where their match was.
    bool SPECIAL_PIECE_APPEAR_FROM_TOP;
};

constexpr SchemeConstants schemeConstants(EngineType type) {
    if (isSliderEngine(type)) {
        return {{1, 2, 4, 5, 3}, {1, 2, 3, 4, 5, 6, 7, 8}, false};
    }
    return {{4, 1, 2, 5, 3}, {8, 7, 6, 5, 4, 3, 2, 1}, true};
}

// The names under which this device knows the game's fonts.
struct GameFonts {
    explicit GameFonts(const DeviceConfig& device);

    std::string DIALOG_TITLE_FONT;
    std::string DIALOG_TEXT_FONT;
    std::string SCORE_FONT;
    std::string LEVEL_FONT;
    std::string COLLECTIBLE_COUNT_TEXT_FONT;
};

} // namespace quorble

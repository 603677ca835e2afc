/*
 * Looks up two font names and copies the first into three more members, so DIALOG_TITLE_FONT must
 * stay declared first; a missing name becomes empty.
 */
#include "board/build-constants.h"

#include "app/font.h"

namespace quorble {

GameFonts::GameFonts(const DeviceConfig& device)
    : DIALOG_TITLE_FONT(gameFont::getFontName(device, "Impact.ttf").value_or("")),
      DIALOG_TEXT_FONT(DIALOG_TITLE_FONT),
      SCORE_FONT(DIALOG_TITLE_FONT),
      LEVEL_FONT(DIALOG_TITLE_FONT),
      COLLECTIBLE_COUNT_TEXT_FONT(gameFont::getFontName(device, "arial-rounded.ttf").value_or("")) {}

} // namespace quorble

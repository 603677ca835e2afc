#pragma once

namespace quorble {

// The numbers are part of the saved games and of their file names.
enum GameMode : int { GAME_MODE_ARCADE = 0, GAME_MODE_ENDLESS = 1, GAME_MODE_SCORE_PANIC = 2 };

} // namespace quorble

#pragma once

#include "board/linkup-engine.h"
#include "main/launch-options.h"
#include "support/temp-folder.h"

#include <utility>
#include <vector>

namespace quorble::bench {

// The default device, whose screen is 1280x720, with a fixed seed.
LaunchOptions optionsFor(EngineType engineType, const test::TempFolder& documents);

// A player who is past the tutorial and has the hints switched off.
void saveSeasonedPlayer(const test::TempFolder& documents);

// A game whose level is far from its end, on a board without matches that holds the given special pieces.
void saveGame(const test::TempFolder& documents, GameMode mode,
              const std::vector<std::pair<BoardIndex, PieceValue>>& specials = {});

} // namespace quorble::bench

#pragma once

#include "app/engine-type.h"

namespace quorble {

// Plays the game in a desktop window, and answers the program's exit code.
int runInWindow(EngineType engineType, int argc, char** argv);

} // namespace quorble

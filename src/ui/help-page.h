#pragma once

#include "app/engine-type.h"
#include "ui/dialog-parts.h"

namespace quorble {

// Builds the scrolling help page in `view`. The dialog sheet must be loaded.
Group& showHelp(const DialogParts& parts, EngineType engineType, Group& view, Callback onClosePressed);

} // namespace quorble

#pragma once

#include "platform/geometry.h"

#include <string>

namespace platform {

enum class TouchPhase { began, moved, ended, cancelled };

// Positions are content coordinates: the origin is the top-left corner of the content area.
struct TouchEvent {
    TouchPhase phase = TouchPhase::began;
    Point position;
    // A finger's, in content units: a control takes it anywhere in a square of at least this side around the
    // control's centre, unless another control lies nearer. A mouse has none and keeps to the exact edges.
    double reach = 0;
};

struct TapEvent {
    Point position;
    int numTaps = 1;
};

enum class KeyPhase { down, up };

struct KeyEvent {
    std::string keyName;
    KeyPhase phase = KeyPhase::down;
};

enum class SystemEvent { start, suspend, resume, exit };

} // namespace platform

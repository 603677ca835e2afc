#pragma once

namespace quorble {

// The control scheme, which each executable fixes.
enum class EngineType { swap, slider };

constexpr bool isSliderEngine(EngineType type) {
    return type == EngineType::slider;
}

constexpr bool isSwapEngine(EngineType type) {
    return !isSliderEngine(type);
}

} // namespace quorble

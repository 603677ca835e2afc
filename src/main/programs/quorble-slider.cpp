/*
 * Runs the game with its engine fixed to slider.
 */
#include "main/run-in-window.h"

constexpr quorble::EngineType ENGINE_TYPE = quorble::EngineType::slider;

int main(int argc, char** argv) {
    return quorble::runInWindow(ENGINE_TYPE, argc, argv);
}

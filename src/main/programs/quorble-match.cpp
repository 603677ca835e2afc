/*
 * Runs the game with its engine fixed to swap.
 */
#include "main/run-in-window.h"

constexpr quorble::EngineType ENGINE_TYPE = quorble::EngineType::swap;

int main(int argc, char** argv) {
    return quorble::runInWindow(ENGINE_TYPE, argc, argv);
}

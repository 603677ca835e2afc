/*
 * Runs each line of standard input on one rig and prints the reply, flushed at once so that a
 * program waiting on a pipe gets it.
 */
#include "rig/driver.h"

#include <iostream>

namespace {

void drive(const quorble::LaunchOptions& options) {
    quorble::Rig rig(options, std::cerr);
    for (std::string line; std::getline(std::cin, line);) {
        std::cout << quorble::runDriverCommand(rig, line) << '\n' << std::flush;
    }
}

} // namespace

int main(int argc, char** argv) {
    return quorble::launch({"Runs the game without a window, from commands on standard input."}, argc, argv,
                           drive);
}

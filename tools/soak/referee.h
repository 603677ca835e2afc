#pragma once

#include "rig/rig.h"
#include "soak/tally.h"

#include <array>
#include <optional>
#include <sstream>
#include <string>

namespace quorble::soak {

struct PlayTime {
    Millis total = 0;
    // On the game screen, with no dialog open.
    Millis atBoard = 0;
};

// Runs the clock of one launch of the game, and checks the game after every frame. A broken rule throws.
class Referee {
public:
    struct Needs {
        Rig& rig;
        // Where the rig's console lines go.
        std::ostringstream& log;
        Tally& tally;
        PlayTime& playTime;
    };

    Referee(const Needs& needs, Millis frameTime);

    void pass(Millis time);
    void passFrame() { pass(frameTime_); }
    // Also due after any input, which may be followed by more within the same frame.
    void check();
    void checkSaves();
    // The app has just been suspended or closed.
    void checkNothingLost();
    void checkConsole();
    void require(bool holds, std::string_view complaint) const;

    void count(const std::string& event) { ++tally_[event]; }
    // Changes by one with each second that the level's clock counts.
    int clockReading() const;

private:
    void checkBoard();
    void noteState(LinkUpState state);
    void checkTutorial();
    void checkPause();
    void checkGameOver();
    int takeSubmissions();
    std::string describeGame() const;

    Rig& rig_;
    const Game& game_;
    std::ostringstream& log_;
    Tally& tally_;
    PlayTime& playTime_;
    const Millis frameTime_;

    LinkUpState state_ = LINKUP_STATE_INIT;
    bool wasInTutorial_ = false;
    // The clock when the tutorial showed its first step.
    std::optional<int> tutorialClock_;
    // Only compared, to tell one opening of an overlay from the next.
    const platform::Scene* overlay_ = nullptr;
    bool hasShownTimeUp_ = false;
    // The board's state, the score and the clock, when the open dialog stopped the game.
    std::optional<std::array<int, 3>> paused_;
};

} // namespace quorble::soak

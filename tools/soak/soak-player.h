#pragma once

#include "rig/player.h"
#include "soak/dice.h"
#include "soak/referee.h"

#include <optional>

namespace quorble::soak {

// Plays one launch of the game through touches, keys and system events, as no sane player would. Its work is
// split over soak-player.cpp (screens and interruptions), soak-moves.cpp (the board) and soak-left-alone.cpp.
class SoakPlayer {
public:
    SoakPlayer(Rig& rig, EngineType engineType, Referee& referee, Dice& dice);

    // Does one thing that suits the screen, and lets some time pass.
    void act();

private:
    // screens
    void actOnMenu();
    void chooseGame();
    void plantSave(GameMode mode);
    void actInDialog(const std::string& id);
    void actInGame();
    void awaitDeal();
    void interrupt();
    void suspend();
    void press(std::string_view frame, const std::string& event);
    void dawdle();
    bool isSheetOpen() const;

    // moves
    void makeGoodMove();
    void makeBadMove();
    void scribble();
    void tapAnywhere();
    void fireSpecials();
    void fire(BoardIndex at);
    void perform(CellMove move);
    void dragSlowly(Point from, Point to);
    void liftFinger(Point point);
    std::optional<CellMove> findGoodMove();
    IndexList firableSpecials() const;
    Point anywhere();

    // left alone
    void leaveAlone();
    bool looksPlayable();
    bool awaitTick();
    void provePlayable();
    void proveTutorialStep();

    Rig& rig_;
    const LinkUp& board_;
    const Tutorial& tutorial_;
    Player player_;
    Referee& referee_;
    Dice& dice_;
    const std::vector<CellMove> moves_;
    // The per cent of actions that are interruptions. Some launches are calm enough to play whole levels.
    const double restlessness_;
};

} // namespace quorble::soak

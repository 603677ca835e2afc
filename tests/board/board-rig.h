#pragma once

#include "board/linkup-slider-engine.h"
#include "board/linkup-swap-engine.h"
#include "platform/random.h"
#include "platform/silent-audio.h"
#include "support/board-pictures.h"
#include "support/captured-console.h"
#include "support/fake-graphics.h"
#include "support/memory-game-store.h"
#include "support/source-folders.h"
#include "support/temp-folder.h"

#include <gmock/gmock.h>

#include <list>
#include <string>
#include <vector>

namespace quorble {

using Log = std::vector<std::string>;

// A board with all that it needs, and an owner that writes down what it hears as "<ms> <report>".
class BoardRig : public testing::Test, private BoardDelegate {
protected:
    explicit BoardRig(EngineType type = EngineType::swap);
    ~BoardRig() override;

    // Starts afresh on a ready board, with an empty log and the time at 0.
    void set(const Picture& picture);
    void restartLog();
    Log takeLog() { return std::exchange(log, {}); }
    // The entries that hold the word, which stay in the log.
    Log logged(std::string_view word) const;

    // Frame by frame, checking the invariants after each.
    void wait(Millis time);
    // Waits until the condition holds, and fails if it never does.
    void waitUntil(const std::function<bool()>& holds);
    void waitFor(std::string_view word);

    void fire(BoardIndex at) { board.activateSpecialPieceAtIndex(at); }
    // What the swap controls do: the pieces match, or else return.
    void startSwap(BoardIndex a, BoardIndex b);
    // What the owner does on reaching the level's target.
    void reachTarget();

    LinkUpPiece& piece(BoardIndex at) { return *board.cell(at).piece; }
    IndexList holes() const;
    // The cells of every run of three or more colours or stones of one value, wildcards left out.
    IndexList standingRuns() const;
    IndexList cellsOf(PieceValue value) const;
    // The visible images of one frame, bottom to top; of every frame when none is named.
    std::vector<const DisplayObject*> shown(std::string_view frame = {}) const;

    test::CapturedConsole console;
    test::FakeGraphics graphics;
    test::TempFolder folder;
    test::MemoryGameStore cloud;
    Scheduler scheduler;
    VekTimer vektimer{scheduler};
    Random random{1};
    Random particleRandom{2};
    const DeviceConfig device{{.platform = "Android", .pixelWidth = 720, .pixelHeight = 1280}};
    platform::JsonStore store{folder.path(), console};
    GameData gameData{store, device, cloud, console};
    GameConfig gameConfig;
    platform::SilentAudio audio{scheduler, test::assetFolder(), console};
    LinkUpAudio linkUpAudio{audio, vektimer, device, gameData, gameConfig};
    Datablock datablock{test::assetFolder(), graphics, scheduler, console};
    EffectGenerator effects{test::assetFolder(), graphics, scheduler, vektimer, particleRandom, console};
    const BoardGeometry geometry{device, {568, 320}};
    LinkUpUtils utils{geometry, datablock, effects, scheduler, random};
    Group screen;
    Group& pieces = screen.add<Group>();
    LinkUpSwap swap{{utils, effects, linkUpAudio, scheduler, vektimer, random, console}};
    LinkUpSlider slider{{utils, effects, linkUpAudio, scheduler, vektimer, random, console}};
    // The one of the two that is in use.
    LinkUp& board;

    // The owner refills 500 ms after the last report.
    bool refills = true;
    // The owner also shuffles, clears, deals the next board and looks again at new wildcards.
    bool playsOn = false;
    int artSet = 1;
    GameMode mode = GAME_MODE_ARCADE;
    bool hintsOn = true;
    bool inTutorial = false;
    int locksAllowed = 0;
    int stonesWanted = 1000;
    Log log;

private:
    struct Swap {
        BoardIndex a;
        BoardIndex b;
        int arrived = 0;
    };

    int getPiecesGroup() const override { return artSet; }
    GameMode getGameMode() const override { return mode; }
    bool isAutoHintOn() const override { return hintsOn; }
    bool allowCreateLockedPieceInLevel(int, int, int locked) const override { return locked < locksAllowed; }
    PieceValue getGenStonesValue(PieceValue matchedValue, int longest) const override;
    bool reportStonesDestroyed(PieceValue stone, int count) override;
    bool isShowingFirstTutorial() const override { return inTutorial; }
    bool isTutorialStep1() const override { return inTutorial; }
    void addInfoIndice(const IndexList& cells) override { note("info " + testing::PrintToString(cells)); }
    void continueTutorial() override { note("continueTutorial"); }
    void boardFilled() override;
    void piecesDestroyed(const DestroyReport& report) override;
    void specialPieceAppearedAtIndex(BoardIndex index, PieceValue value) override;
    void swapInterrupted(BoardIndex index) override;
    void bombExploded() override { note("bomb"); }
    void freezeLevelTimer(int seconds) override { note("freeze " + std::to_string(seconds)); }
    void dimBackground() override { note("dim"); }
    void noVailableMoves() override;
    void doneNoMoves() override { note("doneNoMoves"); }
    void prepareLevelUp() override { reachTarget(); }
    void readyForLevelUp() override;
    void notifyLevelUp() override { note("notifyLevelUp"); }
    void boardCleared() override;
    void readyForGameOver() override { note("readyForGameOver"); }

    void note(const std::string& report);
    void playOn(Millis delay, Callback next);
    void swapArrived(Swap& pair);
    void sendHome(BoardIndex at);

    Millis start_ = 0;
    std::list<Swap> swaps_;
    Task refill_;
    Lifetime owner_;
};

class SliderRig : public BoardRig {
protected:
    SliderRig() : BoardRig(EngineType::slider) {}
};

} // namespace quorble

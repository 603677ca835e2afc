/*
 * Drives a real board engine on simulated time and plays the part of its owner. A test draws a
 * board with set, acts on it and lets time pass with wait, which advances the scheduler frame by
 * frame. The engine's reports come back through the delegate methods, which write them to the log
 * and, depending on refills and playsOn, schedule the owner's next step on the same scheduler.
 * Swaps in progress are kept in swaps_ until both pieces have arrived or one is interrupted.
 */
#include "board/board-rig.h"

#include <algorithm>
#include <cmath>

namespace quorble {
namespace {

// Counted in scheduler time, not real time, so a failing wait ends after 120 simulated seconds.
constexpr Millis PATIENCE = 120'000;

// A hidden group hides its whole subtree. Children are visited in their stored order, which gives
// the order of the result. With an empty frame name, objects that show no frame are left out.
void collectShown(const DisplayObject& object, std::string_view frame,
                  std::vector<const DisplayObject*>& found) {
    if (!object.isVisible) {
        return;
    }
    if (const Group* group = object.asGroup()) {
        for (const auto& child : group->children()) {
            collectShown(*child, frame, found);
        }
    } else if (frame.empty() ? !object.shownFrameName().empty() : object.shownFrameName() == frame) {
        found.push_back(&object);
    }
}

} // namespace

// Both engines are constructed, but only the one that board refers to is initialised.
BoardRig::BoardRig(EngineType type) : board(isSwapEngine(type) ? static_cast<LinkUp&>(swap) : slider) {
    datablock.loadGameAssets();
    effects.init();
    linkUpAudio.init();
    board.init({screen, pieces, screen.add<Group>()}, 3, *this);
}

// A frame, a sound or an effect that is missing from the assets is a console line.
BoardRig::~BoardRig() {
    EXPECT_EQ(console.take(), "");
}

void BoardRig::set(const Picture& picture) {
    SaveBoardData data;
    for (const BoardIndex at : ALL_CELLS) {
        data[at] = {valueAt(picture, at), 1};
    }
    owner_.renew();
    swaps_.clear();
    board.loadGame(data, Animate::no, FILL_BOARD_TYPE_DEAL);
    // Holes are made after loading: the cells marked with an underscore are first loaded like the
    // rest and then reset.
    for (const BoardIndex at : cellsWhere([&](BoardIndex at) { return letterAt(picture, at) == '_'; })) {
        board.cell(at).reset();
    }
    audio.takeStarted();
    restartLog();
}

void BoardRig::restartLog() {
    log.clear();
    start_ = scheduler.now();
}

Log BoardRig::logged(std::string_view word) const {
    Log found;
    std::ranges::copy_if(log, std::back_inserter(found),
                         [&](const std::string& entry) { return entry.find(word) != std::string::npos; });
    return found;
}

void BoardRig::wait(Millis time) {
    for (; time > 0; time -= platform::FRAME_TIME) {
        // The last step is cut short so that the steps add up to exactly the time asked for. Tests
        // rely on this to look just before and just after an event, as with 151 and then 1 ms.
        scheduler.advance(std::min(time, platform::FRAME_TIME));
        if (const auto broken = board.checkInvariants(); !broken.empty()) {
            throw std::logic_error(broken.front());
        }
    }
}

void BoardRig::waitUntil(const std::function<bool()>& holds) {
    // The condition is tested before the first frame, so one that already holds costs no time.
    for (const Millis end = scheduler.now() + PATIENCE; !holds(); wait(platform::FRAME_TIME)) {
        if (scheduler.now() > end) {
            throw std::logic_error("waited in vain, in state " + std::to_string(board.state()));
        }
    }
}

void BoardRig::waitFor(std::string_view word) {
    waitUntil([&] { return !logged(word).empty(); });
}

IndexList BoardRig::holes() const {
    return cellsOf(EMPTY_VALUE);
}

IndexList BoardRig::standingRuns() const {
    const auto startsRun = [this](BoardIndex at, BoardIndex step) {
        const PieceValue value = board.cell(at).value;
        const auto holds = [&](BoardIndex other) {
            return isValidPieceIndex(other) && board.cell(other).value == value;
        };
        // The range check in holds comes before the cell is read, so a run that would cross the
        // edge is turned down without touching a cell off the board.
        return (isColor(value) || isStone(value)) && holds(at + step) && holds(at + step + step);
    };
    IndexList cells;
    for (const BoardIndex at : ALL_CELLS) {
        for (const BoardIndex step : {STEP_RIGHT, STEP_DOWN}) {
            if (!startsRun(at, step)) {
                continue;
            }
            for (const BoardIndex cell : {at, at + step, at + step + step}) {
                // Longer runs are found as overlapping threes: four in a row start at the first
                // and at the second cell, and this check keeps the shared cells from being listed
                // twice.
                if (std::ranges::find(cells, cell) == cells.end()) {
                    cells.push_back(cell);
                }
            }
        }
    }
    return cells;
}

IndexList BoardRig::cellsOf(PieceValue value) const {
    return cellsWhere([&](BoardIndex at) { return board.cell(at).value == value; });
}

std::vector<const DisplayObject*> BoardRig::shown(std::string_view frame) const {
    std::vector<const DisplayObject*> found;
    collectShown(screen, frame, found);
    return found;
}

void BoardRig::reachTarget() {
    board.prepareLevelUp();
    board.doubleCheckEngineState();
}

void BoardRig::startSwap(BoardIndex a, BoardIndex b) {
    // The callbacks keep a reference to this entry, which stays valid while other swaps come and
    // go because a std::list does not move its elements.
    Swap& pair = swaps_.emplace_back(Swap{a, b});
    board.cell(a).isSwapping = board.cell(b).isSwapping = true;
    piece(a).swapToIndex(b, [this, &pair] { swapArrived(pair); });
    piece(b).swapToIndex(a, [this, &pair] { swapArrived(pair); });
}

void BoardRig::swapArrived(Swap& pair) {
    if (++pair.arrived < 2) {
        return;
    }
    // The indices are copied first, since removing the entry from the list leaves pair dangling.
    const auto [a, b, arrived] = pair;
    swaps_.remove_if([&](const Swap& other) { return &other == &pair; });
    board.swapPiecesOfCells(a, b);
    // Both cells are checked before either match is set off, as setting off the first could change
    // what the second check sees.
    const auto first = board.checkMatch(a);
    const auto second = board.checkMatch(b);
    if (first || second) {
        board.cell(a).isSwapping = board.cell(b).isSwapping = false;
        board.setOff(first);
        board.setOff(second);
    } else {
        // The cells take their old pieces back at once, but isSwapping stays set until each piece
        // has travelled home.
        board.swapPiecesOfCells(a, b);
        sendHome(a);
        sendHome(b);
    }
}

// A cascade may have made a match beside the cell while its piece was away.
void BoardRig::sendHome(BoardIndex at) {
    piece(at).swapBack([this, at] {
        board.cell(at).isSwapping = false;
        board.setOff(board.checkMatch(at));
        board.doubleCheckEngineState();
    });
}

// Only the partner is sent home, so an interruption at a returns the piece of b. Erasing the entry
// ends the pair; an index that belongs to no swap is just logged.
void BoardRig::swapInterrupted(BoardIndex index) {
    note("interrupted " + testing::PrintToString(index));
    const auto pair = std::ranges::find_if(swaps_, [&](Swap s) { return s.a == index || s.b == index; });
    if (pair != swaps_.end()) {
        sendHome(pair->a == index ? pair->b : pair->a);
        swaps_.erase(pair);
    }
}

// Three of a colour make a grey stone, and four grey stones a brown one.
PieceValue BoardRig::getGenStonesValue(PieceValue matchedValue, int longest) const {
    if (matchedValue <= MAX_PIECES) {
        return STONE_GREY_PIECE;
    }
    // The length must be exactly 4: five grey stones give EMPTY_VALUE, as do brown ones.
    return matchedValue == STONE_GREY_PIECE && longest == 4 ? STONE_BROWN_PIECE : EMPTY_VALUE;
}

bool BoardRig::reportStonesDestroyed(PieceValue stone, int count) {
    note("stone " + std::to_string(stone));
    stonesWanted -= count;
    return stonesWanted <= 0;
}

// Slot 0 is written even when it is 0, the others only when they count something, as in "match 3
// 3". Cancelling the earlier refill restarts the 500 ms, so reports in quick succession lead to a
// single drop.
void BoardRig::piecesDestroyed(const DestroyReport& report) {
    std::string text = report.isMatch ? "match" : "effect";
    for (int slot = 0; slot < MATCH_SLOTS; ++slot) {
        if (slot == 0 || report.counts[slot] != 0) {
            text += " " + std::to_string(report.counts[slot]);
        }
    }
    note(text);
    refill_.cancel();
    if (refills) {
        refill_ = vektimer.performWithDelay(owner_, 500, [this] { board.dropPieces(); });
    }
}

void BoardRig::specialPieceAppearedAtIndex(BoardIndex index, PieceValue value) {
    note("appeared " + std::to_string(value) + " " + testing::PrintToString(index));
    if (value == MULTI_COLOR_PIECE_VALUE || isStone(value)) {
        playOn(400, [this, index] { board.setOff(board.checkMatch(index)); });
    }
}

void BoardRig::boardFilled() {
    note("boardFilled");
    playOn(0, [this] { board.postProcessAfterBoardFilled(); });
}

// The board is prepared for the shuffle even when playsOn is false; only the shuffle itself
// depends on it.
void BoardRig::noVailableMoves() {
    note("noMoves");
    board.prepareShuffleBoard();
    playOn(1000, [this] { board.shuffleBoard(); });
}

void BoardRig::readyForLevelUp() {
    note("readyForLevelUp");
    playOn(50, [this] { board.clearBoard(Animate::yes); });
}

void BoardRig::boardCleared() {
    note("boardCleared");
    playOn(0, [this] { board.fillBoard(Animate::yes, FILL_BOARD_TYPE_DEAL); });
}

void BoardRig::note(const std::string& report) {
    // Times run from the last restartLog and are rounded to whole milliseconds, halves upwards, so
    // 121.5 is logged as 122.
    log.push_back(std::to_string(std::lround(scheduler.now() - start_)) + " " + report);
}

void BoardRig::playOn(Millis delay, Callback next) {
    if (playsOn) {
        vektimer.performWithDelay(owner_, delay, std::move(next));
    }
}

} // namespace quorble

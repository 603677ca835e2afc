/*
 * Adds row and column slides to the match board: it tests what a slide would match, guards the
 * sliding state, locks some new pieces and shows hints and previews. A slide begins with
 * startSlide, once canStartSlide allows it, and endSlide closes it. wouldMatch tries a slide on a
 * copy of the board view, so the real cells stay as they are.
 */
#include "board/linkup-slider-engine.h"

#include "board/new-piece-rules.h"

#include <algorithm>

namespace quorble {

namespace {

constexpr Millis LOCK_SHAKE_TIME = 100;
constexpr double HINT_HEAD_WIDTH_SCALE = 0.95;
constexpr Color WOULD_MATCH_TINT{0.2, 0.2, 0.2, 0.4};

constexpr Grid<PieceValue> TUTORIAL_LAYOUT = colorLayout({
    "LYLRORPR",
    "LOLRORRL",
    "OPPBPOPO",
    "LORBRRLL",
    "OYBOLBOR",
    "RYBLYPOO",
    "OPPOYRYR",
    "PORLBPOR",
});

} // namespace

bool LinkUpSlider::hasMove(const BoardView& board, const IndexList& locked) const {
    return findSlideMove(board, locked).has_value();
}

bool LinkUpSlider::wouldMatch(BoardIndex from, BoardIndex to) const {
    const Axis axis = from.row == to.row ? Axis::horizontal : Axis::vertical;
    // The two cells share a line, so one of the differences is 0 and the sum is the signed
    // distance.
    const int steps = (to - from).row + (to - from).col;
    const Line line = lineThrough(from, axis);
    const BoardView before = view();
    BoardView board = before;
    for (int i = 0; i < LINE_LENGTH; ++i) {
        // Adding LINE_LENGTH keeps the operand of % from going negative: in a line of 8 with steps
        // at -3, place 1 goes to (1 - 3 + 8) % 8 = 6.
        board[line[(i + steps + LINE_LENGTH) % LINE_LENGTH]] = before[line[i]];
    }
    // Only this line changes, so any new match has to include one of its cells.
    return !isLineLocked(lockedPieces(), from, axis) && std::ranges::any_of(line, [&](BoardIndex at) {
        return findMatch(board, at, matchMin_).has_value();
    });
}

bool LinkUpSlider::canStartSlide() const {
    return isStateReady() && !hasPendingEffect() && std::ranges::all_of(board_, &LinkUpCell::isAtRest);
}

void LinkUpSlider::startSlide() {
    state_ = LINKUP_STATE_SLIDING;
    isSlideUnderWay_ = true;
}

void LinkUpSlider::endSlide() {
    isSlideUnderWay_ = false;
    if (isStateSliding()) {
        state_ = LINKUP_STATE_READY;
    }
}

void LinkUpSlider::offerLock(LinkUpPiece& piece) {
    const auto lockedCount = static_cast<int>(lockedPieces().size());
    // The delegate is asked first, with the number of locked pieces already on the board; the draw
    // in lockPiece happens only if it agrees.
    if (delegate_->allowCreateLockedPieceInLevel(LOCKED_PIECE_LIMIT, LOCKED_PIECE_LEVEL_INCREASE,
                                                 lockedCount)) {
        lockPiece(piece);
    }
}

void LinkUpSlider::lockPiece(LinkUpPiece& piece) {
    if (drawChance(random_, LOCKED_PIECE_CHANCE)) {
        piece.lock();
    }
}

bool LinkUpSlider::checkLockPiece(BoardIndex index, Axis axis, Shake shake) {
    const IndexList locked = lockedPieces();
    // Shaking would stop a piece that is being dealt or cleared.
    const bool shakes = shake == Shake::yes && isInPlay();
    for (const BoardIndex at : locked) {
        if (shakes && shareLine(at, index, axis) && board_[at].isAtRest()) {
            shakeLockedPiece(board_[at]);
        }
    }
    return isLineLocked(locked, index, axis);
}

void LinkUpSlider::shakeLockedPiece(LinkUpCell& cell) {
    cell.shake(vektimer_, random_);
    after(LOCK_SHAKE_TIME, [this, &cell] {
        // By now the piece may shake for another reason: a multi-destroy piece has marked it.
        if (cell.isShaking() && !cell.isDestroying) {
            cell.unShake();
            // A run that a landing made beside the shaking piece waited for it to be still.
            if (!isStateSliding()) {
                setOff(checkMatch(cell.index));
            }
            doubleCheckEngineState();
        }
    });
}

bool LinkUpSlider::showSlideModeHint() {
    // With hints off no search is made and the answer is false. A move found while an arrow is
    // already up still answers true, but nothing is drawn anew.
    const auto move = areHintsOn() ? findSlideMove(view(), lockedPieces()) : std::nullopt;
    if (move && !hintArrow_) {
        showHintArrow(*move);
    }
    return move.has_value();
}

void LinkUpSlider::showHintArrow(const SlideMove& move) {
    hintArrow_ = layers_.group->add<Group>();
    Image& body = utils_.createHintArrowBody(*hintArrow_);
    Image& head = utils_.createHintArrowHead(*hintArrow_);
    Image& tail = utils_.createHintArrowTail(*hintArrow_);
    body.rotation = head.rotation = tail.rotation = move.directArrow;
    head.xScale = HINT_HEAD_WIDTH_SCALE;
    head.position = centreOf(move.desIndex);
    tail.position = centreOf(move.index);
    body.position = midpoint(head.position, tail.position);

    const double cell = SlideTrack(utils_.geometry, move.direction).cell;
    // A cell of 80 and a distance of 3 give a span of 200, and a body 50 high is then stretched by
    // 4. The height check below avoids a division by zero.
    const double span = move.distance * cell - cell / 2;
    body.isVisible = span > 0 && body.size().height > 0;
    body.yScale = body.isVisible ? span / body.size().height : 1;
}

void LinkUpSlider::showHightlightMatchedPiece(BoardIndex selectedIndex, Axis axis) {
    // Without this, pieces darkened for an earlier position of the line would stay dark.
    disLightMatchedPieces();
    const BoardView board = view();
    for (const BoardIndex at : lineThrough(selectedIndex, axis)) {
        hightlightMatchedPieces(board, at);
    }
}

void LinkUpSlider::hightlightMatchedPieces(const BoardView& board, BoardIndex index) {
    const int others = matchMin_ - 1;
    const auto scan = findMatch(board, index, others);
    if (!scan) {
        return;
    }
    for (const auto& [arm, count] :
         {std::pair{&scan->left, scan->hCount}, std::pair{&scan->right, scan->hCount},
          std::pair{&scan->up, scan->vCount}, std::pair{&scan->down, scan->vCount}}) {
        // hCount serves left and right and vCount up and down, so both arms of an axis are judged
        // together; an axis below the minimum stays untinted even when the scan succeeds.
        if (count >= others && !arm->cells.empty()) {
            darken(*board_[index].piece);
            std::ranges::for_each(arm->cells, [this](BoardIndex at) { darken(*board_[at].piece); });
        }
    }
}

void LinkUpSlider::darken(LinkUpPiece& piece) {
    for (LinkUpPiece* shown : {&piece, piece.fakePiece()}) {
        if (shown != nullptr) {
            shown->setTint(WOULD_MATCH_TINT);
            hightlightPieces_.emplace_back(*shown);
        }
    }
}

void LinkUpSlider::disLightMatchedPieces() {
    for (const Handle<LinkUpPiece>& piece : hightlightPieces_) {
        // A piece destroyed since it was darkened leaves an empty handle.
        if (piece) {
            piece->setTint(WHITE_COLOR);
        }
    }
    hightlightPieces_.clear();
}

TutorialInfo LinkUpSlider::initBoardForTutorial() {
    layOut(TUTORIAL_LAYOUT);
    // Both slides rest on the layout: the R at (1,3) moves down to (3,3) between the R's at (3,2),
    // (3,4) and (3,5), then the Y at (4,1) moves right to (4,4), above the Y's at (5,4) and (6,4).
    // A changed letter can break either.
    return {
        .index1 = {1, 3},
        .desIndex1 = {3, 3},
        .index2 = {4, 1},
        .desIndex2 = {4, 4},
        .indices = {{{1, 3}, {2, 3}, {3, 2}, {3, 3}, {3, 4}, {3, 5}},
                    {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {5, 4}, {6, 4}}},
    };
}

} // namespace quorble

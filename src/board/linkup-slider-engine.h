#pragma once

#include "board/linkup-engine.h"
#include "board/move-search.h"

#include <vector>

namespace quorble {

// The per cent of new pieces that are locked, where the delegate allows one.
constexpr int LOCKED_PIECE_CHANCE = 20;
constexpr int LOCKED_PIECE_LIMIT = 5;
constexpr int LOCKED_PIECE_LEVEL_INCREASE = 5;

// The board on which the player slides whole rows and columns. A locked piece blocks both of its lines.
class LinkUpSlider final : public LinkUp {
public:
    enum class Shake { no, yes };

    explicit LinkUpSlider(const Needs& needs) : LinkUp(needs, EngineType::slider) {}

    bool wouldMatch(BoardIndex from, BoardIndex to) const override;

    // The board is ready, but for locked pieces that still shake from a refused slide.
    bool canStartSlide() const;
    void startSlide();
    // A level-up or a game over that came meanwhile stays.
    void endSlide();
    bool isStateSliding() const { return state_ == LINKUP_STATE_SLIDING; }

    // Whether a locked piece stands in the row or column through `index`.
    bool checkLockPiece(BoardIndex index, Axis axis, Shake shake);

    // Shows the shortest move, unless hints are off, and answers whether it did. An arrow on screen stays.
    bool showSlideModeHint();
    void hideHint() override { hintArrow_.remove(); }

    // Darkens the pieces that would match if the line were let go now.
    void showHightlightMatchedPiece(BoardIndex selectedIndex, Axis axis);
    void disLightMatchedPieces();

private:
    bool hasMove(const BoardView& board, const IndexList& locked) const override;
    TutorialInfo initBoardForTutorial() override;
    void offerLock(LinkUpPiece& piece) override;
    bool canFireSpecialPiece() const override { return isBoardReady(); }

    void lockPiece(LinkUpPiece& piece);
    void shakeLockedPiece(LinkUpCell& cell);
    void showHintArrow(const SlideMove& move);
    void hightlightMatchedPieces(const BoardView& board, BoardIndex index);
    void darken(LinkUpPiece& piece);

    Handle<Group> hintArrow_;
    std::vector<Handle<LinkUpPiece>> hightlightPieces_;
};

} // namespace quorble

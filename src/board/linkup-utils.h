#pragma once

#include "board/board-geometry.h"
#include "board/linkup-piece.h"
#include "resources/datablock.h"
#include "resources/effect-generator.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorble {

// The art word of a colour, such as "white".
std::optional<std::string_view> getNormalPieceGfxName(PieceValue color);
// The frame of the game sheet that draws a piece in the given art set.
std::optional<std::string> getPieceGfxName(PieceKind kind, int piecesGroup);

// Makes everything that is seen on the board. What it puts into a group belongs to that group.
class LinkUpUtils {
public:
    LinkUpUtils(const BoardGeometry& geometry, Datablock& datablock, EffectGenerator& effectGenerator,
                Scheduler& scheduler, Random& random);

    // The piece stands at the group's origin. Destroying it removes all that it shows.
    std::unique_ptr<LinkUpPiece> createPiece(Group& group, PieceKind kind, int piecesGroup);
    FrameRef pieceFrame(PieceKind kind, int piecesGroup) const;
    // Null for a piece that has no aura.
    std::unique_ptr<Emitter> createSpecialPieceAura(PieceKind kind);
    Image& createPieceLockBadge(Group& group);

    Image& createHintArrowHead(Group& group);
    Image& createHintArrowBody(Group& group);
    Image& createHintArrowTail(Group& group);
    // There is one swap hint arrow at most.
    void createHintEffect(Group& group, Point a, Point b);
    void hideHintEffect();

    Image& createTargetSeeker(Group& group);
    Image& createBomber(Group& group);
    Sprite& createPieceMark(Group& group);
    // These two fly off and remove themselves.
    void createFireProjectileEffect(Group& group, Point from, Point towards);
    void createBlowingEffect(Group& group, Point from, BoardIndex step);

    const BoardGeometry& geometry;

private:
    Image& createHintArrowPart(Group& group, std::string_view frame);

    Datablock& datablock_;
    EffectGenerator& effectGenerator_;
    Scheduler& scheduler_;
    Random& random_;
    Handle<Image> hintArrow_;
};

} // namespace quorble

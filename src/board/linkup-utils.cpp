/*
 * Turns piece kinds into frame names and aura emitters, and builds the images, arrows and flying
 * effects of the board. A name goes from getPieceGfxName through pieceFrame to the datablock,
 * which supplies the frame, while emitters come from the effect generator. Images and sprites are
 * put into the group that the caller passes. Flying effects are then handed to the scheduler,
 * whose completion callback removes them. The swap hint arrow is the one view remembered between
 * calls, through hintArrow_.
 */
#include "board/linkup-utils.h"

#include "common/utils.h"

#include <array>

namespace quorble {

namespace {

// Each table starts at the first value of its class.
constexpr std::array<std::string_view, MAX_PIECES> ART_WORDS{"white", "yellow", "green", "red",
                                                             "blue",  "brown",  "orange"};
constexpr std::array STONE_FRAMES{"ARCADE-BROWN", "ARCADE-GREY", "ARCADE-PURPLE", "ARCADE-RED"};
constexpr std::array SPECIAL_FRAMES{
    "bomb",          "multicolor",    "-destroy",      "CROSS-BLOWING", "LEFT-BLOWING", "RIGHT-BLOWING",
    "X-BLOWING",     "Y-BLOWING",     "FREEZE-TIME",   "THUNDER",       "megabomb",     "NUKE",
    "BOARD-BLAST-1", "BOARD-BLAST-2", "BOARD-BLAST-3", "ROTATE",
};

constexpr double QUARTER_TURN = 90;
// A projectile flies this many times as far as the point it is aimed at.
constexpr double PROJECTILE_REACH = 5;
constexpr Millis PROJECTILE_TIME = 3500;
constexpr Millis BLOWING_TIME = 2000;

} // namespace

// Colours count from 1 and the table from 0, so value 1 gives "white". The colour test has to come
// before the table is read.
std::optional<std::string_view> getNormalPieceGfxName(PieceValue color) {
    return isColor(color) ? std::optional(ART_WORDS[color - 1]) : std::nullopt;
}

// The classes are tried in turn: colour, stone, special. Colour 3 in group 2 gives "2-green". The
// names of stones and specials do not depend on piecesGroup.
std::optional<std::string> getPieceGfxName(PieceKind kind, int piecesGroup) {
    if (const auto word = getNormalPieceGfxName(kind.value)) {
        return std::to_string(piecesGroup).append("-").append(*word);
    }
    if (isStone(kind.value)) {
        return STONE_FRAMES[kind.value - STONE_GREY_PIECE];
    }
    // Only the destroy piece takes a colour word, from colorValue, as in "white-destroy". If
    // colorValue is no colour, the prefix is nullopt and so is the whole name.
    const auto prefix = kind.value == MULTI_DESTROY_PIECE_VALUE ? getNormalPieceGfxName(kind.colorValue) : "";
    if (isSpecial(kind.value) && prefix) {
        return std::string(*prefix) + SPECIAL_FRAMES[kind.value - BOMB_PIECE_VALUE];
    }
    return std::nullopt;
}

LinkUpUtils::LinkUpUtils(const BoardGeometry& boardGeometry, Datablock& datablock,
                         EffectGenerator& effectGenerator, Scheduler& scheduler, Random& random)
    : geometry(boardGeometry),
      datablock_(datablock),
      effectGenerator_(effectGenerator),
      scheduler_(scheduler),
      random_(random) {}

std::unique_ptr<LinkUpPiece> LinkUpUtils::createPiece(Group& group, PieceKind kind, int piecesGroup) {
    return std::make_unique<LinkUpPiece>(*this, scheduler_, random_, group, kind, piecesGroup);
}

FrameRef LinkUpUtils::pieceFrame(PieceKind kind, int piecesGroup) const {
    return datablock_.gameFrame(getPieceGfxName(kind, piecesGroup).value_or(""));
}

std::unique_ptr<Emitter> LinkUpUtils::createSpecialPieceAura(PieceKind kind) {
    switch (kind.value) {
    // Listed apart from the default branch, which hands the general aura to special pieces.
    case MULTI_COLOR_PIECE_VALUE:
        return nullptr;
    case MULTI_DESTROY_PIECE_VALUE:
        return effectGenerator_.createMultiDestroyAttentionEffect(kind.colorValue);
    case BOMB_PIECE_VALUE:
    case LARGER_BOMB_PIECE_VALUE:
        return effectGenerator_.createBombAttentionEffect();
    case NUKE_PIECE_VALUE:
        return effectGenerator_.createNukeAttentionEffect();
    default:
        return isSpecial(kind.value) ? effectGenerator_.createSpecialPieceAuraEffect() : nullptr;
    }
}

Image& LinkUpUtils::createPieceLockBadge(Group& group) {
    return group.add<Image>(datablock_.gameFrame("BLOCK"));
}

Image& LinkUpUtils::createHintArrowHead(Group& group) {
    return createHintArrowPart(group, "1");
}

Image& LinkUpUtils::createHintArrowBody(Group& group) {
    return createHintArrowPart(group, "3");
}

Image& LinkUpUtils::createHintArrowTail(Group& group) {
    return createHintArrowPart(group, "2");
}

Image& LinkUpUtils::createHintArrowPart(Group& group, std::string_view frame) {
    // The assets are requested on each call, so head, body and tail can be made in whatever order
    // the caller likes.
    datablock_.loadTutorialAssets();
    return group.add<Image>(datablock_.tutorialFrame(frame));
}

// While an arrow is shown, a further call only moves it and leaves the new group unused. Centres
// (10,40) and (50,40) give the position (30,40) and, as their y is equal, a quarter turn. Other
// pairs leave the arrow unturned, so the two cells should share a row or a column.
void LinkUpUtils::createHintEffect(Group& group, Point a, Point b) {
    if (!hintArrow_) {
        hintArrow_ = group.insert(datablock_.createSwapHintArrow());
    }
    hintArrow_->position = midpoint(a, b);
    hintArrow_->rotation = a.y == b.y ? QUARTER_TURN : 0;
}

void LinkUpUtils::hideHintEffect() {
    hintArrow_.remove();
}

Image& LinkUpUtils::createTargetSeeker(Group& group) {
    return group.add<Image>(datablock_.gameFrame("ARROW"));
}

Image& LinkUpUtils::createBomber(Group& group) {
    return group.add<Image>(datablock_.gameFrame("bomb"));
}

Sprite& LinkUpUtils::createPieceMark(Group& group) {
    return group.insert(datablock_.createPieceMarkAnim());
}

// Arrow and trail are children of one group, so a single tween and a single rotation serve both.
// From (100,100) towards (140,100) the flight ends at (300,100). The time is fixed, so a farther
// target means a faster flight.
void LinkUpUtils::createFireProjectileEffect(Group& group, Point from, Point towards) {
    auto& projectile = group.addAt<Group>(from);
    projectile.rotation = utils::calcAngleRotation(from, towards);
    createTargetSeeker(projectile).blend = platform::Blend::additive;
    if (auto trail = effectGenerator_.createProjectileEffect()) {
        projectile.insert(std::move(trail));
    }
    scheduler_.startTween(projectile, {.time = PROJECTILE_TIME,
                                       .position = from + (towards - from) * PROJECTILE_REACH,
                                       .onComplete = [&projectile] { projectile.removeSelf(); }});
}

// The step must lead left or right, because its column sets both the direction of flight and the
// horizontal scale. Column 1 mirrors the art with a scale of -1 and moves it one viewable width to
// the right; column 0 would flatten it and leave it in place.
void LinkUpUtils::createBlowingEffect(Group& group, Point from, BoardIndex step) {
    auto& gust = group.addAt<Image>(from, datablock_.gameFrame("blowing-effect"));
    // The art blows to the left.
    gust.xScale = -step.col;
    scheduler_.startTween(gust, {.time = BLOWING_TIME,
                                 .position = from + Point{step.col * geometry.viewable.width, 0},
                                 .easing = Easing::outCubic,
                                 .onComplete = [&gust] { gust.removeSelf(); }});
}

} // namespace quorble

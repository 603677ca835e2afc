/*
 * Builds the board's effects from particle emitters, pictures and tweens. init fills two maps,
 * emitter settings by key and pictures by path, and the create functions only look things up
 * there, so it has to run first; before it, emitters come out null and pictures empty. Placed
 * emitters leave the group by a timer on vektimer_, while images leave it when their last tween on
 * scheduler_ completes. Callbacks hold bare references to these objects, so each tween or timer is
 * started together with the object it belongs to.
 */
#include "resources/effect-generator.h"

#include "common/particle-designer.h"

#include <iterator>
#include <utility>

namespace quorble {

namespace {

using platform::Tween;

constexpr std::string_view EFFECT_FOLDER = "images/effects/particles/";

// An emitter set's key is the base name of its particle file.
constexpr std::string_view PIECE_DESTROY_DUST = "piece-destroy-dust";
constexpr std::string_view BOMB_SMOKE = "bomb-smoke";
constexpr std::string_view BOMB_FIRE = "bomb-fire";
constexpr std::string_view PROJECTILE = "projectile";
constexpr std::string_view NUKE_FIRE = "nuke-fire";
constexpr std::string_view ROTATE_BOARD = "rotate-board";
constexpr std::string_view SPECIAL_PIECE_AURA = "special-piece-aura";
constexpr std::string_view PIECE_ATTENTION = "piece-attention-effect";
constexpr std::string_view BOARD_ATTENTION = "board-attention-effect";
constexpr std::string_view MULTI_DESTROY = "multi-destroy";
constexpr std::string_view BOMB = "bomb";
constexpr std::string_view NUKE = "nuke";

constexpr std::string_view PIECE_DESTROY_WAVE = "piece-destroy-wave";
constexpr std::string_view PIECE_DESTROY_CIRCLE = "piece-destroy-circle";
constexpr std::string_view BOMB_SKULL = "bomb-skull";
constexpr std::string_view NUKE_SKULL = "nuke-skull";
constexpr Size IMAGE_SIZE{64, 64};
constexpr Size NUKE_SKULL_SIZE{128, 128};

constexpr Millis DUST_LIFE = 1500;
constexpr Millis EMITTER_LIFE = 2500;
constexpr Millis SHRINK_TIME = 250;
constexpr Millis GROW_TIME = 750;
constexpr Millis NUKE_SKULL_FADE_TIME = 250;

constexpr double SHRUNK_SCALE = 0.001;
// Rings and skulls start at this scale rather than at 0, and grow to 2.
constexpr double SEED_SCALE = 0.01;
constexpr double GROWN_SCALE = 2;
constexpr double BOMB_SKULL_END_ALPHA = 0.25;
constexpr double NUKE_SKULL_ALPHA = 0.5;

// By colour value, from 1.
constexpr Color MULTI_DESTROY_TINTS[] = {
    {0.95, 0.95, 0.21}, {0.33, 0.12, 0.02}, {0.23, 0.94, 0.49}, {1, 1, 1},
    {0.22, 0.93, 0.98}, {0.95, 0.33, 0.85}, {0.98, 0.5, 0.21},
};

// For example, "bomb" and ".png" give "images/effects/particles/bomb.png". The same string is the
// key in pictures_, so loading and lookup must both build it here.
std::string effectPath(std::string_view name, std::string_view extension) {
    return std::string(EFFECT_FOLDER).append(name).append(extension);
}

// Without an alpha the field stays empty; the nuke's skull uses that, as it fades in a second
// tween.
Tween growTween(std::optional<double> alpha = {}) {
    return {.time = GROW_TIME,
            .xScale = GROWN_SCALE,
            .yScale = GROWN_SCALE,
            .alpha = alpha,
            .easing = Easing::outCirc};
}

// The file's alpha stays.
void tint(platform::EmitterParams& params, Color color) {
    params.numbers["startColorRed"] = color.r;
    params.numbers["startColorGreen"] = color.g;
    params.numbers["startColorBlue"] = color.b;
}

} // namespace

EffectGenerator::EffectGenerator(std::filesystem::path resourceFolder, Graphics& graphics,
                                 Scheduler& scheduler, VekTimer& vektimer, Random& particleRandom,
                                 Console& console)
    : resourceFolder_(std::move(resourceFolder)),
      graphics_(graphics),
      scheduler_(scheduler),
      vektimer_(vektimer),
      particleRandom_(particleRandom),
      console_(console) {}

void EffectGenerator::init() {
    // Each of these has a particle file and a picture of the same name.
    for (const auto key : {PIECE_DESTROY_DUST, BOMB_SMOKE, BOMB_FIRE, PROJECTILE, NUKE_FIRE, ROTATE_BOARD,
                           SPECIAL_PIECE_AURA, PIECE_ATTENTION, BOARD_ATTENTION, MULTI_DESTROY, BOMB}) {
        loadEmitterSet(key, key);
    }
    // This set has its own particle file but shares the picture of NUKE_FIRE, which loadPicture
    // does not load twice.
    loadEmitterSet(NUKE, NUKE_FIRE);
    for (const auto name : {PIECE_DESTROY_WAVE, PIECE_DESTROY_CIRCLE, BOMB_SKULL, NUKE_SKULL}) {
        loadPicture(effectPath(name, ".png"));
    }
}

void EffectGenerator::createPieceDestroyEffect(Point where, Group& group, FrameRef pieceFrame,
                                               double pieceScale) {
    Image& piece = group.addAt<Image>(where, std::move(pieceFrame));
    piece.setScale(pieceScale);
    // The tween dies with the piece, and the piece with the group.
    const auto burst = [this, where, &group, &piece] {
        createPieceBurst(where, group);
        // Stays last: the tween ends with the piece, and this callback with it, so nothing
        // captured may be used afterwards.
        piece.removeSelf();
    };
    scheduler_.startTween(piece, {.time = SHRINK_TIME,
                                  .xScale = SHRUNK_SCALE,
                                  .yScale = SHRUNK_SCALE,
                                  .easing = Easing::inCirc,
                                  .onComplete = burst});
}

// Both rings grow and fade out together within 750 ms, while the dust emitter stays for 1500.
void EffectGenerator::createPieceBurst(Point where, Group& group) {
    placeEmitter(createEmitter(PIECE_DESTROY_DUST), where, group, DUST_LIFE);
    for (const auto name : {PIECE_DESTROY_WAVE, PIECE_DESTROY_CIRCLE}) {
        Image& ring = placeImage(name, IMAGE_SIZE, where, group);
        ring.setScale(SEED_SCALE);
        tweenAndRemove(ring, growTween(0.0));
    }
}

void EffectGenerator::createBombDestroyEffect(Point where, Group& group) {
    placeEmitter(createEmitter(BOMB_FIRE), where, group, EMITTER_LIFE);
    placeEmitter(createEmitter(BOMB_SMOKE), where, group, EMITTER_LIFE);
    Image& skull = placeImage(BOMB_SKULL, IMAGE_SIZE, where, group);
    skull.setScale(SEED_SCALE);
    // Fades only to 0.25 and is then removed at once, after 750 ms; the fire and smoke go on until
    // 2500.
    tweenAndRemove(skull, growTween(BOMB_SKULL_END_ALPHA));
}

void EffectGenerator::createNukeExplodeEffect(Point where, Group& group) {
    placeEmitter(createEmitter(NUKE_FIRE), where, group, EMITTER_LIFE);
    Image& skull = placeImage(NUKE_SKULL, NUKE_SKULL_SIZE, where, group);
    skull.alpha = NUKE_SKULL_ALPHA;
    Tween grow = growTween();
    // Two tweens in a row: the skull grows for 750 ms, then fades for 250, so it is gone after a
    // second. Only the second tween removes it, so without this callback it would stay in the
    // group.
    grow.onComplete = [this, &skull] { tweenAndRemove(skull, {.time = NUKE_SKULL_FADE_TIME, .alpha = 0}); };
    scheduler_.startTween(skull, std::move(grow));
}

void EffectGenerator::createRotateBoardEffect(Point where, Group& group) {
    placeEmitter(createEmitter(ROTATE_BOARD), where, group, EMITTER_LIFE);
}

// Without a colour the emitter keeps the one from its file.
void EffectGenerator::createPieceAttentionEffect(Point where, Group& group, std::optional<Color> color) {
    placeEmitter(createEmitter(PIECE_ATTENTION, color), where, group, EMITTER_LIFE);
}

void EffectGenerator::createBoardAttentionEffect(Point where, Group& group, std::optional<Color> color) {
    placeEmitter(createEmitter(BOARD_ATTENTION, color), where, group, EMITTER_LIFE);
}

std::unique_ptr<Emitter> EffectGenerator::createProjectileEffect() {
    return createEmitter(PROJECTILE);
}

std::unique_ptr<Emitter> EffectGenerator::createSpecialPieceAuraEffect() {
    return createEmitter(SPECIAL_PIECE_AURA);
}

std::unique_ptr<Emitter> EffectGenerator::createMultiDestroyAttentionEffect(int colorValue) {
    // The tints are stored from index 0, so value 1 takes the first and 7 the last. Values such as
    // 0 or 8 are caught before the array is read and give the untinted emitter.
    if (colorValue < 1 || colorValue > std::ssize(MULTI_DESTROY_TINTS)) {
        return createEmitter(MULTI_DESTROY);
    }
    return createEmitter(MULTI_DESTROY, MULTI_DESTROY_TINTS[colorValue - 1]);
}

std::unique_ptr<Emitter> EffectGenerator::createBombAttentionEffect() {
    return createEmitter(BOMB);
}

std::unique_ptr<Emitter> EffectGenerator::createNukeAttentionEffect() {
    return createEmitter(NUKE);
}

// The callback holds a bare reference, so the emitter's lifetime is handed to the timer along with
// the delay.
void EffectGenerator::removeParticleEmitter(DisplayObject& emitter, Millis delay) {
    vektimer_.performWithDelay(emitter.lifetime(), delay, [&emitter] { emitter.removeSelf(); });
}

// The map keeps the key as a view without copying its characters, so key must refer to text that
// outlives the generator, as the constants above do. If the parameters cannot be loaded, nothing
// is stored, and createEmitter later returns null for this key.
void EffectGenerator::loadEmitterSet(std::string_view key, std::string_view texture) {
    const std::string texturePath = effectPath(texture, ".png");
    if (auto params =
            particleDesigner::loadParams(resourceFolder_, effectPath(key, ".pex"), texturePath, console_)) {
        emitterSets_[key] = std::move(*params);
        loadPicture(texturePath);
    }
}

void EffectGenerator::loadPicture(const std::string& path) {
    if (!pictures_.contains(path)) {
        pictures_[path] = graphics_.loadPicture(path);
    }
}

// Uses find, since operator[] would add an empty entry for an unknown path; a miss gives a null
// picture.
PicturePtr EffectGenerator::picture(const std::string& path) const {
    const auto found = pictures_.find(path);
    return found == pictures_.end() ? nullptr : found->second;
}

std::unique_ptr<Emitter> EffectGenerator::createEmitter(std::string_view key, std::optional<Color> color) {
    const auto set = emitterSets_.find(key);
    if (set == emitterSets_.end()) {
        return nullptr;
    }
    // A copy, so that a tint colours this one emitter and not the stored set.
    platform::EmitterParams params = set->second;
    if (color) {
        tint(params, *color);
    }
    // The picture is looked up by the file name in the parameters, so that name must equal the
    // path under which loadEmitterSet stored the picture.
    return std::make_unique<Emitter>(scheduler_, particleRandom_, params, picture(params.textureFileName));
}

// Accepts the null pointer of a skipped emitter and does nothing then. Otherwise the group takes
// ownership, and the reference returned by insert is what the timer removes after life.
void EffectGenerator::placeEmitter(std::unique_ptr<Emitter> emitter, Point where, Group& group, Millis life) {
    if (emitter) {
        emitter->position = where;
        removeParticleEmitter(group.insert(std::move(emitter)), life);
    }
}

// The group owns the image; the reference is good only until the image is removed.
Image& EffectGenerator::placeImage(std::string_view name, Size size, Point where, Group& group) {
    return group.addAt<Image>(where, picture(effectPath(name, ".png")), size);
}

void EffectGenerator::tweenAndRemove(Image& image, Tween tween) {
    // Replaces any onComplete already in the tween, so a caller that needs its own must start the
    // tween itself, as the nuke's first one does.
    tween.onComplete = [&image] { image.removeSelf(); };
    scheduler_.startTween(image, std::move(tween));
}

} // namespace quorble

#pragma once

#include "common/platform-names.h"
#include "platform/display.h"
#include "platform/emitter.h"
#include "vek/timer.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorble {

// Makes the short-lived effects of the board. An emitter whose file was missing or malformed is skipped.
class EffectGenerator {
public:
    EffectGenerator(std::filesystem::path resourceFolder, Graphics& graphics, Scheduler& scheduler,
                    VekTimer& vektimer, Random& particleRandom, Console& console);

    // Reads every particle file and picture, so that no effect touches a file.
    void init();

    // These put the effect into the group, centred on `where`; it removes itself.
    // `pieceScale` is the scale at which the piece stood on the board.
    void createPieceDestroyEffect(Point where, Group& group, FrameRef pieceFrame, double pieceScale);
    void createBombDestroyEffect(Point where, Group& group);
    void createNukeExplodeEffect(Point where, Group& group);
    void createRotateBoardEffect(Point where, Group& group);
    void createPieceAttentionEffect(Point where, Group& group, std::optional<Color> color = {});
    void createBoardAttentionEffect(Point where, Group& group, std::optional<Color> color = {});

    // These emitters are their caller's to place and remove. A skipped one is a null pointer.
    std::unique_ptr<Emitter> createProjectileEffect();
    std::unique_ptr<Emitter> createSpecialPieceAuraEffect();
    std::unique_ptr<Emitter> createMultiDestroyAttentionEffect(int colorValue);
    std::unique_ptr<Emitter> createBombAttentionEffect();
    std::unique_ptr<Emitter> createNukeAttentionEffect();

    // The delay is counted on the pausable timers.
    void removeParticleEmitter(DisplayObject& emitter, Millis delay);

private:
    void loadEmitterSet(std::string_view key, std::string_view texture);
    void loadPicture(const std::string& path);
    PicturePtr picture(const std::string& path) const;

    std::unique_ptr<Emitter> createEmitter(std::string_view key, std::optional<Color> color = {});
    void placeEmitter(std::unique_ptr<Emitter> emitter, Point where, Group& group, Millis life);
    Image& placeImage(std::string_view name, Size size, Point where, Group& group);
    void createPieceBurst(Point where, Group& group);
    void tweenAndRemove(Image& image, platform::Tween tween);

    std::filesystem::path resourceFolder_;
    Graphics& graphics_;
    Scheduler& scheduler_;
    VekTimer& vektimer_;
    Random& particleRandom_;
    Console& console_;
    std::map<std::string_view, platform::EmitterParams> emitterSets_;
    // By path in the resource folder.
    std::map<std::string, PicturePtr> pictures_;
};

} // namespace quorble

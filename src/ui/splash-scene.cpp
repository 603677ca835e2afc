/*
 * Shows the cover picture of the running engine, scaled to fill the screen.
 */
#include "ui/splash-scene.h"

#include "game/ambience-managers.h"

namespace quorble {

namespace {

constexpr Size PICTURE_SIZE{640, 400};

} // namespace

void SplashScene::create(Group& view) {
    const char* path = isSliderEngine(engineType_) ? "images/splash/game-splash-slider.jpg"
                                                   : "images/splash/game-splash.jpg";
    Image& picture = view.insert(datablock_.createImage(path, PICTURE_SIZE));
    const double scale = coverScale(PICTURE_SIZE, vek_.viewableSize());
    picture.setScale(scale);
    // Lines up the left edges, so what doesn't fit is cut off on the right. A picture 640 wide on
    // a 600 wide view moves right by 20.
    vek_.setPos(picture, {(PICTURE_SIZE.width * scale - vek_.viewableSize().width) / 2, 0});
}

} // namespace quorble

/*
 * Runs the music, the background picture and the glint timer. BackgroundManager keeps its picture
 * and a black rectangle in one layer, and dims by raising the rectangle's alpha. Its init must
 * come before loadBackground, which inserts into the layer stored there.
 */
#include "game/ambience-managers.h"

#include "board/linkup-constants.h"
#include "platform/random.h"

#include <algorithm>
#include <string>
#include <utility>

namespace quorble {

namespace {

constexpr int GAME_TRACKS = 4;
constexpr Millis MUSIC_FADE_IN = 3000;

constexpr Size BACKGROUND_SIZE{512, 384};
constexpr double MIN_COVER_SCALE = 0.1;
constexpr double DIM_START_ALPHA = 0.1;
constexpr Millis DIM_HALF_TIME = 2000;

} // namespace

void MusicManager::init() {
    // start() steps on before it plays, so 0 to 3 here makes the first game track one of 1 to 4.
    trackNumber_ = random_.between(0, GAME_TRACKS - 1);
}

void MusicManager::start(Music music) {
    std::string soundFile = "menu";
    if (music == Music::game) {
        // After track 4 comes 4 % 4 + 1 = 1. The menu leaves the number alone, so the next game
        // goes on in turn.
        trackNumber_ = trackNumber_ % GAME_TRACKS + 1;
        soundFile = "track" + std::to_string(trackNumber_);
    }
    linkUpAudio_.playMusic({.soundFile = soundFile, .loop = -1, .fadeIn = MUSIC_FADE_IN});
}

double coverScale(Size picture, Size viewable) {
    // The larger ratio leaves no gap: 512x384 in 1024x600 gives max(2, 1.5625) = 2.
    return std::max({MIN_COVER_SCALE, viewable.width / picture.width, viewable.height / picture.height});
}

BackgroundManager::BackgroundManager(Datablock& datablock, Scheduler& scheduler, Size viewableSize)
    : datablock_(datablock), scheduler_(scheduler), viewableSize_(viewableSize) {}

void BackgroundManager::init(Group& layer) {
    group_ = layer;
    bgNum_ = 0;
    willChange_ = false;
    dimBgImg_ = layer.add<platform::Rectangle>(viewableSize_, BLACK_COLOR);
    dimBgImg_->isVisible = false;
}

void BackgroundManager::loadBackground() {
    bgNum_ = bgNum_ % getMaxBackground() + 1;
    bg_.remove();
    bg_ = group_->insert(
        datablock_.createImage("images/game/bg-" + std::to_string(bgNum_) + ".jpg", BACKGROUND_SIZE));
    bg_->setScale(coverScale(BACKGROUND_SIZE, viewableSize_));
    // Keeps the picture beneath the dimming rectangle, which shares its layer.
    bg_->toBack();
}

void BackgroundManager::dimBackground(Background background) {
    if (!dimBgImg_) {
        return;
    }
    // A pulse that starts before the darkest moment of another takes over its change.
    willChange_ = willChange_ || background == Background::change;
    const auto atDarkest = [this] {
        if (std::exchange(willChange_, false)) {
            loadBackground();
        }
        brighten();
    };
    // Without this, two tweens would set the same alpha. pulse_ holds either half of a pulse, so
    // both can be cancelled here.
    pulse_.cancel();
    dimBgImg_->isVisible = true;
    dimBgImg_->alpha = DIM_START_ALPHA;
    pulse_ = scheduler_.startTween(*dimBgImg_, {.time = DIM_HALF_TIME, .alpha = 1, .onComplete = atDarkest});
}

void BackgroundManager::brighten() {
    pulse_ = scheduler_.startTween(*dimBgImg_, {.time = DIM_HALF_TIME,
                                                .alpha = DIM_START_ALPHA,
                                                .onComplete = [this] { dimBgImg_->isVisible = false; }});
}

void ShineEffectManager::reset() {
    stop();
    shineCount_ = 0;
}

void ShineEffectManager::start(Millis interval, std::function<bool()> showShineEffect) {
    // Keeps to one timer at a time; the count runs on until reset().
    stop();
    const auto shine = [this, showShineEffect = std::move(showShineEffect)] {
        if (showShineEffect()) {
            ++shineCount_;
        }
    };
    timer_ = vektimer_.performWithDelay(lifetime_, interval, shine, 0);
}

} // namespace quorble

#pragma once

#include "resources/datablock.h"
#include "resources/linkup-audio.h"
#include "vek/timer.h"

#include <functional>

namespace quorble {

enum class Music { game, menu };

// Plays the menu's theme, and the game tracks in turn from a random first one.
class MusicManager {
public:
    MusicManager(LinkUpAudio& linkUpAudio, Random& random) : linkUpAudio_(linkUpAudio), random_(random) {}

    void init();
    void start(Music music);
    void stop(MusicStop how) { linkUpAudio_.stopMusic(how); }
    void pause() { linkUpAudio_.pauseMusic(); }
    void resume() { linkUpAudio_.resumeMusic(); }

private:
    LinkUpAudio& linkUpAudio_;
    Random& random_;
    int trackNumber_ = 0;
};

// The scale at which a picture covers the visible area.
double coverScale(Size picture, Size viewable);

enum class Background { keep, change };

// The picture behind the game screen.
class BackgroundManager {
public:
    BackgroundManager(Datablock& datablock, Scheduler& scheduler, Size viewableSize);

    void init(Group& layer);
    static constexpr int getMaxBackground() { return 5; }
    // Shows the next one.
    void loadBackground();
    // Darkens the background and brightens it again; a change falls in the darkest moment.
    void dimBackground(Background background = Background::keep);

private:
    void brighten();

    Datablock& datablock_;
    Scheduler& scheduler_;
    Size viewableSize_;
    Handle<Group> group_;
    Handle<Image> bg_;
    Handle<DisplayObject> dimBgImg_;
    Task pulse_;
    // Asked for by a pulse that has not yet reached its darkest moment.
    bool willChange_ = false;
    int bgNum_ = 0;
};

// A glint that now and then runs over a piece. The game is built without it, and its board offers none, so
// nothing starts it and it shows nothing; leaving a game stops whatever it would have had pending.
class ShineEffectManager {
public:
    explicit ShineEffectManager(VekTimer& vektimer) : vektimer_(vektimer) {}

    void init() { reset(); }
    void reset();
    // Asks for a glint every `interval`, and counts those that show.
    void start(Millis interval, std::function<bool()> showShineEffect);
    void stop() { timer_.cancel(); }
    int getShineCount() const { return shineCount_; }

private:
    VekTimer& vektimer_;
    Task timer_;
    int shineCount_ = 0;
    Lifetime lifetime_;
};

} // namespace quorble

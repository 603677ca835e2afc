// The real game in its window, with sound, on a tour of the scenes that are measured. With any argument it
// leaves after its first picture.

#include "board-player.h"
#include "meters.h"
#include "prepared-saves.h"
#include "windowed-game.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

namespace quorble::bench {
namespace {

// These cover the transitions, and the music's fade-in.
constexpr Millis START_UP_TIME = 6500;
constexpr Millis DIALOG_TIME = 1000;
constexpr Millis DEAL_TIME = 9000;

constexpr Millis REST_TIME = 6000;
constexpr Millis BUSY_TIME = 25'000;
// Faster than any player.
constexpr Millis MOVE_INTERVAL = 300;
constexpr int TIMED_TOUCHES = 9;
constexpr Millis TOUCH_INTERVAL = 730;
constexpr std::chrono::milliseconds TIME_TO_FALL_ASLEEP{100};

// The constructor plans the whole tour as timers, and the steps run later, inside the window's
// loop. The temporary folder is captured by reference, so it must outlive the tour.
class Tour {
public:
    Tour(Game& game, platform::Runtime& runtime, const test::TempFolder& documents)
        : game_(game), runtime_(runtime), player_(game, runtime) {
        wait(START_UP_TIME);
        measure("menu", REST_TIME);
        then([this] { game_.showOverlay({.id = "credits"}); }, DIALOG_TIME);
        measure("dialog", REST_TIME);

        then([&] { continueGame(documents, {}); }, DEAL_TIME);
        measure("still", REST_TIME);
        timeTouches();
        then([this] { pressBackKey(); }, DIALOG_TIME);
        measure("pause", REST_TIME);
        then([this] { pressBackKey(); }, DIALOG_TIME);

        // Both games are saved under the same mode and so in the same file, which is why the first
        // is ended before the next step writes the second.
        then([this] { game_.linkUpEngine->endGame({.abandon = true, .skipSave = true}); });
        then([&] { continueGame(documents, SPECIALS); }, DEAL_TIME);
        playBusily();
        then([this] { runtime_.requestExit(); });
    }

private:
    using Specials = std::vector<std::pair<BoardIndex, PieceValue>>;
    inline static const Specials SPECIALS{
        {{0, 0}, BOMB_PIECE_VALUE},        {{1, 6}, CROSS_DESTROY_PIECE_VALUE}, {{3, 2}, SEEKER_PIECE_VALUE},
        {{5, 7}, LARGER_BOMB_PIECE_VALUE}, {{6, 1}, MULTI_DESTROY_PIECE_VALUE}, {{7, 4}, NUKE_PIECE_VALUE}};

    void wait(Millis time) { plannedTime_ += time; }

    // The time is the pause after the step, not before it. The menu's meter starts at 6500 ms; its
    // report and the opening of the dialog are both planned for 12,500, so steps planned for the
    // same moment must run in the order in which they were added.
    void then(Callback step, Millis time = 0) {
        runtime_.scheduler().startTimer(lifetime_, plannedTime_, std::move(step));
        wait(time);
    }

    // All measurements share one meter, so they must not overlap. Assigning a new meter takes its
    // starting values at that moment.
    void measure(const std::string& name, Millis time) {
        then([this] { meter_ = {}; }, time);
        then([this, name] { meter_.reportAs(name); });
    }

    void continueGame(const test::TempFolder& documents, const Specials& specials) {
        saveGame(documents, GAME_MODE_ARCADE, specials);
        game_.showGame(GAME_MODE_ARCADE, Start::continueGame);
    }

    void pressBackKey() { runtime_.key({"back", platform::KeyPhase::up}); }

    // A touch comes from another thread while the window sleeps, as a real one does.
    void timeTouches() {
        // A picture handed over before the touch cannot show it: if one goes out at 995 and
        // returns from the renderer at 1003, a touch at 1000 waits for the next. Exchanging the
        // time for 0 reports each touch once and leaves the callback idle for the rest of the
        // tour.
        frames().onShown = [this] {
            if (touchedAt_ > 0 && frames().handedOverAt > touchedAt_) {
                report("touchDelay", frames().handedOverAt - touchedAt_.exchange(0));
            }
        };
        const auto touchSoon = [this](BoardIndex cell) {
            // Assigning a new thread joins the one before, which has long finished, as touches are
            // 730 ms apart.
            finger_ = std::jthread([this, cell] {
                std::this_thread::sleep_for(TIME_TO_FALL_ASLEEP);
                // Set before the event is sent; otherwise the picture that answers the touch could
                // come while this is still 0 and go unreported.
                touchedAt_ = realTime();
                player_.send(SDL_FINGERDOWN, cell);
            });
        };
        for (int touch = 0; touch < TIMED_TOUCHES; ++touch) {
            const BoardIndex cell = touch % 2 == 0 ? ALL_CELLS.front() : ALL_CELLS.back();
            // The finger goes down about 100 ms into this half of 365 ms, which leaves it well
            // ahead of the finger up that starts the second half.
            then([=] { touchSoon(cell); }, TOUCH_INTERVAL / 2);
            then([this, cell] { player_.send(SDL_FINGERUP, cell); }, TOUCH_INTERVAL / 2);
        }
    }

    void playBusily() {
        // The count of reads is the calling thread's own, so it is taken inside a step, as the
        // later reading is. The moves go on until the program exits.
        then([this] {
            readsBefore_ = threadFileReads();
            runtime_.scheduler().startTimer(
                lifetime_, MOVE_INTERVAL, [this] { player_.move(); }, platform::ENDLESS);
        });
        measure("busy", BUSY_TIME);
        then([this] {
            report("busy.fileReads", static_cast<double>(threadFileReads() - readsBefore_));
            // At most about 83, which is 25,000 / 300, and fewer when a try finds no match.
            report("busy.moves", player_.moves());
            report("busy.score", game_.scoreManager.getScore());
        });
    }

    Game& game_;
    platform::Runtime& runtime_;
    BoardPlayer player_;
    Millis plannedTime_ = 0;
    CpuMeter meter_;
    long readsBefore_ = 0;
    // 0 once the touch has been shown.
    std::atomic<double> touchedAt_ = 0;
    // Declared after the player and the touch time that the thread uses, so it is destroyed, and
    // joined, before them.
    std::jthread finger_;
    Lifetime lifetime_;
};

enum class Stay { forFirstPicture, forTour };

void run(Stay stay) {
    const test::TempFolder documents;
    saveSeasonedPlayer(documents);
    const LaunchOptions options = optionsFor(EngineType::swap, documents);
    Console console(std::cerr);
    WindowedGame windowed(options, console);
    Tour tour(windowed.game, windowed.runtime, documents);
    if (stay == Stay::forFirstPicture) {
        // Takes the place of the callback that the tour's constructor set, so it has to come after
        // the tour is made.
        frames().onShown = [&runtime = windowed.runtime] { runtime.requestExit(); };
    }
    windowed.run();
}

} // namespace
} // namespace quorble::bench

int main(int argc, char** /*argv*/) {
    using quorble::bench::Stay;
    quorble::bench::run(argc > 1 ? Stay::forFirstPicture : Stay::forTour);
}

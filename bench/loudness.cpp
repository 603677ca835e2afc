// The real game in its window, recorded by SDL's disk audio driver, for the loudness of what it plays.
//
//     bench-loudness play           a minute of busy play with the music on
//     bench-loudness densest TRACK  every special piece and its sound at once, over the track
//
// It prints the recording's sample format as SDL numbers it, where in the recording the measured stretch
// begins and ends, in bytes, and over it the limiter's largest gain reduction, in dB, and the share of the
// time that it reduced the gain at all.

#include "board-player.h"
#include "meters.h"
#include "prepared-saves.h"
#include "windowed-game.h"

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace quorble::bench {
namespace {

// These cover the transitions, and the music's fade-in.
constexpr Millis START_UP_TIME = 6500;
constexpr Millis DEAL_TIME = 9000;

constexpr Millis PLAY_TIME = 60'000;
// A quick player, who also sets off each special piece that a match earns.
constexpr Millis MOVE_INTERVAL = 500;
constexpr Millis SETTLING_TIME = 3000;
constexpr Millis BLAST_TIME = 8000;
constexpr int PILED_BOMBS = 3;
constexpr int PILED_DESTROYS = 5;

using Specials = std::vector<std::pair<BoardIndex, PieceValue>>;

// Each special piece that a tap sets off, spread over the board.
Specials everySpecial() {
    Specials specials;
    int spot = 0;
    for (PieceValue value = BOMB_PIECE_VALUE; value <= BOARD_ROTATE_PIECE_VALUE; ++value) {
        if (value != MULTI_COLOR_PIECE_VALUE) {
            specials.push_back(
                {{.row = (3 * spot + spot / BOARD_COLS) % BOARD_ROWS, .col = spot % BOARD_COLS}, value});
            ++spot;
        }
    }
    return specials;
}

const Specials SOME_SPECIALS{{{0, 0}, BOMB_PIECE_VALUE},
                             {{3, 2}, SEEKER_PIECE_VALUE},
                             {{5, 7}, LARGER_BOMB_PIECE_VALUE},
                             {{6, 1}, MULTI_DESTROY_PIECE_VALUE}};

std::uintmax_t recordedBytes() {
    const char* file = std::getenv("SDL_DISKAUDIOFILE");
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file ? file : "sdlaudio.raw", error);
    return error ? 0 : size;
}

class Recording {
public:
    Recording(Game& game, platform::Runtime& runtime, platform::MixerAudio& audio,
              const test::TempFolder& documents, const std::string& track)
        : game_(game), runtime_(runtime), audio_(audio), player_(game, runtime) {
        wait(START_UP_TIME);
        if (track.empty()) {
            then([&] { continueGame(documents, SOME_SPECIALS); }, DEAL_TIME);
            then([this] { begin(); });
            then(
                [this] {
                    runtime_.scheduler().startTimer(
                        lifetime_, MOVE_INTERVAL, [this] { player_.move(); }, platform::ENDLESS);
                },
                PLAY_TIME);
        } else {
            then([&] { continueGame(documents, everySpecial()); }, DEAL_TIME);
            then([this, track] { game_.linkUpAudio.playMusic({.soundFile = track, .loop = -1}); },
                 SETTLING_TIME);
            then([this] { begin(); });
            then([this] { setOffEverything(); }, BLAST_TIME);
        }
        then([this] { end(); });
        then([this] { runtime_.requestExit(); });
    }

private:
    void wait(Millis time) { plannedTime_ += time; }

    void then(Callback step, Millis time = 0) {
        runtime_.scheduler().startTimer(lifetime_, plannedTime_, std::move(step));
        wait(time);
    }

    void continueGame(const test::TempFolder& documents, const Specials& specials) {
        saveGame(documents, GAME_MODE_ARCADE, specials);
        game_.showGame(GAME_MODE_ARCADE, Start::continueGame);
    }

    // Every special piece on the board, and in the same instant each sound that a special piece makes, with
    // the pile-up of destroys that a big cascade gives.
    void setOffEverything() {
        player_.fireAllSpecials();
        LinkUpAudio& sounds = game_.linkUpAudio;
        for (auto play :
             {&LinkUpAudio::playMatch3BlowingSound, &LinkUpAudio::playBoardBlastSound,
              &LinkUpAudio::playMatch3CrossDestroySound, &LinkUpAudio::playMatch3MultiDestroySound,
              &LinkUpAudio::playMatch3FreezingDestroySound, &LinkUpAudio::playShootBoltSound,
              &LinkUpAudio::playMatch3SpinningSound, &LinkUpAudio::playThunderStrikeSound,
              &LinkUpAudio::playStoneDestroySound}) {
            (sounds.*play)();
        }
        for (int bomb = 0; bomb < PILED_BOMBS; ++bomb) {
            sounds.playMatch3BombExplodeSound();
        }
        for (int destroy = 0; destroy < PILED_DESTROYS; ++destroy) {
            sounds.playPieceDestroySound();
        }
        sounds.playPieceDropSound();
        sounds.playZapSound();
    }

    void begin() {
        report("fromByte", static_cast<double>(recordedBytes()));
        audio_.takeLimiterReading();
    }

    void end() {
        report("toByte", static_cast<double>(recordedBytes()));
        const platform::PeakLimiter::Reading limiter = audio_.takeLimiterReading();
        report("reductionDb", limiter.largestReductionDb);
        report("reducedShare", limiter.reducedShare);
        report("moves", player_.moves());
        int rate = 0;
        int speakers = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&rate, &format, &speakers) != 0) {
            report("format", format);
        }
    }

    Game& game_;
    platform::Runtime& runtime_;
    platform::MixerAudio& audio_;
    BoardPlayer player_;
    Millis plannedTime_ = 0;
    Lifetime lifetime_;
};

void run(const std::string& track) {
    const test::TempFolder documents;
    saveSeasonedPlayer(documents);
    const LaunchOptions options = optionsFor(EngineType::swap, documents);
    Console console(std::cerr);
    WindowedGame windowed(options, console);
    Recording recording(windowed.game, windowed.runtime, windowed.audio, documents, track);
    windowed.run();
}

} // namespace
} // namespace quorble::bench

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "";
    if (!(scene == "play" && argc == 2) && !(scene == "densest" && argc == 3)) {
        std::cerr << "usage: bench-loudness play | densest TRACK\n";
        return 2;
    }
    quorble::bench::run(scene == "play" ? "" : argv[2]);
}

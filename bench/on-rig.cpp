// What needs no window: the game's own work in a frame, its speed and memory over long play, and how soon a
// touch changes the picture.

#include "meters.h"
#include "prepared-saves.h"
#include "rig/player.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <limits>

namespace quorble::bench {
namespace {

using platform::FRAME_TIME;

constexpr Millis START_UP_TIME = 3100;
constexpr Millis DEAL_TIME = 9000;
constexpr Millis HOUR = 3'600'000;

constexpr BoardIndex NUKE_CELL{4, 3};
constexpr int NUKE_FRAMES = 480;
constexpr int NUKE_REPLAYS = 7;

constexpr int HOURS = 10;
constexpr int VISITS_PER_HOUR = 6;
constexpr Millis MOVE_INTERVAL = 1000;

// A game at its menu, with the means to play it.
struct Table {
    explicit Table(EngineType engineType) : rig(prepared(engineType), std::cerr), player(rig, engineType) {
        rig.wait(START_UP_TIME);
    }

    LaunchOptions prepared(EngineType engineType) const {
        saveSeasonedPlayer(documents);
        return optionsFor(engineType, documents);
    }

    void continueGame(GameMode mode) {
        rig.game.showGame(mode, Start::continueGame);
        rig.wait(DEAL_TIME);
    }

    platform::DrawList picture() {
        platform::DrawList list;
        rig.runtime.draw(list);
        return list;
    }

    test::TempFolder documents;
    Rig rig;
    Player player;
};

// A frame is all that the window does before it calls the renderer. The replays are identical, so a frame's
// cost is the least that it took in any of them.
void worstFrameOfANuke(benchmark::State& state, EngineType engineType) {
    std::vector<double> costs(NUKE_FRAMES, std::numeric_limits<double>::infinity());
    for ([[maybe_unused]] const auto replay : state) {
        Table table(engineType);
        saveGame(table.documents, GAME_MODE_ARCADE, {{NUKE_CELL, NUKE_PIECE_VALUE}});
        table.continueGame(GAME_MODE_ARCADE);
        platform::DrawList shown = table.picture();
        platform::DrawList next = shown;
        for (int frame = 0; frame < NUKE_FRAMES; ++frame) {
            const double start = threadCpuTime();
            if (frame == 0) {
                table.player.doubleTap(NUKE_CELL);
            }
            table.rig.runtime.advance(FRAME_TIME);
            table.rig.runtime.draw(next);
            if (next != shown) {
                std::swap(next, shown);
            }
            next.clear();
            costs[frame] = std::min(costs[frame], threadCpuTime() - start);
        }
        if (table.rig.game.scoreManager.getScore() == 0) {
            state.SkipWithError("the nuke did not go off");
        }
    }
    state.counters["worstFrameMs"] = std::ranges::max(costs);
}
BENCHMARK_CAPTURE(worstFrameOfANuke, swap, EngineType::swap)->Iterations(NUKE_REPLAYS);
BENCHMARK_CAPTURE(worstFrameOfANuke, slider, EngineType::slider)->Iterations(NUKE_REPLAYS);

// Every third turn goes to a special piece, if there is one.
void takeTurn(Table& table, int turn) {
    if (table.rig.overlay()) {
        table.rig.press("RETRY");
        return;
    }
    const SaveBoardData pieces = table.rig.board().getSaveBoardData();
    const auto* special = std::ranges::find_if(
        ALL_CELLS, [&](BoardIndex at) { return isSpecial(pieces[at].value.value_or(EMPTY_VALUE)); });
    if (special != ALL_CELLS.end() && turn % 3 == 0) {
        table.player.doubleTap(*special);
    } else if (const auto moves = table.player.matchingMoves(); !moves.empty()) {
        table.player.makeMove(moves[turn % moves.size()]);
    }
}

// From the menu and back to it.
void visit(Table& table, GameMode mode, Millis time) {
    table.continueGame(mode);
    for (int turn = 0; turn * MOVE_INTERVAL < time; ++turn) {
        takeTurn(table, turn);
        table.rig.wait(MOVE_INTERVAL);
    }
    table.rig.game.linkUpEngine->endGame({.abandon = true});
    table.rig.game.showMenu();
    table.rig.wait(START_UP_TIME);
    table.rig.audio.takeStarted();
    table.rig.game.clients.takeCalls();
    table.rig.game.clients.flush();
}

// The time includes the player's search for moves. Growth is counted from the end of the first hour, by
// which everything has been loaded.
void tenHoursOfPlay(benchmark::State& state, EngineType engineType) {
    constexpr std::array MODES{GAME_MODE_ARCADE, GAME_MODE_ENDLESS, GAME_MODE_SCORE_PANIC};
    Table table(engineType);
    std::vector<double> heap;
    std::vector<double> resident;
    const double start = processCpuTime();
    for ([[maybe_unused]] const auto hour : state) {
        for (int i = 0; i < VISITS_PER_HOUR; ++i) {
            visit(table, MODES[i % MODES.size()], HOUR / VISITS_PER_HOUR);
        }
        heap.push_back(heapMegabytes());
        resident.push_back(residentMegabytes());
    }
    state.counters["timesRealTime"] = table.rig.runtime.scheduler().now() / (processCpuTime() - start);
    state.counters["heapGrowthMB"] = heap.back() - heap.front();
    state.counters["residentGrowthMB"] = resident.back() - resident.front();
}
BENCHMARK_CAPTURE(tenHoursOfPlay, swap, EngineType::swap)->Iterations(HOURS);
BENCHMARK_CAPTURE(tenHoursOfPlay, slider, EngineType::slider)->Iterations(HOURS);

// A button, and then a piece. As in the window, one frame's time passes between a touch and the picture.
void touchesShowAtOnce(benchmark::State& state, EngineType engineType) {
    int unseen = 0;
    for ([[maybe_unused]] const auto once : state) {
        Table table(engineType);
        const auto check = [&](const Callback& touch) {
            const platform::DrawList before = table.picture();
            touch();
            table.rig.runtime.advance(FRAME_TIME);
            unseen += table.picture() == before ? 1 : 0;
        };
        check([&] {
            table.rig.touch(platform::TouchPhase::began, table.rig.findFrame("PLAY-BUTTON").value());
        });
        table.rig.touch(platform::TouchPhase::cancelled, {});
        saveGame(table.documents, GAME_MODE_ARCADE);
        table.continueGame(GAME_MODE_ARCADE);
        check([&] { table.player.drag({{0, 0}, {0, isSliderEngine(engineType) ? 1 : 0}}); });
    }
    state.counters["unseenTouches"] = unseen;
}
BENCHMARK_CAPTURE(touchesShowAtOnce, swap, EngineType::swap)->Iterations(1);
BENCHMARK_CAPTURE(touchesShowAtOnce, slider, EngineType::slider)->Iterations(1);

} // namespace
} // namespace quorble::bench

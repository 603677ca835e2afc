// The targets that start the whole game on a documents folder made of the input.

#include "common/utils.h"
#include "fuzz/targets.h"
#include "game/saved-game.h"
#include "rig/player.h"
#include "support/source-folders.h"
#include "support/temp-folder.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace quorble::fuzz {

namespace {

constexpr Millis START_UP_TIME = 3100;
constexpr Millis DIALOG_TIME = 400;
// Covers the fade into the game screen and the deal.
constexpr Millis DEAL_TIME = 8000;
constexpr Millis MOVE_TIME = 1000;
constexpr int MOVES = 4;
// Far longer than a frame, which changes nothing but the cost.
constexpr Millis STEP_TIME = 200;

using Files = std::vector<std::pair<std::string, std::string>>;

// A game at its menu. The input's length chooses the scheme and the seed.
class Run {
public:
    // An even length plays the swap scheme, an odd one the slider, and the length also seeds both
    // the rig and this class's own choices, so the same input repeats the same run. The device
    // must be a known profile name, as the lookup is dereferenced unchecked by a test.
    Run(std::string_view input, const char* device, const Files& files)
        : engineType_(input.size() % 2 == 0 ? EngineType::swap : EngineType::slider), random_(input.size()) {
        for (const auto& [name, text] : files) {
            documents_.write(name, text);
        }
        // The rig is built only now because the game reads its documents at the start; the files
        // have to be in the folder first.
        rig_.emplace(LaunchOptions{engineType_, *platform::deviceProfile(device), input.size(),
                                   test::assetFolder(), documents_.path()},
                     log_);
        wait(START_UP_TIME);
    }

    Game& game() { return rig_->game; }

    // Draws whatever has opened, and leaves it again.
    void lookAndGoBack() {
        // Time has to pass on both sides of the key: first for the dialog to open, then for it to
        // close before the next step.
        wait(DIALOG_TIME);
        draw();
        rig_->pressBackKey();
        wait(DIALOG_TIME);
    }

    void visit(std::string_view button) {
        require(rig_->press(button), "the menu can be used");
        lookAndGoBack();
    }

    // Plays a few moves on a saved or fresh game of the mode. The board must have left its two
    // opening states once the deal time is over, and its invariants are checked after every move,
    // so a failure points to the move that caused it.
    void play(GameMode mode) {
        game().showGame(mode, Start::continueGame);
        wait(DEAL_TIME);
        require(!rig_->board().isStateInit() && !rig_->board().isStateSetupBoard(), "a board is dealt");
        for (int move = 0; move < MOVES; ++move) {
            makeMove();
            wait(MOVE_TIME);
            const std::vector<std::string> broken = rig_->board().checkInvariants();
            // The message is built before require runs, even when nothing is broken, so front()
            // must not be reached on an empty list.
            require(broken.empty(), broken.empty() ? "" : broken.front());
        }
        draw();
    }

    // Leaves the game, then reads back what is stored for the mode. A missing record becomes a
    // null Json and has to pass the same reader, so it gets no exemption.
    void exitAndReload(GameMode mode) {
        rig_->runtime.requestExit();
        require(readSavedGame(game().gameData.loadGame(mode).value_or(Json()), mode).has_value(),
                "what the game saves, it can load");
    }

private:
    // Rounds up to whole steps: 3100 takes 16 steps of 200 and so lasts 3200.
    void wait(Millis time) {
        for (int step = 0; step * STEP_TIME < time; ++step) {
            rig_->runtime.advance(STEP_TIME);
        }
    }

    // The list is thrown away; what matters is that drawing runs through without a fault.
    void draw() {
        platform::DrawList list;
        rig_->runtime.draw(list);
    }

    // Makes at most one action, in order of urgency: close an overlay, which would cover the
    // board, then set off a special piece, then make the first matching move. When there is none
    // of these, the turn passes with nothing done.
    void makeMove() {
        Player player(*rig_, engineType_);
        if (rig_->overlay()) {
            rig_->pressBackKey();
        } else if (const auto special = findSpecial()) {
            player.doubleTap(*special);
        } else if (const auto moves = player.matchingMoves(); !moves.empty()) {
            player.makeMove(moves.front());
        }
    }

    std::optional<BoardIndex> findSpecial() {
        const SaveBoardData board = rig_->board().getSaveBoardData();
        auto cells = ALL_CELLS;
        // Shuffles a copy of the cells, so which special is found first depends on the seed and
        // not on its place on the board.
        for (const BoardIndex at : utils::shuffleArray(cells, random_)) {
            if (isSpecial(board[at].value.value_or(EMPTY_VALUE))) {
                return at;
            }
        }
        return std::nullopt;
    }

    EngineType engineType_;
    Random random_;
    test::TempFolder documents_;
    std::ostringstream log_;
    // Declared last, so it is destroyed first, while the folder and the log it was given still
    // exist.
    std::optional<Rig> rig_;
};

// A line to each file. Nothing when one is no JSON: that reads as a missing file, and is not worth a game.
std::optional<Files> filesOf(std::string_view bytes, std::initializer_list<const char*> names) {
    std::vector<std::string> texts = linesOf(bytes);
    // Missing lines become empty texts, which are no JSON, so an input with too few lines gives
    // nothing. Surplus lines are dropped.
    texts.resize(names.size());
    Files files;
    for (const char* name : names) {
        // One file is added for each name, so the number of files so far is also the index of this
        // name's line.
        if (!platform::decodeJson(texts[files.size()])) {
            return std::nullopt;
        }
        files.emplace_back(name, texts[files.size()]);
    }
    return files;
}

} // namespace

void savedTables(std::string_view bytes) {
    const auto files = filesOf(bytes, {"state-data.vrd", "config-data.vrd", "audit-data.vrd"});
    if (!files) {
        return;
    }
    Run run(bytes, "android-phone", *files);
    // What the game loaded at its start, before it changed anything.
    GameData& data = run.game().gameData;
    // A table that did not load is replaced by a default one, which has to keep the limits as
    // well.
    for (const auto& record :
         {data.loadState().value_or(PlayerState()).record(),
          data.loadConfig().value_or(GameConfig()).record(), data.loadAudit().value_or(Audit()).record()}) {
        require(isWithin(record, SAVED_RECORD_LIMITS), "what is kept of a table stays within its limits");
    }
    run.visit("OPTIONS-BUTTON");
    run.game().linkUpAudio.onSoundOptionChanged();
    run.game().appRater.show(run.game().appRater.checkOptions());
    run.lookAndGoBack();
    run.play(GAME_MODE_ARCADE);
    run.exitAndReload(GAME_MODE_ARCADE);
}

void savedGame(std::string_view bytes) {
    // As the game reads it.
    platform::JsonDropped dropped;
    const Json record = platform::decodeJson(bytes, SAVED_RECORD_LIMITS, dropped).value_or(Json());
    for (const GameMode mode : {GAME_MODE_ARCADE, GAME_MODE_ENDLESS, GAME_MODE_SCORE_PANIC}) {
        // Starting a game is costly, so only the modes whose reader accepts the record get a run.
        // One input may be played in several modes.
        if (!readSavedGame(record, mode)) {
            continue;
        }
        // The record is stored under the mode's own file name. The state marks the tutorial and
        // the arcade dialogs as already shown.
        Run run(bytes, "desktop",
                {{std::to_string(mode) + "game-data.vrd", std::string(bytes)},
                 {"state-data.vrd", R"({"showedTutorial": true, "showedArcadeDialog": [true, true]})"}});
        run.play(mode);
        run.exitAndReload(mode);
    }
}

void serviceFiles(std::string_view bytes) {
    const auto files =
        filesOf(bytes, {platform::LocalCloud::FILE_NAME, "cloud/fedcba9876543210.json",
                        platform::LocalGameNetwork::FILE_NAME, platform::LocalAnalytics::FILE_NAME,
                        platform::LocalSocialNetwork::FILE_NAME});
    if (!files) {
        return;
    }
    Run run(bytes, "amazon", *files);
    Game& game = run.game();
    game.sgs.submitScore(std::nullopt, 1500);
    game.sgs.reportPlayedArcadePhase(2);
    run.visit("CROWN-BUTTON");
    game.sgs.showAchievements();
    run.lookAndGoBack();
    // Declared after the run, so this owner of the login callback ends before the game does.
    const Lifetime visit;
    game.clients.social().login("app", {}, visit, [](platform::SocialEvent) {});
    game.clients.social().showDialog("feed", {});
    game.gameData.loadGame(GAME_MODE_ARCADE);
    // Saves between two loads, so that the later one meets a record written in this session on top
    // of the input's files.
    game.gameData.saveGame(GAME_MODE_ARCADE, {}, toJson(SaveLevelData()), {});
    run.visit("PLAY-BUTTON");
    game.gameData.loadGame(GAME_MODE_ARCADE);
}

} // namespace quorble::fuzz

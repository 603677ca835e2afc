/*
 * Builds the game screen from three groups that share one centre, and updates it on request.
 * create makes the groups, loads the art and has createBoard fill the board group; setGameMode
 * then adds the title and, outside endless mode, the attack panel. Later calls reach the objects
 * through handles and mostly test them first, so that they do nothing while there is no screen.
 * The HUD and the board sit in the board group, the ice and the banners in the effects group, and
 * a shake moves all three.
 */
#include "game/game-board.h"

#include "common/utils.h"
#include "platform/widgets.h"

#include <utility>

namespace quorble {

namespace {

constexpr double BOARD_X = 55;
constexpr double HUD_X = -190;

// Down the HUD column.
constexpr double MODE_TITLE_Y = -160;
constexpr double LEVEL_LABEL_Y = -45;
constexpr double SCORE_LABEL_Y = -15;
constexpr double LABEL_TO_TEXT = 12;
constexpr double CLOCK_Y = 30;
constexpr double PLAY_TIME_Y = 65;
constexpr double ATTACK_PANEL_Y = 67;
constexpr double PROGRESS_BAR_Y = 78;
constexpr double COMBO_Y = 90;
constexpr double PAUSE_BUTTON_Y = 115;

constexpr Point PAUSE_BUTTON_OFFSET{-2, 0};
constexpr Point ATTACK_ICON_OFFSET{-20, 0};
constexpr double ATTACK_ICON_SCALE = 0.4;
constexpr double HUD_FONT_SIZE = 12;
constexpr double PLAY_TIME_FONT_SIZE = 13;
constexpr Color CLOCK_SECTOR_COLOR{0.09, 0.263, 0.408, 1};
// A match of more pieces than this flashes on the HUD.
constexpr int PLAIN_MATCH_SIZE = 3;

constexpr Millis BANNER_HOLD_TIME = 3000;
constexpr Millis BANNER_FADE_TIME = 1000;
constexpr double BANNER_END_SCALE = 4;

constexpr int SHAKE_FRAMES = 20;

// In the order of GameMode, and of Announcement.
constexpr std::array MODE_TITLE_FRAMES{"ARCADE-MODE", "ZEN-MODE", "SCORE-PANIC-MODE"};
constexpr std::array BANNER_FRAMES{"GET-READY", "LEVEL-UP", "NO-MOVE", "NEW-MONSTER"};

// Tests the handle here, so that the callers can set a text without knowing whether its label
// exists.
void setText(const Handle<Text>& label, std::string text) {
    if (label) {
        label->setText(std::move(text));
    }
}

} // namespace

// The progress meter gets its group and place only later, from createBoard.
GameBoard::GameBoard(const Needs& needs) : needs_(needs), progressMeter_(needs.datablock, needs.vektimer) {}

BoardLayers GameBoard::create(Group& view, Callback onPausePressed) {
    boardGroup_ = view.addAt<Group>(needs_.vek.centerPos());
    gameGroup_ = view.addAt<Group>(needs_.vek.centerPos());
    effectsGroup_ = view.addAt<Group>(needs_.vek.centerPos());
    // The caller gets this container and not gameGroup_, so a shake can move the group while the
    // container keeps its place inside it.
    Group& gameContainer = gameGroup_->add<platform::Container>(needs_.geometry.touchArea());
    // Has to come before createBoard, which takes its frames from this art.
    needs_.datablock.loadGameAssets();
    // It holds the slider's hint arrow, and no file is read during play.
    needs_.datablock.loadTutorialAssets();
    createBoard(std::move(onPausePressed));
    return {boardGroup_, gameContainer, effectsGroup_};
}

void GameBoard::createBoard(Callback onPausePressed) {
    const Datablock& art = needs_.datablock;
    board_ =
        boardGroup_->addAt<Image>({BOARD_X + needs_.geometry.BOARD_SHIFT_X, 0}, art.gameFrame("GAME-BOARD"));
    addHudImage("HUD", 0);
    boardGroup_->addAt<Button>(hudPosition(PAUSE_BUTTON_Y) + PAUSE_BUTTON_OFFSET,
                               art.gameFrame("pause-button"), art.gameFrame("pause-button-pressed"),
                               needs_.vek.newButtonCallback(std::move(onPausePressed)));
    addHudImage("SCORE", SCORE_LABEL_Y);
    scoreText_ = addHudText("0", SCORE_LABEL_Y + LABEL_TO_TEXT, {needs_.fonts.SCORE_FONT, HUD_FONT_SIZE},
                            TEXT_SCORE_COLOR);
    addHudImage("LEVEL", LEVEL_LABEL_Y);
    levelText_ = addHudText("1", LEVEL_LABEL_Y + LABEL_TO_TEXT, {needs_.fonts.LEVEL_FONT, HUD_FONT_SIZE},
                            TEXT_LEVEL_COLOR);
    const Clock::Look look{art.gameFrame("clock"), art.gameFrame("clock1"), art.gameFrame("clock-needle"),
                           CLOCK_SECTOR_COLOR};
    clock_ = boardGroup_->addAt<Clock>(hudPosition(CLOCK_Y), needs_.vektimer, look);
    progressMeter_.init(*boardGroup_, hudPosition(PROGRESS_BAR_Y));
}

void GameBoard::setGameMode(GameMode mode) {
    if (!boardGroup_) {
        return;
    }
    mode_ = mode;
    // The mode may be set more than once, so the parts of the last one go first. In endless mode
    // the panel then stays away, which also turns updateAttackScoreIcon into a no-op.
    modeTitle_.remove();
    attackScorePanel_.remove();
    attackScoreIcon_.remove();
    attackScoreText_.remove();
    modeTitle_ = addHudImage(MODE_TITLE_FRAMES[mode], MODE_TITLE_Y);
    if (mode == GAME_MODE_ENDLESS) {
        // The 0 is never seen: mode_ is already set, so showLevel writes "--".
        showLevel(0);
    } else {
        createAttackScorePanel();
    }
}

void GameBoard::createAttackScorePanel() {
    attackScorePanel_ = addHudImage("red-effect", ATTACK_PANEL_Y);
    // Needs the panel made above, since updateAttackScoreIcon returns early without one.
    updateAttackScoreIcon("ARCADE-BROWN");
    attackScoreText_ =
        addHudText("0", ATTACK_PANEL_Y, {needs_.fonts.SCORE_FONT, HUD_FONT_SIZE}, TEXT_SCORE_COLOR);
}

Point GameBoard::hudPosition(double y) const {
    // Gives the column's parts a common x, so that callers pass only a height, and the geometry's
    // shifts move them together.
    return {HUD_X + needs_.geometry.BOARD_HUD_SHIFT_X, y + needs_.geometry.BOARD_HUD_SHIFT_Y};
}

Image& GameBoard::addHudImage(std::string_view frame, double y) {
    return boardGroup_->addAt<Image>(hudPosition(y), needs_.datablock.gameFrame(frame));
}

Text& GameBoard::addHudText(std::string text, double y, const Font& font, Color color) {
    return boardGroup_->addAt<Text>(hudPosition(y), needs_.graphics, std::move(text),
                                    platform::TextStyle{font, color});
}

void GameBoard::showScore(int score) {
    // A negative score leaves the last figure standing.
    if (score >= 0) {
        setText(scoreText_, utils::commaVvalue(score));
    }
}

void GameBoard::showLevel(int level) {
    setText(levelText_, mode_ == GAME_MODE_ENDLESS ? "--" : std::to_string(level));
}

void GameBoard::updateAttackScore(int value) {
    setText(attackScoreText_, utils::commaVvalue(value));
}

void GameBoard::updateAttackScoreIcon(std::string_view frame) {
    if (!attackScorePanel_) {
        return;
    }
    // Each frame change makes a new image, so the offset and the scale have to be set again below.
    attackScoreIcon_.remove();
    attackScoreIcon_ = addHudImage(frame, ATTACK_PANEL_Y);
    // Moves the icon 20 units to the left of the number, which stands at the panel's own position.
    attackScoreIcon_->position = attackScoreIcon_->position + ATTACK_ICON_OFFSET;
    attackScoreIcon_->setScale(ATTACK_ICON_SCALE);
}

void GameBoard::createTimeText() {
    if (!boardGroup_) {
        return;
    }
    // Without this, a second call would lay a new text over the old one.
    timeBg_.remove();
    timeText_.remove();
    timeBg_ = addHudImage("red-effect", PLAY_TIME_Y);
    timeText_ =
        addHudText("00:00:00", PLAY_TIME_Y, {needs_.fonts.SCORE_FONT, PLAY_TIME_FONT_SIZE}, TEXT_SCORE_COLOR);
}

void GameBoard::updateTimeText(std::string text) {
    setText(timeText_, std::move(text));
}

void GameBoard::showCombo(int count, ComboChange change) {
    if (!boardGroup_) {
        return;
    }
    // The bar and its text are made together at the first combo and afterwards only hidden and
    // shown, so testing the bar covers both.
    if (!comboBar_) {
        comboBar_ = addHudImage("combo-bar", COMBO_Y);
        comboText_ = addHudText("", COMBO_Y, {needs_.fonts.SCORE_FONT, HUD_FONT_SIZE}, TEXT_SCORE_COLOR);
    }
    comboBar_->isVisible = comboText_->isVisible = true;
    comboText_->setText(std::string("x").append(std::to_string(count)));
    showAttention(comboBar_->position, change == ComboChange::decreased ? RED_COLOR : WHITE_COLOR);
}

void GameBoard::hideCombo() {
    if (comboBar_) {
        comboBar_->isVisible = comboText_->isVisible = false;
    }
}

void GameBoard::showMatchedMessage(int pieceCount) {
    if (boardGroup_ && pieceCount > PLAIN_MATCH_SIZE) {
        showAttention({hudPosition(COMBO_Y).x, COMBO_Y}, WHITE_COLOR);
    }
}

void GameBoard::showAttention(Point where, Color color) {
    needs_.effectGenerator.createBoardAttentionEffect(where, *boardGroup_, color);
}

void GameBoard::showProgressMeter(bool show) {
    if (show) {
        progressMeter_.showMeter();
    } else {
        progressMeter_.hideMeter();
    }
}

void GameBoard::timerUpdate(int elapsed, int limit) {
    if (clock_) {
        clock_->setTime(elapsed, limit);
    }
}

void GameBoard::showClock(bool visible) {
    if (clock_) {
        clock_->show(visible);
    }
}

void GameBoard::rewindClock() {
    if (clock_) {
        clock_->windToTimeBackward();
    }
}

void GameBoard::freezeLevelTimer() {
    // A second freeze while the ice is still there changes nothing, so there is at most one frozen
    // sprite to undo.
    if (clock_ && !freezeEffect_) {
        freezeEffect_ = effectsGroup_->insert(needs_.datablock.createFreezeTimerAnim());
        // The clock and the ice are in different groups, but these have the same centre, so the
        // position carries over as it is.
        freezeEffect_->position = clock_->position;
        freezeEffect_->play(SEQUENCE_FREEZE);
    }
}

void GameBoard::unFreezeLevelTimer() {
    // Emptying the member at once makes a second unfreeze do nothing, and lets a new freeze begin
    // while the old ice is still breaking.
    if (const Handle<Sprite> ice = std::exchange(freezeEffect_, {})) {
        needs_.linkUpAudio.playMatch3FreezingDestroySound();
        // The callback keeps its own copy of the handle, since freezeEffect_ is empty by now and
        // may hold new ice before the animation ends.
        ice->play(SEQUENCE_UNFREEZE, [ice] { ice.remove(); });
    }
}

void GameBoard::showAnnoucement(Announcement announcement) {
    if (!board_) {
        return;
    }
    const FrameRef frame = needs_.datablock.gameFrame(BANNER_FRAMES[static_cast<int>(announcement)]);
    auto& banner = effectsGroup_->addAt<Image>(board_->position, frame);
    // The banner stands for 3 seconds, then grows to four times its size while it fades for 1
    // second. The lambda's reference is to the image in effectsGroup_ and not to a local, so it
    // does not end with this function.
    needs_.scheduler.startTween(banner, {.time = BANNER_FADE_TIME,
                                         .delay = BANNER_HOLD_TIME,
                                         .xScale = BANNER_END_SCALE,
                                         .yScale = BANNER_END_SCALE,
                                         .alpha = 0,
                                         .onComplete = [&banner] { banner.removeSelf(); }});
}

void GameBoard::shake() {
    // A shake that is under way runs to its end, and requests made meanwhile are dropped.
    if (!boardGroup_ || shake_.isPending()) {
        return;
    }
    // Held by pointer, so that the lambda can count without being mutable and any copy of it
    // shares the same count.
    const auto frame = std::make_shared<int>(0);
    shake_ = needs_.scheduler.onEveryFrame(boardGroup_->lifetime(), [this, frame] {
        if (++*frame < SHAKE_FRAMES) {
            // The upper bound of the reach falls from 20 on the first frame to 2 on the 19th, so
            // the shake dies down. The 20th frame stops it and puts the layers back.
            offsetLayers(needs_.displayRandom.between(1, SHAKE_FRAMES + 1 - *frame));
        } else {
            shake_.cancel();
            offsetLayers(0);
        }
    });
}

void GameBoard::offsetLayers(int reach) {
    const auto draw = [&] { return static_cast<double>(needs_.displayRandom.between(-reach, reach)); };
    for (const Handle<Group>& layer : {boardGroup_, gameGroup_, effectsGroup_}) {
        // Each layer draws its own offset, so the layers move against each other. The braces fix
        // the order of the draws, x before y. A reach of 0 draws 0 for both.
        needs_.vek.setPos(*layer, {draw(), draw()});
    }
}

void GameBoard::changeColor(Color color) {
    if (board_) {
        // Colours the board's picture alone, not the HUD, and lasts until resetColor sets white
        // again.
        board_->fill = color;
    }
}

void GameBoard::pauseGame() {
    // Tweens and game timers are held by different objects, so both calls are needed: with the
    // tweens alone paused, the clock would go on winding back.
    needs_.scheduler.pauseTweens();
    needs_.vektimer.pauseAll();
}

void GameBoard::resumeGame() {
    // Releases the same two that pauseGame holds; with the timers alone, a banner would stay stuck
    // in its fade.
    needs_.scheduler.resumeTweens();
    needs_.vektimer.resumeAll();
}

} // namespace quorble

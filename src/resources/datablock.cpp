/*
 * Loads sprite sheets with their catalogues, and builds images and frame animations from them.
 * loadSheet joins a picture with a catalogue that is kept by path. The game, dialog and tutorial
 * sheets are held here and loaded only while their slot is empty; the menu and rating sheets are
 * handed out and not kept. Frame lookups never fail hard: a sheet that is not loaded or an unknown
 * name gives a warning and an empty frame.
 */
#include "resources/datablock.h"

#include "platform/console.h"
#include "platform/files.h"

#include <numeric>
#include <utility>
#include <vector>

namespace quorble {

namespace {

using platform::ImageSheet;
using platform::Sequence;

// A sheet's image and catalogue are these with ".png" and ".json".
constexpr char GAME_SHEET[] = "images/game/game-assets";
constexpr char DIALOG_SHEET[] = "images/dialog/dialog-assets";
constexpr char RATING_SHEET[] = "images/dialog/rating-assets";
constexpr char MENU_SHEET[] = "images/menu/menu-assets";
constexpr char TUTORIAL_SHEET[] = "images/tutorial/tutorial-assets";

constexpr char SWAP_HINT_ARROW[] = "images/tutorial/arrow-1.png";
constexpr Size SWAP_HINT_ARROW_SIZE{22, 65};

struct Grid {
    const char* image;
    int frames;
    Size sheetSize;
};

// At 64 by 64 a frame, this sheet has room for 4 x 4 = 16 frames, of which 8 are used; the freeze
// sheet's 4 x 3 = 12 are all used. A frame count must not exceed that room.
constexpr Grid PIECE_MARK_GRID{"images/effects/piece-mark-effect.png", 8, {256, 256}};
constexpr Grid FREEZE_GRID{"images/effects/freeze-effect.png", 12, {256, 192}};
constexpr Size GRID_FRAME_SIZE{64, 64};
constexpr Millis PASS_TIME = 500;

platform::ImageSheetPtr loadGrid(Graphics& graphics, const Grid& grid) {
    return std::make_shared<ImageSheet>(
        ImageSheet{graphics.loadPicture(grid.image),
                   platform::SheetDescription::grid(GRID_FRAME_SIZE, grid.frames, grid.sheetSize)});
}

// Frame numbers start at 1: a grid of 8 frames gives 1 to 8.
std::vector<int> framesOf(const Grid& grid) {
    std::vector<int> frames(grid.frames);
    std::iota(frames.begin(), frames.end(), 1);
    return frames;
}

} // namespace

// The second initialiser reads info_, not info, which has been moved from by then. This relies on
// info_ being declared before sheet_ in the class.
Sheet::Sheet(std::shared_ptr<const SheetInfo> info, PicturePtr picture, Console& console)
    : info_(std::move(info)),
      sheet_(std::make_shared<ImageSheet>(ImageSheet{std::move(picture), info_->getSheet()})),
      console_(&console) {}

FrameRef Sheet::frame(std::string_view name) const {
    if (const auto number = info_->getFrameIndex(name)) {
        return {sheet_, *number};
    }
    console_->print("WARNING: no frame named " + std::string(name));
    return {};
}

Datablock::Datablock(std::filesystem::path resourceFolder, Graphics& graphics, Scheduler& scheduler,
                     Console& console)
    : resourceFolder_(std::move(resourceFolder)),
      graphics_(graphics),
      scheduler_(scheduler),
      console_(console) {}

void Datablock::loadGameAssets() {
    if (!gameSheet_) {
        gameSheet_ = loadSheet(GAME_SHEET);
        // Called only to fill boardArt_; the result is not needed here.
        boardArt();
    }
}

void Datablock::loadDialogAssets() {
    if (!dialogSheet_) {
        dialogSheet_ = loadSheet(DIALOG_SHEET);
    }
}

// Empties the slot, so the next loadDialogAssets asks for the picture again but finds the
// catalogue still kept.
void Datablock::unloadDialogAssets() {
    dialogSheet_.reset();
}

void Datablock::loadTutorialAssets() {
    if (!tutorialSheet_) {
        tutorialSheet_ = loadSheet(TUTORIAL_SHEET);
    }
}

FrameRef Datablock::gameFrame(std::string_view name) const {
    return frameOf(gameSheet_, name);
}

FrameRef Datablock::dialogFrame(std::string_view name) const {
    return frameOf(dialogSheet_, name);
}

FrameRef Datablock::tutorialFrame(std::string_view name) const {
    return frameOf(tutorialSheet_, name);
}

// Each call builds a new Sheet, but the catalogue is parsed only the first time.
Sheet Datablock::loadMenuSheet() {
    return loadSheet(MENU_SHEET);
}

Sheet Datablock::loadRatingSheet() {
    return loadSheet(RATING_SHEET);
}

std::unique_ptr<Image> Datablock::createImage(const std::string& path, Size size) {
    return std::make_unique<Image>(graphics_.loadPicture(path), size);
}

std::unique_ptr<Image> Datablock::createSwapHintArrow() {
    return std::make_unique<Image>(boardArt().swapHintArrow, SWAP_HINT_ARROW_SIZE);
}

std::unique_ptr<Sprite> Datablock::createPieceMarkAnim() {
    const Sequence mark{.name = std::string(SEQUENCE_NO_LOOP),
                        .frames = framesOf(PIECE_MARK_GRID),
                        .time = PASS_TIME,
                        .passes = 2};
    return std::make_unique<Sprite>(scheduler_, boardArt().pieceMark, std::vector{mark});
}

std::unique_ptr<Sprite> Datablock::createFreezeTimerAnim() {
    const std::vector<int> frames = framesOf(FREEZE_GRID);
    const Sequence freeze{.name = std::string(SEQUENCE_FREEZE), .frames = frames, .time = PASS_TIME};
    // The same frames backwards, 12 down to 1.
    const Sequence unfreeze{.name = std::string(SEQUENCE_UNFREEZE),
                            .frames = {frames.rbegin(), frames.rend()},
                            .time = PASS_TIME};
    return std::make_unique<Sprite>(scheduler_, boardArt().freeze, std::vector{freeze, unfreeze});
}

Sheet Datablock::loadSheet(const std::string& basePath) {
    return {catalogue(basePath), graphics_.loadPicture(basePath + ".png"), console_};
}

std::shared_ptr<const SheetInfo> Datablock::catalogue(const std::string& basePath) {
    // A reference into the map, so the assignment below fills the slot itself. A path asked for
    // the first time gets a null entry here, which is what the test looks for.
    auto& kept = catalogues_[basePath];
    if (!kept) {
        const std::string path = basePath + ".json";
        auto info = SheetInfo::parse(platform::readFile(resourceFolder_ / path).value_or(""));
        if (!info) {
            console_.print("WARNING: cannot load the sheet catalogue " + path);
        }
        // A failed catalogue is kept too, as a default SheetInfo: the file is not read again, the
        // warning comes once, and info_ in a Sheet is never null.
        kept = std::make_shared<SheetInfo>(std::move(info).value_or(SheetInfo()));
    }
    return kept;
}

FrameRef Datablock::frameOf(const std::optional<Sheet>& sheet, std::string_view name) const {
    if (!sheet) {
        console_.print("WARNING: the sheet of frame " + std::string(name) + " is not loaded");
        return {};
    }
    return sheet->frame(name);
}

// Loads all three pictures on first use, so the create functions also work before loadGameAssets.
// The slot is not emptied afterwards, so the reference holds as long as the Datablock.
const Datablock::BoardArt& Datablock::boardArt() {
    if (!boardArt_) {
        boardArt_ = {.pieceMark = loadGrid(graphics_, PIECE_MARK_GRID),
                     .freeze = loadGrid(graphics_, FREEZE_GRID),
                     .swapHintArrow = graphics_.loadPicture(SWAP_HINT_ARROW)};
    }
    return *boardArt_;
}

} // namespace quorble

#pragma once

#include "common/platform-names.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "resources/sheet-info.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorble {

// The sequences of the piece mark and of the frozen clock.
constexpr std::string_view SEQUENCE_NO_LOOP = "noLoop";
constexpr std::string_view SEQUENCE_FREEZE = "freeze";
constexpr std::string_view SEQUENCE_UNFREEZE = "unfreeze";

// A loaded sheet with its catalogue. Copies share both.
class Sheet {
public:
    Sheet(std::shared_ptr<const SheetInfo> info, PicturePtr picture, Console& console);

    const SheetInfo& info() const { return *info_; }
    // An unknown name gives a console line and a frame that shows nothing.
    FrameRef frame(std::string_view name) const;

private:
    std::shared_ptr<const SheetInfo> info_;
    platform::ImageSheetPtr sheet_;
    Console* console_;
};

// Loads and holds the sprite sheets, and makes the frame animations. Whatever it makes is in no group yet.
class Datablock {
public:
    Datablock(std::filesystem::path resourceFolder, Graphics& graphics, Scheduler& scheduler,
              Console& console);

    // Also loads the animations and the hint arrow, so that no file is read during a move.
    void loadGameAssets();
    void loadDialogAssets();
    // Images made from the sheet keep it for as long as they live.
    void unloadDialogAssets();
    void loadTutorialAssets();

    // The frame of a sheet that is not loaded gives a console line and shows nothing.
    FrameRef gameFrame(std::string_view name) const;
    FrameRef dialogFrame(std::string_view name) const;
    FrameRef tutorialFrame(std::string_view name) const;

    // These two are their caller's to keep.
    Sheet loadMenuSheet();
    Sheet loadRatingSheet();

    // A whole picture of the resource folder.
    std::unique_ptr<Image> createImage(const std::string& path, Size size);
    std::unique_ptr<Image> createSwapHintArrow();
    std::unique_ptr<Sprite> createPieceMarkAnim();
    std::unique_ptr<Sprite> createFreezeTimerAnim();

private:
    struct BoardArt {
        platform::ImageSheetPtr pieceMark;
        platform::ImageSheetPtr freeze;
        PicturePtr swapHintArrow;
    };

    Sheet loadSheet(const std::string& basePath);
    std::shared_ptr<const SheetInfo> catalogue(const std::string& basePath);
    FrameRef frameOf(const std::optional<Sheet>& sheet, std::string_view name) const;
    const BoardArt& boardArt();

    std::filesystem::path resourceFolder_;
    Graphics& graphics_;
    Scheduler& scheduler_;
    Console& console_;
    std::map<std::string, std::shared_ptr<const SheetInfo>> catalogues_;
    std::optional<Sheet> gameSheet_;
    std::optional<Sheet> dialogSheet_;
    std::optional<Sheet> tutorialSheet_;
    std::optional<BoardArt> boardArt_;
};

} // namespace quorble

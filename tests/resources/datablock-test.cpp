/*
 * Covers the parsing of sheet catalogues and the loading, sharing and release of sheets by a
 * Datablock. The parsing tests work on text alone. The others start from an empty temporary
 * folder, where fake graphics list the pictures asked for, a captured console takes the
 * complaints, and a scheduler moved by hand plays the animations.
 */
#include "resources/datablock.h"

#include "support/captured-console.h"
#include "support/fake-graphics.h"
#include "support/temp-folder.h"

#include <gmock/gmock.h>

#include <vector>

namespace quorble {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The second frame has a source rectangle and the first has none, so both forms are parsed.
constexpr char CATALOGUE[] = R"({"sheetContentWidth": 64, "sheetContentHeight": 128, "frames": [
    {"name": "1", "x": 1, "y": 2, "width": 3, "height": 4},
    {"name": "A b", "x": 5, "y": 6, "width": 7, "height": 8,
     "sourceX": 1, "sourceY": 2, "sourceWidth": 10, "sourceHeight": 12}]})";

TEST(SheetInfo, NumbersFramesFromOneByExactName) {
    const SheetInfo info = SheetInfo::parse(CATALOGUE).value();
    // Numbers start at one but the vector at zero: "A b" is number 2 and stands at frames[1].
    EXPECT_EQ(info.getFrameIndex("A b"), 2);
    EXPECT_FALSE(info.getFrameIndex("a b"));
    EXPECT_EQ(info.getSheet().sheetContentHeight, 128);
    EXPECT_FALSE(info.getSheet().frames[0].source);
    EXPECT_EQ(info.getSheet().frames[1].pixels, (Bounds{5, 6, 7, 8}));
    EXPECT_EQ(info.getSheet().frames[1].source, (Bounds{1, 2, 10, 12}));
}

TEST(SheetInfo, RefusesADamagedCatalogue) {
    // In turn: the text breaks off, the sheet has no width, two frames share the name "1", the
    // source rectangle lacks a side, and a coordinate is null.
    const std::pair<std::string, std::string> damage[] = {
        {"]}", ""}, {"64", "0"}, {"A b", "1"}, {"sourceWidth", "other"}, {"\"x\": 5", "\"x\": null"}};
    for (const auto& [from, to] : damage) {
        std::string text = CATALOGUE;
        // If a text to damage were no longer in the catalogue, replace would throw, so a case
        // cannot pass undamaged.
        EXPECT_FALSE(SheetInfo::parse(text.replace(text.find(from), from.size(), to))) << from;
    }
}

class Datablocks : public testing::Test {
protected:
    // Plays a sequence to its end and returns the frames seen, with a frame that stays listed
    // once. It looks every 10 ms, so a shorter frame could be missed. The callback adds the
    // playing time to lengths.
    std::vector<int> framesShown(Sprite& sprite, std::string_view sequence) {
        std::vector<int> frames;
        const Millis start = scheduler.now();
        for (const Task task = sprite.play(sequence, [&] { lengths.push_back(scheduler.now() - start); });
             task.isPending(); scheduler.advance(10)) {
            if (frames.empty() || frames.back() != sprite.frame()) {
                frames.push_back(sprite.frame());
            }
        }
        return frames;
    }

    test::TempFolder folder;
    test::FakeGraphics graphics;
    test::CapturedConsole console;
    Scheduler scheduler;
    Datablock datablock{folder.path(), graphics, scheduler, console};
    std::vector<Millis> lengths;
};

TEST_F(Datablocks, AnImageKeepsTheDialogSheetAfterItIsUnloaded) {
    const auto catalogue = folder.write("images/dialog/dialog-assets.json", CATALOGUE);
    datablock.loadDialogAssets();
    // A second load must not fetch the picture again; the count at the end would show it.
    datablock.loadDialogAssets();
    auto image = std::make_unique<Image>(datablock.dialogFrame("A b"));
    // A weak pointer watches the picture without keeping it alive, so the image is the last owner
    // after the unloading.
    const std::weak_ptr picture = datablock.dialogFrame("1").sheet->picture;
    datablock.unloadDialogAssets();
    EXPECT_FALSE(picture.expired());
    image.reset();
    EXPECT_TRUE(picture.expired());

    // With the file gone, the number 2 below can come only from a catalogue kept in memory. The
    // picture is loaded anew, the second of the two paths.
    std::filesystem::remove(catalogue);
    datablock.loadDialogAssets();
    EXPECT_EQ(datablock.dialogFrame("A b").number, 2);
    EXPECT_EQ(graphics.loadedPaths.size(), 2);
}

TEST_F(Datablocks, WhatIsMissingGivesALineAndAnEmptyImage) {
    // Asked for before its sheet is loaded, a frame still gives a usable, empty image and a line
    // with its name.
    EXPECT_EQ(Image(datablock.gameFrame("early")).size(), Size{});
    EXPECT_THAT(console.take(), HasSubstr("early"));
    datablock.loadGameAssets();
    EXPECT_THAT(console.take(), HasSubstr("game-assets.json"));
    EXPECT_EQ(Image(datablock.gameFrame("unknown")).size(), Size{});
    EXPECT_THAT(console.take(), HasSubstr("unknown"));
}

TEST_F(Datablocks, NothingOfAMoveLoadsAPicture) {
    datablock.loadGameAssets();
    // Forgets the first load, so that whatever the second one or the three objects ask for would
    // stand out.
    graphics.loadedPaths.clear();
    datablock.loadGameAssets();
    datablock.createPieceMarkAnim();
    datablock.createFreezeTimerAnim();
    datablock.createSwapHintArrow();
    EXPECT_THAT(graphics.loadedPaths, testing::IsEmpty());
}

TEST_F(Datablocks, AnimationsPlayTheirSequences) {
    EXPECT_THAT(framesShown(*datablock.createPieceMarkAnim(), "noLoop"),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8));
    // Both sequences run on the same sprite, so the second has to set its own first frame, 12.
    const auto clock = datablock.createFreezeTimerAnim();
    EXPECT_THAT(framesShown(*clock, "freeze"), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    EXPECT_THAT(framesShown(*clock, "unfreeze"), ElementsAre(12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1));
    // One entry per sequence, in the order played above.
    EXPECT_THAT(lengths, ElementsAre(1000, 500, 500));
}

} // namespace
} // namespace quorble

// The shipped resource folder, against all that this layer asks of it.

#include "platform/files.h"
#include "resources/datablock.h"
#include "resources/effect-generator.h"
#include "resources/sound-ids.h"
#include "support/captured-console.h"
#include "support/fake-graphics.h"
#include "support/source-folders.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace quorble {
namespace {

namespace fs = std::filesystem;

// Frame names of a sheet, joined by commas in catalogue order. Frames are numbered by their place,
// so a moved name fails as much as a missing one. The comparison is exact, in case and spelling
// too.
constexpr char DIALOG_FRAMES[] =
    "ARCADE-MODE-PRESSED,ARCADE-MODE,CONTINUE-PRESSED,CONTINUE,HELP-PRESSED,HELP,MENU-pressed,MENU,"
    "NEW-GAME-PRESSED,NEW-GAME,NO-PREESED,NO,RESET-TUTORIAL-PRESSED,RESET-TUTORIAL,RETRY-PRESSED,RETRY,"
    "SCORE-PANIC-MODE-PRESSED,SCORE-PANIC-MODE,YES-PRESSED,YES,ZEN-MODE-PRESSED,ZEN-MODE,checked,"
    "close-button-pressed,close-button,dialog-board,help-board,music-bar,music-slider,unchecked";
constexpr char GAME_FRAMES[] =
    "1-blue,1-brown,1-green,1-orange,1-red,1-white,1-yellow,2-blue,2-brown,2-green,2-orange,2-red,"
    "2-white,2-yellow,3-blue,3-brown,3-green,3-orange,3-red,3-white,3-yellow,4-blue,4-brown,4-green,"
    "4-orange,4-red,4-white,4-yellow,5-blue,5-brown,5-green,5-orange,5-red,5-white,5-yellow,ARCADE-BROWN,"
    "ARCADE-GREY,ARCADE-MODE,ARCADE-PURPLE,ARCADE-RED,ARROW,BLOCK,BOARD-BLAST-1,BOARD-BLAST-2,"
    "BOARD-BLAST-3,CROSS-BLOWING,FIRE,FREEZE-TIME,GAME-BOARD,GET-READY,HUD,LEFT-BLOWING,LEVEL-UP,LEVEL,"
    "NEW-MONSTER,NO-MOVE,NUKE,PLAY-SCREEN-HELP-PRESSED,PLAY-SCREEN-HELP,RIGHT-BLOWING,ROTATE,"
    "SCORE-PANIC-MODE,SCORE,STAR,THUNDER,X-BLOWING,Y-BLOWING,ZEN-MODE,blowing-effect,blue-destroy,bomb,"
    "brown-destroy,clock-block,clock-needle,clock,clock1,combo-bar,combo-panel,green-destroy,"
    "hud-red-eyes,level-up-panel,megabomb,multicolor,orange-destroy,pause-button-pressed,pause-button,"
    "progress-bar-point1,progress-bar-point2,progress-bar-point3,progress-bar,red-destroy,red-effect,"
    "white-destroy,yellow-destroy,zen-mode-logo";
// Some names contain a blank; the comma alone separates them.
constexpr char MENU_FRAMES[] =
    "ACHIEVEMENT-BUTTON-PRESSED,ACHIEVEMENT-BUTTON,CREDITS-BUTTON-PRESSED,CREDITS-BUTTON,"
    "CROWN-BUTTON-PRESSED,CROWN-BUTTON,MORE GAMES-BUTTON-PRESSED,MORE GAMES-BUTTON,"
    "NAME-OF-GAME-QUORBLE-SLIDER,NAME-OF-GAME,OPTIONS-BUTTON-PRESSED,OPTIONS-BUTTON,PLAY-BUTTON-PRESSED,"
    "PLAY-BUTTON,menu-hud";
constexpr char TUTORIAL_FRAMES[] =
    "1,2,3,TUTORIAL-ARROW-2,TUTORIAL-ARROW-3,TUTORIAL-ARROW-4,Tap-here,touch-hand";
constexpr char RATING_FRAMES[] = "follow-tobrik,like-game,like-tobrik,rate-app,share-facebook";

// File name suffix and the factor by which the pixel size grows. The plain file has the base size.
constexpr std::pair<const char*, double> RESOLUTIONS[] = {{"", 1}, {"@2x", 2}, {"@4x", 4}};

fs::path imageFile(const std::string& base, const char* suffix, const char* extension) {
    return test::assetFolder() / "images" / (base + suffix + extension);
}

// Empty when the file cannot be decoded.
Size pixelSize(const fs::path& file) {
    // The pointer frees the surface on return. A failed load gives null, for which no deleter
    // runs.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> image(IMG_Load(file.c_str()), SDL_FreeSurface);
    return image ? Size{static_cast<double>(image->w), static_cast<double>(image->h)} : Size{};
}

Size times(Size size, double scale) {
    return {size.width * scale, size.height * scale};
}

std::string namesOf(const platform::SheetDescription& sheet) {
    std::string names;
    for (const auto& frame : sheet.frames) {
        // The comma goes before each name but the first, which gives the form of the lists above.
        names += (names.empty() ? "" : ",") + frame.name;
    }
    return names;
}

// The size in the catalogue has to match too, not just the frames. For an upright rectangle, two
// opposite corners inside are enough to show that all of it is inside.
void expectFramesInside(const platform::SheetDescription& sheet, Size size) {
    EXPECT_EQ((Size{sheet.sheetContentWidth, sheet.sheetContentHeight}), size);
    const Bounds whole{0, 0, size.width, size.height};
    for (const auto& frame : sheet.frames) {
        const auto [x, y, width, height] = frame.pixels;
        EXPECT_TRUE(whole.contains({x, y}) && whole.contains({x + width, y + height})) << frame.name;
    }
}

// Loads three sheets before each test and ends with an empty console as a condition. Since a
// missing file or an unknown frame prints a line, tests of this fixture fail on those even where
// they do not check for them.
class Assets : public testing::Test {
protected:
    // The members declared below are already built when this body runs.
    Assets() {
        datablock.loadGameAssets();
        datablock.loadDialogAssets();
        datablock.loadTutorialAssets();
    }
    void TearDown() override { EXPECT_EQ(console.take(), ""); }

    test::FakeGraphics graphics;
    test::CapturedConsole console;
    Scheduler scheduler;
    // Stands last because it is built from the members above, and so it is also destroyed before
    // them.
    Datablock datablock{test::assetFolder(), graphics, scheduler, console};
};

TEST_F(Assets, EverySheetHasItsFramesInOrderAtEveryResolution) {
    // Sizes are those of the plain files: 512 by 1024 has to be 2048 by 4096 at "@4x", in the
    // catalogue and in the picture.
    const std::tuple<std::string, Size, const char*> sheets[] = {
        {"dialog/dialog-assets", {512, 1024}, DIALOG_FRAMES},
        {"dialog/rating-assets", {256, 256}, RATING_FRAMES},
        {"game/game-assets", {512, 1024}, GAME_FRAMES},
        {"menu/menu-assets", {512, 1024}, MENU_FRAMES},
        {"tutorial/tutorial-assets", {128, 256}, TUTORIAL_FRAMES},
    };
    for (const auto& [base, size, names] : sheets) {
        for (const auto& [suffix, scale] : RESOLUTIONS) {
            SCOPED_TRACE(base + suffix);
            // value() throws when the file cannot be read, which ends the test as failed at this
            // sheet.
            const auto info = SheetInfo::parse(platform::readFile(imageFile(base, suffix, ".json")).value());
            // Here value() also guards the next line, which uses info without asking whether the
            // parsing succeeded.
            EXPECT_EQ(namesOf(info.value().getSheet()), names);
            expectFramesInside(info->getSheet(), times(size, scale));
            EXPECT_EQ(pixelSize(imageFile(base, suffix, ".png")), times(size, scale));
        }
    }
}

// Sizes here come from the catalogue through Image, in layout units and not in pixels of a
// resolution. A wrong name fails as well, because its image has no size.
TEST_F(Assets, FramesHaveTheSizesThatTheLayoutCountsOn) {
    std::vector<std::pair<FrameRef, Size>> frames = {
        {datablock.gameFrame("5-green"), {38, 38}},
        {datablock.dialogFrame("dialog-board"), {413, 282}},
        {datablock.dialogFrame("help-board"), {350, 255}},
        {datablock.dialogFrame("unchecked"), {32, 28}},
        {datablock.loadMenuSheet().frame("menu-hud"), {292, 364}},
        {datablock.tutorialFrame("TUTORIAL-ARROW-4"), {22, 131}},
    };
    // Adds four groups in seven colours, 28 frames. Group 1 is 32 a side and the others 38, like
    // the one frame of group 5 above.
    for (int group = 1; group <= 4; ++group) {
        for (const char* color : {"-blue", "-brown", "-green", "-orange", "-red", "-white", "-yellow"}) {
            const double side = group == 1 ? 32 : 38;
            frames.emplace_back(datablock.gameFrame(std::to_string(group) + color), Size{side, side});
        }
    }
    for (const auto& [frame, size] : frames) {
        const Image image(frame);
        EXPECT_EQ(image.size(), size) << image.shownFrameName();
    }
}

TEST_F(Assets, LooseImagesHaveTheirSizeAtEveryResolution) {
    // These pictures have no catalogue, so the decoded pixels are the one thing to measure: 22 by
    // 65 has to be 88 by 260 at "@4x".
    const std::pair<std::string, Size> images[] = {
        {"effects/piece-mark-effect", {256, 256}},
        {"effects/freeze-effect", {256, 192}},
        {"effects/particles/piece-destroy-wave", {64, 64}},
        {"effects/particles/piece-destroy-circle", {64, 64}},
        {"effects/particles/bomb-skull", {64, 64}},
        {"effects/particles/nuke-skull", {128, 128}},
        {"tutorial/arrow-1", {22, 65}},
    };
    for (const auto& [base, size] : images) {
        for (const auto& [suffix, scale] : RESOLUTIONS) {
            EXPECT_EQ(pixelSize(imageFile(base, suffix, ".png")), times(size, scale)) << base << suffix;
        }
    }
}

TEST_F(Assets, EveryPictureAndParticleFileThatTheCodeNamesLoads) {
    VekTimer vektimer(scheduler);
    Random random(1);
    // The generator is gone after this statement, but the paths it asked for stay listed in
    // graphics. Particle files that cannot be read show up on the console, which TearDown checks.
    EffectGenerator(test::assetFolder(), graphics, scheduler, vektimer, random, console).init();
    // The fixture does not load the menu and rating sheets, so they are added before the list is
    // read.
    datablock.loadMenuSheet();
    datablock.loadRatingSheet();
    for (const std::string& path : graphics.loadedPaths) {
        // The fake graphics decode nothing themselves; this is where each listed picture is really
        // opened.
        EXPECT_NE(pixelSize(test::assetFolder() / path), Size{}) << path;
    }
}

// Opens the real mixer around each test, since loading a chunk needs the format of an open device.
class AudioAssets : public testing::Test {
protected:
    void SetUp() override {
        // The dummy driver needs no sound hardware. The hint has to be set before the device
        // opens, and its override priority beats a driver named in the environment.
        SDL_SetHintWithPriority("SDL_AUDIODRIVER", "dummy", SDL_HINT_OVERRIDE);
        // In the game's own format.
        ASSERT_EQ(Mix_OpenAudio(44'100, AUDIO_F32SYS, 2, 1024), 0) << SDL_GetError();
    }
    void TearDown() override {
        // The device closes first, then the mixer's decoders, then SDL beneath them.
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    static fs::path audioFile(std::string_view id, const char* format) {
        return test::assetFolder() / SOUND_DIR / (std::string(id) + format);
    }
};

// The game keeps each sound in 16 bits, which must lose nothing of what the mixer decodes.
TEST_F(AudioAssets, EverySoundDecodesInBothFormatsTo16BitSamples) {
    for (const std::string_view id : LOADED_SOUNDS) {
        for (const char* format : {".wav", ".ogg"}) {
            // Despite its name this call reads Ogg files too, and it converts the samples to the
            // open device's format.
            Mix_Chunk* sound = Mix_LoadWAV(audioFile(id, format).c_str());
            // Not an assertion, so one bad file does not hide the rest; the lines below therefore
            // have to cope with null.
            EXPECT_TRUE(sound && sound->alen > 0) << id << format;
            // alen counts bytes, so 4096 of them are 1024 samples. Without a sound the span is
            // empty and all_of holds, which leaves one failure per file and not two.
            const std::span samples(reinterpret_cast<const float*>(sound ? sound->abuf : nullptr),
                                    sound ? sound->alen / sizeof(float) : 0);
            EXPECT_TRUE(std::ranges::all_of(samples,
                                            [](float sample) {
                                                // Scaling by a power of two is exact in a float, so
                                                // no tolerance is needed. A sample of 0.5 gives
                                                // 16384 and passes, 0.00001 gives about 0.33 and
                                                // fails, -1 just fits, and 1 gives 32768, one step
                                                // too high.
                                                const float steps = sample * 32768;
                                                return steps == std::round(steps) && steps >= -32768 &&
                                                       steps <= 32767;
                                            }))
                << id << format;
            // Freeing null does nothing, so a failed load needs no branch.
            Mix_FreeChunk(sound);
        }
    }
}

TEST_F(AudioAssets, EveryTrackOpensInBothFormats) {
    for (const char* name : {"menu", "track1", "track2", "track3", "track4"}) {
        for (const char* format : {".mp3", ".ogg"}) {
            // This shows that a decoder accepts the file; the track is not played through.
            Mix_Music* track = Mix_LoadMUS(audioFile(name, format).c_str());
            EXPECT_NE(track, nullptr) << name << format;
            Mix_FreeMusic(track);
        }
    }
}

} // namespace
} // namespace quorble

#include "platform/sdl/offscreen.h"

#include "platform/sdl/fixtures.h"
#include "platform/sdl/handles.h"
#include "support/temp-folder.h"

#include <SDL_image.h>
#include <gmock/gmock.h>

#include <sstream>

namespace quorble::test {
namespace {

using namespace platform;
using testing::HasSubstr;

constexpr Uint32 BLACK = 0xff000000;
constexpr Uint32 RED = 0xffff0000;
constexpr Uint32 GREEN = 0xff00ff00;
constexpr Uint32 BLUE = 0xff0000ff;
constexpr Uint32 WHITE = 0xffffffff;
constexpr Bounds SCREEN = {0, 0, 100, 50};

MATCHER_P(LooksLike, expected, "") {
    const auto isNear = [&](int shift) {
        return std::abs(int((arg >> shift) & 0xff) - int((expected >> shift) & 0xff)) <= 4;
    };
    return isNear(0) && isNear(8) && isNear(16);
}

Quad quadOf(Bounds b) {
    return {{{b.x, b.y}, {b.x + b.width, b.y}, {b.x + b.width, b.y + b.height}, {b.x, b.y + b.height}}};
}

struct Shot {
    SurfacePtr surface;

    Uint32 at(int x, int y) const { return static_cast<const Uint32*>(surface->pixels)[y * surface->w + x]; }

    SDL_Rect ink() const {
        SDL_Rect all{};
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                if (const SDL_Rect pixel{x, y, 1, 1}; (at(x, y) & 0xff) > 0x60) {
                    SDL_UnionRect(&all, &pixel, &all);
                }
            }
        }
        return all;
    }
};

class OffscreenTest : public testing::Test {
protected:
    // Upright stripes of the given colours.
    void writeImage(const std::string& name, const std::vector<Uint32>& colors, int stripeWidth = 100) {
        const int width = static_cast<int>(colors.size()) * stripeWidth;
        const SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, width, 50, 0, SDL_PIXELFORMAT_ARGB8888));
        SDL_Rect stripe = {0, 0, stripeWidth, image->h};
        for (const Uint32 color : colors) {
            SDL_FillRect(image.get(), &stripe, color);
            stripe.x += stripeWidth;
        }
        IMG_SavePNG(image.get(), (folder.path() / name).c_str());
    }

    DrawPicture picture(const std::string& name, Bounds where) {
        return {screen.graphics().loadPicture(name), {0, 0, 1, 1}, quadOf(where)};
    }

    Shot shoot(Offscreen& target, const DrawList& list) {
        const auto file = folder.path() / "shot.png";
        EXPECT_TRUE(target.writePng(list, file)) << log.str();
        const SurfacePtr loaded(IMG_Load(file.c_str()));
        return {SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0))};
    }

    TempFolder folder;
    std::ostringstream log;
    Console console{log};
    Offscreen screen{folder.path(), smallViewport(), console};
};

TEST_F(OffscreenTest, BlendsTintsAndClipsWithOpenGlAndWithout) {
    writeImage("red.png", {RED});
    writeImage("white.png", {WHITE});
    writeImage("veil.png", {0x8000ff00});
    const DrawList list = {
        {picture("red.png", SCREEN)},
        {picture("white.png", {0, 0, 10, 10}), {0, 0, 1, 1}},
        {picture("white.png", {10, 0, 10, 10}), {0, 0, 1, 0.5}},
        {picture("white.png", {20, 0, 10, 10}), {0, 0, 1, 1}, Blend::additive},
        {picture("veil.png", {30, 0, 10, 10})},
        {picture("white.png", SCREEN), {}, Blend::normal, Bounds{40, 0, 10, 10}},
        {picture("white.png", SCREEN), {}, Blend::normal, Bounds{200, 0, 10, 10}},
        {DrawTriangles{{{50, 0}, {70, 0}, {50, 20}}}, {0, 1, 0, 1}},
    };
    for (const char* driver : {"offscreen", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        const ScopedVariable variable("SDL_VIDEODRIVER", driver);
        Offscreen target(folder.path(), smallViewport(), console);
        const Shot shot = shoot(target, list);
        int x = 10;
        for (const Uint32 expected : {BLUE, 0x800080U, 0xff00ffU, 0x808000U, WHITE, GREEN}) {
            EXPECT_THAT(shot.at(x, 10), LooksLike(expected)) << x;
            EXPECT_THAT(shot.at(x, 50), LooksLike(RED)) << x;
            x += 20;
        }
    }
}

TEST_F(OffscreenTest, FiltersPictures) {
    writeImage("ramp.png", {BLACK, WHITE}, 1);
    EXPECT_THAT(shoot(screen, {{picture("ramp.png", SCREEN)}}).at(100, 50), LooksLike(0x808080U));
}

TEST_F(OffscreenTest, NothingShowsThroughFromAnEarlierFrameOrAnotherScreen) {
    writeImage("red.png", {RED});
    writeImage("clear.png", {0x00000000});
    Offscreen other(folder.path(), smallViewport(), console);
    const DrawCommand red = {picture("red.png", SCREEN)};
    const std::vector<DrawCommand> notCovering = {{picture("clear.png", SCREEN)},
                                                  {picture("red.png", {0.5, 0, 100, 50})},
                                                  {red.shape, {1, 1, 1, 0.01}},
                                                  {red.shape, {}, Blend::normal, Bounds{50, 0, 50, 50}}};
    for (const DrawCommand& command : notCovering) {
        EXPECT_THAT(shoot(screen, {red}).at(0, 0), LooksLike(RED));
        EXPECT_THAT(shoot(other, {}).at(0, 0), LooksLike(BLACK));
        EXPECT_THAT(shoot(screen, {command}).at(0, 0), LooksLike(BLACK));
    }
}

TEST_F(OffscreenTest, TakesTheSharpestImageThatTheScreenAsksFor) {
    writeImage("a.png", {RED});
    writeImage("a@2x.png", {GREEN});
    writeImage("a@4x.png", {BLUE});
    writeImage("b.png", {RED});
    writeImage("b@4x.png", {BLUE});
    const Shot shot = shoot(screen, {{picture("a.png", SCREEN)}, {picture("b.png", {0, 0, 10, 10})}});
    EXPECT_THAT(shot.at(100, 50), LooksLike(GREEN));
    EXPECT_THAT(shot.at(10, 10), LooksLike(RED));
}

TEST_F(OffscreenTest, CapitalsFillTheMeasuredWidthInTheMiddleOfTheirBox) {
    for (const char* name : {"Impact.ttf", "system"}) {
        for (const double scale : {1.0, 0.8, 1.5}) {
            SCOPED_TRACE(std::string(name) + " x " + std::to_string(scale));
            const Font font{name, 14};
            const Size size = screen.graphics().measureText(font, "THE TILT");
            const Bounds box = Bounds::around(SCREEN.centre(), {size.width * scale, size.height * scale});
            const SDL_Rect ink = shoot(screen, {{DrawText{font, "THE TILT", false, quadOf(box)}}}).ink();
            EXPECT_NEAR(ink.w, box.width * 2, 4);
            EXPECT_NEAR(ink.x + ink.w / 2.0, 100, 1);
            EXPECT_NEAR(ink.y + ink.h / 2.0, 50, 1);
        }
    }
    EXPECT_EQ(log.str(), "");
}

TEST_F(OffscreenTest, ReportsWhatIsMissingOnceAndDrawsOn) {
    folder.write("broken.png", "not a picture");
    EXPECT_FALSE(screen.graphics().loadPicture("absent.png"));
    const Font absent{"No Such Font", 14};
    EXPECT_GT(screen.graphics().measureText(absent, "a").width, 0);
    const DrawList list = {{picture("broken.png", SCREEN)},
                           {picture("broken.png", SCREEN)},
                           {DrawText{absent, "", false, quadOf({})}},
                           {DrawText{absent, "bad \xff byte", false, quadOf(SCREEN)}}};
    EXPECT_GT(shoot(screen, list).ink().w, 0);
    EXPECT_FALSE(screen.writePng(list, folder.path() / "nowhere" / "shot.png"));

    for (const char* name : {"absent.png", "broken.png", "No Such Font", "nowhere"}) {
        EXPECT_THAT(log.str(), HasSubstr(name));
    }
    EXPECT_EQ(std::ranges::count(log.str(), '\n'), 4);
}

} // namespace
} // namespace quorble::test

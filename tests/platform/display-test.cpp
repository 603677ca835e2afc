/*
 * Builds small display trees in the rig's view and checks them through what comes out: the draw
 * commands, the census of visible frames, and the log of callbacks. Time passes only when a test
 * advances the runtime, which makes animation steps exact.
 */
#include "platform/sprite.h"
#include "runtime-rig.h"

#include <cmath>

namespace platform {
namespace {

using testing::ElementsAre;
using DisplayTest = RuntimeRig;

TEST_F(DisplayTest, TrimmedFrameIsDrawnInItsPlaceThroughNestedGroups) {
    const SheetDescription description{{{"GEM", {50, 25, 20, 10}, Bounds{4, 6, 40, 40}}}, 100, 50};
    auto& group = view->addAt<Group>({100, 100});
    group.rotation = 90;
    group.setScale(2);
    group.alpha = 0.5;
    auto& image = group.addAt<Image>(
        {10, 0}, FrameRef{std::make_shared<ImageSheet>(graphics.loadPicture(""), description), 1});
    image.alpha = 0.5;

    const DrawCommand command = picture().at(0);
    const auto& shape = std::get<DrawPicture>(command.shape);
    EXPECT_EQ(shape.region, (Bounds{0.5, 0.5, 0.2, 0.2}));
    // The frame is 40 by 40 untrimmed, so its kept part starts at (-20 + 4, -20 + 6) = (-16, -14)
    // from the image's centre. Adding the position (10, 0) gives (-6, -14), doubling gives (-12,
    // -28), the quarter turn gives (28, -12), and the group's place gives (128, 88).
    EXPECT_THAT(shape.quad,
                ElementsAre(IsNear(128, 88), IsNear(128, 128), IsNear(108, 128), IsNear(108, 88)));
    EXPECT_EQ(command.color.a, 0.25);
    // The census reports the centre of the untrimmed frame: (10, 0) doubled and turned is (0, 20)
    // from the group.
    EXPECT_THAT(runtime.census().images.at(0).centre, IsNear(100, 120));
}

TEST_F(DisplayTest, CensusListsWhatCanBeSeenBottomToTop) {
    auto& first = view->addAt<Image>({100, 100}, frame("FIRST"));
    view->addAt<Image>({-60, 100}, frame("BESIDE-THE-CONTENT"));
    view->addAt<Image>({100, 500}, frame("OFF-SCREEN"));
    view->addAt<Image>({100, 100}, frame("HIDDEN")).isVisible = false;
    view->addAt<Image>({100, 100}, FrameRef{frame("NO-SUCH").sheet, 2});
    auto& container = view->addAt<Container>({200, 200}, Bounds{0, 0, 50, 50});
    // Frames are 40 wide. This one spans 60 to 100, wholly outside the container's 0 to 50, while
    // the next spans 40 to 80 and shows a strip of 10. Its toBack() reorders it within the
    // container only.
    container.addAt<Image>({80, 0}, frame("CLIPPED"));
    container.addAt<Image>({60, 0}, frame("PEEKING")).toBack();
    first.toFront();

    EXPECT_THAT(shownFrames(), ElementsAre("BESIDE-THE-CONTENT", "PEEKING", "FIRST"));
}

TEST_F(DisplayTest, DestructorMayRemoveItsSiblingsAndItsParent) {
    struct Remover : Group {
        ~Remover() override {
            sibling.remove();
            holder.remove();
        }
        // Handles, not references, because either object may already be gone when the destructor
        // runs. A handle tests false once its object is destroyed.
        Handle<Group> sibling;
        Handle<Group> holder;
    };
    auto& holder = view->add<Group>();
    const Handle<Group> sibling = holder.add<Group>();
    auto& remover = holder.add<Remover>();
    remover.sibling = sibling;
    remover.holder = holder;

    // The holder is removed while it is still clearing its own children, so the reference must not
    // be used after this call.
    holder.removeChildren();
    EXPECT_FALSE(sibling);
    EXPECT_TRUE(view->children().empty());
}

TEST_F(DisplayTest, StrokeGrowsAPolygonWithoutOverlapInEitherWinding) {
    for (const double side : {10.0, -10.0}) {
        view->removeChildren();
        view->add<Polygon>(std::vector<Point>{{0, 0}, {side, 0}, {side, 10}, {0, 10}}, Color{}, 2);
        const auto corners = std::get<DrawTriangles>(picture().at(0).shape).corners;
        // A stroke of 2 adds 1 on each side, so 10 by 10 becomes 12 by 12. Summing absolute areas
        // counts an overlap twice, which would push the total above 144. The negative side mirrors
        // the square and so reverses its winding.
        double area = 0;
        for (std::size_t i = 0; i < corners.size(); i += 3) {
            const Point a = corners[i + 1] - corners[i];
            const Point b = corners[i + 2] - corners[i];
            area += std::abs(a.x * b.y - a.y * b.x) / 2;
        }
        EXPECT_NEAR(area, 12 * 12, 1e-6);
    }
}

TEST_F(DisplayTest, SpritePlaysItsPassesPausesOnlyByItsTaskAndRests) {
    const auto sheet = std::make_shared<ImageSheet>(nullptr, SheetDescription::grid({10, 10}, 6, {30, 20}));
    EXPECT_EQ(sheet->description.frames.at(4).pixels, (Bounds{10, 10, 10, 10}));
    auto& sprite = view->add<Sprite>(scheduler, sheet, std::vector<Sequence>{{"spin", {4, 5, 6}, 300, 2}});
    sprite.play("spin", logs("replaced"));
    const Task playing = sprite.play("spin", logs("ended"));
    scheduler.cancelTweens();

    std::vector<int> frames;
    // Two passes of three frames at 300 ms a pass make 100 ms a frame, so the sixth reading is the
    // last of the motion and the sprite then stays on 6. The 1000 ms spent paused must not count.
    for (int i = 0; i < 8; ++i) {
        frames.push_back(sprite.frame());
        playing.pause();
        runtime.advance(1000);
        playing.resume();
        runtime.advance(100);
    }
    EXPECT_THAT(frames, ElementsAre(4, 5, 6, 4, 5, 6, 6, 6));
    EXPECT_THAT(log, ElementsAre("ended"));
    EXPECT_EQ(scheduler.idleTime(), std::nullopt);

    sprite.play("spin", [&] { sprite.removeSelf(); });
    runtime.advance(600);
    EXPECT_TRUE(view->children().empty());
}

} // namespace
} // namespace platform

/*
 * Gives each scene a stage of its own, which holds its display tree and its transition, and swaps
 * such stages in two slots, `current_` and `overlay_`. A new stage enters its slot first and then
 * goes through `open`, which starts the transition and creates the scene. Progress callbacks store
 * the state of the transition in `fadeProgress_` or in the overlay's root, and `draw` makes the
 * picture from that. A stage leaves its slot through `dismiss` and waits in `dismissed_` until
 * `releaseDismissed`, so a scene can be replaced while its own code runs.
 */
#include "platform/scenes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// The part of a fade in which the old picture darkens.
constexpr double DARKENING_PART = 0.2;
constexpr double CLOSED_OVERLAY_SCALE = 0.8;

} // namespace

// The root above a scene's view, which transitions move and fade. The fade is kept apart from `alpha`, so a
// scene that is still wholly transparent counts as shown and takes touches.
class SceneManager::Backdrop : public Group {
public:
    std::optional<Placement> placeIn(const Placement& outer) const override {
        auto placement = Group::placeIn(outer);
        if (placement) {
            placement->alpha *= opacity;
        }
        return placement;
    }

    double opacity = 1;
};

// Members are built in this order, so `root` is ready when `view` is added to it. They are
// destroyed in reverse, so the scene outlives its display tree.
struct SceneManager::Stage {
    explicit Stage(std::unique_ptr<Scene> shown) : scene(std::move(shown)), view(root.add<Group>()) {}

    std::unique_ptr<Scene> scene;
    Backdrop root;
    Handle<Group> view;
    Task transition;
    bool isClosing = false;
};

SceneManager::SceneManager(Scheduler& scheduler, const Viewport& viewport)
    : scheduler_(scheduler), visibleArea_(viewport.visibleArea()) {}

SceneManager::~SceneManager() = default;

void SceneManager::gotoScene(std::unique_ptr<Scene> scene, Millis fadeTime) {
    DrawList lastPicture;
    // Must be drawn before the loop below, which empties the trees. During a running fade this
    // takes the half-dark picture as it stands.
    if (fadeTime > 0) {
        draw(lastPicture);
    }
    // A loop, since a scene's `destroy` may itself open another scene or overlay.
    while (overlay_ || current_) {
        dismiss(overlay_ ? overlay_ : current_);
    }
    lastPicture_ = std::move(lastPicture);
    fadeProgress_ = fadeTime > 0 ? 0 : 1;
    current_ = std::make_unique<Stage>(std::move(scene));
    open(*current_, fadeTime, [this](double progress) {
        fadeProgress_ = progress;
        if (progress >= DARKENING_PART) {
            lastPicture_.clear();
        }
    });
}

void SceneManager::showOverlay(std::unique_ptr<Scene> overlay, Millis time) {
    while (overlay_) {
        dismiss(overlay_);
    }
    overlay_ = std::make_unique<Stage>(std::move(overlay));
    // Set before the first progress call, or a frame drawn until then would show the overlay fully
    // open.
    setOverlayOpenness(time > 0 ? 0 : 1);
    open(*overlay_, time, [this](double progress) { setOverlayOpenness(ease(Easing::outCubic, progress)); });
}

void SceneManager::hideOverlay(Millis time) {
    if (time <= 0) {
        dismiss(overlay_);
    } else if (overlay_ && !overlay_->isClosing) {
        // Closing starts from the opacity reached so far. An overlay hidden at 0.6 stands at 0.3
        // halfway through, without a jump.
        const double openness = overlay_->root.opacity;
        overlay_->isClosing = true;
        overlay_->transition.cancel();
        overlay_->transition = scheduler_.startAnimation(
            overlay_->root.lifetime(), time,
            [this, openness](double progress) {
                setOverlayOpenness(openness * (1 - ease(Easing::inOutSine, progress)));
            },
            [this] { dismiss(overlay_); });
    }
}

Scene* SceneManager::currentScene() const {
    return current_ ? current_->scene.get() : nullptr;
}

Scene* SceneManager::overlay() const {
    return overlay_ ? overlay_->scene.get() : nullptr;
}

InputTarget SceneManager::inputTarget() const {
    // A closing overlay is passed over, so input reaches the scene below while the zoom still
    // runs.
    const Stage* stage = overlay_ && !overlay_->isClosing ? overlay_.get() : current_.get();
    if (!stage) {
        return {};
    }
    return {.view = stage->view, .scene = stage->scene.get()};
}

std::vector<const Group*> SceneManager::roots() const {
    std::vector<const Group*> result;
    for (const Stage* stage : {current_.get(), overlay_.get()}) {
        if (stage) {
            result.push_back(&stage->root);
        }
    }
    return result;
}

void SceneManager::draw(DrawList& list) const {
    drawScene(list);
    if (overlay_) {
        overlay_->root.draw({}, list);
    }
}

void SceneManager::releaseDismissed() {
    // Taken out first, since a scene's destructor may dismiss another.
    const auto released = std::exchange(dismissed_, {});
}

// The transition starts before the scene is created, so that whatever ends it from there finds it.
void SceneManager::open(Stage& stage, Millis time, std::function<void(double)> onProgress) {
    if (time > 0) {
        stage.transition = scheduler_.startAnimation(stage.root.lifetime(), time, std::move(onProgress),
                                                     [&stage] { stage.scene->didShow(); });
    }
    stage.scene->create(*stage.view);
    // `create` may have dismissed this very stage. It still exists in `dismissed_`, so the flag
    // can be read, and `didShow` is left out.
    if (time <= 0 && !stage.isClosing) {
        stage.scene->didShow();
    }
}

void SceneManager::dismiss(std::unique_ptr<Stage>& slot) {
    if (!slot) {
        return;
    }
    // The slot is empty before `destroy` runs, so code called from there can fill it again. The
    // reference holds even if `dismissed_` grows, since the vector moves pointers and not stages.
    Stage& stage = *dismissed_.emplace_back(std::move(slot));
    stage.isClosing = true;
    stage.transition.cancel();
    stage.scene->destroy();
    stage.root.removeChildren();
}

void SceneManager::setOverlayOpenness(double openness) {
    const double scale = std::lerp(CLOSED_OVERLAY_SCALE, 1.0, openness);
    overlay_->root.opacity = openness;
    overlay_->root.setScale(scale);
    // Keeps the centre in place while scaling: with the centre at x = 160 and a scale of 0.8 the
    // root moves to 32, and 32 + 0.8 * 160 is 160 again.
    overlay_->root.position = visibleArea_.centre() * (1 - scale);
}

void SceneManager::drawScene(DrawList& list) const {
    double darkness = 0;
    if (fadeProgress_ < DARKENING_PART) {
        list.insert(list.end(), lastPicture_.begin(), lastPicture_.end());
        // At a progress of 0.1 the old picture is half dark, at 0.2 it is black and the new scene
        // takes over from black. At 0.6 the eased part is 0.875, which leaves a darkness of 0.125.
        darkness = fadeProgress_ / DARKENING_PART;
    } else if (current_) {
        current_->root.draw({}, list);
        darkness = 1 - ease(Easing::outCubic, (fadeProgress_ - DARKENING_PART) / (1 - DARKENING_PART));
    }
    Rectangle veil({visibleArea_.width, visibleArea_.height}, {0, 0, 0, darkness});
    veil.position = visibleArea_.centre();
    veil.draw({}, list);
}

} // namespace platform

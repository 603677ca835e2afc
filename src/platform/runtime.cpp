/*
 * Passes time, input and system events on to the scheduler, the scenes, the system sheets and the
 * listeners. Time and input count only while the app is neither suspended nor exited; system
 * events skip that test, so that a resume can arrive. An open sheet takes input ahead of the
 * scenes and is drawn over them. Touches follow the input target, which is looked at again after
 * each frame and key.
 */
#include "platform/runtime.h"

#include <utility>

namespace platform {

namespace {

constexpr std::string_view BACK_KEY = "back";

int countObjects(const DisplayObject& object) {
    int count = 1;
    if (const Group* group = object.asGroup()) {
        for (const auto& child : group->children()) {
            count += countObjects(*child);
        }
    }
    return count;
}

// The clip decides whether the object counts, but the centre noted is that of its whole bounds, so
// it may lie outside the clip.
void noteIfOnScreen(const DisplayObject& object, const Placement& placement, Census& census) {
    const Bounds bounds = placement.transform.enclose(object.localBounds());
    const Bounds seen = intersect(bounds, placement.clip.value_or(bounds));
    if (seen.width <= 0 || seen.height <= 0) {
        return;
    }
    if (!object.shownFrameName().empty()) {
        census.images.push_back({std::string(object.shownFrameName()), bounds.centre()});
    }
    if (!object.shownText().empty()) {
        census.texts.emplace_back(object.shownText());
    }
}

// An object without a placement hides its whole subtree. Groups are not noted themselves, only the
// leaves below them.
void noteVisible(const DisplayObject& object, const Placement& outer, Census& census) {
    const auto placement = object.placeIn(outer);
    if (!placement) {
        return;
    }
    if (const Group* group = object.asGroup()) {
        for (const auto& child : group->children()) {
            noteVisible(*child, *placement, census);
        }
    } else {
        noteIfOnScreen(object, *placement, census);
    }
}

} // namespace

// Members are built in the order of their declaration, so the scheduler and the viewport must stay
// declared ahead of those that are handed them.
Runtime::Runtime(Viewport viewport, Graphics& graphics)
    : viewport_(std::move(viewport)),
      sheets_(scheduler_, graphics, viewport_),
      scenes_(scheduler_, viewport_),
      touches_(scheduler_,
               [this] { return sheets_.isOpen() ? sheets_.inputTarget() : scenes_.inputTarget(); }) {}

const Viewport& Runtime::viewport() const {
    return viewport_;
}

Scheduler& Runtime::scheduler() {
    return scheduler_;
}

SceneManager& Runtime::scenes() {
    return scenes_;
}

NativeViews& Runtime::nativeViews() {
    return sheets_;
}

void Runtime::onKey(const Lifetime& owner, std::function<bool(const KeyEvent&)> listener) {
    keyListeners_.add(owner, std::move(listener));
}

void Runtime::onSystemEvent(const Lifetime& owner, std::function<void(SystemEvent)> listener) {
    systemListeners_.add(owner, std::move(listener));
}

void Runtime::requestExit() {
    systemEvent(SystemEvent::exit);
}

void Runtime::advance(Millis time) {
    if (isActive()) {
        scenes_.releaseDismissed();
        scheduler_.advance(time);
        // The scheduler's work may have changed what takes input, so this comes after it.
        touches_.followTarget();
    }
}

void Runtime::touch(TouchEvent event) {
    if (isActive()) {
        touches_.touch(event);
    }
}

void Runtime::wheel(Point position, double notches) {
    if (isActive()) {
        touches_.wheel(position, notches);
    }
}

void Runtime::key(const KeyEvent& event) {
    if (!isActive()) {
        return;
    }
    // Acting on the release alone keeps the press that precedes it from closing a second sheet.
    const bool goesBack = event.keyName == BACK_KEY && event.phase == KeyPhase::up;
    if (sheets_.isOpen()) {
        if (goesBack) {
            sheets_.closeTop();
        }
    } else if (!offerKey(event) && goesBack) {
        requestExit();
    }
    touches_.followTarget();
}

// The state changes before the listeners hear of it, so one that asks isSuspended gets the new
// answer, and a repeat sent from inside a listener is dropped.
void Runtime::systemEvent(SystemEvent event) {
    const bool isRepeat =
        (event == SystemEvent::suspend && isSuspended_) || (event == SystemEvent::resume && !isSuspended_);
    if (hasExited_ || isRepeat) {
        return;
    }
    if (event == SystemEvent::suspend) {
        // The finger's lifting will not be seen.
        touches_.cancelTouch();
        isSuspended_ = true;
    } else if (event == SystemEvent::resume) {
        isSuspended_ = false;
    } else if (event == SystemEvent::exit) {
        hasExited_ = true;
    }
    systemListeners_.forEach([event](const auto& listener) { listener(event); });
}

bool Runtime::isSuspended() const {
    return isSuspended_;
}

bool Runtime::hasExited() const {
    return hasExited_;
}

void Runtime::draw(DrawList& list) {
    list.clear();
    scenes_.draw(list);
    sheets_.root().draw({}, list);
}

Census Runtime::census() const {
    std::vector<const Group*> roots = scenes_.roots();
    roots.push_back(&sheets_.root());
    Census census;
    for (const Group* root : roots) {
        // Starting from the visible area as the clip is what leaves out objects off screen; the
        // count below ignores it.
        noteVisible(*root, {.clip = viewport_.visibleArea()}, census);
        census.objects += countObjects(*root);
    }
    return census;
}

bool Runtime::isActive() const {
    return !isSuspended_ && !hasExited_;
}

// Once a listener has handled the key, later ones are not called: after a no and a yes, a third
// never hears of it.
bool Runtime::offerKey(const KeyEvent& event) {
    bool isHandled = false;
    keyListeners_.forEach([&](const auto& listener) { isHandled = isHandled || listener(event); });
    return isHandled;
}

} // namespace platform

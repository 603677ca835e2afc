#include "platform/touch-router.h"

#include <limits>
#include <utility>

namespace platform {

namespace {

constexpr double SLOP = 4;
constexpr Millis DOUBLE_TAP_TIME = 300;
constexpr double DOUBLE_TAP_DISTANCE = 16;

// A control that a touch reached, and by how much it missed the control's edges.
struct Reached {
    DisplayObject* control = nullptr;
    double miss = std::numeric_limits<double>::infinity();

    bool isOn() const { return control && miss == 0; }
};

Reached reachedIn(DisplayObject& object, const Placement& outer, const TouchEvent& event);

// The topmost child that the touch is on, or else the nearest within its reach, the topmost of equals.
Reached reachedAmong(const Group& group, const Placement& placement, const TouchEvent& event) {
    Reached nearest;
    for (std::size_t i = group.children().size(); i > 0; --i) {
        const Reached child = reachedIn(*group.children()[i - 1], placement, event);
        if (child.isOn()) {
            return child;
        }
        if (child.miss < nearest.miss) {
            nearest = child;
        }
    }
    return nearest;
}

// A control that holds others, as a scroller does, lies under them: the one of them that a touch on it
// reaches comes first, and counts as hit.
Reached reachedIn(DisplayObject& object, const Placement& outer, const TouchEvent& event) {
    const auto placement = object.placeIn(outer);
    if (!placement || placement->clipsAway(event.position)) {
        return {};
    }
    const Group* group = object.asGroup();
    const Reached inside = group ? reachedAmong(*group, *placement, event) : Reached{};
    const auto miss = object.takesTouches() ? object.missedBy(event, placement->clip) : std::nullopt;
    if (inside.isOn() || !miss) {
        return inside;
    }
    if (*miss == 0) {
        return {inside.control ? inside.control : &object, 0};
    }
    return *miss < inside.miss ? Reached{&object, *miss} : inside;
}

// The control that the touch is on, topmost first. A finger that is on none takes the one whose edges are
// nearest within its reach. Only what shows of a control counts, so one scrolled out of a view is out of
// reach.
DisplayObject* controlAt(const Handle<Group>& view, const TouchEvent& event) {
    if (!view) {
        return nullptr;
    }
    const Group* root = view->parent();
    return reachedIn(*view, {.transform = root ? root->toContent() : Transform{}}, event).control;
}

// From the object itself outwards.
ScrollView* nearestScroller(DisplayObject* object) {
    for (; object; object = object->parent()) {
        if (auto* scroller = dynamic_cast<ScrollView*>(object); scroller && scroller->canScroll()) {
            return scroller;
        }
    }
    return nullptr;
}

template <class T>
void send(const Handle<T>& receiver, const TouchEvent& event) {
    if (receiver) {
        receiver->handleTouch(event);
    }
}

} // namespace

TouchRouter::TouchRouter(const Scheduler& scheduler, std::function<InputTarget()> currentTarget)
    : scheduler_(scheduler), currentTarget_(std::move(currentTarget)) {}

void TouchRouter::touch(const TouchEvent& event) {
    followTarget();
    if (event.phase == TouchPhase::began) {
        begin(event);
    } else if (!gesture_) {
        deliver({}, event);
    } else if (event.phase == TouchPhase::moved) {
        move(event);
    } else {
        finish(event);
    }
    followTarget();
}

void TouchRouter::wheel(Point position, double notches) {
    if (ScrollView* scroller = nearestScroller(controlAt(currentTarget_().view, {.position = position}))) {
        scroller->scrollByWheel(notches);
    }
}

void TouchRouter::cancelTouch() {
    if (gesture_) {
        finish({TouchPhase::cancelled, gesture_->latest});
    }
}

void TouchRouter::followTarget() {
    if (!gesture_ || gesture_->view.get() == currentTarget_().view.get()) {
        return;
    }
    const Gesture lost = *gesture_;
    gesture_ = Gesture{.start = lost.start, .latest = lost.latest, .hasLeftSlop = lost.hasLeftSlop};
    send(lost.scroller, {TouchPhase::cancelled, lost.latest});
    send(lost.control, {TouchPhase::cancelled, lost.latest});
}

void TouchRouter::begin(const TouchEvent& event) {
    // A control whose touch never ended must not stay pressed.
    if (gesture_ && gesture_->beganOnControl) {
        cancelTouch();
    }
    Gesture gesture{.start = event.position, .latest = event.position, .view = currentTarget_().view};
    if (DisplayObject* control = controlAt(gesture.view, event)) {
        gesture.control = *control;
        gesture.beganOnControl = true;
        if (ScrollView* scroller = nearestScroller(control); scroller && scroller != control) {
            gesture.scroller = *scroller;
        }
    }
    gesture_ = gesture;
    deliver(gesture, event);
}

void TouchRouter::move(const TouchEvent& event) {
    Gesture& gesture = *gesture_;
    gesture.latest = event.position;
    gesture.hasLeftSlop = gesture.hasLeftSlop || length(event.position - gesture.start) > SLOP;
    if (!gesture.hasLeftSlop) {
        return;
    }
    if (gesture.scroller) {
        send(std::exchange(gesture.control, {}), {TouchPhase::cancelled, event.position});
    }
    deliver(gesture_.value_or(Gesture{}), event);
}

void TouchRouter::finish(const TouchEvent& event) {
    const Gesture gesture = *std::exchange(gesture_, std::nullopt);
    deliver(gesture, event);
    const bool stayedPut = !gesture.hasLeftSlop && length(event.position - gesture.start) <= SLOP;
    if (event.phase == TouchPhase::ended && stayedPut) {
        tap(gesture, event.position);
    } else {
        firstTap_.reset();
    }
}

// To be given a copy of the gesture in progress, since a receiver may end that.
void TouchRouter::deliver(const Gesture& gesture, const TouchEvent& event) {
    if (gesture.control || gesture.scroller) {
        send(gesture.scroller, event);
        send(gesture.control, event);
    } else if (Scene* scene = currentTarget_().scene) {
        scene->touched(event);
    }
}

void TouchRouter::tap(const Gesture& gesture, Point position) {
    const InputTarget target = currentTarget_();
    const bool isStillTarget = gesture.view && gesture.view.get() == target.view.get();
    if (isStillTarget && target.scene && !gesture.beganOnControl) {
        target.scene->tapped({position, countTap(position)});
        return;
    }
    firstTap_.reset();
    if (isStillTarget && target.onAnyTap) {
        target.onAnyTap();
    }
}

// A third tap starts a new pair.
int TouchRouter::countTap(Point position) {
    const auto first = std::exchange(firstTap_, std::nullopt);
    if (first && scheduler_.now() - first->time <= DOUBLE_TAP_TIME &&
        length(position - first->position) <= DOUBLE_TAP_DISTANCE) {
        return 2;
    }
    firstTap_ = PastTap{position, scheduler_.now()};
    return 1;
}

} // namespace platform

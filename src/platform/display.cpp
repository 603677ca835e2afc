/*
 * Keeps a tree of objects, turns it into a draw list and measures how near a touch comes to an
 * object. Drawing walks down: draw asks placeIn for transform, alpha and clip, and a group's paint
 * hands that placement to its children, bottom first. Touches are judged in content coordinates,
 * found by walking up through the parents. Removal goes through Group::destroy, which may run code
 * that removes further objects.
 */
#include "platform/display.h"

#include <algorithm>

namespace platform {

namespace {

// Nothing when no area of the box shows: a control scrolled just out of sight still has its edge on the
// view's, and must be out of reach all the same.
std::optional<Bounds> shownPart(Bounds box, const std::optional<Bounds>& clip) {
    if (!clip) {
        return box;
    }
    const Bounds shown = intersect(box, *clip);
    if (shown.width <= 0 || shown.height <= 0) {
        return std::nullopt;
    }
    return shown;
}

// A finger takes a box anywhere in a square of at least its reach around the box's centre, so that a small
// control is as easy to hit as a large one.
std::optional<double> missWithinReach(Bounds box, const TouchEvent& event) {
    // With a box 10 wide and a reach of 30, the finger may land up to 10 beyond either side.
    const Size reach{std::max(box.width, event.reach), std::max(box.height, event.reach)};
    const Point p = event.position;
    if (event.reach <= 0 || !Bounds::around(box.centre(), reach).contains(p)) {
        return std::nullopt;
    }
    // On each axis at most one distance is above zero, so a point inside gives 0, and one 3 off
    // one side and 4 off the next gives 5.
    return length({std::max({box.x - p.x, 0.0, p.x - box.x - box.width}),
                   std::max({box.y - p.y, 0.0, p.y - box.y - box.height})});
}

} // namespace

Group* DisplayObject::parent() const {
    return parent_;
}

void DisplayObject::removeSelf() {
    if (parent_) {
        // The object is gone when this returns, so the caller must not touch it again.
        parent_->destroy(parent_->find(*this));
    }
}

void DisplayObject::toFront() {
    if (parent_) {
        const auto self = parent_->find(*this);
        // Rotating keeps the siblings in order: with B moved, A B C D becomes A C D B.
        std::rotate(self, self + 1, parent_->children_.end());
    }
}

void DisplayObject::toBack() {
    if (parent_) {
        const auto self = parent_->find(*this);
        std::rotate(parent_->children_.begin(), self, self + 1);
    }
}

const Lifetime& DisplayObject::lifetime() const {
    return lifetime_;
}

Transform DisplayObject::toContent() const {
    return parent_ ? parent_->toContent() * toParent() : toParent();
}

bool DisplayObject::covers(Point point) const {
    const auto local = toContent().unapply(point);
    return local && localBounds().contains(*local);
}

std::optional<double> DisplayObject::missedBy(const TouchEvent& event) const {
    return missedBy(event, clipAbove());
}

// A player aims at what shows, so a touch is judged against the part of the box that the clip leaves.
std::optional<double> DisplayObject::missedBy(const TouchEvent& event,
                                              const std::optional<Bounds>& clip) const {
    const auto shown = shownPart(toContent().enclose(localBounds()), clip);
    if (!shown) {
        return std::nullopt;
    }
    // A touch without reach can hit only here, since missWithinReach turns it down. The object's
    // own, perhaps turned, outline counts here, not the box around it.
    if (covers(event.position) && (!clip || clip->contains(event.position))) {
        return 0.0;
    }
    return missWithinReach(*shown, event);
}

std::optional<Bounds> DisplayObject::clipAbove() const {
    std::optional<Bounds> clip;
    for (const Group* group = parent_; group; group = group->parent()) {
        if (const auto own = group->childClip()) {
            // A turned container clips to the upright box around its rectangle, the same rule as
            // in Container::placeIn, so that touches and drawing agree.
            const Bounds inContent = group->toContent().enclose(*own);
            clip = clip ? intersect(*clip, inContent) : inContent;
        }
    }
    return clip;
}

std::optional<Placement> DisplayObject::placeIn(const Placement& outer) const {
    if (!isVisible || alpha <= 0) {
        return std::nullopt;
    }
    // Alpha multiplies down the tree, so 0.5 within 0.5 shows at 0.25; an object's own value above
    // 1 counts as 1.
    return Placement{outer.transform * toParent(), outer.alpha * std::min(alpha, 1.0), outer.clip};
}

void DisplayObject::draw(const Placement& outer, DrawList& list) const {
    if (const auto placement = placeIn(outer)) {
        paint(*placement, list);
    }
}

void DisplayObject::handleTouch(const TouchEvent& event) {
    // A copy, since the listener may replace itself or remove the object.
    if (const auto listener = onTouch) {
        listener(event);
    }
}

void DisplayObject::paintShape(DrawShape shape, Color color, const Placement& placement,
                               DrawList& list) const {
    color.a *= placement.alpha;
    if (color.a > 0) {
        list.push_back({std::move(shape), color, blend, placement.clip});
    }
}

void DisplayObject::paintFrame(const FrameRef& frame, const Placement& placement, DrawList& list) const {
    const SheetFrame* found = frame.find();
    if (!found || !frame.sheet->picture) {
        return;
    }
    const Bounds& pixels = found->pixels;
    const double width = frame.sheet->description.sheetContentWidth;
    const double height = frame.sheet->description.sheetContentHeight;
    // A frame 64 wide at x 128 on a sheet 512 wide gives x 0.25 and width 0.125.
    const Bounds region{pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height};

    const Bounds whole = Bounds::around({}, found->size());
    const Bounds trim = found->source.value_or(Bounds{});
    // Puts the trimmed pixels back in their place in the full frame, which is centred on the
    // origin: a size of 100 by 80 with a source offset of 10, 5 starts at -40, -35.
    const Bounds area{whole.x + trim.x, whole.y + trim.y, pixels.width, pixels.height};
    paintShape(DrawPicture{frame.sheet->picture, region, placement.transform.corners(area)}, fill, placement,
               list);
}

Group::~Group() {
    // Done here rather than left to the vector, so that each child goes through destroy while the
    // group's members still exist.
    removeChildren();
}

void Group::removeChildren() {
    // A child's destructor may remove this very group.
    const Lifetime::Watch self = lifetime().watch();
    // The watch is tested first, since children_ is gone with the group. The list is read anew
    // each round, as a child's destructor may remove siblings too.
    while (!self.expired() && !children_.empty()) {
        destroy(children_.end() - 1);
    }
}

const std::vector<std::unique_ptr<DisplayObject>>& Group::children() const {
    return children_;
}

Size Group::size() const {
    const Bounds bounds = localBounds();
    return {bounds.width, bounds.height};
}

Bounds Group::localBounds() const {
    std::optional<Bounds> all;
    for (const auto& child : children_) {
        // Hidden children don't count, but visible ones with alpha 0 do.
        if (child->isVisible) {
            const Bounds bounds = child->toParent().enclose(child->localBounds());
            all = all ? unite(*all, bounds) : bounds;
        }
    }
    return all.value_or(Bounds{});
}

void Group::paint(const Placement& placement, DrawList& list) const {
    for (const auto& child : children_) {
        child->draw(placement, list);
    }
}

void Group::adopt(std::unique_ptr<DisplayObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
}

Group::Children::iterator Group::find(const DisplayObject& child) {
    // Callers use the result unchecked, so the child must be in this group.
    return std::ranges::find_if(children_, [&child](const auto& each) { return each.get() == &child; });
}

// The child leaves the tree, and its handles go empty, before its destructor runs: that may remove others.
void Group::destroy(Children::iterator child) {
    const std::unique_ptr<DisplayObject> doomed = std::move(*child);
    children_.erase(child);
    doomed->parent_ = nullptr;
    doomed->lifetime_.renew();
}

Container::Container(Bounds clip) : clip_(clip) {}

std::optional<Placement> Container::placeIn(const Placement& outer) const {
    auto placement = Group::placeIn(outer);
    if (placement) {
        const Bounds own = placement->transform.enclose(clip_);
        placement->clip = outer.clip ? intersect(*outer.clip, own) : own;
    }
    return placement;
}

// The size is read from frame_, not from the moved-from parameter, which works because frame_ is
// declared before size_.
Image::Image(FrameRef frame) : frame_(std::move(frame)), size_(frame_.size()) {}

Image::Image(PicturePtr picture, Size size) : picture_(std::move(picture)), size_(size) {}

void Image::paint(const Placement& placement, DrawList& list) const {
    if (picture_) {
        const Quad quad = placement.transform.corners(localBounds());
        paintShape(DrawPicture{picture_, WHOLE_PICTURE, quad}, fill, placement, list);
    } else {
        paintFrame(frame_, placement, list);
    }
}

} // namespace platform

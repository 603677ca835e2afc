#pragma once

#include "platform/draw-list.h"
#include "platform/geometry.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/lifetime.h"
#include "platform/placement.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Group;

// A node of the display tree, owned by its parent group. Unless a class says otherwise, its position is
// its centre.
class DisplayObject {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject() = default;

    Point position;
    double xScale = 1;
    double yScale = 1;
    // Degrees, clockwise.
    double rotation = 0;
    double alpha = 1;
    bool isVisible = true;
    // Multiplied into the pixels of an image; the colour of a shape or text.
    Color fill;
    Blend blend = Blend::normal;
    // When set, the object takes every touch that begins on it, until that touch ends.
    std::function<void(const TouchEvent&)> onTouch;

    void setScale(double scale) { xScale = yScale = scale; }
    // The size before scaling.
    virtual Size size() const { return {}; }
    Group* parent() const;
    // Destroys the object at once, with its children, tweens and listeners.
    void removeSelf();
    void toFront();
    void toBack();
    const Lifetime& lifetime() const;

    // What the object covers, in its own coordinates.
    virtual Bounds localBounds() const { return Bounds::around({}, size()); }
    Transform toParent() const { return Transform::of(position, rotation, xScale, yScale); }
    Transform toContent() const;
    // Whether a point in content coordinates lies on the object, clipped or not.
    bool covers(Point point) const;
    // By how much a touch misses the edges of the part of the object that shows through the clips above it,
    // in content units: 0 on that part, and nothing beyond the touch's reach or while none of the object
    // shows.
    std::optional<double> missedBy(const TouchEvent& event) const;
    // The same, given the clip above the object in content coordinates, as a walk down the tree knows it.
    std::optional<double> missedBy(const TouchEvent& event, const std::optional<Bounds>& clip) const;
    // The part of content coordinates that the containers above the object show; nothing while none clips.
    std::optional<Bounds> clipAbove() const;
    // The placement of the object, and of its children, given that of its parent. Nothing while it is hidden.
    virtual std::optional<Placement> placeIn(const Placement& outer) const;
    // Appends the object with all in it.
    void draw(const Placement& outer, DrawList& list) const;

    virtual const Group* asGroup() const { return nullptr; }
    virtual std::string_view shownFrameName() const { return {}; }
    virtual std::string_view shownText() const { return {}; }
    virtual bool takesTouches() const { return static_cast<bool>(onTouch); }
    // May destroy the object.
    virtual void handleTouch(const TouchEvent& event);

protected:
    virtual void paint(const Placement&, DrawList&) const {}
    // Appends a shape in the object's blend mode, unless it is wholly transparent.
    void paintShape(DrawShape shape, Color color, const Placement& placement, DrawList& list) const;
    void paintFrame(const FrameRef& frame, const Placement& placement, DrawList& list) const;

private:
    friend class Group;

    Group* parent_ = nullptr;
    Lifetime lifetime_;
};

class Group : public DisplayObject {
public:
    ~Group() override;

    // Makes a child on top of the others.
    template <class T, class... Args>
    T& add(Args&&... args) {
        return insert(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <class T, class... Args>
    T& addAt(Point where, Args&&... args) {
        T& child = add<T>(std::forward<Args>(args)...);
        child.position = where;
        return child;
    }
    template <class T>
    T& insert(std::unique_ptr<T> child) {
        T& result = *child;
        adopt(std::move(child));
        return result;
    }
    void removeChildren();
    const std::vector<std::unique_ptr<DisplayObject>>& children() const;

    // Of the box around the visible children.
    Size size() const override;
    Bounds localBounds() const override;
    const Group* asGroup() const override { return this; }

protected:
    void paint(const Placement& placement, DrawList& list) const override;

private:
    friend class DisplayObject;
    using Children = std::vector<std::unique_ptr<DisplayObject>>;

    // The rectangle of the group's own coordinates outside which its children are hidden, if there is one.
    virtual std::optional<Bounds> childClip() const { return std::nullopt; }
    void adopt(std::unique_ptr<DisplayObject> child);
    Children::iterator find(const DisplayObject& child);
    void destroy(Children::iterator child);

    Children children_;
};

// A group that shows, and takes touches in, only the given rectangle of its own coordinates.
class Container : public Group {
public:
    explicit Container(Bounds clip);

    Bounds localBounds() const override { return clip_; }
    std::optional<Placement> placeIn(const Placement& outer) const override;

private:
    std::optional<Bounds> childClip() const override { return clip_; }

    Bounds clip_;
};

class Image : public DisplayObject {
public:
    // A frame of a sheet, at its untrimmed size.
    explicit Image(FrameRef frame);
    // A whole picture, at the given size.
    Image(PicturePtr picture, Size size);

    Size size() const override { return size_; }
    std::string_view shownFrameName() const override { return frame_.name(); }

private:
    void paint(const Placement& placement, DrawList& list) const override;

    FrameRef frame_;
    PicturePtr picture_;
    Size size_;
};

class Rectangle : public DisplayObject {
public:
    Rectangle(Size size, Color color);

    Size size() const override { return size_; }

private:
    void paint(const Placement& placement, DrawList& list) const override;

    Size size_;
};

// A filled polygon, all of which can be seen from its first vertex. Its position is the origin of the
// vertices. The outline is stroked in the same colour.
class Polygon : public DisplayObject {
public:
    Polygon(std::vector<Point> vertices, Color color, double strokeWidth = 0);

    Size size() const override { return {bounds_.width, bounds_.height}; }
    Bounds localBounds() const override { return bounds_; }

private:
    void paint(const Placement& placement, DrawList& list) const override;

    std::vector<Point> triangles_;
    Bounds bounds_;
};

// The vertices of a rounded rectangle about the origin, for a polygon.
std::vector<Point> roundedOutline(Size size, double radius);

} // namespace platform

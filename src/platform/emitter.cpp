/*
 * Draws the particles of a field as they look at the emitter's age, and stops its own frame
 * callback once the field is spent. An emitter that leaves a trail also records its place frame by
 * frame, and painting then puts a particle where the emitter stood at its birth. Waypoints and
 * births are both measured by `age`, so the two can be compared.
 */
#include "platform/emitter.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

constexpr Millis MILLIS_PER_SECOND = 1000;

Color tinted(Color color, Color tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

} // namespace

Emitter::Emitter(Scheduler& scheduler, Random& random, const EmitterParams& params, PicturePtr texture)
    : scheduler_(scheduler),
      startTime_(scheduler.now()),
      texture_(std::move(texture)),
      leavesTrail_(params.absolutePosition),
      field_(ParticleRecipe::from(params.numbers), random.bits()),
      running_(scheduler.onEveryFrame(lifetime(), [this] { onFrame(); })) {
    blend = field_.recipe().isAdditive ? Blend::additive : Blend::normal;
}

Color Emitter::startColor() const {
    const VariedColor& color = field_.recipe().startColor;
    return {color.red.base, color.green.base, color.blue.base, color.alpha.base};
}

void Emitter::paint(const Placement& placement, DrawList& list) const {
    if (!texture_) {
        return;
    }
    for (const ParticleLook& particle : field_.lookAt(age())) {
        // Without a trail the particles move along with the emitter; with one, the recorded place
        // stands in for its present transform.
        const Transform space = trail_.empty() ? placement.transform : placeAt(particle.birth);
        const Transform own = space * Transform::of(particle.position, particle.rotation, 1, 1);
        const Quad quad = own.corners(Bounds::around({}, {particle.size, particle.size}));
        paintShape(DrawPicture{texture_, WHOLE_PICTURE, quad}, tinted(particle.color, fill), placement, list);
    }
}

Seconds Emitter::age() const {
    return (scheduler_.now() - startTime_) / MILLIS_PER_SECOND;
}

void Emitter::onFrame() {
    if (field_.isSpentAt(age())) {
        running_.cancel();
    } else if (leavesTrail_) {
        extendTrail();
    }
}

void Emitter::extendTrail() {
    const Waypoint here{age(), toContent()};
    const std::size_t count = trail_.size();
    // A resting emitter keeps only the two ends of its rest: places recorded at 1 and 2 s and
    // again at 3 s leave waypoints at 1 and 3.
    const bool isResting =
        count >= 2 && trail_[count - 2].place == here.place && trail_.back().place == here.place;
    if (isResting) {
        trail_.pop_back();
    }
    trail_.push_back(here);
    // The second waypoint decides, because a birth between the first two still needs both. With a
    // longest life of 2 s at age 10, times 5, 7, 9, 10 shrink to 7, 9, 10.
    while (trail_.size() > 2 && trail_[1].time < here.time - field_.recipe().longestLife()) {
        trail_.pop_front();
    }
}

// Births are spread along the way between two frames, so a fast emitter leaves a line and not clumps.
Transform Emitter::placeAt(Seconds time) const {
    const auto after = std::ranges::lower_bound(trail_, time, {}, &Waypoint::time);
    if (after == trail_.end()) {
        return trail_.back().place;
    }
    Transform place = after->place;
    if (after != trail_.begin()) {
        const Waypoint& before = *(after - 1);
        // The search gives before.time < time <= after.time, so this never divides by zero. Only
        // the origin is blended; the rest comes from the later waypoint.
        const double part = (time - before.time) / (after->time - before.time);
        place.origin = before.place.origin + (place.origin - before.place.origin) * part;
    }
    return place;
}

} // namespace platform

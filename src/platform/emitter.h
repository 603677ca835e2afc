#pragma once

#include "platform/display.h"
#include "platform/particles.h"
#include "platform/random.h"
#include "platform/scheduler.h"

#include <deque>
#include <map>
#include <string>

namespace platform {

struct EmitterParams {
    // By parameter name ("speed", "startColorRed", ...). An absent one counts as 0.
    std::map<std::string, double, std::less<>> numbers;
    bool absolutePosition = false;
    std::string textureFileName;
};

// A particle emitter, emitting from the moment it is made.
class Emitter : public DisplayObject {
public:
    Emitter(Scheduler& scheduler, Random& random, const EmitterParams& params, PicturePtr texture);

    Color startColor() const;

private:
    struct Waypoint {
        Seconds time = 0;
        Transform place;
    };

    void paint(const Placement& placement, DrawList& list) const override;
    Seconds age() const;
    void onFrame();
    void extendTrail();
    Transform placeAt(Seconds time) const;

    Scheduler& scheduler_;
    Millis startTime_;
    PicturePtr texture_;
    bool leavesTrail_;
    // Worked out only when drawn.
    mutable ParticleField field_;
    // Where in content space the emitter has been while its living particles were born.
    std::deque<Waypoint> trail_;
    Task running_;
};

} // namespace platform

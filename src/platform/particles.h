#pragma once

#include "platform/geometry.h"
#include "platform/random.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

using Seconds = double;
using ParticleNumbers = std::map<std::string, double, std::less<>>;

// A value that differs from particle to particle, by up to its variance either way.
struct Varied {
    double base = 0;
    double variance = 0;

    double pick(Random& random) const { return base + variance * (2 * random.fraction() - 1); }
};

struct VariedColor {
    Varied red;
    Varied green;
    Varied blue;
    Varied alpha;

    Color pick(Random& random) const;
};

// An emitter's parameters, made harmless: every number is finite, and counts and lives are bounded.
struct ParticleRecipe {
    static ParticleRecipe from(const ParticleNumbers& numbers);

    Seconds longestLife() const;

    // Infinite for an endless emitter.
    Seconds duration = 0;
    int maxParticles = 0;
    bool isRadial = false;
    bool isAdditive = false;
    Varied life;
    Varied sourceX;
    Varied sourceY;
    Varied angle;
    VariedColor startColor;
    VariedColor finishColor;
    Varied startSize;
    Varied finishSize;
    Varied startRotation;
    Varied finishRotation;

    Point gravity;
    Varied speed;
    Varied radialAcceleration;
    Varied tangentialAcceleration;

    Varied startRadius;
    Varied finishRadius;
    Varied degreesPerSecond;
};

struct ParticleLook {
    Seconds birth = 0;
    // From the emitter's origin.
    Point position;
    double size = 0;
    double rotation = 0;
    Color color;
};

// The particles of one emitter. They follow from the seed and the time alone, so nothing needs doing until
// somebody looks, and a look after a long time costs no more than one after a few lives.
class ParticleField {
public:
    ParticleField(const ParticleRecipe& recipe, std::uint64_t seed);

    const ParticleRecipe& recipe() const { return recipe_; }
    bool isSpentAt(Seconds time) const;
    // Oldest first. The time, counted from the emitter's start, must not go back.
    std::vector<ParticleLook> lookAt(Seconds time);

private:
    struct Range {
        double start = 0;
        double finish = 0;
    };
    struct Flight {
        Point position;
        Point velocity;
    };
    struct Particle {
        Seconds birth = 0;
        Seconds life = 0;
        Point source;
        double angle = 0;
        Color startColor;
        Color finishColor;
        Range size;
        Range rotation;
        Range radius;
        double degreesPerSecond = 0;
        double radialAcceleration = 0;
        double tangentialAcceleration = 0;
        // Where its flight stands after `steps` whole steps.
        Flight flight;
        int steps = 0;
    };

    bool emitsNothing() const;
    void emitUntil(Seconds time);
    bool makeRoomAt(Seconds time);
    Particle makeParticle(Seconds birth, Seconds life, Random& random) const;
    Flight flown(const Particle& particle, Seconds time) const;
    Point fly(Particle& particle, Seconds age) const;
    ParticleLook lookOf(Particle& particle, Seconds time) const;

    ParticleRecipe recipe_;
    std::uint64_t seed_;
    std::uint64_t nextBirth_ = 0;
    // A heap of the times at which the living particles die, the earliest on top.
    std::vector<Seconds> deaths_;
    std::vector<Particle> particles_;
};

} // namespace platform

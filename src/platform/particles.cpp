/*
 * Turns an emitter's named numbers into a bounded recipe, then works out which particles are alive
 * at a given time and how they look. A look first brings the crowd up to date: the dead are
 * dropped, and the births since the last look are replayed in order. Each living particle is then
 * placed by its age, on an orbit or by stepped flight. Births, deaths and flights carry over
 * between looks, so time may only go forward.
 */
#include "platform/particles.h"

#include "platform/transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr double LARGEST_NUMBER = 1e6;
constexpr double MOST_PARTICLES = 2000;
constexpr Seconds SHORTEST_LIFE = 0.001;
constexpr Seconds LONGEST_LIFESPAN = 15;
// Bounds the rate of an emitter whose lifespan is nearly all variance.
constexpr double MOST_REFILLS_PER_LIFE = 20;
// Whether a birth finds room depends on the births before it. Going back this many lives is enough for the
// crowd to have settled.
constexpr double LIVES_TO_CATCH_UP = 2;
// In birth intervals. Without variance each birth comes just as the oldest particle dies, and rounding must
// not put it first.
constexpr double ROUNDING_GRACE = 0.001;
constexpr Seconds FLIGHT_STEP = 1.0 / 60;
constexpr double RADIAL_TYPE = 1;
constexpr double ADDITIVE_DESTINATION = 1;

// Keeps only a reference, so the map must outlive the reader.
class NumberReader {
public:
    explicit NumberReader(const ParticleNumbers& numbers) : numbers_(numbers) {}

    double number(std::string_view name) const {
        const auto found = numbers_.find(name);
        // Clamping would let NaN through, so it counts as missing. Infinity becomes the largest
        // number.
        if (found == numbers_.end() || std::isnan(found->second)) {
            return 0;
        }
        return std::clamp(found->second, -LARGEST_NUMBER, LARGEST_NUMBER);
    }
    Varied varied(std::string_view base, std::string_view variance) const {
        return {number(base), number(variance)};
    }
    Varied varied(const std::string& base) const { return varied(base, base + "Variance"); }
    // The channel comes last in both keys: startColor gives startColorRed and
    // startColorVarianceRed.
    VariedColor color(const std::string& name) const {
        const auto channel = [&](const char* which) {
            return varied(name + which, name + "Variance" + which);
        };
        return {channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")};
    }

private:
    const ParticleNumbers& numbers_;
};

// Dropping the variance's sign makes base plus variance a true upper bound: -1 and -2 become 0 and
// 2.
Varied boundedLife(Varied life) {
    return {std::clamp(life.base, 0.0, LONGEST_LIFESPAN),
            std::min(std::abs(life.variance), LONGEST_LIFESPAN)};
}

Color mix(Color from, Color to, double part) {
    return {std::lerp(from.r, to.r, part), std::lerp(from.g, to.g, part), std::lerp(from.b, to.b, part),
            std::lerp(from.a, to.a, part)};
}

} // namespace

Color VariedColor::pick(Random& random) const {
    const auto channel = [&random](Varied value) { return std::clamp(value.pick(random), 0.0, 1.0); };
    return {channel(red), channel(green), channel(blue), channel(alpha)};
}

ParticleRecipe ParticleRecipe::from(const ParticleNumbers& numbers) {
    const NumberReader read(numbers);
    const Seconds duration = read.number("duration");
    // A negative duration means endless, while a missing one reads as 0 and emits nothing.
    return {.duration = duration < 0 ? std::numeric_limits<Seconds>::infinity() : duration,
            .maxParticles = static_cast<int>(std::clamp(read.number("maxParticles"), 0.0, MOST_PARTICLES)),
            .isRadial = read.number("emitterType") == RADIAL_TYPE,
            .isAdditive = read.number("blendFuncDestination") == ADDITIVE_DESTINATION,
            .life = boundedLife(read.varied("particleLifespan")),
            .sourceX = {.variance = read.number("sourcePositionVariancex")},
            .sourceY = {.variance = read.number("sourcePositionVariancey")},
            .angle = read.varied("angle"),
            .startColor = read.color("startColor"),
            .finishColor = read.color("finishColor"),
            .startSize = read.varied("startParticleSize"),
            .finishSize = read.varied("finishParticleSize"),
            .startRotation = read.varied("rotationStart"),
            .finishRotation = read.varied("rotationEnd"),
            .gravity = {read.number("gravityx"), read.number("gravityy")},
            .speed = read.varied("speed"),
            .radialAcceleration = read.varied("radialAcceleration", "radialAccelVariance"),
            .tangentialAcceleration = read.varied("tangentialAcceleration", "tangentialAccelVariance"),
            .startRadius = read.varied("maxRadius"),
            .finishRadius = read.varied("minRadius"),
            .degreesPerSecond = read.varied("rotatePerSecond")};
}

Seconds ParticleRecipe::longestLife() const {
    return life.base + life.variance;
}

ParticleField::ParticleField(const ParticleRecipe& recipe, std::uint64_t seed)
    : recipe_(recipe), seed_(seed) {}

bool ParticleField::isSpentAt(Seconds time) const {
    return emitsNothing() || time >= recipe_.duration + recipe_.longestLife();
}

std::vector<ParticleLook> ParticleField::lookAt(Seconds time) {
    if (isSpentAt(time)) {
        return {};
    }
    emitUntil(time);
    std::vector<ParticleLook> looks;
    looks.reserve(particles_.size());
    for (Particle& particle : particles_) {
        looks.push_back(lookOf(particle, time));
    }
    return looks;
}

// Keeps emitUntil from a birth interval of infinity, which no room would give, or of 0, with which
// its loop would never get past the present.
bool ParticleField::emitsNothing() const {
    return recipe_.maxParticles == 0 || recipe_.duration == 0 || recipe_.longestLife() < SHORTEST_LIFE;
}

void ParticleField::emitUntil(Seconds time) {
    // Spreads a full crowd's births over one base life: a base of 1 and a variance of 0.5 with 100
    // particles give one every 0.01 seconds. A base of 0 with a variance of 2 refills in 2 / 20 =
    // 0.1 seconds instead of 0.
    const Seconds refill = std::max(recipe_.life.base, recipe_.longestLife() / MOST_REFILLS_PER_LIFE);
    const Seconds interval = refill / recipe_.maxParticles;
    const Seconds grace = interval * ROUNDING_GRACE;
    std::erase_if(particles_, [&](const Particle& each) { return each.birth + each.life <= time + grace; });
    // After a long gap, older births are skipped: at time 100 with a longest life of 1.5, emission
    // starts again near time 97. Taking the larger number below keeps a birth from happening
    // twice.
    const Seconds horizon = std::max(0.0, time - LIVES_TO_CATCH_UP * recipe_.longestLife());
    for (nextBirth_ = std::max(nextBirth_, static_cast<std::uint64_t>(horizon / interval));; ++nextBirth_) {
        const Seconds birth = static_cast<double>(nextBirth_) * interval;
        if (birth > time || birth >= recipe_.duration) {
            return;
        }
        // A birth without room is lost, not postponed, but it uses up its number, so later births
        // keep their seeds.
        if (!makeRoomAt(birth + grace)) {
            continue;
        }
        // Seeded by the birth's number, so a particle draws the same values whether or not earlier
        // births were skipped.
        Random random(seed_ + nextBirth_);
        const Seconds life = recipe_.life.pick(random);
        deaths_.push_back(birth + life);
        std::ranges::push_heap(deaths_, std::greater{});
        // A particle that died between looks still held a place, so its death is recorded though
        // it is not kept. This also drops lives of zero or less, which a variance above the base
        // can give and lookOf could not divide by.
        if (birth + life > time + grace) {
            particles_.push_back(makeParticle(birth, life, random));
        }
    }
}

// Forgets deaths up to the given time for good, so calls must come with rising times, as
// emitUntil's births do.
bool ParticleField::makeRoomAt(Seconds time) {
    while (!deaths_.empty() && deaths_.front() <= time) {
        std::ranges::pop_heap(deaths_, std::greater{});
        deaths_.pop_back();
    }
    return std::ssize(deaths_) < recipe_.maxParticles;
}

// The initialisers run from top to bottom and draw from one generator. Moving or adding a draw
// changes the later ones, and so the look of a given seed.
ParticleField::Particle ParticleField::makeParticle(Seconds birth, Seconds life, Random& random) const {
    const auto size = [&random](Varied value) { return std::max(0.0, value.pick(random)); };
    Particle particle{.birth = birth,
                      .life = life,
                      .source = {recipe_.sourceX.pick(random), recipe_.sourceY.pick(random)},
                      .angle = recipe_.angle.pick(random),
                      .startColor = recipe_.startColor.pick(random),
                      .finishColor = recipe_.finishColor.pick(random),
                      .size = {size(recipe_.startSize), size(recipe_.finishSize)},
                      .rotation = {recipe_.startRotation.pick(random), recipe_.finishRotation.pick(random)},
                      .radius = {recipe_.startRadius.pick(random), recipe_.finishRadius.pick(random)},
                      .degreesPerSecond = recipe_.degreesPerSecond.pick(random),
                      .radialAcceleration = recipe_.radialAcceleration.pick(random),
                      .tangentialAcceleration = recipe_.tangentialAcceleration.pick(random)};
    particle.flight = {particle.source, direction(particle.angle) * recipe_.speed.pick(random)};
    return particle;
}

// Holds the acceleration constant for the given time, aimed by the starting position. Outwards is
// away from the emitter's origin, not the particle's source; sideways is a quarter turn from it,
// (1, 0) giving (0, 1).
ParticleField::Flight ParticleField::flown(const Particle& particle, Seconds time) const {
    const auto [position, velocity] = particle.flight;
    const Point outwards = normalized(position);
    const Point sideways{-outwards.y, outwards.x};
    const Point acceleration =
        recipe_.gravity + outwards * particle.radialAcceleration + sideways * particle.tangentialAcceleration;
    return {position + velocity * time + acceleration * (time * time / 2), velocity + acceleration * time};
}

// Only whole steps are kept, so the path does not depend on when it is looked at.
Point ParticleField::fly(Particle& particle, Seconds age) const {
    // At an age of 0.04, two steps are stored, up to 0.0333; the other 0.0067 seconds are flown
    // below without being kept.
    for (; (particle.steps + 1) * FLIGHT_STEP <= age; ++particle.steps) {
        particle.flight = flown(particle, FLIGHT_STEP);
    }
    return flown(particle, age - particle.steps * FLIGHT_STEP).position;
}

ParticleLook ParticleField::lookOf(Particle& particle, Seconds time) const {
    const Seconds age = time - particle.birth;
    // Stays below 1, since emitUntil has removed whatever is due to die. At age 0.5 of a life of 2
    // it is 0.25, so a size from 10 to 20 stands at 12.5.
    const double part = age / particle.life;
    const auto along = [part](Range range) { return std::lerp(range.start, range.finish, part); };
    const auto orbit = [&] {
        return particle.source +
               direction(particle.angle + particle.degreesPerSecond * age) * along(particle.radius);
    };
    return {.birth = particle.birth,
            .position = recipe_.isRadial ? orbit() : fly(particle, age),
            .size = along(particle.size),
            .rotation = along(particle.rotation),
            .color = mix(particle.startColor, particle.finishColor, part)};
}

} // namespace platform

"""The particle emitters, and their .pex files.

Lengths are content units and times seconds; y grows downwards and 90 degrees is down. A pair is (value, variance).
"""

import dataclasses

ENDLESS = -1
SOURCE_ALPHA, ONE, ONE_MINUS_SOURCE_ALPHA = 770, 1, 771


@dataclasses.dataclass(frozen=True)
class Orbit:
    """Particles that circle the emitter while they move from one radius to another."""

    start_radius: tuple = (0, 0)
    end_radius: tuple = (0, 0)
    degrees_per_second: tuple = (0, 0)


@dataclasses.dataclass(frozen=True)
class Emitter:
    """`count` particles in all over `duration`, or `count` alive at a time when it is endless."""

    count: int
    duration: float
    life: tuple
    start_size: tuple
    end_size: tuple
    start_colour: tuple
    end_colour: tuple
    colour_variance: tuple = (0, 0, 0, 0)
    speed: tuple = (0, 0)
    angle: tuple = (0, 180)
    source_spread: tuple = (0, 0)
    gravity: tuple = (0, 0)
    radial_acceleration: tuple = (0, 0)
    start_rotation: tuple = (0, 0)
    end_rotation: tuple = (0, 0)
    orbit: Orbit | None = None
    additive: bool = True
    leaves_trail: bool = False

    @property
    def max_particles(self) -> int:
        """The limit that gives `count`: an emitter releases this many in one lifespan."""
        return self.count if self.duration == ENDLESS else round(self.count * self.life[0] / self.duration)


TUMBLE = {"start_rotation": (0, 180), "end_rotation": (0, 220)}

EMITTERS = {
    "piece-destroy-dust": Emitter(
        count=7, duration=0.06, life=(0.5, 0.12), start_size=(22, 7), end_size=(5, 2),
        start_colour=(1, 0.8, 0.3, 1), end_colour=(0.3, 1, 0.75, 0.7), colour_variance=(0, 0.12, 0.2, 0),
        speed=(140, 45), source_spread=(6, 6), gravity=(0, 130), radial_acceleration=(-190, 0), end_rotation=(0, 90)),
    "bomb-fire": Emitter(
        count=28, duration=0.14, life=(0.62, 0.08), start_size=(66, 12), end_size=(50, 10),
        start_colour=(1, 0.5, 0.12, 0.8), end_colour=(1, 0.3, 0.04, 0.1), colour_variance=(0, 0.1, 0.06, 0),
        speed=(125, 85), source_spread=(8, 8), radial_acceleration=(-260, 0), **TUMBLE),
    "bomb-smoke": Emitter(
        count=16, duration=0.05, life=(0.48, 0.06), start_size=(52, 8), end_size=(8, 3),
        start_colour=(1, 1, 1, 1), end_colour=(0.85, 0.8, 1, 0.5),
        speed=(380, 25), gravity=(0, -50), radial_acceleration=(-760, 0), start_rotation=(0, 30),
        end_rotation=(0, 50), additive=False),
    "nuke-fire": Emitter(
        count=72, duration=0.3, life=(0.7, 0.15), start_size=(76, 14), end_size=(70, 16),
        start_colour=(0.5, 0.9, 0.14, 0.7), end_colour=(0.05, 0.8, 0.4, 0.1), colour_variance=(0.2, 0.08, 0.1, 0),
        speed=(360, 90), source_spread=(10, 10), radial_acceleration=(-220, 0), **TUMBLE),
    "projectile": Emitter(
        count=72, duration=ENDLESS, life=(0.72, 0.1), start_size=(34, 6), end_size=(9, 3),
        start_colour=(1, 0.42, 0.1, 0.62), end_colour=(1, 0.16, 0.1, 0.08), colour_variance=(0, 0.1, 0.05, 0),
        speed=(20, 16), source_spread=(6, 2), leaves_trail=True, **TUMBLE),
    "rotate-board": Emitter(
        count=3, duration=0.15, life=(0.75, 0), start_size=(262, 14), end_size=(220, 16),
        start_colour=(0.45, 1, 0.9, 1), end_colour=(0.7, 0.4, 1, 0), end_rotation=(260, 20)),
    "piece-attention-effect": Emitter(
        count=14, duration=0.18, life=(0.42, 0.06), start_size=(8, 2), end_size=(22, 5),
        start_colour=(1, 0.78, 0.36, 1), end_colour=(1, 0.9, 0.6, 0.6),
        orbit=Orbit((44, 5), (12, 3), (200, 30)), end_rotation=(90, 30)),
    "board-attention-effect": Emitter(
        count=9, duration=0.1, life=(0.5, 0.08), start_size=(11, 2), end_size=(4, 1),
        start_colour=(1, 0.86, 0.5, 0.9), end_colour=(1, 0.8, 0.3, 0.8),
        orbit=Orbit((13, 2), (28, 5), (90, 20)), start_rotation=(0, 30), end_rotation=(0, 120)),
    "special-piece-aura": Emitter(
        count=7, duration=ENDLESS, life=(1.4, 0.2), start_size=(24, 4), end_size=(7, 2),
        start_colour=(0.35, 1, 0.8, 1), end_colour=(1, 0.8, 0.3, 0.7),
        orbit=Orbit((15, 1), (25, 2), (95, 20)), end_rotation=(45, 30)),
    # The game tints the start, not always to match the badge, so the rays fade in as they close on the piece.
    "multi-destroy": Emitter(
        count=3, duration=ENDLESS, life=(1.5, 0), start_size=(84, 4), end_size=(40, 0),
        start_colour=(1, 1, 1, 0), end_colour=(1, 0.9, 0.62, 1), end_rotation=(60, 0)),
    "bomb": Emitter(
        count=12, duration=ENDLESS, life=(1.0, 0.2), start_size=(42, 4), end_size=(12, 3),
        start_colour=(1, 0.56, 0.16, 1), end_colour=(1, 0.25, 0.06, 0.7),
        orbit=Orbit((12, 1), (27, 2), (0, 30)), **TUMBLE),
    "nuke": Emitter(
        count=13, duration=ENDLESS, life=(1.0, 0.2), start_size=(30, 4), end_size=(15, 3),
        start_colour=(0.6, 1, 0.2, 0.95), end_colour=(0.1, 0.9, 0.4, 0),
        orbit=Orbit((11, 1), (25, 2), (-70, 20)), **TUMBLE),
}


def pex(emitter: Emitter) -> str:
    """The emitter as the text of a .pex file."""
    lines = (f"  <{name} " + " ".join(f'{key}="{value:g}"' for key, value in attributes.items()) + "/>"
             for name, attributes in _elements(emitter))
    return "\n".join(['<?xml version="1.0"?>', "<particleEmitterConfig>", *lines, "</particleEmitterConfig>", ""])


def _elements(emitter: Emitter):
    """The file's elements, as (name, attributes)."""
    orbit = emitter.orbit or Orbit()
    for name, value in (
        ("emitterType", emitter.orbit is not None),
        ("maxParticles", emitter.max_particles),
        ("duration", emitter.duration),
        ("absolutePosition", emitter.leaves_trail),
        ("blendFuncSource", SOURCE_ALPHA),
        ("blendFuncDestination", ONE if emitter.additive else ONE_MINUS_SOURCE_ALPHA),
    ):
        yield name, {"value": value}
    for name, variance_name, (value, variance) in (
        ("particleLifeSpan", "particleLifespanVariance", emitter.life),
        ("startParticleSize", "startParticleSizeVariance", emitter.start_size),
        ("finishParticleSize", "finishParticleSizeVariance", emitter.end_size),
        ("speed", "speedVariance", emitter.speed),
        ("angle", "angleVariance", emitter.angle),
        ("radialAcceleration", "radialAccelVariance", emitter.radial_acceleration),
        ("tangentialAcceleration", "tangentialAccelVariance", (0, 0)),
        ("rotationStart", "rotationStartVariance", emitter.start_rotation),
        ("rotationEnd", "rotationEndVariance", emitter.end_rotation),
        ("maxRadius", "maxRadiusVariance", orbit.start_radius),
        ("minRadius", "minRadiusVariance", orbit.end_radius),
        ("rotatePerSecond", "rotatePerSecondVariance", orbit.degrees_per_second),
    ):
        yield name, {"value": value}
        yield variance_name, {"value": variance}
    for name, vector in (("sourcePositionVariance", emitter.source_spread), ("gravity", emitter.gravity)):
        yield name, dict(zip("xy", vector))
    for name, colour in (
        ("startColor", emitter.start_colour),
        ("startColorVariance", emitter.colour_variance),
        ("finishColor", emitter.end_colour),
        ("finishColorVariance", (0, 0, 0, 0)),
    ):
        yield name, dict(zip(("red", "green", "blue", "alpha"), colour))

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
        count=9, duration=0.08, life=(0.55, 0.15), start_size=(19, 6), end_size=(3, 1),
        start_colour=(1, 0.94, 0.72, 1), end_colour=(0.45, 1, 0.8, 0.8), colour_variance=(0, 0.06, 0.25, 0),
        speed=(115, 40), source_spread=(5, 5), gravity=(0, 130), radial_acceleration=(-130, 0), end_rotation=(0, 140)),
    "bomb-fire": Emitter(
        count=30, duration=0.1, life=(0.45, 0.1), start_size=(74, 14), end_size=(22, 8),
        start_colour=(1, 0.6, 0.18, 1), end_colour=(1, 0.16, 0.02, 0.4), colour_variance=(0, 0.12, 0.08, 0),
        speed=(230, 80), source_spread=(8, 8), radial_acceleration=(-340, 0), **TUMBLE),
    "bomb-smoke": Emitter(
        count=14, duration=0.1, life=(0.7, 0.1), start_size=(14, 4), end_size=(56, 10),
        start_colour=(1, 0.98, 0.9, 1), end_colour=(0.8, 0.72, 1, 0),
        speed=(250, 25), gravity=(0, -50), radial_acceleration=(-350, 0), start_rotation=(0, 30),
        end_rotation=(0, 50), additive=False),
    "nuke-fire": Emitter(
        count=72, duration=0.3, life=(0.7, 0.15), start_size=(76, 14), end_size=(70, 16),
        start_colour=(0.8, 0.9, 0.3, 0.85), end_colour=(0.05, 0.8, 0.4, 0.1), colour_variance=(0.2, 0.08, 0.1, 0),
        speed=(360, 90), source_spread=(10, 10), radial_acceleration=(-220, 0), **TUMBLE),
    "projectile": Emitter(
        count=44, duration=ENDLESS, life=(0.32, 0.08), start_size=(38, 6), end_size=(9, 3),
        start_colour=(1, 0.58, 0.2, 0.85), end_colour=(1, 0.2, 0.06, 0.1), colour_variance=(0, 0.1, 0.1, 0),
        speed=(20, 16), source_spread=(6, 2), leaves_trail=True, **TUMBLE),
    "rotate-board": Emitter(
        count=64, duration=0.35, life=(0.65, 0.15), start_size=(44, 12), end_size=(6, 2),
        start_colour=(0.4, 0.95, 0.9, 1), end_colour=(0.65, 0.45, 1, 0.7), colour_variance=(0.15, 0.05, 0.1, 0),
        orbit=Orbit((116, 7), (98, 12), (170, 25)), end_rotation=(120, 40)),
    "piece-attention-effect": Emitter(
        count=14, duration=0.18, life=(0.42, 0.06), start_size=(8, 2), end_size=(22, 5),
        start_colour=(1, 0.78, 0.36, 1), end_colour=(1, 0.9, 0.6, 0.6),
        orbit=Orbit((44, 5), (12, 3), (200, 30)), end_rotation=(90, 30)),
    "board-attention-effect": Emitter(
        count=10, duration=0.15, life=(0.6, 0.15), start_size=(16, 4), end_size=(3, 1),
        start_colour=(1, 0.86, 0.5, 1), end_colour=(1, 0.95, 0.7, 0.7),
        speed=(36, 16), source_spread=(18, 5), gravity=(0, -50), start_rotation=(0, 30), end_rotation=(0, 120)),
    "special-piece-aura": Emitter(
        count=10, duration=ENDLESS, life=(1.3, 0.2), start_size=(24, 4), end_size=(6, 2),
        start_colour=(0.55, 1, 0.85, 1), end_colour=(1, 0.85, 0.4, 0.8),
        orbit=Orbit((15, 1), (26, 2), (95, 20)), end_rotation=(90, 40)),
    "multi-destroy": Emitter(
        count=4, duration=ENDLESS, life=(1.6, 0), start_size=(48, 0), end_size=(74, 4),
        start_colour=(1, 1, 1, 1), end_colour=(0.9, 0.8, 0.65, 0), start_rotation=(0, 20), end_rotation=(70, 20)),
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

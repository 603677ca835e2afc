"""Set 3: potions, each in a bottle of its own shape."""

from typing import NamedTuple

from ..style import (
    GOLD_TONES, PIECE_COLOURS, WHITE, INK, Sketch, Tones, circle, ellipse, mix, rounded_box,
    rounded_polygon, sparkle, star_points,
)

CORK = Tones("#f3cf9c", "#c68e56", "#77451f")
GLASS = Tones("#ffffff", "#bfe6ee", "#5e93a8")


class Bottle(NamedTuple):
    """A bottle's belly, the height of its liquid and the reflection on its glass."""

    belly: str
    level: float
    reflection: str
    neck: float = 9
    tilt: float = 0
    handle: str = ""


BOTTLES = {
    "white": Bottle(rounded_polygon([(-17, -22), (17, -22), (44, 1), (10, 46), (-10, 46), (-44, 1)], 6),
                    -11, "M-17-13L-29-1L-18 13"),
    "yellow": Bottle(rounded_polygon([(-8, -28), (8, -28)] + star_points(5, 50, 28, 0, 8)[1:], 8),
                     -15, "M-33-3L-17-6"),
    "green": Bottle("M-9-28H9V-16L39 31Q46 45 31 45H-31Q-46 45-39 31L-9-16Z", -7, "M-12 0L-29 28"),
    "red": Bottle("M0-19C12-33 44-30 44-2C44 20 18 35 0 46C-18 35-44 20-44-2C-44-30-12-33 0-19Z",
                  -13, "M-23-16Q-37-13-34 3"),
    "blue": Bottle(circle(0, 9, 37), -12, "M-15-15Q-30-5-28 14", tilt=22),
    "brown": Bottle(rounded_box(-32, -20, 61, 65, 14), -8, "M-23-8V20", 12,
                    handle="M26-8C48-14 48 26 26 24"),
    "orange": Bottle("M0-26C27-26 31-7 21 2C48 10 46 45 0 45C-46 45-48 10-21 2C-31-7-27-26 0-26Z",
                     -15, "M-19 12Q-30 18-27 28"),
}
BUBBLES = ((9, 9, 4.6), (-4, 24, 3.2), (2, -2, 2.2))


def _liquid(sketch: Sketch, bottle: Bottle, tones: Tones) -> None:
    """The glowing brew, which stays level however the bottle leans."""
    with sketch.placed(turn=-bottle.tilt):
        surface = f"M-55 {bottle.level}q14 5 28 1t27-1t27-1t28 1"
        depths = [(0, mix(tones.base, tones.dark, 0.55)), (0.4, tones.base), (1, mix(tones.base, tones.dark, 0.4))]
        sketch.fill(surface + "V52H-55Z", sketch.linear(depths))
        sketch.glow(ellipse(3, 24, 29, 22), tones.light, 0.95)
        sketch.fill("M-34 14C-14 34 6 0 36 8C10 8-10 42-34 14Z", tones.light, opacity=0.4)
        sketch.stroke(surface, mix(tones.light, WHITE, 0.3), 3.4)
    for x, y, radius in BUBBLES:
        shine = [(0, WHITE), (0.4, tones.light), (1, mix(tones.light, tones.dark, 0.4))]
        sketch.fill(circle(x, y, radius), sketch.radial(shine, (0.35, 0.3), 0.8))


def _stopper(sketch: Sketch, neck: float, tones: Tones) -> None:
    """The neck, its cork and a gold collar."""
    tinted = GLASS._replace(base=mix(GLASS.base, tones.base, 0.3))
    cork = [(-neck - 1, -46), (neck + 1, -46), (neck - 2, -32), (2 - neck, -32)]
    sketch.solid(rounded_box(-neck, -33, 2 * neck, 13, 2), tinted, 0.3)
    sketch.solid(rounded_polygon(cork, 4), CORK, 0.35)
    sketch.solid(rounded_box(-neck - 5, -34, 2 * neck + 10, 7, 4), GOLD_TONES, 0.25, 2.4)


def draw(sketch: Sketch, colour: str) -> None:
    """The potion of a colour."""
    bottle, tones = BOTTLES[colour], PIECE_COLOURS[colour]
    wall = [(0, WHITE), (0.4, mix(GLASS.base, tones.light, 0.5)), (1, tones.light, 0.7)]
    with sketch.placed(turn=bottle.tilt):
        if bottle.handle:
            sketch.stroke(bottle.handle, INK, 12)
            sketch.stroke(bottle.handle, tones.light, 6)
        sketch.outline(bottle.belly)
        _stopper(sketch, bottle.neck, tones)
        sketch.fill(bottle.belly, mix(GLASS.base, tones.base, 0.45))
        with sketch.inside(bottle.belly):
            _liquid(sketch, bottle, tones)
            sketch.stroke(bottle.belly, tones.dark, 13, stroke_opacity=0.25)
            sketch.stroke(bottle.belly, tones.dark, 8, stroke_opacity=0.5)
            sketch.stroke(bottle.belly, sketch.linear(wall, end=(0.6, 1)), 4.6)
        sketch.stroke(bottle.reflection, WHITE, 4.6, stroke_opacity=0.85)
        sketch.fill(sparkle(13, 25, 7), WHITE)

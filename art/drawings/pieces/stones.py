"""The arcade stones: rough rock, held by claws in a gold setting."""

from ..style import GOLD_DARK, GOLD_TONES, WHITE, Sketch, Tones, between, polar, polygon, rounded_polygon, sparkle
from .gems import edges, facet, facing

GARNET = Tones("#e2a06a", "#964a26", "#3d1a14")
QUARTZ = Tones("#dde2e8", "#8d96a3", "#434a5a")
AMETHYST = Tones("#dfa6ff", "#9640e0", "#46157f")
RUBY = Tones("#ff8095", "#cf1240", "#600626")

# Keeps only scattered pits of the shape that it is applied to.
GRAIN = (
    '<feTurbulence type="fractalNoise" baseFrequency="0.13 0.2" numOctaves="2" seed="7"/>'
    '<feComponentTransfer><feFuncA type="linear" slope="4" intercept="-2.2"/></feComponentTransfer>'
    '<feComposite in="SourceGraphic" operator="in"/>'
)


def _gold(sketch: Sketch, path: str) -> None:
    """Outlined, polished gold."""
    bands = [(0, "#fff6c4"), (0.25, "#ffcf45"), (0.45, "#fff0a8"), (0.6, "#f7b52c"), (1, "#d98a1a")]
    sketch.outline(path)
    sketch.fill(path, sketch.linear(bands, (0.15, 0), (0.85, 1)))
    sketch.shade(path, GOLD_TONES, 0.4)


def _beads(sketch: Sketch, path: str) -> None:
    """A row of gold beads in a groove."""
    sketch.stroke(path, GOLD_DARK, 4.2, stroke_opacity=0.7)
    sketch.stroke(path, "#fff6c4", 3.2, stroke_dasharray="0.1 6")


def _setting(sketch: Sketch, plate: str) -> None:
    """A gold plate with a beaded border."""
    _gold(sketch, plate)
    with sketch.placed(scale=0.84):
        _beads(sketch, plate)


def _rock(sketch: Sketch, rim: list, ridge: list, tones: Tones) -> None:
    """A chipped lump: uneven faces rise from its `rim` to the broken top within `ridge`."""
    sketch.outline(polygon(rim), 2.4)
    sketch.fill(polygon(rim), tones.base)

    def nearest(point):
        return min(ridge, key=lambda corner: (corner[0] - point[0]) ** 2 + (corner[1] - point[1]) ** 2)

    for index, (start, end) in enumerate(edges(rim)):
        brightness = 0.62 * facing(start, end) + (0.05 if index % 2 else -0.2)
        facet(sketch, [start, end, nearest(end), nearest(start)], tones, brightness, 0.12)
    peak = between(ridge[0], ridge[2], 0.42)
    for start, end in edges(ridge):
        facet(sketch, [start, end, peak], tones, 0.1 + 0.3 * facing(start, end), 0.12)
    sketch.fill(polygon(rim), tones.dark, filter=sketch.define("filter", GRAIN), opacity=0.55)
    sketch.fill(sparkle(*ridge[0], 9), WHITE)


def _crystal(sketch: Sketch, length: float, width: float, tones: Tones) -> None:
    """A six-sided point that grows upwards from the origin."""
    tip, shoulder, foot = (1, -length), width * 1.1 - length, width * 0.7
    sketch.outline(polygon([tip, (width, shoulder), (foot, 0), (-foot, 0), (-width, shoulder)]), 2.4)
    tops = [(-width, shoulder), (-width * 0.35, shoulder + 4), (width * 0.45, shoulder + 3), (width, shoulder)]
    for (left, right), brightness in zip(edges(tops), (0.4, 0, -0.65)):
        facet(sketch, [left, right, (right[0] * 0.7, 0), (left[0] * 0.7, 0)], tones, brightness, 0.3)
        facet(sketch, [left, tip, right], tones, brightness + 0.5)


def _claws(sketch: Sketch, radius: float, turns) -> None:
    """Gold claws that reach in over the rock."""
    for turn in turns:
        claw = [polar(radius + 5, turn - 9), polar(radius + 5, turn + 9), polar(radius - 15, turn)]
        sketch.solid(rounded_polygon(claw, 6), Tones("#fffbe0", "#ffd455", GOLD_DARK), 0.2, 1.5)


def _garnet(sketch: Sketch) -> None:
    """A knobbly brown lump in a gold sunburst, whose long points set it apart from the round brown gem."""
    points = ((50, 0), (35, 21), (62, 45), (35, 69))
    sun = [polar(radius, turn + side) for turn in range(0, 360, 90) for radius, side in points]
    _gold(sketch, rounded_polygon(sun, 6))
    rim = [(-11, -29), (9, -26), (22, -21), (29, -3), (21, 20), (2, 29), (-22, 21), (-29, -7)]
    _rock(sketch, rim, [(-12, -13), (11, -15), (15, 9), (-3, 15), (-16, 6)], GARNET)
    _claws(sketch, 34, (45, 135, 225, 315))


def _quartz(sketch: Sketch) -> None:
    """A split grey block in a square setting."""
    _setting(sketch, rounded_polygon([(-43, -43), (43, -43), (43, 43), (-43, 43)], 13))
    rim = [(-27, -33), (8, -30), (28, -35), (34, -6), (31, 30), (-2, 34), (-33, 29), (-34, -10)]
    _rock(sketch, rim, [(-17, -19), (18, -20), (16, 14), (-7, 20), (-21, 9)], QUARTZ)
    _claws(sketch, 37, (0, 90, 180, 270))


def _amethyst(sketch: Sketch) -> None:
    """Purple points that sprout from a gold cup."""
    for x, turn, length, width in ((-9, -30, 60, 13), (9, 30, 62, 13), (0, 0, 72, 17)):
        with sketch.placed(x, 26, turn):
            _crystal(sketch, length, width, AMETHYST)
    _gold(sketch, "M-38 10Q-28 22-18 13Q-9 23 0 10Q9 23 18 13Q28 22 38 10C37 26 28 33 22 36"
                  "L28 45H-28L-22 36C-28 33-37 26-38 10Z")
    _beads(sketch, "M-26 26Q0 36 27 26")
    sketch.stroke("M-21 37Q0 41 21 37", GOLD_DARK, 1.6)
    sketch.fill(sparkle(-7, -24, 10), WHITE)


def _ruby(sketch: Sketch) -> None:
    """An uncut red shard in a shield."""
    _setting(sketch, "M0-46Q20-36 43-39C47 4 32 32 0 47C-32 32-47 4-43-39Q-20-36 0-46Z")
    rim = [(-30, -29), (3, -35), (31, -27), (33, -1), (18, 24), (-1, 37), (-23, 18), (-34, -6)]
    _rock(sketch, rim, [(-15, -17), (16, -19), (14, 5), (-2, 17), (-17, 1)], RUBY)
    _claws(sketch, 39, (0, 120, 240))


STONES = {
    "ARCADE-BROWN": _garnet,
    "ARCADE-GREY": _quartz,
    "ARCADE-PURPLE": _amethyst,
    "ARCADE-RED": _ruby,
}

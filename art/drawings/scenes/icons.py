"""The window icons."""

from ..style import (
    GOLD_TONES, INK, WHITE, Sketch, Tones, document, polar, polygon, rounded_box, rounded_polygon, sparkle,
)
from . import treasure

SIDE = 256


def match_icon():
    """The green quorble behind three gems."""
    figures = (treasure.creature("green", 128, 116, 188, -4) + treasure.gem("red", 54, 200, 74, -16) +
               treasure.gem("blue", 203, 198, 74, 14) + treasure.gem("yellow", 128, 213, 52))
    return _tile(Tones("#c98aff", "#6a34c8", "#24145c"), figures)


def slider_icon():
    """The red quorble over a two-way arrow."""
    half = [(48, -11), (48, -30), (92, 0), (48, 30), (48, 11)]
    arrow = Sketch("arrow")
    with arrow.group(transform="translate(128 204)"):
        arrow.solid(rounded_polygon(half + [(-x, -y) for x, y in half], 5), GOLD_TONES, depth=0.7, outline=5)
    return _tile(Tones("#9af5e0", "#1a9cb4", "#0c2c5c"), treasure.creature("red", 128, 108, 182, 5) + arrow.svg())


def _tile(tones, figures):
    """A gold-rimmed tile with a sunburst behind the figures."""
    sketch = Sketch("icon")
    inner = rounded_box(14, 14, SIDE - 28, SIDE - 28, 50)
    sketch.solid(rounded_box(6, 6, SIDE - 12, SIDE - 12, 58), GOLD_TONES, depth=0.5, outline=4)
    sketch.outline(inner, 2)
    sketch.fill(inner, sketch.radial([(0.15, tones.light), (0.6, tones.base), (1, tones.dark)], (0.45, 0.4), 0.72))
    with sketch.inside(inner):
        rays = "".join(polygon([(128, 120), polar(200, turn, 128, 120), polar(200, turn + 14, 128, 120)])
                       for turn in range(0, 360, 30))
        sketch.fill(rays, WHITE, opacity=0.1)
        sketch.crescent(inner, (3, 6), INK, 3, 0.45)
        sketch.fill(sparkle(34, 118, 12) + sparkle(224, 104, 9), WHITE)
        sketch.add(figures)
    return document(SIDE, SIDE, sketch.svg())

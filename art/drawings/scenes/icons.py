"""The icons: each game's figures on its own sunburst, as a gold-rimmed tile or edge to edge."""

from ..style import (
    GOLD_TONES, INK, WHITE, Sketch, Tones, document, element, polar, polygon, rounded_box, rounded_polygon, sparkle,
)
from . import treasure

SIDE = 256
CENTRE = SIDE / 2


class Icon:
    """One game's icon: the figures, and the colours of the sky behind them."""

    def __init__(self, tones: Tones, figures):
        self.tones = tones
        self.figures = figures

    def tile(self) -> str:
        """The gold-rimmed tile of the window and the desktop."""
        return document(SIDE, SIDE, _tile(self.tones, self.figures()))

    def full_bleed(self, figure_scale: float) -> str:
        """The sky to every edge, the figures scaled about the middle, for platforms that cut their own shape."""
        about_middle = f"translate({CENTRE} {CENTRE}) scale({figure_scale:.4f}) translate({-CENTRE} {-CENTRE})"
        return document(SIDE, SIDE, _full_bleed(self.tones, element("g", self.figures(), transform=about_middle)))

    def figures_alone(self) -> str:
        """The figures on nothing, to measure how far they reach."""
        return document(SIDE, SIDE, self.figures())


def _match_figures():
    """The green quorble behind three gems."""
    return (treasure.creature("green", 128, 116, 188, -4) + treasure.gem("red", 54, 200, 74, -16) +
            treasure.gem("blue", 203, 198, 74, 14) + treasure.gem("yellow", 128, 213, 52))


def _slider_figures():
    """The red quorble over a two-way arrow."""
    half = [(48, -11), (48, -30), (92, 0), (48, 30), (48, 11)]
    arrow = Sketch("arrow")
    with arrow.group(transform="translate(128 204)"):
        arrow.solid(rounded_polygon(half + [(-x, -y) for x, y in half], 5), GOLD_TONES, depth=0.7, outline=5)
    return treasure.creature("red", 128, 108, 182, 5) + arrow.svg()


MATCH = Icon(Tones("#c98aff", "#6a34c8", "#24145c"), _match_figures)
SLIDER = Icon(Tones("#9af5e0", "#1a9cb4", "#0c2c5c"), _slider_figures)


def match_icon():
    """The window icon of Quorble Match."""
    return MATCH.tile()


def slider_icon():
    """The window icon of Quorble Slider."""
    return SLIDER.tile()


def _tile(tones, figures):
    """A gold-rimmed tile with a sunburst behind the figures."""
    sketch = Sketch("icon")
    inner = rounded_box(14, 14, SIDE - 28, SIDE - 28, 50)
    sketch.solid(rounded_box(6, 6, SIDE - 12, SIDE - 12, 58), GOLD_TONES, depth=0.5, outline=4)
    sketch.outline(inner, 2)
    _sky(sketch, inner, tones, (0.45, 0.4), 0.72)
    with sketch.inside(inner):
        sketch.crescent(inner, (3, 6), INK, 3, 0.45)
        sketch.fill(sparkle(34, 118, 12) + sparkle(224, 104, 9), WHITE)
        sketch.add(figures)
    return sketch.svg()


def _full_bleed(tones, figures):
    """The sunburst filling the square, and the figures over it."""
    sketch = Sketch("icon")
    square = f"M0 0H{SIDE}V{SIDE}H0Z"
    _sky(sketch, square, tones, (0.45, 0.42), 0.8)
    sketch.fill(sparkle(50, 112, 11) + sparkle(208, 100, 8), WHITE)
    sketch.add(figures)
    return sketch.svg()


def _sky(sketch, shape, tones, centre, reach):
    """The glowing backdrop with its rays, within `shape`."""
    sketch.fill(shape, sketch.radial([(0.15, tones.light), (0.6, tones.base), (1, tones.dark)], centre, reach))
    with sketch.inside(shape):
        rays = "".join(polygon([(128, 120), polar(200, turn, 128, 120), polar(200, turn + 14, 128, 120)])
                       for turn in range(0, 360, 30))
        sketch.fill(rays, WHITE, opacity=0.1)

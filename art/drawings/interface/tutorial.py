"""The pointers of the tutorial and of the hints."""

from ..style import INK, WHITE, Sketch, Tones, circle, mix, rounded_polygon
from . import lettering
from .lettering import Line
from .materials import AMBER, CREAM, JADE, LINE, bevelled, centred_box, moved, picture

GLOVE = Tones(WHITE, "#f4f6ff", "#97a6d4")
HAND_SIZE = (55, 64)
SHAFT_WIDTH = 6
# The slide hint's body stops 10.125 short of the centres of its head and tail; their stubs reach a little under it.
STUB_REACH = 11
# The game draws the slide hint's head at this share of its width.
HEAD_SQUEEZE = 0.95


def frames() -> dict[str, str]:
    """Every frame of the tutorial sheet."""
    return {
        "1": picture(28, 2 * STUB_REACH, _hint_head),
        "2": picture(18, 2 * STUB_REACH, _hint_tail),
        "3": picture(12, 20, _shaft, -10, 10),
        "TUTORIAL-ARROW-2": picture(22, 50, _swap_arrow, 50, 9.5, 3.2),
        "TUTORIAL-ARROW-3": picture(22, 91, _slide_arrow, 91),
        "TUTORIAL-ARROW-4": picture(22, 131, _slide_arrow, 131),
        "Tap-here": picture(76, 32, _tap_here),
        "touch-hand": picture(*HAND_SIZE, _hand),
    }


def loose_images() -> dict[str, str]:
    """The pointers that are files of their own."""
    return {"arrow-1": picture(22, 65, _swap_arrow, 38, 8, 2.4), "hand-1": picture(*HAND_SIZE, _hand)}


def _shaft(sketch: Sketch, top: float, bottom: float) -> None:
    """A length of the slide hint, the same all the way down."""
    def strip(half: float) -> str:
        return f"M{-half} {top}H{half}V{bottom}H{-half}Z"

    sketch.fill(strip(SHAFT_WIDTH / 2 + LINE), INK)
    colours = (AMBER.base, AMBER.light, mix(AMBER.light, WHITE, 0.6), AMBER.light, AMBER.base)
    sketch.fill(strip(SHAFT_WIDTH / 2), sketch.linear(zip((0, 0.3, 0.5, 0.7, 1), colours), end=(1, 0)))


def _hint_head(sketch: Sketch) -> None:
    """The slide hint's point, aimed down."""
    point = rounded_polygon([(-11.5, -7), (0, -4.5), (11.5, -7), (0, 10)], 2.5)
    with sketch.group(transform=f"scale({1 / HEAD_SQUEEZE:.4f} 1)"):
        _shaft(sketch, -STUB_REACH, 0)
    _gilded(sketch, point)


def _hint_tail(sketch: Sketch) -> None:
    """The bead that the slide hint starts from."""
    _shaft(sketch, 0, STUB_REACH)
    _gilded(sketch, circle(0, 1, 5.6))


def _gilded(sketch: Sketch, path: str) -> None:
    """Bright gold lit from the front, which looks right whichever way the game turns it."""
    sketch.outline(path, LINE)
    sketch.fill(path, mix(AMBER.light, WHITE, 0.35))
    with sketch.inside(path):
        sketch.stroke(path, AMBER.base, 3.4, filter=sketch.blur(0.9))
        sketch.stroke(path, mix(AMBER.base, AMBER.dark, 0.4), 0.9)


def _swap_arrow(sketch: Sketch, length: float, barb: float, waist: float) -> None:
    """An arrow with a point at each end."""
    tip = length / 2 - LINE
    neck = tip - barb * 1.3
    side = [(barb, -neck + 1), (waist, -neck), (waist, neck), (barb, neck - 1), (0, tip)]
    _gilded(sketch, rounded_polygon(side + [(-x, -y) for x, y in side], 1.8))


def _slide_arrow(sketch: Sketch, length: float) -> None:
    """A long arrow that swells towards its point, aimed down."""
    tip = length / 2 - LINE
    side = [(2.4, 5 - tip), (4, tip - 14), (10, tip - 16)]
    _gilded(sketch, rounded_polygon([*side, (0, tip), *((-x, y) for x, y in reversed(side))], 2.2))
    _gilded(sketch, circle(0, 5.4 - tip, 4.8))


def _tap_here(sketch: Sketch) -> None:
    """A speech bubble that points down."""
    corners = [(-36, -14), (36, -14), (36, 7), (6, 7), (0, 16), (-6, 7), (-36, 7)]
    bevelled(sketch, rounded_polygon(corners, 6), JADE)
    lettering.label(sketch, "TAP HERE", Line(0, -4, 11, 62, bounce=0.3), CREAM)


def _hand(sketch: Sketch) -> None:
    """A plump glove that points to the upper left."""
    glove = (
        "M-6-2C-6-12-7-22-6.5-28C-6-36 5-36 5.5-28L5.5-12C8-16 14-15 15-10C18-13 23.5-11 24-6C28-8 32-5 31.5 1"
        "C31 12 29 19 24 24H1C-4 20-10 14-15 6C-19 0-12-5-6 3Z"
    )
    with moved(sketch, -7, -0.5, 0.88, -27):
        sketch.solid(glove, GLOVE, 0.45, 1.7)
        sketch.stroke("M5.5-12V-5M15-10V-4M24-6V-1M-6 3Q-4 6-3 9", INK, 1.3)
        sketch.stroke("M7 7L8 15M13.5 6V15M20 7L19 15", GLOVE.dark, 1.5)
        with moved(sketch, 12.5, 25.5):
            sketch.solid(centred_box(29, 8.5, 5), JADE, 0.3, 1.7)

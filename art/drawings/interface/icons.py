"""Pictograms for buttons, each a path within -10..10, and the way they are painted."""

from ..style import INK, Sketch, circle, polar, polygon, rounded_box, rounded_polygon, star_points
from .materials import CREAM, moved

SIZE = 20


def _gear() -> str:
    """A cog of seven teeth."""
    profile = ((7, -17), (10, -11), (10, 11), (7, 17))
    points = [polar(radius, tooth * 360 / 7 + offset) for tooth in range(7) for radius, offset in profile]
    return rounded_polygon(points, 0.8) + circle(0, 0, 3.4)


PLAY = rounded_polygon([(-7, -11), (11, 0), (-7, 11)], 4)
PAUSE = rounded_box(-8, -9, 6, 18, 2.5) + rounded_box(2, -9, 6, 18, 2.5)
GEAR = _gear()
STAR = rounded_polygon(star_points(5, 12, 5.8, 0, 0.8), 1.8)
HEART = "M0 9.5C-15 0-10-11-3.5-8.5Q-1-7.5 0-5Q1-7.5 3.5-8.5C10-11 15 0 0 9.5Z"
CROWN = rounded_polygon([(-11, -7), (-4.5, -1), (0, -10.5), (4.5, -1), (11, -7), (8.5, 8), (-8.5, 8)], 1.5)
GAMEPAD = (
    "M-5-7H5C10-7 11 0 11 4C11 9 6 9 4 4H-4C-6 9-11 9-11 4C-11 0-10-7-5-7Z"
    + circle(-5, -1.5, 2.4) + circle(3.6, -0.4, 1.4) + circle(6.4, -2.8, 1.4)
)
TROPHY = (
    "M-6-9H6V-7H10.5Q10.5 1 4.5 2L2 4V6H6V10H-6V6H-2V4L-4.5 2Q-10.5 1-10.5-7H-6Z"
    "M6-4.8V-1Q8-2 8.2-4.8ZM-6-4.8V-1Q-8-2-8.2-4.8Z"
)
HOME = rounded_polygon(
    [(0, -10.5), (11.5, 1), (7.5, 1), (7.5, 9), (2.4, 9), (2.4, 2.5), (-2.4, 2.5), (-2.4, 9), (-7.5, 9), (-7.5, 1),
     (-11.5, 1)], 1.2)
QUESTION = "M-7-8C0-13 8-9 7.5-3.5C7 1 2.5 1 2.5 3.5H-3C-3-2 1.5-1.5 1.5-4C1.5-6-3-6-5.5-3Z" + circle(-0.2, 8, 2.8)
AGAIN = "M8.6 3A8.8 8.8 0 1 1 0-8V-12L9-5.6L0 0V-3.4A4.3 4.3 0 1 0 4.2 2Z"
TICK = rounded_polygon([(-11, 0), (-6.5, -4), (-2.5, 1), (7, -10), (11.5, -6), (-2.5, 10)], 1.6)
CROSS = rounded_polygon(
    [polar(radius, arm + offset) for arm in (45, 135, 225, 315) for radius, offset in ((11, -16), (11, 16), (4.2, 45))],
    1.6)
GEM = rounded_polygon([(-6, -8), (6, -8), (11, -2), (0, 10.5), (-11, -2)], 1) + polygon([(-4, -2), (4, -2), (0, 3.5)])
BUBBLE = "M0-9C14-9 14 6 0 6L-7 10L-5.5 5C-14 1-12-9 0-9Z" + "".join(circle(x, -1.5, 1.4) for x in (-4.6, 0, 4.6))
SHARE = rounded_polygon([(1, -10), (11.5, -1.5), (1, 7), (1, 2), (-5, 3), (-10.5, 9.5), (-8, -3), (1, -5)], 1.6)
BOLT = rounded_polygon([(-2, -11), (7, -11), (2.5, -3), (8.5, -3), (-5, 12), (-1.5, 2), (-8, 2)], 1)
PICK = "M-8-9C0-12 12 0 9 8Q7 3 3.6-0.6L-6.6 10Q-9.4 10-10 6.6L0.6-3.6Q-3-7-8-9Z"
LOTUS = (
    "M0-10C5-6 6 1 0 7C-6 1-5-6 0-10Z"
    "M11.5-4C12 4 8 8 2 8C5.5 4 6 1 5.8-2.4Q8.5-4 11.5-4Z"
    "M-11.5-4C-12 4-8 8-2 8C-5.5 4-6 1-5.8-2.4Q-8.5-4-11.5-4Z"
)


def draw(sketch: Sketch, icon: str, x: float, y: float, size: float, edge: str = INK, face=CREAM) -> None:
    """Paints an icon `size` across, like the lettering beside it."""
    scale = size / SIZE
    weight = (1 + size * 0.09) / scale
    with moved(sketch, x, y, scale):
        for drop in (1.3, 0):
            sketch.stroke(icon, edge, weight, transform=f"translate(0 {drop})")
        sketch.fill(icon, sketch.linear([(0.25, face[0]), (1, face[1])]), fill_rule="evenodd")

"""The lock, the score star, the flame and the things that special pieces throw."""

from ..style import (
    INK, MINT, WHITE, Sketch, Tones, circle, document, ellipse, polygon, rounded_box,
    rounded_polygon, sparkle, star_points,
)
from .framing import PIECE_SIZE, drawn, piece_frame
from .gems import edges, facing, tone

STEEL = Tones("#ffffff", "#b9c6d8", "#5a6884")
STAR_GOLD = Tones("#fff3a8", "#ffc72e", "#d0770f")
SPARK_BLUE = "#4fd2ff"
WIND_GREEN = "#4ff0d0"
BOLT_SIZE = (40, 18)
GUST_SIZE = (80, 120)


def _chain(sketch: Sketch) -> None:
    """A chain along the x axis, its links seen face on and edge on by turns."""
    for x in (14, 38):
        link = rounded_box(x - 8, -4.2, 16, 8.4, 6)
        sketch.stroke(link, INK, 6.4)
        sketch.stroke(link, sketch.linear([(0, STEEL.light), (1, STEEL.base)]), 3)
    sketch.solid(rounded_box(18.5, -1.7, 15, 3.4, 3), STEEL, 0.12, 1.7)


def _lock(sketch: Sketch) -> None:
    """A padlock in the lower right corner, chained along two edges so that the piece's face stays clear."""
    for x, y, turn in ((23, 40, 182), (41, 24, -91)):
        with sketch.placed(x, y, turn):
            _chain(sketch)
    with sketch.placed(28, 8, scale=0.86):
        shackle = "M-10 22V11A10 10 0 0 1 10 11V22"
        sketch.stroke(shackle, INK, 12)
        sketch.stroke(shackle, sketch.linear([(0, STEEL.light), (1, STEEL.base)]), 5.5)
        sketch.solid(rounded_box(-19, 16, 38, 29, 8), STAR_GOLD, 0.45, 3.6)
        sketch.fill(circle(0, 27.5, 4.8), INK)
        sketch.stroke("M0 30V37", INK, 4)


def _star(sketch: Sketch) -> None:
    """A bevelled gold star."""
    centre = (0, 3)
    corners = star_points(5, 52, 26, *centre)
    shape = rounded_polygon(corners, 7)
    sketch.outline(shape, 3.6)
    sketch.fill(shape, STAR_GOLD.base)
    with sketch.inside(shape):
        for start, end in edges(corners):
            sketch.fill(polygon([start, end, centre]), tone(STAR_GOLD, 0.6 * facing(start, end)))
    sketch.crescent(shape, (-1.5, -2), STAR_GOLD.light, 0.4, 0.7)
    sketch.fill(sparkle(-13, -12, 12), WHITE)


def _flame(sketch: Sketch) -> None:
    """A flame in three layers of heat."""
    tongues = ("M2-46C4-30 20-26 22-10C26-13 28-18 28-23C44-2 42 45 0 45C-36 45-44 12-28-14"
               "C-27-8-24-4-20-2C-24-22-12-38 2-46Z")
    sketch.solid(tongues, Tones("#ffa23c", "#f9501e", "#b3142e"), 0.7)
    with sketch.placed(0, 13, scale=0.66):
        sketch.fill(tongues, sketch.linear([(0, "#ffa51f"), (1, "#ffe23f")]))
    sketch.fill("M0 10C6 20 13 24 12 32C10 44-10 44-12 32C-13 24-4 20 0 10Z", "#fffbdc")


def _bolt(sketch: Sketch) -> None:
    """A dart of energy that flies to the right and fades along its tail."""
    def trail(colour):
        return sketch.linear([(0, colour, 0), (0.6, colour)], end=(1, 0))

    sketch.glow(ellipse(27, 9, 13, 9), SPARK_BLUE, 0.8)
    sketch.fill("M1 9Q18 5 28 4.5L36 9L28 13.5Q18 13 1 9Z", trail(SPARK_BLUE), filter=sketch.blur(0.9))
    sketch.stroke("M2 9L8 6.5L11 11.5L16 6L19 11.5L24 8", trail(MINT), 1)
    sketch.fill("M5 9L28 7.2V10.8Z", trail(WHITE))
    sketch.fill("M38 9Q30 7 23 3Q26.5 7 26.5 9Q26.5 11 23 15Q30 11 38 9Z", WHITE)
    sketch.fill(sparkle(14, 3.5, 2) + sparkle(9, 14, 1.6), WHITE, opacity=0.85)


def _gust(sketch: Sketch) -> None:
    """A wall of wind that travels left, with curling streaks behind it."""
    def wake(colour, opacity):
        return sketch.linear([(0, colour, opacity), (1, colour, 0)], end=(1, 0))

    sketch.fill("M44 6C-8 22-8 98 44 114L76 96V24Z", wake(WIND_GREEN, 0.7), filter=sketch.blur(2))
    front = sketch.linear([(0, WHITE, 0.95), (1, WIND_GREEN, 0.6)], end=(1, 0))
    sketch.fill("M46 3C-9 22-9 98 46 117C4 94 4 26 46 3Z", front)
    sketch.fill("M54 18C14 34 14 86 54 102C22 82 22 38 54 18Z", wake(WHITE, 0.7))
    sketch.fill("M62 34C36 44 36 76 62 86C42 74 42 46 62 34Z", wake(WHITE, 0.5))
    for x, y, curl in ((34, 28, -1), (22, 60, -1), (34, 92, 1)):
        streak = f"M78 {y}H{x + 6}c-9 0-9 {11 * curl} -1 {11 * curl}c5 0 5 {-6 * curl} 1 {-6 * curl}"
        sketch.stroke(streak, wake(WHITE, 0.95), 1.8)
    for x, y, radius in ((52, 44, 3.5), (60, 74, 3), (30, 76, 2.5), (58, 14, 2.5), (56, 106, 3)):
        sketch.fill(sparkle(x, y, radius), WHITE, opacity=0.85)


def frames() -> dict[str, str]:
    """This module's frames, by name."""
    return {
        "BLOCK": piece_frame(drawn(_lock), PIECE_SIZE),
        "STAR": piece_frame(drawn(_star), PIECE_SIZE),
        "FIRE": piece_frame(drawn(_flame), PIECE_SIZE),
        "ARROW": document(*BOLT_SIZE, drawn(_bolt)),
        "blowing-effect": document(*GUST_SIZE, drawn(_gust)),
    }

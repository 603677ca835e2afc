"""The dim cave seen through a dialog's frame. Text lies over all of it, so it stays dark and low in contrast."""

import random

from ..style import MINT, Sketch, Tones, circle, ellipse, mix, polygon, rounded_polygon
from .materials import AMETHYST, BLACK, JADE, LAGOON, PIT, cluster

HAZE = "#14606a"
# From far to near: (colour, how far the longest dripstone reaches, how many stand in a row).
RANKS = (("#103640", 104, 15), ("#0b2731", 70, 11), ("#07181f", 40, 9))
# Each is (side, distance from the wall, height above the floor, length, colours).
CLUSTERS = ((-1, 6, 20, 44, AMETHYST), (-1, 22, 4, 27, JADE), (1, 6, 18, 42, LAGOON), (1, 22, 4, 25, AMETHYST))
MOTES = 16


def draw(sketch: Sketch, width: float, height: float, dice: random.Random) -> None:
    """Fills a centred box: ranks of dripstones that part in the middle, in a haze that rises from the floor."""
    right, bottom = width / 2, height / 2
    box = polygon([(-right, -bottom), (right, -bottom), (right, bottom), (-right, bottom)])
    sketch.fill(box, sketch.linear([(0, "#0a1f2a"), (0.5, "#0e2d38"), (1, "#113c47")]))
    with sketch.inside(box):
        sketch.glow(ellipse(0, bottom, width * 0.6, height * 0.42), HAZE, 0.4)
        for colour, reach, count in RANKS:
            for edge, length in ((bottom, -reach), (-bottom, reach * 0.8)):
                _dripstones(sketch, width, edge, length, count, colour, dice)
        for _ in range(MOTES):
            x, y = dice.choice((-1, 1)) * right * dice.uniform(0.88, 0.97), bottom * dice.uniform(-0.6, 0.7)
            sketch.glow(circle(x, y, dice.uniform(0.7, 1.8)), MINT, dice.uniform(0.15, 0.5))
    sketch.crescent(box, (5, 7), BLACK, 0.9, 0.4)


def _dripstones(sketch: Sketch, width: float, edge: float, length: float, count: int, colour: str,
                dice: random.Random) -> None:
    """A row of cones on the line y = `edge`, longest at the sides; a negative `length` points up."""
    pitch = width / count
    for index in range(count + 1):
        x = (index + dice.uniform(-0.3, 0.3)) * pitch - width / 2
        reach = length * (0.22 + abs(2 * x / width) ** 2.2) * dice.uniform(0.65, 1.1)
        profile = ((0.9, -0.1), (0.4, 0.25), (0.3, 0.52), (0.16, 0.6), (0.05, 1))
        left, right = ([(x + side * pitch * spread * dice.uniform(0.8, 1.2), edge + reach * along)
                        for spread, along in profile] for side in (-1, 1))
        sketch.fill(rounded_polygon(left + right[::-1], 3), colour)
        sketch.fill(rounded_polygon([*left, (x - pitch * 0.1, edge)], 3), mix(colour, HAZE, 0.22))


def crystals(sketch: Sketch, right: float, bottom: float) -> None:
    """Faintly glowing clusters that grow from behind the braces of the lower corners."""
    for side, inset, lift, length, tones in CLUSTERS:
        x, y = side * (right - inset), bottom - lift
        sketch.glow(circle(x, y - length / 2, length), tones.base, 0.25)
        cluster(sketch, x, y, length, -side * lift * 0.8, Tones(*(mix(tone, PIT, 0.3) for tone in tones)))

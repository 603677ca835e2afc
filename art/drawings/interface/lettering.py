"""Sets words in the display capitals and paints them."""

import math
from typing import NamedTuple

from ..style import INK, WHITE, Sketch, Tones, mix, rounded_polygon
from . import alphabet

CORNER_REACH = 9
# Each letter's tilt in degrees and its hop in alphabet units, in turn, on a line with a bounce of 1.
BOUNCES = ((-4, 1), (3, -3), (-2, 3), (4, -2), (-3, 2), (2, -3), (4, 2))
EXTRUSION_STEPS = 10


class Line(NamedTuple):
    """Where and how a line of capitals stands. It is narrowed if it would be wider than `room`."""

    x: float
    y: float
    height: float
    room: float
    arch: float = 0
    bounce: float = 0
    flare: float = 0
    tracking: float = 7


def letter_paths(text: str, line: Line) -> list[str]:
    """The path of each letter. `arch` lifts the middle of the line; `flare` makes its ends taller."""
    starts, total = _starts(text, line.tracking)
    scale_y = line.height / alphabet.HEIGHT
    scale_x = span(text, line) / total

    def place(x: float, y: float) -> tuple[float, float]:
        across = (2 * x / total - 1) ** 2
        rise = line.arch * (0.5 - across)
        return line.x + (x - total / 2) * scale_x, line.y + y * scale_y * (1 + line.flare * across) - rise

    paths = []
    for index, (letter, start) in enumerate(zip(text, starts)):
        if letter != " ":
            tilt, hop = (amount * line.bounce for amount in BOUNCES[index % len(BOUNCES)])
            shapes = ([place(start + x, y + hop) for x, y in contour] for contour in _tilted(letter, tilt))
            paths.append("".join(rounded_polygon(shape, CORNER_REACH * scale_y) for shape in shapes))
    return paths


def span(text: str, line: Line) -> float:
    """How wide the text comes out on this line."""
    return min(line.room, _starts(text, line.tracking)[1] * line.height / alphabet.HEIGHT)


def _starts(text: str, tracking: float) -> tuple[list[float], float]:
    """Where each letter starts, and the whole line's width, in alphabet units."""
    starts, pen = [], 0.0
    for index, letter in enumerate(text):
        starts.append(pen)
        pen += alphabet.width(letter) + tracking + alphabet.KERNING.get(text[index:index + 2], 0)
    return starts, pen - tracking


def _tilted(letter: str, degrees: float) -> list[alphabet.Contour]:
    """A letter turned about its middle, with y measured from that middle."""
    middle = complex(alphabet.width(letter), alphabet.HEIGHT) / 2
    turn = complex(math.cos(math.radians(degrees)), math.sin(math.radians(degrees)))
    turned = ([(complex(*point) - middle) * turn for point in contour] for contour in alphabet.contours(letter))
    return [[(point.real + middle.real, point.imag) for point in contour] for contour in turned]


def label(sketch: Sketch, text: str, line: Line, face: tuple[str, str], edge: str = INK) -> None:
    """Small flat lettering, shaded between the two `face` colours, with an outline and a drop shadow."""
    path = "".join(letter_paths(text, line))
    weight = 1 + line.height * 0.11
    sketch.stroke(path, edge, weight, transform=f"translate(0 {line.height * 0.08:.2f})")
    sketch.stroke(path, edge, weight)
    sketch.fill(path, sketch.linear([(0.25, face[0]), (1, face[1])]))


def extrude(sketch: Sketch, path: str, paint: str, depth: float, spread: float) -> None:
    """Paints `path` grown by `spread` and dragged `depth` downwards."""
    for step in range(EXTRUSION_STEPS + 1):
        shift = f"translate(0 {depth * step / EXTRUSION_STEPS:.2f})"
        sketch.fill(path, paint, stroke=paint, stroke_width=2 * spread, stroke_linejoin="round", transform=shift)


def raised(sketch: Sketch, paths: list[str], tones: Tones, height: float) -> None:
    """Thick, glossy letters about `height` high, standing out from an ink outline."""
    unit = height / alphabet.HEIGHT
    word = "".join(paths)
    extrude(sketch, word, INK, 11 * unit, 0.6 + 5 * unit)
    extrude(sketch, word, mix(tones.dark, INK, 0.25), 10 * unit, 0.8 * unit)
    stops = [(0, mix(tones.light, WHITE, 0.45)), (0.42, tones.light), (0.5, mix(tones.light, tones.base, 0.6)),
             (0.8, tones.base), (1, mix(tones.base, tones.dark, 0.3))]
    face = sketch.linear(stops)
    for path in paths:
        sketch.fill(path, face)
    sketch.crescent(word, (-3 * unit, -4.5 * unit), mix(tones.base, tones.dark, 0.6), 0.9 * unit, 0.9)
    sketch.crescent(word, (2.2 * unit, 3.2 * unit), WHITE, 0.6 * unit, 0.9)

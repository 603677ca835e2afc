"""The playing board."""

import random

from ..style import INK, MINT, WHITE, Sketch, circle, mix, rounded_box
from .materials import BLACK, PIT, SLATE, centred_box, corner_braces, course, gold_wire, masonry, moved, picture

SIZE = 336
CELLS = 8
CELL = 40.5
FIELD = CELLS * CELL
FIELD_CENTRE = (1.75, -2.25)
# The frame is thin because the field leaves less than four units above it; it laps a little over the outer cells.
FRAME_SIZE = FIELD + 5.2
FRAME_THICKNESS = 3.4
FRONT_DEPTH = 4.2
TILES = ("#0f2733", "#183a48")


def frames() -> dict[str, str]:
    """The board's frame of the game sheet."""
    return {"GAME-BOARD": picture(SIZE, SIZE, _board)}


def _board(sketch: Sketch) -> None:
    """A slab of tiles in a stone frame, whose front side shows below it."""
    dice = random.Random(8)
    with moved(sketch, *FIELD_CENTRE):
        sketch.fill(centred_box(FRAME_SIZE, FRAME_SIZE, 2), PIT)
        course(sketch, 1 - FRAME_SIZE / 2, FRAME_SIZE / 2 - 1, FRAME_SIZE - 2, FRONT_DEPTH + 1, 9, dice)
        sketch.fill(centred_box(FRAME_SIZE, FRONT_DEPTH + 1, 2, (FRAME_SIZE + FRONT_DEPTH) / 2), INK, opacity=0.5)
        for row in range(CELLS):
            for column in range(CELLS):
                _tile(sketch, row, column, dice)
        field = centred_box(FIELD, FIELD, 1)
        sketch.glow(circle(0, 0, FIELD / 2), MINT, 0.04)
        sketch.crescent(field, (3, 4), BLACK, 2.5, 0.5)
        masonry(sketch, FRAME_SIZE, FRAME_SIZE, FRAME_THICKNESS, 36, dice)
        gold_wire(sketch, centred_box(FIELD - 1, FIELD - 1, 1), 0.9, 0.4)
        corner_braces(sketch, FRAME_SIZE, FRAME_SIZE, 5, FRAME_THICKNESS + 1.2)


def _tile(sketch: Sketch, row: int, column: int, dice: random.Random) -> None:
    """One quiet, barely raised floor tile."""
    colour = mix(TILES[(row + column) % 2], SLATE.base, dice.uniform(0, 0.08))
    path = rounded_box(column * CELL - FIELD / 2 + 0.6, row * CELL - FIELD / 2 + 0.6, CELL - 1.2, CELL - 1.2, 5)
    sketch.fill(path, sketch.linear([(0, mix(colour, SLATE.light, 0.07)), (1, mix(colour, PIT, 0.15))], end=(0.4, 1)))
    edge = sketch.linear([(0, WHITE, 0.09), (0.5, WHITE, 0), (1, PIT, 0.3)], end=(0.6, 1))
    with sketch.inside(path):
        sketch.stroke(path, edge, 2)

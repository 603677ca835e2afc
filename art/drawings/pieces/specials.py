"""The special pieces: silver-rimmed badges that show what they do."""

from functools import partial

from ..style import (
    GOLD_TONES, INK, MINT, PIECE_COLOURS, WHITE, Sketch, Tones, circle, mix, polar, polygon,
    rounded_box, rounded_polygon, sparkle, star_points, xy,
)
from . import gems

SILVER = Tones("#ffffff", "#cdd6f2", "#6f74ad")
IRON = Tones("#8b97bd", "#363d5e", "#141729")
FLAME = Tones("#fffbd0", "#ffd83a", "#f58a14")
SNOW = Tones("#ffffff", "#f2fbff", "#93c6ee")

# Enamels, by what the piece does.
MAGENTA = Tones("#ff8ae0", "#cf2aa8", "#610f6b")
VIOLET = Tones("#b995ff", "#7139e0", "#2b1378")
TEAL = Tones("#7df5dc", "#12a89c", "#08505f")
EMBER = Tones("#ffe27a", "#ff6a2a", "#a3123c")
NIGHT = Tones("#4b48a8", "#28246b", "#120f38")
ICE = Tones("#b5f3ff", "#35b0ee", "#17509f")
RAINBOW = ("#ff2448", "#ff8a14", "#ffe01f", "#45d62f", "#14d6d0", "#2580ff", "#9140f5", "#f538c4")

ROUND = (circle(0, 0, 46), circle(0, 0, 39))
SQUARE = (rounded_box(-45, -45, 90, 90, 24), rounded_box(-38.5, -38.5, 77, 77, 18))
ICON_OUTLINE = 2.4
# Fewer than the real board has, so that the pattern still reads at a piece's size.
BOARD_CELLS = 6


def _badge(sketch: Sketch, shape: tuple[str, str], enamel: Tones, rays: bool = True) -> None:
    """A silver rim round a glowing enamel face."""
    rim, face = shape
    sketch.outline(rim)
    metal = [(0, SILVER.light), (0.3, SILVER.base), (0.5, SILVER.light), (0.62, SILVER.base), (1, SILVER.dark)]
    sketch.fill(rim, sketch.linear(metal, (0.2, 0), (0.8, 1)))
    sketch.crescent(rim, (-1.2, -1.6), SILVER.light, 0.3, 0.6)
    sketch.outline(face, 1.4)
    sketch.fill(face, sketch.radial([(0, enamel.light), (0.6, enamel.base), (1, enamel.dark)], radius=0.72))
    if rays:
        with sketch.inside(face):
            beams = "".join(polygon([(0, 0), polar(60, turn - 7), polar(60, turn + 7)]) for turn in range(15, 360, 30))
            sketch.fill(beams, enamel.light, opacity=0.3)
    sketch.crescent(face, (2, 3.5), enamel.dark, 0.6, 0.7)
    sketch.crescent(face, (-1.5, -2), enamel.light, 0.5, 0.6)


def _icon(sketch: Sketch, path: str, tones: Tones) -> None:
    """A raised emblem on a badge."""
    sketch.stroke(path, INK, 2 * ICON_OUTLINE, stroke_opacity=0.35, transform="translate(1 2.5)")
    sketch.outline(path, ICON_OUTLINE)
    sketch.fill(path, sketch.linear([(0, tones.light), (0.6, tones.base), (1, mix(tones.base, tones.dark, 0.5))]))
    sketch.crescent(path, (-1.4, -2.6), tones.dark, 0.3, 0.8)
    sketch.crescent(path, (1, 1.6), WHITE, 0.3, 0.9)


def _turned(points: list, quarters: int) -> list:
    """Points turned clockwise about the origin by quarter turns."""
    for _ in range(quarters):
        points = [(-y, x) for x, y in points]
    return points


def _line_arrows(sketch: Sketch, quarters: tuple[int, ...], head: float, shaft: float) -> None:
    """Joined arrows pointing up (0), right (1), down (2) or left (3)."""
    _badge(sketch, SQUARE, MAGENTA)
    neck = head - 39
    arm = [(-shaft, -shaft), (-shaft, neck), (-head, neck), (0, -39), (head, neck), (shaft, neck)]
    _icon(sketch, rounded_polygon([point for turn in quarters for point in _turned(arm, turn)], 3), FLAME)


def _sweep(sketch: Sketch, direction: int) -> None:
    """Three arrows that rush left (-1) or right (1), the middle one ahead."""
    _badge(sketch, SQUARE, TEAL, rays=False)
    for y, tip, tail, head in ((-21, 20, -29, 13), (21, 20, -29, 13), (0, 37, -21, 17)):
        neck, shaft = tip - head * 1.25, head * 0.4
        half = [(tail, -shaft * 0.55), (neck, -shaft), (neck, -head)]
        arrow = half + [(tip, 0)] + [(x, -side) for x, side in reversed(half)]
        _icon(sketch, rounded_polygon([(x * direction, y + side) for x, side in arrow], 2.5), SNOW)


def _board_blast(sketch: Sketch, is_hit) -> None:
    """A small board on which the cells that `is_hit(row, column)` are alight."""
    _badge(sketch, SQUARE, NIGHT, rays=False)
    pitch, gap = 11.2, 2
    cells = {True: "", False: ""}
    for row in range(BOARD_CELLS):
        for column in range(BOARD_CELLS):
            x, y = ((index - BOARD_CELLS / 2) * pitch + gap / 2 for index in (column, row))
            cells[is_hit(row, column)] += rounded_box(x, y, pitch - gap, pitch - gap, 2.6)
    sketch.fill(cells[False], "#6c68d0", opacity=0.35)
    sketch.stroke(cells[True], EMBER.base, 4, filter=sketch.blur(2))
    sketch.fill(cells[True], sketch.linear([(0, FLAME.light), (1, FLAME.base)]))


def _ring_of(row: int, column: int) -> int:
    """How many cells lie between a cell and the board's edge."""
    return min(row, column, BOARD_CELLS - 1 - row, BOARD_CELLS - 1 - column)


def _skull(sketch: Sketch) -> None:
    """A friendly skull, about 30 across."""
    sketch.fill("M0-14C18-14 19 6 9 8V13Q9 15 7 15H-7Q-9 15-9 13V8C-19 6-18-14 0-14Z", WHITE)
    sketch.fill(circle(-6, -1, 4.2) + circle(6, -1, 4.2) + "M0 4l2.2 4h-4.4Z", IRON.dark)
    sketch.stroke("M-3 11.5V15M3 11.5V15", IRON.dark, 1.5)


def _shell(sketch: Sketch) -> None:
    """A round iron bomb of radius 28 with a lit fuse."""
    fuse = "M19-24Q22-38 32-33"
    sketch.stroke(fuse, INK, 8)
    sketch.stroke(fuse, "#f3d9a8", 3.6)
    with sketch.placed(turn=38):
        sketch.solid(rounded_box(-8, -34, 16, 12, 3), GOLD_TONES, 0.3, ICON_OUTLINE)
    sketch.solid(circle(0, 0, 28), IRON, 0.8, ICON_OUTLINE)
    sketch.gloss(-14, -17, 7.5, 3.4, -40)
    spark = polygon(star_points(7, 12, 5.5, 34, -33))
    sketch.outline(spark, 1.4)
    sketch.fill(spark, sketch.radial([(0.25, WHITE), (0.6, FLAME.base), (1, FLAME.dark)]))


def _bomb(sketch: Sketch) -> None:
    """One bomb with a skull on it."""
    _badge(sketch, ROUND, EMBER)
    with sketch.placed(-1, 3):
        _shell(sketch)
        with sketch.placed(1, 2, -8):
            _skull(sketch)


def _cluster_bomb(sketch: Sketch) -> None:
    """The three bombs that it throws."""
    _badge(sketch, ROUND, Tones("#ffc0e8", "#f5409a", "#8a1263"))
    for x, y, turn in ((0, -17, 8), (20, 15, -10), (-20, 15, -80)):
        with sketch.placed(x, y, scale=0.68):
            with sketch.placed(turn=turn):
                _shell(sketch)
            with sketch.placed(0, 2):
                _skull(sketch)


def _nuke(sketch: Sketch) -> None:
    """The hazard trefoil."""
    _badge(sketch, ROUND, Tones("#fbffc2", "#e2f01e", "#7fa80a"), rays=False)
    for turn in (60, 180, 300):
        inner, outer = ([xy(polar(radius, turn + side)) for side in (-30, 30)] for radius in (11, 33))
        blade = f"M{inner[0]}L{outer[0]}A33 33 0 0 1 {outer[1]}L{inner[1]}A11 11 0 0 0 {inner[0]}Z"
        sketch.solid(blade, IRON, 0.35, 1.4)
    sketch.solid(circle(0, 0, 6), PIECE_COLOURS["red"], 0.25, 1.6)


def _wildcard(sketch: Sketch) -> None:
    """A jewel with every colour of the rainbow in it."""
    _badge(sketch, ROUND, NIGHT, rays=False)
    step = 360 / len(RAINBOW)
    with sketch.inside(ROUND[1]):
        for index, colour in enumerate(RAINBOW):
            tones = Tones(mix(colour, WHITE, 0.55), colour, mix(colour, NIGHT.base, 0.5))
            left, right = (polar(43, (index + side) * step) for side in (-0.5, 0.5))
            inner_left, inner_right = (polar(21, (index + side) * step) for side in (-0.5, 0.5))
            tip, lit = polar(39, index * step), 0.3 * gems.facing(left, right)
            gems.facet(sketch, [left, right, inner_right, inner_left], tones, lit - 0.2)
            gems.facet(sketch, [inner_left, tip, inner_right], tones, lit + 0.1)
            gems.facet(sketch, [inner_left, inner_right, (0, 0)], tones, 0.4)
    sketch.stroke(ROUND[1], INK, 1.6)
    sketch.glow(circle(0, 0, 16), WHITE, 0.9)
    sketch.fill(sparkle(0, 0, 19) + sparkle(-22, -22, 9), WHITE)


def _frozen_clock(sketch: Sketch) -> None:
    """A clock under a cap of snow and icicles."""
    _badge(sketch, ROUND, ICE)
    sketch.solid(circle(0, 3, 28), Tones(WHITE, "#e3f7ff", "#7db9ea"), 0.5, ICON_OUTLINE)
    for turn in range(90, 271, 45):
        sketch.fill(circle(*polar(21.5, turn, 0, 3), 2), ICE.dark)
    sketch.stroke("M0-13V4L12 12", NIGHT.base, 5)
    snow = ("M-41-21C-33-40-17-47 0-47C17-47 33-40 41-21L36-3L31-20L25-10L20-26Q14-22 9-28"
            "Q0-23-8-28L-14-17L-19-25L-26-4L-32-20L-37-10Z")
    sketch.solid(snow, SNOW, 0.45, 2)
    with sketch.placed(27, 28):
        for colour, width in ((NIGHT.base, 7), (WHITE, 2.5)):
            for turn in range(0, 360, 60):
                sketch.stroke("M0 0V-13M-4-10L0-7L4-10", colour, width, transform=f"rotate({turn})")


def _thunder(sketch: Sketch) -> None:
    """A bolt of lightning."""
    _badge(sketch, ROUND, VIOLET)
    bolt = [(-5, -41), (20, -41), (8, -13), (28, -13), (-13, 44), (-4, 7), (-25, 7)]
    _icon(sketch, rounded_polygon(bolt, 2.5), FLAME)
    sketch.fill(sparkle(-23, -16, 8) + sparkle(21, 19, 7), WHITE)


def _rotate(sketch: Sketch) -> None:
    """Two arrows that chase each other clockwise."""
    _badge(sketch, SQUARE, VIOLET)
    for turn in (0, 180):
        tail, bend, barb, tip, heel, crook, end = (
            xy(polar(radius, turn + angle))
            for radius, angle in ((30, -70), (31, 42), (39, 42), (25, 92), (9, 42), (17, 42), (20, -70)))
        arrow = f"M{tail}A30 30 0 0 1 {bend}L{barb}L{tip}L{heel}L{crook}A18 18 0 0 0 {end}Z"
        _icon(sketch, arrow, Tones(WHITE, mix(MINT, WHITE, 0.3), TEAL.base))


def colour_hunter(sketch: Sketch, colour: str) -> None:
    """The piece that removes one colour: that colour's gem in a gunsight."""
    tones = gems.GEM_TONES[colour]
    _badge(sketch, ROUND, tones, rays=False)
    lens = circle(0, 0, 32)
    sketch.fill(lens, sketch.radial([(0.3, mix(tones.dark, INK, 0.45)), (1, INK)]))
    with sketch.placed(scale=0.58):
        gems.draw(sketch, colour)
    for quarters in range(4):
        sketch.solid(rounded_polygon(_turned([(-8, -48), (8, -48), (0, -29)], quarters), 2.5), SILVER, 0.2, 2)


SPECIALS = {
    "bomb": _bomb,
    "megabomb": _cluster_bomb,
    "NUKE": _nuke,
    "multicolor": _wildcard,
    "CROSS-BLOWING": partial(_line_arrows, quarters=(0, 1, 2, 3), head=16, shaft=6),
    "X-BLOWING": partial(_line_arrows, quarters=(1, 3), head=24, shaft=9),
    "Y-BLOWING": partial(_line_arrows, quarters=(0, 2), head=24, shaft=9),
    "LEFT-BLOWING": partial(_sweep, direction=-1),
    "RIGHT-BLOWING": partial(_sweep, direction=1),
    "FREEZE-TIME": _frozen_clock,
    "THUNDER": _thunder,
    "BOARD-BLAST-1": partial(_board_blast, is_hit=lambda row, column: row in (2, 3)),
    "BOARD-BLAST-2": partial(_board_blast, is_hit=lambda row, column: _ring_of(row, column) < 1),
    "BOARD-BLAST-3": partial(_board_blast, is_hit=lambda row, column: _ring_of(row, column) < 2),
    "ROTATE": _rotate,
}

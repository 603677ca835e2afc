"""What the interface is built from: cut stone, gold trim, jewels, crystals, moss and cloth."""

import math
import random
from collections.abc import Callable

from ..style import (
    GOLD_TONES, INK, MINT, STONE, STONE_DARK, STONE_DARKEST, STONE_LIGHT, WHITE, Sketch, Tones, between, circle,
    document, ellipse, mix, polar, polygon, rounded_box, rounded_polygon, sparkle, xy,
)

# The ink line around every part of the interface, in content units.
LINE = 1.2
PIT = "#07141b"
BLACK = "#000000"

ROCK = Tones("#86cfc2", "#3b7f82", STONE_DARK)
SLATE = Tones(STONE_LIGHT, STONE, STONE_DARKEST)
JADE = Tones("#b4f9d6", "#2fcf8c", "#0d7a55")
LAGOON = Tones("#8fe6ee", "#27a0bd", "#135582")
AMBER = Tones("#ffe888", "#ffab26", "#b8560f")
RUBY = Tones("#ff9d94", "#ec3f52", "#8f1539")
AMETHYST = Tones("#dab4ff", "#9256e6", "#4a248f")
MOSS = Tones("#b5ec82", "#4aa85c", "#17594a")
STALK = Tones(WHITE, "#ecdcb9", "#a08a6e")
CREAM = (WHITE, "#ffeab8")
CRACKED_SHARE = 0.35


def picture(width: int, height: int, paint: Callable[..., None], *arguments) -> str:
    """A document painted by `paint(sketch, *arguments)` around an origin at its centre."""
    sketch = Sketch()
    with moved(sketch, width / 2, height / 2):
        paint(sketch, *arguments)
    return document(width, height, sketch.svg())


def centred_box(width: float, height: float, reach: float, y: float = 0) -> str:
    """The path of a rounded rectangle centred on (0, y)."""
    return rounded_box(-width / 2, y - height / 2, width, height, reach)


def moved(sketch: Sketch, x: float, y: float, scale: float = 1, turn: float = 0):
    """Draws the block with its origin at (x, y), scaled and turned."""
    return sketch.group(transform=f"translate({x:.2f} {y:.2f}) rotate({turn:.2f}) scale({scale:.4f})")


def shadow(sketch: Sketch, path: str, drop: float, softness: float, opacity: float = 0.55) -> None:
    """The soft shadow that a shape casts."""
    sketch.fill(path, BLACK, opacity=opacity, filter=sketch.blur(softness), transform=f"translate(0 {drop})")


def bevelled(sketch: Sketch, path: str, tones: Tones, bevel: float = 1, line: float = LINE) -> None:
    """A flat, outlined shape with a lit upper left edge and a dark lower right one."""
    sketch.outline(path, line)
    stops = [(0, mix(tones.base, tones.light, 0.4)), (0.55, tones.base), (1, mix(tones.base, tones.dark, 0.4))]
    sketch.fill(path, sketch.linear(stops, (0.2, 0), (0.6, 1)))
    sketch.crescent(path, (-bevel * 0.9, -bevel * 1.3), tones.dark, bevel * 0.2, 0.8)
    sketch.crescent(path, (bevel * 0.7, bevel), tones.light, bevel * 0.15, 0.9)


def recess(sketch: Sketch, path: str, depth: float = 1.5, colour: str = PIT) -> None:
    """A hollow cut into stone: shaded under its upper edge, with light on its lower lip."""
    sketch.fill(path, ROCK.light, opacity=0.55, transform="translate(0.3 0.8)")
    sketch.fill(path, colour)
    sketch.crescent(path, (depth * 0.5, depth), BLACK, depth * 0.5, 0.6)


def gold_wire(sketch: Sketch, path: str, width: float, line: float = 0.7) -> None:
    """A rounded strip of gold along a path."""
    sketch.stroke(path, INK, width + 2 * line)
    sketch.stroke(path, GOLD_TONES.dark, width)
    for paint, share, lift in ((GOLD_TONES.base, 0.7, 0.12), (GOLD_TONES.light, 0.26, 0.24)):
        sketch.stroke(path, paint, width * share, transform=f"translate({xy((-width * lift * 0.7, -width * lift))})")


def block(sketch: Sketch, corners, dice: random.Random, bevel: float = 1.1) -> None:
    """One hewn stone, a little different from every other in shape, shade and wear."""
    wobble = bevel * 0.4
    rough = [(x + dice.uniform(-wobble, wobble), y + dice.uniform(-wobble, wobble)) for x, y in corners]
    path = rounded_polygon(rough, bevel * 2.4)
    dimming = dice.uniform(0, 0.6)
    bevelled(sketch, path, Tones(*(mix(lit, dim, dimming) for lit, dim in zip(ROCK, SLATE))), bevel, LINE * 0.8)
    with sketch.inside(path):
        for _ in range(3):
            along = dice.uniform(0.15, 0.85)
            edges = between(corners[0], corners[1], along), between(corners[3], corners[2], along)
            x, y = between(*edges, dice.uniform(0.2, 0.8))
            size = bevel * dice.uniform(0.4, 0.9)
            sketch.fill(ellipse(x, y + 0.4, size * 1.3, size), ROCK.light, opacity=0.3)
            sketch.fill(ellipse(x, y, size * 1.3, size), ROCK.dark, opacity=0.55)
        if dice.random() < CRACKED_SHARE:
            _crack(sketch, corners, dice)


def _crack(sketch: Sketch, corners, dice: random.Random) -> None:
    """A split that runs from a stone's edge towards its middle."""
    side = dice.randrange(len(corners))
    x, y = between(corners[side - 1], corners[side], dice.uniform(0.25, 0.75))
    far = between(corners[side - 2], corners[side - 3], 0.5)
    with moved(sketch, x, y, turn=math.degrees(math.atan2(far[1] - y, far[0] - x))):
        split = "M-2-1.3L2.6 0L4-1.4L8 0.6L4.2-0.4L2.6 1.2L-2 1.1Z"
        sketch.fill(split, ROCK.light, opacity=0.5, transform="translate(0.4 0.5)")
        sketch.fill(split, STONE_DARKEST, opacity=0.85)


def course(sketch: Sketch, x: float, y: float, width: float, height: float, count: int, dice: random.Random) -> None:
    """A row or, if it is taller than wide, a column of `count` stones of uneven length."""
    joints = [0, *((index + dice.uniform(-0.22, 0.22)) / count for index in range(1, count)), 1]
    bevel = min(1.7, 0.2 + min(width, height) / 9)
    for start, end in zip(joints, joints[1:]):
        if width > height:
            left, top, right, bottom = x + width * start + 0.3, y, x + width * end - 0.3, y + height
        else:
            left, top, right, bottom = x, y + height * start + 0.3, x + width, y + height * end - 0.3
        block(sketch, [(left, top), (right, top), (right, bottom), (left, bottom)], dice, bevel)


def masonry(sketch: Sketch, width: float, height: float, thickness: float, length: float, dice: random.Random) -> None:
    """A centred frame of stones about `length` long; `width` and `height` are its outer size."""
    left, top, upright = -width / 2, -height / 2, height - 2 * thickness
    for x in (left, -left - thickness):
        course(sketch, x, top + thickness, thickness, upright, round(upright / length), dice)
    for y in (top, -top - thickness):
        course(sketch, left, y, width, thickness, round(width / length), dice)


def corner_braces(sketch: Sketch, width: float, height: float, reach: float, gauge: float) -> None:
    """Jewelled gold braces, scalloped like a bat's wing, over the corners of a centred frame.

    Their arms are `gauge` thick and `reach` times as long.
    """
    scallops = [(reach - 1, 0.35), (reach - 1.2, 1), (reach / 2 + 0.4, 0.6), (2, 1.35), (1.45, 1.45)]
    inner_edge = scallops + [(y, x) for x, y in reversed(scallops[:-1])] + [(0, reach)]
    for across, down in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        seat, start, corner, end, tip, *edge = (
            (across * (width / 2 - x * gauge), down * (height / 2 - y * gauge))
            for x, y in ((0.85, 0.85), (0, 0.45), (0, 0), (0.45, 0), (reach, 0), *inner_edge))
        curves = "".join(f"Q{xy(control)} {xy(point)}" for control, point in zip(edge[::2], edge[1::2]))
        gilt(sketch, f"M{xy(start)}Q{xy(corner)} {xy(end)}L{xy(tip)}{curves}Z", gauge * 0.11)
        jewel(sketch, *seat, gauge * 0.55, JADE, 8, 22.5)


def jewel(sketch: Sketch, x: float, y: float, radius: float, tones: Tones, sides: int = 6, turn: float = 0) -> None:
    """A cut gem seen from above."""
    angles = [turn + index * 360 / sides for index in range(sides)]
    girdle = [polar(radius, angle, x, y) for angle in angles]
    table = [polar(radius * 0.55, angle, x - radius * 0.04, y - radius * 0.06) for angle in angles]
    sketch.outline(polygon(girdle), min(LINE, 0.35 + radius * 0.08))
    sketch.fill(polygon(girdle), tones.base)
    for index, angle in enumerate(angles):
        facing = -sum(polar(0.7, angle - 180 / sides + 10))
        colour = mix(tones.base, mix(tones.light, WHITE, 0.3) if facing > 0 else tones.dark, abs(facing))
        sketch.fill(polygon([girdle[index - 1], girdle[index], table[index], table[index - 1]]), colour)
    sketch.fill(polygon(table), sketch.linear([(0, tones.light), (0.8, tones.base)], (0, 0), (1, 1)))
    sketch.fill(sparkle(x - radius * 0.32, y - radius * 0.36, radius * 0.42), WHITE)


def set_jewel(sketch: Sketch, x: float, y: float, radius: float, tones: Tones = JADE) -> None:
    """A four-sided jewel in a gold mount."""
    mount = rounded_polygon([polar(radius, angle, x, y) for angle in (0, 90, 180, 270)], radius * 0.3)
    bevelled(sketch, mount, GOLD_TONES, radius * 0.1, min(LINE, radius * 0.17))
    jewel(sketch, x, y, radius * 0.56, tones, 4)


def crystal(sketch: Sketch, x: float, y: float, length: float, turn: float, tones: Tones) -> None:
    """A pointed crystal that grows from (x, y)."""
    half, shoulder = 1.4 + length * 0.14, -length * 0.72
    tip, left, right = (half * 0.1, -length), (-half, shoulder), (half, shoulder + length * 0.04)
    ridge_left, ridge_right = (-half * 0.4, shoulder + half * 0.4), (half * 0.42, shoulder + half * 0.45)
    whole = polygon([(-half * 0.7, 0), left, tip, right, (half * 0.7, 0)])
    with moved(sketch, x, y, turn=turn):
        sketch.outline(whole, LINE * 0.85)
        stops = [(0.1, mix(tones.light, tones.base, 0.35)), (0.6, tones.base), (1, tones.dark)]
        sketch.fill(whole, sketch.linear(stops))
        sketch.fill(polygon([(-half * 0.7, 0), left, ridge_left, (-half * 0.3, 0)]), tones.light, opacity=0.75)
        sketch.fill(polygon([(half * 0.7, 0), right, ridge_right, (half * 0.3, 0)]), tones.dark, opacity=0.7)
        sketch.fill(polygon([left, tip, ridge_left]), WHITE, opacity=0.9)
        sketch.fill(polygon([ridge_left, tip, ridge_right]), tones.light)
        sketch.fill(polygon([ridge_right, tip, right]), tones.base)


def cluster(sketch: Sketch, x: float, y: float, length: float, turn: float, tones: Tones = JADE) -> None:
    """Three crystals that fan out from one root."""
    for share, spread in ((0.68, -34), (0.76, 32), (1, 0)):
        crystal(sketch, *polar(length * 0.1, turn + spread * 2.5, x, y), length * share, turn + spread, tones)


def moss(sketch: Sketch, x: float, y: float, width: float, depth: float, dice: random.Random) -> None:
    """A mat of moss that lies on a stone's top edge, from `x` rightwards, and hangs up to `depth` down it."""
    tufts = max(3, round(width / 4.5))
    hem = []
    for index in range(2 * tufts - 1, 0, -1):
        along = (index + dice.uniform(-0.3, 0.3)) / (2 * tufts)
        hang = dice.uniform(0.55, 1.25) if index % 2 else dice.uniform(0.1, 0.35)
        hem.append((x + width * along, y + 1.2 + depth * hang * math.sin(math.pi * along) ** 0.7))
    top = [(x + width * along, y - dice.uniform(0.6, 1.2)) for along in (0.08, 0.3, 0.5, 0.7, 0.92)]
    mat = rounded_polygon([(x - 1, y + 0.6), *top, (x + width + 1, y + 0.6), *hem], 2.2)
    sketch.fill(mat, INK, opacity=0.45, transform="translate(0.4 1.1)")
    sketch.stroke(mat, mix(MOSS.dark, INK, 0.6), 1)
    sketch.fill(mat, sketch.linear([(0, MOSS.light), (0.3, MOSS.base), (1, mix(MOSS.base, MOSS.dark, 0.75))]))
    with sketch.inside(mat):
        for _ in range(3 * tufts):
            fleck = ellipse(x + dice.uniform(0, width), y + dice.uniform(0, depth * 0.6), dice.uniform(0.5, 1.1), 0.5)
            sketch.fill(fleck, dice.choice((MOSS.light, MOSS.dark)), opacity=0.45)


def gilt(sketch: Sketch, path: str, bevel: float, line: float = LINE * 0.85) -> None:
    """A plate of polished gold."""
    light, base, dark = GOLD_TONES
    stops = [(0, light), (0.25, base), (0.42, mix(light, base, 0.25)), (0.6, base), (1, mix(base, dark, 0.7))]
    sketch.outline(path, line)
    sketch.fill(path, sketch.linear(stops, end=(0.8, 1)))
    sketch.crescent(path, (-bevel, -bevel * 1.2), mix(dark, INK, 0.15), bevel * 0.1, 0.9)
    sketch.crescent(path, (bevel * 0.7, bevel * 0.9), mix(light, WHITE, 0.5), bevel * 0.1, 0.95)


def crest(sketch: Sketch, y: float) -> None:
    """The bat-winged jewel in the middle of a frame's top edge."""
    wing = "M0-3C10-1 16-5 22-4.6C29-4.4 35-2 39 2.6Q32 0.6 29 5Q23 1.6 19 6.4Q12 2.6 5 7L0 4Z"
    with moved(sketch, 0, y):
        for side in (-1, 1):
            with sketch.group(transform=f"scale({side} 1)"):
                gilt(sketch, wing, 0.7)
                sketch.stroke("M20-2.6Q26-1 28.4 3M20-2.6Q18 1 18.6 4", GOLD_TONES.dark, 0.7)
        gilt(sketch, circle(0, 2, 6.6), 0.8)
        jewel(sketch, 0, 2, 4.4, JADE, 8, 22.5)


def toadstool(sketch: Sketch, x: float, y: float, height: float, turn: float, tones: Tones) -> None:
    """A spotted cave mushroom that stands on (x, y)."""
    scale = height / 20
    with moved(sketch, x, y, scale, turn):
        bevelled(sketch, "M-2-11H2Q2-5 3.4-1Q0 1-3.4-1Q-2-5-2-11Z", STALK, 1, 0.9 / scale)
        bevelled(sketch, "M-10-11C-10-23 10-23 10-11C8-8-8-8-10-11Z", tones, 1.2, 0.9 / scale)
        sketch.fill(circle(-4, -15, 1.9) + circle(2.2, -17, 1.3) + circle(5.4, -12.8, 1.5), WHITE, opacity=0.9)


def glint(sketch: Sketch, x: float, y: float, radius: float, halo: str = MINT) -> None:
    """A twinkle of light."""
    sketch.glow(circle(x, y, radius * 0.8), halo, 0.55)
    sketch.fill(sparkle(x, y, radius), WHITE)


def ribbon(sketch: Sketch, x: float, y: float, width: float, height: float, arch: float, tones: Tones) -> None:
    """A gold-hemmed band, `width` wide and bowed up by `arch`, whose forked tails reach half its height further."""
    half, top, bottom = width / 2, (arch - height) / 2, (arch + height) / 2
    drop, reach, fold = height * 0.22, height * 0.5, height * 0.45
    tail = rounded_polygon([
        (half - fold, top + drop), (half + reach, top + drop * 1.6), (half + reach * 0.5, arch / 2 + drop * 1.2),
        (half + reach * 0.9, bottom + drop * 1.1), (half - fold, bottom + drop * 0.7)], 1)
    shaded = Tones(tones.base, mix(tones.base, tones.dark, 0.55), tones.dark)
    bow = f"q{half:.2f} {-2 * arch:.2f} {width:.2f} 0"
    band = f"M{xy((-half, top))}{bow}V{bottom:.2f}q{-half:.2f} {-2 * arch:.2f} {-width:.2f} 0Z"
    with moved(sketch, x, y):
        for side in (-1, 1):
            with sketch.group(transform=f"scale({side} 1)"):
                bevelled(sketch, tail, shaded, 0.8)
                sketch.fill(polygon([(half, bottom), (half - fold, bottom + drop * 0.7), (half - fold, top)]), INK)
        sketch.outline(band, LINE)
        cloth = [(0, tones.dark), (0.14, mix(tones.base, tones.dark, 0.3)), (0.4, tones.base), (0.85, shaded.base),
                 (1, tones.dark)]
        sketch.fill(band, sketch.linear(cloth, end=(1, 0)))
        for hem in (top + 0.4, bottom - 0.4):
            gold_wire(sketch, f"M{xy((-half, hem))}{bow}", 0.7 + height * 0.035)

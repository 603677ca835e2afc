"""The quorbles, and the hoard that they sit on."""

from ..pieces import gems
from ..quorble import quorble
from ..style import (
    GOLD, GOLD_LIGHT, GOLD_TONES, INK, PIECE_COLOURS, Sketch, Tones, between, circle, mix, polygon, rounded_box,
    rounded_polygon,
)
from .shapes import contains, halo, line, linear, oval_halo, placed, sparkle, spline, stroked

WOOD = Tones("#c07a44", "#86462a", "#3e1c20")
IRON = Tones("#a4bcd8", "#54688e", "#222a4c")
COIN_SHADE = "#5c1c0c"
COIN_RADIUS = 8.0
CHEST_SCALE = 1.12
GOLD_RAMP = ("#3c1418", "#8c3a0c", "#dc8410", "#ffcc30", "#fffac8")
GROUND_SHADOW = "#300808"


def creature(colour, x, y, size, turn=0.0):
    """A quorble `size` across, centred on (x, y)."""
    return placed(quorble(colour), x, y, size / 100, turn)


def seated(colour, x, y, size, turn=0.0):
    """A quorble with its shadow under it."""
    shadow = oval_halo(x + size * 0.04, y + size * 0.42, size * 0.9, size * 0.3, GROUND_SHADOW)
    contact = oval_halo(x, y + size * 0.45, size * 0.7, size * 0.16, GROUND_SHADOW)
    return shadow + contact + creature(colour, x, y, size, turn)


def gem(colour, x, y, size, turn=0.0):
    """A cut gem `size` across, in its own light."""
    sketch = Sketch(f"gem-{colour}")
    gems.draw(sketch, colour)
    return halo(x, y, size * 1.1, PIECE_COLOURS[colour].base, 0.55) + placed(sketch.svg(), x, y, size / 100, turn)


def coin(x, y, radius, turn, tip, shade=0.0):
    """A coin that shows `tip` (0..1) of its face, darkened by `shade` (0..1)."""
    rim, face, shine = (_gold(level - shade * 0.62) for level in (0.42, 0.76, 1))
    body = (f'<path d="M-1 0V.26A1 {tip:.2f} 0 0 0 1 .26V0Z" fill="{rim}" stroke="{COIN_SHADE}" stroke-width=".1"/>'
            f'<ellipse rx=".96" ry="{tip * 0.96:.2f}" fill="{face}" stroke="{shine}" stroke-width=".09"/>'
            f'<ellipse rx=".66" ry="{tip * 0.66:.2f}" fill="{rim}" opacity=".3"/>'
            f'<path d="M-.42 0L0 {-tip * 0.48:.2f}L.42 0L0 {tip * 0.48:.2f}Z" fill="{shine}"/>')
    return placed(body, x, y, radius, turn)


def mound(rng, crest, bottom, shade=0.0):
    """A heap of coins under the crest, darker the further down they lie."""
    ridge = spline(crest, 10)
    heap = [*ridge, (crest[-1][0], bottom), (crest[0][0], bottom)]
    top = min(y for _, y in ridge)
    spots = [(rng.uniform(crest[0][0], crest[-1][0]), rng.uniform(top, bottom))
             for _ in range(round((crest[-1][0] - crest[0][0]) * (bottom - top) / COIN_RADIUS**2 * 1.5))]
    spots = [spot for spot in spots if contains(heap, *spot)] + ridge
    parts = [f'<path d="{polygon(heap)}" fill="{_gold(0.12)}"/>']
    for x, y in sorted(spots, key=lambda spot: spot[1] + rng.uniform(-7, 7)):
        depth = y - min(ridge, key=lambda point: abs(point[0] - x))[1]
        dark = shade + depth / 75 + rng.uniform(-0.15, 0.2)
        parts.append(coin(x, y, COIN_RADIUS * rng.uniform(0.9, 1.1), rng.uniform(-28, 28), rng.uniform(0.4, 0.7), dark))
    return "".join(parts)


def buried_gems(rng, jewels):
    """Gems, each given by the arguments of `gem`, sunk a little into the coins."""
    parts = []
    for colour, x, y, size, turn in jewels:
        parts += [halo(x, y + size * 0.3, size, GROUND_SHADOW), gem(colour, x, y, size, turn)]
        slope = rng.choice((-1, 1)) * rng.uniform(0.25, 0.5)
        for across in (-0.5, 0.42, -0.05):
            level = y + size * (0.47 + across * slope + rng.uniform(-0.04, 0.04))
            parts.append(coin(x + across * size, level, COIN_RADIUS, slope * 50 + rng.uniform(-16, 16),
                              rng.uniform(0.45, 0.7), rng.uniform(0.55, 0.85)))
    return "".join(parts)


def crown(x, y, width, turn):
    """A jewelled crown whose band is centred on (x, y)."""
    sketch = Sketch("crown")
    tips = ((-50, -46), (0, -62), (50, -46))
    points = [(-40, 4), tips[0], (-21, -24), tips[1], (21, -24), tips[2], (40, 4)]
    sketch.solid(rounded_polygon(points, 4), GOLD_TONES, 0.7, 4.5)
    sketch.solid("M-43-4Q0 4 43-4L41 10Q0 19-41 10Z", GOLD_TONES, 0.4, 4)
    for tip in tips:
        sketch.solid(circle(*tip, 7), GOLD_TONES, 0.3, 4)
    return placed(sketch.svg() + gem("blue", 0, -19, 26), x, y, width / 100, turn)


def glints(rng, box, count):
    """Twinkles scattered over a (left, top, right, bottom) box."""
    spots = [(rng.uniform(box[0], box[2]), rng.uniform(box[1], box[3]), rng.uniform(2.5, 6.5)) for _ in range(count)]
    return "".join(halo(x, y, size * 2, GOLD_LIGHT, 0.7) + sparkle(x, y, size) for x, y, size in spots)


def chest(contents):
    """An open chest whose mouth is centred on the origin, with `contents` inside it."""
    lid, front = Sketch("chest-lid"), Sketch("chest-front")
    arch = "M-47 0L-53-40Q-52-58-34-59H34Q52-58 53-40L47 0Z"
    lid.solid(arch, GOLD_TONES, depth=0.3, outline=1.6)
    lining = "M-41 0L-46-39Q-45-52-32-52H32Q45-52 46-39L41 0Z"
    lid.fill(lining, lid.linear([(0, "#3a1440"), (0.6, "#8a2a5a"), (1, "#ffa050")]), stroke=INK, stroke_width=1.2)
    box = rounded_polygon([(-50, 0), (50, 0), (46, 48), (-46, 48)], 4)
    front.solid(box, WOOD, depth=0.5, outline=1.6)
    front.stroke("M-48 18H48M-47 33H47", WOOD.dark, 1.3)
    front.stroke("M-32 13Q-22 11-14 14M14 26Q24 23 33 27M-34 27H-20M16 12H28", WOOD.dark, 0.7, opacity=0.5)
    for band in (rounded_box(-49, 2, 11, 46, 2), rounded_box(38, 2, 11, 46, 2), rounded_box(-53, -3, 106, 10, 4),
                 rounded_polygon([(-10, 0), (10, 0), (10, 19), (0, 27), (-10, 19)], 3)):
        front.solid(band, GOLD_TONES, depth=0.25, outline=1.2)
    front.fill(circle(0, 10, 3) + "M-1.2 11H1.2L2.4 19H-2.4Z", INK)
    _rivets(front, [(side * 43.5, level) for side in (-1, 1) for level in (14, 26, 38)])
    return placed(lid.svg(), 0, 0, CHEST_SCALE) + contents + placed(front.svg(), 0, 0, CHEST_SCALE)


def cart(load):
    """A mine cart 100 units wide whose wheels stand on y = 0, with `load` inside it."""
    sketch = Sketch("cart")
    tub = rounded_polygon([(-48, -56), (48, -56), (39, -12), (-39, -12)], 6)
    sketch.solid(tub, WOOD, depth=0.5, outline=2)
    sketch.stroke("M-44 -39H44M-41 -26H41", WOOD.dark, 1.4)
    for strap in ([(-49, -54), (-38, -54), (-30, -12), (-40, -12)], [(38, -54), (49, -54), (40, -12), (30, -12)],
                  [(-53, -61), (53, -61), (52, -50), (-52, -50)]):
        sketch.solid(rounded_polygon(strap, 3), IRON, depth=0.25, outline=1.5)
    _rivets(sketch, [(x, -55.5) for x in range(-44, 45, 22)] + [(-40, -40), (40, -40), (-37.5, -28), (37.5, -28)])
    for x in (-23, 23):
        sketch.solid(circle(x, -12, 11.5), IRON, depth=0.3, outline=1.8)
        sketch.fill(circle(x, -12, 7.5), IRON.dark)
        sketch.solid(circle(x, -12, 3.6), GOLD_TONES, depth=0.15, outline=0.8)
    return load + sketch.svg()


def chain(start, end):
    """A slack chain between two points."""
    links = []
    for step in (*range(0, 11, 2), *range(1, 11, 2)):
        share = step / 10
        x, y = between(start, end, share)
        link = rounded_box(-4, -0.1, 8, 0.2, 0) if step % 2 else rounded_box(-5, -2.6, 10, 5.2, 2.6)
        strokes = stroked(link, INK, 3.8) + stroked(link, IRON.light, 1.5)
        links.append(placed(strokes, x, y + 28 * share * (1 - share), turn=(0.5 - share) * 40))
    return "".join(links)


def track(path, bottom):
    """A rail on a timber trestle that stands on `bottom`."""
    points = spline(path, 12)
    posts = points[1::6]
    sketch = Sketch("track")
    for (ax, ay), (bx, by) in zip(posts, posts[1:]):
        _timber(sketch, line([(ax, ay + 18), (bx, by + 80)]) + line([(bx, by + 18), (ax, ay + 80)]), 4, 0.7)
    for x, y in posts:
        _timber(sketch, line([(x, y + 10), (x, bottom)]), 8, 0.45)
    _timber(sketch, line([(x, y + 15) for x, y in points]), 7, 0.3)
    for x, y in points[::2]:
        sketch.solid(rounded_box(x - 6, y + 4, 12, 8, 2), WOOD, depth=0.15, outline=1.2)
    for colour, width, drop in ((INK, 7.5, 2.5), (IRON.base, 4.6, 2.5), ("#d4ecff", 1.4, 1.2)):
        sketch.stroke(line([(x, y + drop) for x, y in points]), colour, width)
    return sketch.svg()


def streaks(rng, x, y, length, height, colour):
    """Lines of speed trailing to the left of (x, y)."""
    parts = [linear(f"streak{colour[1:]}", [(0, colour, 0), (1, colour, 0.75)], end=(1, 0))]
    for step in range(6):
        reach, level = length * rng.uniform(0.5, 1), y + height * (step / 5 - 0.5)
        parts.append(f'<rect x="{x - reach - rng.uniform(0, 12):.1f}" y="{level:.1f}" width="{reach:.1f}" '
                     f'height="{rng.uniform(1, 2.6):.1f}" rx="1" fill="url(#streak{colour[1:]})"/>')
    return "".join(parts)


def _gold(level):
    """The colour of gold from deep shade (0) to glare (1)."""
    position = min(0.999, max(0, level)) * (len(GOLD_RAMP) - 1)
    return mix(GOLD_RAMP[int(position)], GOLD_RAMP[int(position) + 1], position % 1)


def _timber(sketch, path, width, shade):
    sketch.stroke(path, INK, width + 2.4)
    sketch.stroke(path, mix(WOOD.base, "#140c28", shade), width)
    lit_edge = f"translate({-width / 4} {-width / 4})"
    sketch.stroke(path, mix(WOOD.light, "#140c28", shade), width * 0.25, transform=lit_edge)


def _rivets(sketch, spots):
    for x, y in spots:
        paint = sketch.radial([(0, "#fff6d8"), (1, GOLD)], (0.35, 0.3))
        sketch.fill(circle(x, y, 1.7), paint, stroke=INK, stroke_width=0.6)

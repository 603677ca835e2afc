"""Lights, creatures and odds and ends that bring a scene to life. A box is (left, top, right, bottom)."""

import math

from ..style import between, mix, polygon, rounded_polygon
from .shapes import halo, line, linear, placed, radial, sparkle, spline, stroked


def motes(rng, box, count, colour, size=1.0):
    """Specks of drifting light, a few of them twinkling."""
    parts = []
    for _ in range(count):
        x, y = rng.uniform(box[0], box[2]), rng.uniform(box[1], box[3])
        radius = size * (0.35 + rng.random() ** 3)
        core = mix(colour, "#ffffff", 0.55)
        parts += [halo(x, y, radius * 6, colour, 0.45),
                  f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{radius:.2f}" fill="{core}" '
                  f'opacity="{rng.uniform(0.4, 1):.2f}"/>']
        if radius > size * 1.25:
            parts.append(sparkle(x, y, radius * 3.6, core))
    return "".join(parts)


def glow_threads(rng, box, count, length, colour):
    """Beaded glow-worm threads hanging from within the box."""
    parts = []
    for _ in range(count):
        x, y, drop = rng.uniform(box[0], box[2]), rng.uniform(box[1], box[3]), length * rng.uniform(0.3, 1)
        parts.append(f'<path d="M{x:.1f} {y:.1f}v{drop:.1f}" stroke="{colour}" stroke-width=".45" opacity=".35"/>')
        for share, radius in ((rng.uniform(0.3, 0.55), 0.55), (rng.uniform(0.6, 0.85), 0.8), (1, 1.3)):
            parts += [halo(x, y + drop * share, radius * 5, colour, 0.55),
                      f'<ellipse cx="{x:.1f}" cy="{y + drop * share:.1f}" rx="{radius * 0.8:.2f}" '
                      f'ry="{radius * 1.1:.2f}" fill="{mix(colour, "#ffffff", 0.6)}"/>']
    return "".join(parts)


def eyes(x, y, size, colour, turn=0.0):
    """Somebody small, watching from the dark."""
    pair = "".join(f'<ellipse cx="{side}" rx=".72" ry=".95" fill="{colour}"/>'
                   f'<ellipse cx="{side + 0.2}" cy=".05" rx=".34" ry=".52" fill="#06101a"/>'
                   f'<circle cx="{side + 0.08}" cy="-.2" r=".13" fill="#fff"/>' for side in (-1, 1))
    return placed(halo(0, 0, 6.5, "#02060c") * 3 + pair, x, y, size, turn)


def bat(x, y, span, colour, turn=0.0):
    """A plump bat in flight."""
    half = (f'<path d="M0-2L2-7L3.6-2.5Q8-3 11-9Q19-7 23 1Q18-2 15.5 3Q12 0 9 5Q6 2.5 3.5 5Q2 7.5-.2 7.5Z" '
            f'fill="{colour}"/><circle cx="1.5" cy=".4" r=".8" fill="#ffcc80"/>')
    return placed(f'{half}<g transform="scale(-1 1)">{half}</g>', x, y, span / 46, turn)


def cascade(rng, x, top, bottom, radius, colours):
    """A fall of water or lava; `colours` is (deep, body, bright)."""
    deep, body, bright = colours
    spine = spline([(x - radius * 0.3, top, 0.6), (x, top + (bottom - top) * 0.14, 0.85),
                    (x + radius * 0.1, top + (bottom - top) * 0.6, 1), (x + radius * 0.1, bottom, 1.2)], 12)
    name = f"cascade{body[1:]}"
    banks = [[(px + side * width * radius, py) for px, py, width in spine] for side in (-1, 1)]
    stops = [(0, deep, 0.6), (0.1, mix(deep, body, 0.5), 0.85), (0.5, body, 0.85), (1, mix(body, bright, 0.6))]
    parts = [linear(name, stops), f'<path d="{polygon(banks[0] + banks[1][::-1])}" fill="url(#{name})"/>']
    for _ in range(round(radius * 5)):
        lane, start = rng.uniform(-1.05, 1.05), rng.randrange(2, len(spine) - 4)
        run = [(px + lane * width * radius, py) for px, py, width in spine[start:start + rng.randint(5, 14)]]
        swell = rng.uniform(0.5, 2.2)
        back = [(px + swell * math.sin(math.pi * index / (len(run) - 1)), py) for index, (px, py) in enumerate(run)]
        parts.append(f'<path d="{polygon(run + back[::-1])}" fill="{rng.choice((deep, bright, bright))}" '
                     f'opacity="{rng.uniform(0.15, 0.55):.2f}"/>')
    parts += [halo(x + rng.uniform(-1.6, 1.7) * radius, bottom - rng.uniform(0, 0.45) * radius,
                   radius * rng.uniform(0.3, 0.8), bright, 0.6) for _ in range(26)]
    return "".join(parts)


def ripples(x, y, radius, colour):
    """Broken rings spreading on water."""
    return "".join(f'<ellipse cx="{x}" cy="{y + ring * radius * 0.02:.1f}" rx="{radius * ring / 4:.1f}" '
                   f'ry="{radius * ring / 34:.1f}" fill="none" stroke="{colour}" stroke-width=".7" '
                   f'stroke-dasharray="{ring * 13} 5 {ring * 4} 9" opacity="{0.62 - ring * 0.11:.2f}"/>'
                   for ring in range(1, 5))


def lantern(x, y, size, chain=0.0):
    """A lit lantern centred on (x, y), `size` high, on a chain of the given length."""
    body = (halo(0, 0, 46, "#ffa63b", 0.55) +
            radial("lantern-glass", [(0, "#fffbe0"), (0.45, "#ffd27a"), (1, "#e8802a")], (0.5, 0.6), 0.6) +
            '<path d="M-5-7Q-10 1-5 8H5Q10 1 5-7Z" fill="url(#lantern-glass)"/>'
            '<path d="M-5-7Q-10 1-5 8M5-7Q10 1 5 8M-2-7Q-4 1-2 8M2-7Q4 1 2 8" fill="none" stroke="#5a2a14" '
            'stroke-width=".7"/>'
            '<path d="M-7.5-6Q-3-9-1.5-12H1.5Q3-9 7.5-6ZM-6 7.5H6L4 10.5H-4Z" fill="#3a1c14" stroke="#a8641c" '
            'stroke-width=".6" stroke-linejoin="round"/>'
            '<circle cy="-13.5" r="1.8" fill="none" stroke="#a8641c" stroke-width=".9"/>')
    top = y - size * 0.62
    links = (f'<path d="{line([(x, top), (x, top - chain)])}" stroke="#1c1016" stroke-width="{size * 0.04:.1f}"/>'
             f'<path d="{line([(x, top), (x, top - chain)])}" stroke="#4a2a1c" stroke-width="{size * 0.085:.1f}" '
             f'stroke-dasharray="{size * 0.07:.1f} {size * 0.15:.1f}" stroke-linecap="round"/>')
    return links + placed(body, x, y, size / 24)


def boat(x, y, length):
    """A little moored boat with a lantern on its curled prow, afloat at (x, y)."""
    hull = (linear("boat-hull", [(0, "#8a5430"), (1, "#1c1626")], (0.8, 0), (0.4, 1)) +
            stroked("M40-18Q52-50 38-60Q26-66 22-54", "#6b4028", 3) +
            '<path d="M-12-12L-40-36" stroke="#6b4a34" stroke-width="2.4" stroke-linecap="round"/>'
            '<path d="M-46-19Q0-17 44-22Q0 0-46-19Z" fill="#b9783a"/>'
            '<path d="M-50-23Q-4-2 48-26Q42-2 26 3H-30Q-44-4-50-23Z" fill="url(#boat-hull)"/>'
            '<path d="M-46-14Q-4 4 44-16M-39-5Q-4 8 37-6" fill="none" stroke="#140e1a" stroke-width=".9" opacity=".6"/>'
            '<path d="M-50-23Q-4-2 48-26" fill="none" stroke="#e0a058" stroke-width="2" stroke-linecap="round"/>')
    return placed(hull + lantern(22, -42, 18), x, y, length / 100)


def moon(x, y, radius):
    """The full moon."""
    craters = "".join(f'<ellipse cx="{cx}" cy="{cy}" rx="{size}" ry="{size * 0.88:.2f}" fill="#8fb4d2" opacity=".38"/>'
                      for cx, cy, size in ((-0.3, -0.35, 0.24), (0.35, 0.1, 0.3), (-0.2, 0.48, 0.16),
                                           (0.28, -0.55, 0.11), (-0.62, 0.12, 0.1), (0.3, 0.64, 0.08)))
    disc = radial("moon", [(0, "#fffef0"), (0.7, "#dcf0ee"), (1, "#a6cce0")], (0.38, 0.35), 0.7)
    return placed(f'{disc}<circle r="1" fill="url(#moon)"/>{craters}', x, y, radius)


def cloud(rng, x, y, length, light, dark):
    """A bank of long wisps, silvered along their tops."""
    parts = [linear("cloud", [(0, light, 0.8), (0.45, mix(light, dark, 0.6), 0.6), (1, dark, 0)])]
    for rise, share in ((-0.05, 0.5), (-0.02, 0.8), (0.015, 1), (0.05, 0.55)):
        centre = rng.uniform(-0.2, 0.2) * length
        crest = [(centre + share * length * (step / 10 - 0.5), length * (rise - share * swell * rng.uniform(0.6, 1.2)))
                 for step, swell in enumerate((0, 0.01, 0.035, 0.04, 0.08, 0.07, 0.04, 0.045, 0.02, 0.008, 0))]
        parts.append(f'<path d="{polygon([*spline(crest), (centre, length * (rise + 0.03))])}" fill="url(#cloud)"/>')
    return placed("".join(parts), x, y)


def lava(rng, x, top, bottom):
    """A lake of lava fed at (x, top), where it is molten; further off it is crusted over and cracked."""
    def corner(column, row):
        nearness = 0.4 * 1.2 ** (row + rng.uniform(-0.35, 0.35))
        return x + (column + rng.uniform(-0.36, 0.36)) * nearness * 26, top + (nearness - 0.4) * 26

    columns, rows = range(-24, 40), range(14)
    grid = {(column, row): corner(column + row % 2 / 2, row) for row in rows for column in columns}
    parts = [linear("lava", [(0, "#ffa034"), (0.3, "#f2641c"), (1, "#c03414")]),
             f'<rect y="{top}" width="100%" height="{bottom - top}" fill="url(#lava)"/>']
    for row in rows[:-1]:
        for column in columns[:-1]:
            corners = [grid[column + right, row + down] for right, down in ((0, 0), (1, 0), (1, 1), (0, 1))]
            centre = between(corners[0], corners[2], 0.5)
            cooled = min(1, math.hypot((centre[0] - x) / 130, (centre[1] - top) / 50))
            plate = rounded_polygon([between(centre, point, 0.4 + 0.5 * cooled) for point in corners], 1 + row * 0.5)
            crust = mix("#e8581c", mix("#240a16", "#481218", rng.random()), cooled)
            parts.append(f'<path d="{plate}" fill="{crust}" stroke="#b02c14" stroke-width=".7"/>')
    return "".join(parts)

"""Rock forms, drawn as relief for `Stage.rock` to light.

A relief colour holds the way a face is turned in red (left to right) and green (up to down), and its nearness in blue.
"""

import math

from ..style import between, polygon
from .shapes import contains, offset_at, spline

FLUTES = (-1, -0.72, -0.3, 0.2, 0.66, 1)


def face(points, across, down, depth, rounding=0.5):
    """One flat face, turned by `across` and `down` (each -1..1), at a nearness of 0..1."""
    channels = ((across + 1) / 2, (down + 1) / 2, depth)
    colour = "#" + "".join(f"{round(255 * min(1, max(0, channel))):02x}" for channel in channels)
    return (f'<path d="{polygon(points)}" fill="{colour}" stroke="{colour}" stroke-width="{rounding:.1f}" '
            'stroke-linejoin="round"/>')


def boulder(rng, x, y, radius_x, radius_y, depth=0.7, tilt=0.0):
    """A chiselled block: a ring of bevels around a front split by a ridge."""
    count = rng.randint(6, 8)
    start = rng.uniform(0, 360)
    angles = [start + (index + rng.uniform(-0.3, 0.3)) * 360 / count for index in range(count)]
    rim = [_block_corner(rng, angle, radius_x, radius_y, tilt) for angle in angles]
    peak = (rng.uniform(-0.3, 0.3) * radius_x, rng.uniform(-0.1, 0.35) * radius_y)
    front = [between(corner, peak, rng.uniform(0.18, 0.48)) for corner in rim]
    rim, front = ([(x + px, y + py) for px, py in ring] for ring in (rim, front))
    parts = [_bevel(rim[index - 1], rim[index], front[index], front[index - 1], depth) for index in range(count)]
    half = count // 2
    for points, side in ((front[:half + 1], angles[half // 2]), (front[half:] + front[:1], angles[half + half // 2])):
        parts.append(face(points, *offset_at(rng.uniform(0.08, 0.26), side), depth))
    return "".join(parts)


def wall(rng, region, size, stretch=1.4, tilt=0.0):
    """A mass of boulders about `size` in radius filling the region, each `stretch` times as wide as high."""
    xs, ys = zip(*region)
    area = (max(xs) - min(xs)) * (max(ys) - min(ys))
    spots = [(rng.uniform(min(xs), max(xs)), rng.uniform(min(ys), max(ys)), rng.uniform(0.8, 1.6))
             for _ in range(round(area / size**2 * 0.9))]
    spots = [spot for spot in spots if contains(region, *spot[:2])]
    spots += [(x, y, rng.uniform(0.5, 1.1)) for x, y in _along(region, size * 0.9)]
    rng.shuffle(spots)
    wide = math.sqrt(stretch)
    return face(region, 0, 0.3, 0) + "".join(
        boulder(rng, x, y, size * grow * wide, size * grow / wide, index / len(spots), tilt + rng.uniform(-9, 9))
        for index, (x, y, grow) in enumerate(spots))


def heap(rng, x, y, radius):
    """A low row of loose stones, `radius` to each side of (x, y)."""
    stones = ((-0.55, -0.02, 0.3), (0.5, -0.02, 0.32), (-0.05, 0.05, 0.36), (0.95, 0.1, 0.17), (-0.92, 0.1, 0.18),
              (0.34, 0.2, 0.2), (-0.44, 0.22, 0.15))
    return "".join(boulder(rng, x + dx * radius, y + dy * radius, size * radius * 1.15, size * radius * 0.72,
                           0.3 + index * 0.1, rng.uniform(-20, 20)) for index, (dx, dy, size) in enumerate(stones))


def peak(rng, x, y, bottom):
    """A mountain with its summit at (x, y), split by crooked ridges."""
    height = bottom - y
    slopes = (-1.5, -0.7, -0.25, 0.15, 0.7, 1.5)
    ridges = [[(x, y)] + [(x + (slope * step / 6 + rng.uniform(-0.08, 0.08)) * height, y + height * step / 6)
                          for step in range(1, 7)] for slope in slopes]
    return "".join(face(left + right[::-1], across, -0.3, 0.5)
                   for left, right, across in zip(ridges, ridges[1:], (-0.7, -0.1, -0.5, 0.7, 0.4)))


def spike(rng, x, y, length, radius, depth=0.8):
    """A dripstone rooted at (x, y): it hangs when `length` is positive and stands when it is negative."""
    profile = (1.5, 1.05, 0.95, 0.68, 0.6, 0.38, 0.26, 0.05)
    return _turned(rng, x, y, y + length, [radius * share for share in profile], depth)


def pillar(rng, x, top, bottom, radius, depth=0.6):
    """A column where two dripstones have met, narrowest near its middle."""
    profile = (3.2, 2.1, 1.6, 1.25, 1.05, 0.8, 0.7, 0.95, 1.15, 1.5, 2.1, 3.4)
    return _turned(rng, x, top, bottom, [radius * share for share in profile], depth)


def fringe(rng, path, gap, length, radius):
    """Dripstones along a path: many short ones and a few up to `length`."""
    spots = _along(path, gap, closed=False)
    rng.shuffle(spots)
    parts = []
    for index, (x, y) in enumerate(spots):
        grow = 0.3 + 0.7 * rng.random() ** 2
        parts.append(spike(rng, x + rng.uniform(-gap, gap) / 2, y, length * grow, radius * (0.4 + 0.6 * grow),
                           0.2 + 0.6 * index / len(spots)))
    return "".join(parts)


def basalt(rng, path, radius, bottom):
    """A cliff of six-sided columns whose tops follow the path."""
    spots = sorted((y + rng.uniform(-1.3, 1.3) * radius, x) for x, y in _across(path, radius * 1.5))
    return "".join(_basalt_column(rng, x, y, radius * rng.uniform(0.9, 1.2), bottom, (index + 1) / len(spots))
                   for index, (y, x) in enumerate(spots))


def _basalt_column(rng, x, y, radius, bottom, depth):
    slope = rng.uniform(-0.15, 0.15)
    corners = [offset_at(radius, angle + rng.uniform(-12, 12)) for angle in range(0, 360, 60)]
    top = [(x + px, y + py * 0.36 + px * slope) for px, py in corners]
    parts = []
    drop = 0
    while y + drop < bottom:
        lean = rng.uniform(-0.1, 0.1)
        for (ax, ay), (bx, by), across in zip(top, top[1:], (0.72, 0, -0.72)):
            side = [(ax, ay + drop), (bx, by + drop), (bx, bottom), (ax, bottom)]
            parts.append(face(side, across + lean, 0.1, depth))
            lip = [(ax, ay + drop), (bx, by + drop), (bx, by + drop + 1), (ax, ay + drop + 1)]
            parts.append(face(lip, across * 0.7, -0.45, depth))
        drop += radius * rng.uniform(2, 6)
    return "".join(parts) + face(top, slope, -0.85, depth, rounding=1)


def _block_corner(rng, angle, radius_x, radius_y, tilt):
    """A corner of a shape between an ellipse and a box."""
    px, py = offset_at(1, angle)
    reach = rng.uniform(0.88, 1.08) / (abs(px) ** 3 + abs(py) ** 3) ** (1 / 3)
    px, py = px * reach * radius_x, py * reach * radius_y
    cosine, sine = offset_at(1, tilt)
    return px * cosine - py * sine, px * sine + py * cosine


def _bevel(first, second, inner_second, inner_first, depth):
    outward = math.degrees(math.atan2(first[0] - second[0], second[1] - first[1]))
    return face([first, second, inner_second, inner_first], *offset_at(0.78, outward), depth, rounding=1.6)


def _turned(rng, x, start, end, radii, depth):
    """A fluted, roughly round form between two heights, with the given radii along it."""
    rows, sway = [], 0
    for index, radius in enumerate(radii):
        sway += rng.uniform(-0.14, 0.14) * radius
        along = (index + rng.uniform(-0.25, 0.25) * (index > 0)) / (len(radii) - 1)
        rows.append((x + sway, start + (end - start) * along, radius * rng.uniform(0.86, 1.14)))
    seams = [spline([(cx + radius * (flute + rng.uniform(-0.16, 0.16) * (abs(flute) < 1)), cy)
                     for cx, cy, radius in rows], 3) for flute in FLUTES]
    down = 0.2 if radii[-1] < radii[0] and end > start else -0.15
    return "".join(face(left + right[::-1], (a + b) / 2, down, depth)
                   for left, right, a, b in zip(seams, seams[1:], FLUTES, FLUTES[1:]))


def _along(path, gap, closed=True):
    """Points about `gap` apart along the path."""
    points = []
    for first, second in zip(path, path[1:] + path[:1] * closed):
        count = max(1, round(math.dist(first, second) / gap))
        points += [between(first, second, step / count) for step in range(count)]
    return points


def _across(path, gap):
    """Points along the path, about `gap` apart from left to right."""
    points = []
    for first, second in zip(path, path[1:]):
        count = max(1, round(abs(second[0] - first[0]) / gap))
        points += [between(first, second, step / count) for step in range(count)]
    return [*points, path[-1]]

"""Glowing crystals."""

from ..style import between, mix, polygon
from .shapes import halo, line, linear, oval_halo, placed, sparkle, stroked

# Each is (deep, body, bright).
MINT = ("#07444c", "#12c094", "#b8ffdc")
VIOLET = ("#261a66", "#7c42ec", "#e8b8ff")
AZURE = ("#0c2a6b", "#1688f4", "#a8f0ff")
ROSE = ("#4a1258", "#e650a4", "#ffd6ec")
AMBER = ("#5e1a1c", "#f87c14", "#ffe490")

LARGEST_GLINT = 6
# The shards of a cluster from back to front: (sideways offset, height, lean in degrees).
CLUSTER = ((-0.12, 0.56, -21), (0.13, 0.8, 19), (0, 1, -3), (-0.2, 0.42, -44), (0.22, 0.36, 43),
           (0.09, 0.46, 14), (-0.1, 0.26, -22), (0.26, 0.18, 58))


def cluster(rng, x, y, height, colours, turn=0.0):
    """A spray of shards growing from (x, y), the tallest `height` long."""
    shards = []
    side = rng.choice((-1, 1))
    for offset, length, lean in CLUSTER:
        length *= height * rng.uniform(0.85, 1.12)
        shards.append(placed(shard(rng, length, length * 0.085 + height * 0.045, colours),
                             side * offset * height * 0.8, height * 0.03, turn=side * lean + rng.uniform(-6, 6)))
    return placed("".join(shards), x, y, turn=turn)


def shard(rng, length, radius, colours):
    """One six-sided crystal standing on the origin, lit from the left and glowing from within."""
    deep, body, bright = colours
    seams = (-1, rng.uniform(-0.55, -0.3), rng.uniform(0.3, 0.55), 1)
    tip = (rng.uniform(-0.25, 0.25) * radius, -length)
    foot = [(seam * radius * 0.68, 0) for seam in seams]
    shoulder = [(seam * radius, -length + radius * (drop + rng.uniform(-0.15, 0.15)))
                for seam, drop in zip(seams, (1.45, 1.8, 1.75, 1.35))]
    sides = ((mix(body, bright, 0.55), mix(deep, body, 0.5)), (body, mix(deep, body, 0.08)),
             (mix(deep, body, 0.3), mix(deep, "#060c1c", 0.3)))
    caps = (bright, mix(body, bright, 0.55), mix(deep, body, 0.85))
    parts = [f'<path d="{polygon([foot[0], shoulder[0], tip, shoulder[3], foot[3]])}" fill="{body}" stroke="{deep}" '
             f'stroke-width="{radius * 0.1:.2f}" stroke-opacity=".6" stroke-linejoin="round"/>']
    for index, ((upper, lower), cap) in enumerate(zip(sides, caps)):
        name = f"shard{body[1:]}-{index}"
        side = [foot[index], shoulder[index], shoulder[index + 1], foot[index + 1]]
        parts += [linear(name, [(0, upper), (0.9, lower)]), f'<path d="{polygon(side)}" fill="url(#{name})"/>',
                  _inner_glints(rng, side, bright),
                  f'<path d="{polygon([shoulder[index], tip, shoulder[index + 1]])}" fill="{cap}"/>']
    edges = (line([between(foot[1], shoulder[1], 0.3), shoulder[1], tip]) + line(shoulder) +
             line([between(foot[3], shoulder[3], 0.45), shoulder[3], tip]))
    parts += [oval_halo(0, -length * 0.4, radius, length * 0.4, mix(body, bright, 0.6), 0.6),
              stroked(edges, bright, min(0.7, radius * 0.06), 0.7)]
    if rng.random() < 0.2 and radius > LARGEST_GLINT:
        glint = min(LARGEST_GLINT, radius * 0.7)
        parts += [halo(*shoulder[1], glint * 1.8, bright, 0.7), sparkle(*shoulder[1], glint)]
    return "".join(parts)


def _inner_glints(rng, side, colour):
    """Slanting planes of light inside one face."""
    parts = []
    for _ in range(2):
        low, slant, width = rng.uniform(0.2, 0.66), rng.uniform(0.06, 0.16), rng.uniform(0.02, 0.16)
        band = [between(side[0], side[1], low), between(side[0], side[1], low + width),
                between(side[3], side[2], low + slant + width * 0.4), between(side[3], side[2], low + slant)]
        parts.append(f'<path d="{polygon(band)}" fill="{colour}" opacity="{rng.uniform(0.1, 0.28):.2f}"/>')
    return "".join(parts)

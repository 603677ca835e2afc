"""What grows in the cavern: mushrooms, ferns, grass, vines and the pines outside."""

import math

from ..style import mix, polygon
from .shapes import halo, line, linear, offset_at, placed, radial, spline, stroked

# Each is (shadow, cap, glow).
PINK_CAP = ("#2c1150", "#c4449e", "#ffc2e6")
TEAL_CAP = ("#0e2450", "#1fa5b4", "#b0ffea")
GOLD_CAP = ("#4a1a30", "#e0783a", "#ffe2a0")


def mushroom(rng, x, y, height, radius, colours, lean=0.0):
    """A mushroom rooted at (x, y) whose cap, `lean` units to one side, shows its glowing gills."""
    cap = placed(_gills(colours), lean, -height, radius / 100, lean / height * 45)
    dome = placed(_dome(rng, colours), lean, -height, radius / 100, lean / height * 45)
    return placed(cap + _stalk(height, radius * 0.13, lean, colours) + dome, x, y)


def toadstools(rng, x, y, height, colours):
    """A family of three small mushrooms."""
    return "".join(mushroom(rng, x + offset * height, y, height * grow, height * grow * 0.56, colours,
                            (offset * 0.7 + rng.uniform(-0.06, 0.06)) * height)
                   for offset, grow in ((0, 1), (-0.36, 0.6), (0.34, 0.42)))


def fern(rng, x, y, length, dark, light, turn=0.0):
    """A fan of arching fronds."""
    return "".join(_frond(x, y, length * rng.uniform(0.7, 1.05), turn - 90 + lean + rng.uniform(-8, 8), lean * 1.3 + 14,
                          mix(dark, light, rng.random())) for lean in (-6, 16, -28, 38, -52, 60))


def grass(rng, x, y, height, dark, light):
    """A tuft of curved blades."""
    blades = []
    for _ in range(11):
        root, tall = rng.uniform(-0.45, 0.45) * height, height * rng.uniform(0.45, 1)
        tip, width = root * 2 + rng.uniform(-0.25, 0.25) * height, height * 0.055
        blades.append(f'<path d="M{root - width:.1f} 0Q{root - width:.1f} {-tall * 0.65:.1f} {tip:.1f} {-tall:.1f}'
                      f'Q{root + width:.1f} {-tall * 0.55:.1f} {root + width:.1f} 0Z" '
                      f'fill="{mix(dark, light, rng.random())}"/>')
    return placed("".join(blades), x, y)


def vine(rng, x, y, length, dark, light, leaf=7.0):
    """A creeper hanging from (x, y)."""
    bends = [(x + rng.uniform(-3.5, 3.5), y + length * step / 5) for step in range(6)]
    stem = spline(bends, round(length / leaf / 3.4))
    leaves = [_leaf(px, py, leaf * rng.uniform(0.8, 1.25) * (1.15 - 0.5 * index / len(stem)),
                    90 + (-1) ** index * rng.uniform(35, 75), mix(dark, light, rng.random()), 0.42)
              for index, (px, py) in enumerate(stem)]
    return stroked(line(stem), dark, leaf * 0.15) + "".join(leaves)


def pine(rng, x, y, height, colour):
    """The silhouette of a distant pine."""
    tiers = [(height * 0.036 * tier * rng.uniform(0.85, 1.15), height * (tier / 7 - 1)) for tier in range(1, 8)]
    side = [point for reach, level in tiers for point in ((reach, level), (reach * 0.45, level - height * 0.02))]
    points = [(0, -height), *side, *((-px, py + height * 0.02) for px, py in reversed(side))]
    return placed(f'<path d="{polygon(points)}" fill="{colour}"/>', x, y)


def _stalk(height, radius, lean, colours):
    shadow, cap, glow = colours
    spine = spline([(0, 0, 1.7), (-lean * 0.12, -height * 0.22, 1.3), (lean * 0.2, -height * 0.6, 0.85),
                    (lean * 0.8, -height * 0.92, 0.85), (lean, -height - radius * 0.6, 1.2)])

    def seam(share):
        return [(px + width * radius * share, py) for px, py, width in spine]

    name = f"stalk{cap[1:]}"
    parts = [linear(name, [(0, glow), (0.22, mix(cap, glow, 0.4)), (0.6, mix(shadow, cap, 0.42)), (1, shadow)]),
             f'<path d="{polygon(seam(-1) + seam(1)[::-1])}" fill="url(#{name})"/>']
    for left, right, colour, opacity in ((0.1, 1, shadow, 0.25), (0.55, 0.9, shadow, 0.3), (-0.85, -0.55, glow, 0.2),
                                         (-0.25, -0.17, shadow, 0.2)):
        parts.append(f'<path d="{polygon(seam(left) + seam(right)[::-1])}" fill="{colour}" opacity="{opacity}"/>')
    stops = [(0, glow), (0.5, mix(cap, glow, 0.45)), (1, mix(shadow, cap, 0.6))]
    skirt = (linear(f"{name}-skirt", stops, end=(1, 0.4)) +
             '<path d="M-.9 0Q0 .3 .9 0Q1 .7 1.6 1.15Q1.2 1.6 .75 1.35Q.3 1.8-.2 1.45Q-.7 1.75-1 1.3Q-1.4 1.4-1.6 1.1'
             f'Q-1 .7-.9 0Z" fill="url(#{name}-skirt)"/>')
    return "".join(parts) + placed(skirt, *spine[15][:2], radius, lean / height * 70)


def _gills(colours):
    shadow, cap, glow = colours
    name = f"gills{cap[1:]}"
    directions = [offset_at(1, angle) for angle in range(0, 360, 8)]
    ribs = "".join(f"M0 -2L{px * 96:.1f} {py * 21 + 2:.1f}" for px, py in directions)
    return (radial(name, [(0, "#ffffff"), (0.35, glow), (1, mix(cap, glow, 0.2))]) +
            f'<ellipse cy="2" rx="98" ry="22" fill="url(#{name})" stroke="{mix(cap, glow, 0.6)}" stroke-width="3"/>'
            f'<path d="{ribs}" stroke="{mix(shadow, cap, 0.7)}" stroke-width="1.1" opacity=".5"/>')


def _dome(rng, colours):
    shadow, cap, glow = colours
    name = f"dome{cap[1:]}"
    lip = "M100 4C84-7 50-12 0-12S-84-7-100 4"
    parts = [radial(name, [(0, mix(cap, glow, 0.35)), (0.35, cap), (1, mix(shadow, cap, 0.18))], (0.3, 0.12), 0.85),
             f'<path d="{lip}C-108-6-92-20-78-36C-58-62-32-76 0-76S58-62 78-36C92-20 108-6 100 4Z" '
             f'fill="url(#{name})"/>',
             f'<path d="{lip}" fill="none" stroke="{mix(cap, glow, 0.55)}" stroke-width="2.6" stroke-linecap="round"/>',
             f'<path d="M-80-29C-60-58-36-72-6-73C-36-67-58-53-80-29Z" fill="{glow}" opacity=".6"/>']
    for px, py, size in ((-62, -31, 9), (-30, -50, 12), (14, -60, 8), (6, -31, 11), (46, -42, 10), (72, -22, 6),
                         (-30, -23, 5), (38, -21, 4), (-82, -14, 4)):
        size *= rng.uniform(0.75, 1.1)
        spot = f'<ellipse rx="{size:.1f}" ry="{size * 0.62:.1f}" fill="{glow}" opacity=".8"/>'
        parts.append(placed(halo(0, 0, size * 2, glow, 0.3) + spot, px + rng.uniform(-3, 3), py, turn=px * 0.5))
    return "".join(parts)


def _frond(x, y, length, heading, curl, colour):
    steps = 17
    stem, leaves = [(x, y)], []
    for step in range(1, steps + 1):
        direction = heading + curl * (step / steps) ** 1.6
        dx, dy = offset_at(length / steps, direction)
        stem.append((stem[-1][0] + dx, stem[-1][1] + dy))
        size = length * (0.025 + 0.15 * math.sin(math.pi * (step / steps) ** 0.8))
        leaves += [_leaf(*stem[-1], size, direction + side, colour, 0.26) for side in (-62, 62)]
    return stroked(line(stem), colour, length * 0.014) + "".join(leaves)


def _leaf(x, y, length, heading, colour, breadth):
    return placed(f'<path d="M0 0Q.35 {-breadth * 1.3:.2f} 1 0Q.35 {breadth * 1.3:.2f} 0 0Z" fill="{colour}"/>',
                  x, y, length, heading)

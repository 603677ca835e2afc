"""Curves, placement and lights for drawings made of thousands of small SVG fragments."""

import math

from ..style import gradient_stops, polygon


def offset_at(radius, degrees):
    """The point at that distance and angle from the origin; 90 degrees is down."""
    return radius * math.cos(math.radians(degrees)), radius * math.sin(math.radians(degrees))


def line(points):
    """Path data for straight lines through the points, left open."""
    return polygon(points)[:-1]


def spline(points, steps=6):
    """Points along a smooth curve through the given ones, `steps` to each span."""
    padded = [points[0], *points, points[-1]]
    curve = []
    for span in zip(padded, padded[1:], padded[2:], padded[3:]):
        for step in range(steps):
            t = step / steps
            curve.append(tuple(b + t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a))) / 2
                               for a, b, c, d in zip(*span)))
    return [*curve, points[-1]]


def contains(corners, x, y):
    """Whether the point lies inside the polygon."""
    edges = zip(corners, corners[1:] + corners[:1])
    return sum((ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay)
               for (ax, ay), (bx, by) in edges) % 2 == 1


def stroked(path, colour, width, opacity=1.0):
    """A path drawn with a round pen."""
    return (f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="{width:.2f}" opacity="{opacity}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def placed(fragment, x, y, scale=1.0, turn=0.0):
    """The fragment scaled, turned clockwise by `turn` degrees and moved to (x, y)."""
    return f'<g transform="translate({x:.2f} {y:.2f}) rotate({turn:.1f}) scale({scale:.3f})">{fragment}</g>'


def linear(name, stops, start=(0, 0), end=(0, 1)):
    """A linear gradient over a shape's own box; a stop is (offset, colour) or (offset, colour, opacity)."""
    return (f'<linearGradient id="{name}" x1="{start[0]}" y1="{start[1]}" x2="{end[0]}" y2="{end[1]}">'
            f'{gradient_stops(stops)}</linearGradient>')


def radial(name, stops, centre=(0.5, 0.5), radius=0.5):
    """A radial gradient over a shape's own box, with stops as for `linear`."""
    return (f'<radialGradient id="{name}" cx="{centre[0]}" cy="{centre[1]}" r="{radius}">'
            f'{gradient_stops(stops)}</radialGradient>')


def halo(x, y, radius, colour, opacity=1.0):
    """A round patch of light that fades to nothing at `radius`."""
    name = f"halo{colour[1:]}"
    fade = [(0, colour, 1), (0.2, colour, 0.6), (0.45, colour, 0.24), (0.72, colour, 0.06), (1, colour, 0)]
    return (radial(name, fade) +
            f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{radius:.2f}" fill="url(#{name})" opacity="{opacity:.2f}"/>')


def oval_halo(x, y, radius_x, radius_y, colour, opacity=1.0):
    """A `halo` stretched into an oval."""
    stretch = f"translate({x:.2f} {y:.2f}) scale({radius_x:.2f} {radius_y:.2f})"
    return f'<g transform="{stretch}">{halo(0, 0, 1, colour, opacity)}</g>'


def sparkle(x, y, radius, colour="#ffffff", turn=0.0):
    """A four-pointed glint."""
    star = f'<path d="M0-1Q.1-.1 1 0Q.1 .1 0 1Q-.1 .1-1 0Q-.1-.1 0-1Z" fill="{colour}"/>'
    return placed(star, x, y, radius, turn)

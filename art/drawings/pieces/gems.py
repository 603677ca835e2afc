"""Set 1: cut gems. Each facet is lit by the way it faces."""

import math

from ..style import WHITE, Sketch, Tones, between, circle, mix, polar, polygon, sparkle

# Gems have smaller frames than other pieces, so the same ink is wider in drawing units.
GEM_OUTLINE = 3.2
TOWARDS_LIGHT = (-0.55, -0.83)

# Light that has passed through a gem is richer than light off a surface.
GEM_TONES = {
    "white": Tones(WHITE, "#cfe2fa", "#6780c4"),
    "yellow": Tones("#fff98a", "#ffd90f", "#c98200"),
    "green": Tones("#9cfb5c", "#1fbf38", "#03652f"),
    "red": Tones("#ff8085", "#fa1f3f", "#92062e"),
    "blue": Tones("#62dcff", "#1583fa", "#1030a8"),
    "brown": Tones("#cf8e52", "#82431c", "#401b10"),
    "orange": Tones("#ffc24d", "#ff7c08", "#bd3500"),
}


def mirrored(half: list) -> list:
    """A clockwise outline from its right half, listed from the top down."""
    return half + [(-x, y) for x, y in reversed(half) if x]


def tone(tones: Tones, brightness: float) -> str:
    """The material's colour from deep shade (-1) through its base (0) to glare (1)."""
    ramp = (mix(tones.dark, "#1a0a30", 0.2), mix(tones.dark, tones.base, 0.35), tones.base,
            tones.light, mix(tones.light, WHITE, 0.8))
    position = (max(-1, min(0.999, brightness)) + 1) * 2
    return mix(ramp[int(position)], ramp[int(position) + 1], position % 1)


def facing(start, end) -> float:
    """How squarely (-1 to 1) an edge of a clockwise outline faces the light."""
    outward = (end[1] - start[1], start[0] - end[0])
    return sum(a * b for a, b in zip(outward, TOWARDS_LIGHT)) / math.dist(start, end)


def facet(sketch: Sketch, corners: list, tones: Tones, brightness: float, sheen: float = 0.2) -> None:
    """One polished face with a bright edge."""
    stops = [(0, tone(tones, brightness + sheen)), (1, tone(tones, brightness - sheen))]
    path = polygon(corners)
    paint = sketch.linear(stops, (0.1, 0), (0.8, 1))
    sketch.fill(path, paint, stroke=paint, stroke_width=0.6, stroke_linejoin="round")
    sketch.stroke(path, tone(tones, brightness + 0.7), 0.8, stroke_opacity=0.35)


def edges(points: list) -> list:
    """Each side of a closed outline as (start, end)."""
    return list(zip(points, points[1:] + points[:1]))


def _table(sketch: Sketch, table: list, centre, tones: Tones) -> None:
    """The flat top, through which the underside's facets catch the light from the far side."""
    for index, (start, end) in enumerate(edges(table)):
        brightness = -0.1 - 0.42 * facing(start, end) + (0.12 if index % 2 else -0.12)
        colour = tone(tones, brightness)
        sketch.fill(polygon([start, end, centre]), colour, stroke=colour, stroke_width=0.5)
    x, y = centre
    with sketch.inside(polygon(table)):
        sketch.glow(circle(x + 9, y + 15, 22), tones.light, 0.7)
        glare = polygon([(x - 40, y + 26), (x - 40, y - 40), (x + 36, y - 40)])
        fade = [(0.2, mix(tones.light, WHITE, 0.7), 0.95), (0.55, tones.light, 0.3)]
        sketch.fill(glare, sketch.linear(fade, end=(1, 1)))
    rim = sketch.linear([(0, WHITE), (1, tones.light, 0.7)], (0, 0), (1, 1))
    sketch.stroke(polygon(table), rim, 1.5)


def _brilliant(sketch: Sketch, girdle: list, centre, tones: Tones) -> None:
    """A crown of alternating triangles round a table."""
    table = [between(centre, between(start, end, 0.5), 0.66) for start, end in edges(girdle)]
    for index, (start, end) in enumerate(edges(girdle)):
        before, apex = table[index - 1], table[index]
        lit = facing(start, end)
        facet(sketch, [start, end, apex], tones, 0.7 * lit - 0.25)
        facet(sketch, [before, start, apex], tones, 0.62 * facing(before, apex) + 0.2)
    _table(sketch, table, centre, tones)


def _stepped(sketch: Sketch, girdle: list, centre, tones: Tones) -> None:
    """Two bevelled steps round a table."""
    for outer, inner, lift in ((1, 0.77, -0.16), (0.77, 0.55, 0.12)):
        for start, end in edges(girdle):
            corners = [between(centre, point, share)
                       for point, share in ((start, outer), (end, outer), (end, inner), (start, inner))]
            facet(sketch, corners, tones, 0.72 * facing(start, end) + lift)
    _table(sketch, [between(centre, point, 0.55) for point in girdle], centre, tones)


def _profile(sketch: Sketch, girdle: list, centre, tones: Tones) -> None:
    """A brilliant seen from the side: a crown above a pointed pavilion."""
    top_right, right, tip, left, top_left = girdle
    belt = [between(left, right, share) for share in (0, 0.27, 0.73, 1)]
    top = [top_left, between(top_left, top_right, 0.5), top_right]
    for index, (crown, pavilion) in enumerate(((0.4, -0.15), (0.6, 0.15), (-0.4, -0.65))):
        facet(sketch, [belt[index], belt[index + 1], top[index]], tones, crown)
        facet(sketch, [belt[index], belt[index + 1], tip], tones, pavilion, 0.35)
    for index, brightness in enumerate((-0.1, 0.05)):
        facet(sketch, [top[index], top[index + 1], belt[index + 1]], tones, brightness, 0.3)
    sketch.fill(polygon([belt[1], centre, tip]), WHITE, opacity=0.8)
    sketch.fill(polygon([belt[2], between(belt[2], tip, 0.55), between(right, tip, 0.3)]), "#e6d4ff", opacity=0.6)
    sketch.fill(polygon([belt[1], between(belt[1], tip, 0.5), between(left, tip, 0.3)]), "#8fd8f5", opacity=0.6)
    sketch.stroke(polygon([left, right]), tones.light, 1.6)


# Colour: (cut, outline, centre, where the glint sits).
CUTS = {
    "white": (_profile, mirrored([(29, -41), (46.5, -13), (0, 46)]), (6, 2), (-21, -14)),
    "yellow": (_stepped, mirrored([(4, -46.5), (46.5, -4), (46.5, 4), (4, 46.5)]), (0, 0), (-12, -15)),
    "green": (_stepped, mirrored([(26, -45), (41, -30), (41, 30), (26, 45)]), (0, 0), (-19, -22)),
    "red": (_brilliant, mirrored([(0, -30), (15, -43), (35, -42), (46.5, -24), (45, 3), (26, 28), (0, 46)]),
            (0, -2), (-25, -22)),
    "blue": (_brilliant, mirrored([(0, -46.5), (22, -22), (39, 6), (37, 31), (15, 46)]), (0, 10), (-14, -7)),
    "brown": (_brilliant, [polar(46, turn) for turn in range(15, 360, 30)], (0, 0), (-20, -21)),
    "orange": (_stepped, mirrored([(10, -44), (46.5, 26), (38, 43)]), (0, 10), (-9, -13)),
}


def draw(sketch: Sketch, colour: str) -> None:
    """The gem of a colour."""
    cut, girdle, centre, glint = CUTS[colour]
    tones = GEM_TONES[colour]
    sketch.outline(polygon(girdle), GEM_OUTLINE)
    cut(sketch, girdle, centre, tones)
    sketch.crescent(polygon(girdle), (-1.6, -1.8), tones.light, 0.3, 0.6)
    sketch.glow(circle(*glint, 9), WHITE, 0.6)
    sketch.fill(sparkle(*glint, 13), WHITE)

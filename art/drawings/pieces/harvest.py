"""Set 5: mushrooms and cave fruit."""

from ..quorble import IVORY, LEAF
from ..style import INK, WHITE, Sketch, Tones, circle, ellipse, mix, polygon, star_points

TWIG = Tones("#c99a68", "#85562f", "#4a2a18")


def _spots(sketch: Sketch, spots, colour: str, shadow: str) -> None:
    """Raised oval spots from (x, y, rx, ry) rows."""
    for x, y, rx, ry in spots:
        sketch.fill(ellipse(x + 0.7, y + 1.4, rx, ry), shadow, opacity=0.5)
        sketch.fill(ellipse(x, y, rx, ry), colour)


def _ghost_cap(sketch: Sketch, tones: Tones) -> None:
    """A pale mushroom with a crooked, pointed cap like a witch's hat."""
    sketch.solid("M-11 10C-10 25-15 31-15 38C-14 48 15 48 16 38C15 31 10 25 11 10Z",
                 Tones(tones.light, mix(tones.base, tones.dark, 0.2), tones.dark), 0.5)
    sketch.fill("M-11 18H11L12 29Q0 31-11 26Z", tones.dark, opacity=0.7)
    sketch.solid(
        "M13-46C19-45 16-38 17-32C20-14 30-4 41 7C48 15 38 22 30 18C25 25 15 24 11 20C5 25-5 25-11 20"
        "C-15 24-25 25-30 18C-38 22-48 15-41 7C-29-5-25-20-15-32C-8-41 3-47 13-46Z", tones)
    spots = ((3, -25, 4.4, 5), (13, -3, 6, 5.5), (-9, 2, 5, 4.6), (-27, 9, 3.4, 3), (28, 9, 3, 2.8), (2, 13, 2.6, 2.2))
    _spots(sketch, spots, mix(tones.dark, "#d9ccff", 0.6), WHITE)
    sketch.gloss(-14, -20, 10, 3.2, -58)


def _chanterelle(sketch: Sketch, tones: Tones) -> None:
    """A golden funnel with gills under a frilled rim."""
    with sketch.placed(0, 0, -12, 0.97):
        sketch.solid("M-39-16C-32 4-13 8-13 24C-13 31-20 33-20 39C-19 48 10 48 13 37C15 31 14 28 16 22"
                     "C19 9 33 4 39-16Z", tones, 0.7)
        sketch.glow(ellipse(0, -7, 34, 12), tones.dark, 0.8)
        for gill in ("M-29-12Q-6 6-6 28Q-10 8-32-10Z", "M-12-8Q-2 6-2 20Q-6 6-16-8Z", "M2-8Q6 14 0 36Q2 14-2-8Z",
                     "M17-8Q9 6 8 18Q7 4 13-8Z", "M32-11Q15 6 11 22Q12 4 28-11Z"):
            sketch.fill(gill, tones.dark)
        sketch.solid(
            "M-42-26C-40-35-30-37-25-37C-19-45-7-44-2-42C6-46 18-44 23-38C33-39 42-33 42-26"
            "C50-17 41-7 32-11C28-3 17-3 12-9C7-1-6-1-11-9C-17-2-28-3-32-11C-41-7-50-17-42-26Z", tones, 0.6, 2.8)
        sketch.fill(ellipse(1, -25, 19, 7.5), sketch.linear([(0, tones.dark, 0.9), (1, tones.base, 0.1)]))
        _spots(sketch, ((29, -22, 3.4, 2.6), (21, -14, 2.2, 1.8), (-22, -15, 3, 2.4)), "#fffde0", tones.dark)
        sketch.gloss(-28, -29, 8, 3.2, -28)


def _pear(sketch: Sketch, tones: Tones) -> None:
    """A freckled moss pear."""
    with sketch.placed(turn=10):
        sketch.solid("M-3-28Q-4-38-1-45L5-44Q3-36 4-28Z", TWIG, 0.25)
        sketch.solid("M-3-35C-8-47-26-46-36-34C-26-25-11-25-3-35Z", LEAF, 0.35)
        sketch.stroke("M-7-35Q-17-38-27-35", LEAF.dark, 1.6)
        sketch.solid("M0-31C14-31 17-19 20-10C23-1 36 4 36 20C36 38 18 46 0 45C-18 46-36 38-36 20"
                     "C-36 4-23-1-20-10C-17-19-14-31 0-31Z", tones)
        _spots(sketch, ((15, 15, 3.4, 3.4), (22, 23, 2, 2), (10, 27, 2.5, 2.5)), tones.light, tones.dark)
        sketch.gloss(-21, 11, 9, 4.4, -55)
        sketch.gloss(-8, -19, 6, 3, -65)


def _toadstool(sketch: Sketch, tones: Tones) -> None:
    """A broad spotted cap on a plump stalk."""
    sketch.solid(ellipse(0, 10, 38, 10), Tones("#d9a988", "#b27a62", "#6b3a38"), 0.3)
    sketch.solid("M-11 6C-12 20-18 27-17 36C-15 48 15 48 17 36C18 27 12 20 11 6Z", IVORY, 0.6, 2.6)
    cap = "M0-43C26-43 40-22 46-2C49 12 24 11 0 11C-24 11-49 12-46-2C-40-22-26-43 0-43Z"
    sketch.solid(cap, tones)
    with sketch.inside(cap):
        spots = ((7, -29, 8, 5.5), (-9, -8, 8, 6.5), (24, -8, 7, 6.5), (-35, -4, 4.5, 5.5),
                 (8, 2, 3, 2.4), (30, -26, 3, 4))
        _spots(sketch, spots, "#fff3e2", tones.dark)
    sketch.gloss(-21, -27, 10, 3.8, -42)


def _berries(sketch: Sketch, tones: Tones) -> None:
    """Three glow-berries in a heap."""
    sketch.solid("M12-22C14-40 32-45 44-40C44-25 30-15 12-22Z", LEAF, 0.35)
    for x, y in ((-3, -20), (22, 17), (-21, 20)):
        sketch.solid(circle(x, y, 24), tones, 0.75)
        crown = polygon(star_points(5, 7.5, 3.8, x + 5, y + 1))
        sketch.stroke(crown, tones.light, 3.4, stroke_opacity=0.6)
        sketch.fill(crown, mix(tones.dark, INK, 0.4))
        sketch.gloss(x - 10, y - 12, 7, 3.6, -40)


def _acorn(sketch: Sketch, tones: Tones) -> None:
    """A polished nut under a scaly cup."""
    cup_tones = Tones(mix(tones.light, tones.base, 0.4), mix(tones.base, tones.dark, 0.4), tones.dark)
    with sketch.placed(turn=-18):
        sketch.solid("M-4-30Q-5-40-1-46L7-44Q4-38 5-30Z", cup_tones, 0.25)
        sketch.solid("M-32-6C-35 22-20 37-5 43L0 48L5 43C20 37 35 22 32-6Z",
                     Tones("#e5b57f", mix(tones.base, tones.light, 0.25), tones.dark))
        sketch.gloss(-19, 17, 11, 3.6, 66)
        cup = "M0-35C26-35 40-22 40-7C40 3 22 1 0 1C-22 1-40 3-40-7C-40-22-26-35 0-35Z"
        sketch.solid(cup, cup_tones, 0.7)
        with sketch.inside(cup):
            for row, y in enumerate((-29, -20, -11)):
                scales = f"M{-42 - 7 * (row % 2)} {y}" + "q7 11 14 0" * 7
                sketch.stroke(scales, tones.light, 1.6, stroke_opacity=0.65, transform="translate(0 -1.8)")
                sketch.stroke(scales, tones.dark, 2)


def _lantern(sketch: Sketch, tones: Tones) -> None:
    """A papery lantern fruit, lit from within."""
    sketch.solid("M-4-24C-6-38 2-47 18-46L18-40C8-41 3-36 4-24Z", LEAF, 0.25)
    sketch.solid("M0-28C10-35 20-33 25-28C40-28 45-12 41 2C36 22 12 32 0 47C-12 32-36 22-41 2"
                 "C-45-12-40-28-25-28C-20-33-10-35 0-28Z", tones)
    sketch.glow(circle(0, 4, 26), "#ffe98c", 0.85)
    for rib in ("M0-28Q-4 6 0 46Q4 6 0-28Z", "M-24-28C-36 0-12 24 0 46C-14 20-29-2-24-28Z",
                "M24-28C36 0 12 24 0 46C14 20 29-2 24-28Z"):
        sketch.fill(rib, tones.dark, opacity=0.75)
    sketch.gloss(-15, -19, 8, 3.4, -55)
    sketch.stroke("M-33-18Q-37-12-36-4", WHITE, 3, stroke_opacity=0.7)


CROPS = {
    "white": _ghost_cap,
    "yellow": _chanterelle,
    "green": _pear,
    "red": _toadstool,
    "blue": _berries,
    "brown": _acorn,
    "orange": _lantern,
}

"""Set 4: sweets."""

from ..style import INK, WHITE, Sketch, Tones, circle, ellipse, mix, polar, rounded_box, rounded_polygon, xy

DOUGH = Tones("#ffe9bd", "#eeb86e", "#a8642c")
PAPER = Tones("#ffffff", "#f4ead9", "#ad9c94")
FOIL = Tones("#f6f8ff", "#c4cdec", "#7480b8")
SPRINKLE_COLOURS = ("#ffffff", "#ffb3dc", "#d6fbff")


def _cupcake(sketch: Sketch, tones: Tones) -> None:
    """A cloud of vanilla frosting with sugar pearls, in a pleated case."""
    sketch.solid(rounded_polygon([(-35, 6), (35, 6), (26, 45), (-26, 45)], 8), FOIL, 0.5)
    for x in (-22, -8, 8, 22):
        sketch.stroke(f"M{x} 12L{x * 0.75} 41", FOIL.dark, 2.6, stroke_opacity=0.7)
        sketch.stroke(f"M{x + 3} 12L{x * 0.75 + 2.6} 40", WHITE, 1.6, stroke_opacity=0.8)
    sketch.solid(
        "M6-46C6-38 22-39 25-26C35-25 39-17 37-10C49-4 46 15 31 14C27 22 15 22 11 16C6 23-6 23-11 16"
        "C-15 22-27 22-31 14C-46 15-49-4-37-10C-39-19-32-26-24-27C-19-39-4-37 6-46Z", tones, 0.7, 2.8)
    sketch.glow(ellipse(-5, -8, 30, 20), WHITE)
    for fold in ("M25-26C16-13-10-11-25-18C-10-15 12-18 25-26Z", "M37-10C22 6-14 7-32-2C-12 2 18 1 37-10Z"):
        sketch.fill(fold, tones.dark, opacity=0.85)
    for x, y, colour in ((-22, 8, "#ffb3dc"), (2, 11, "#9fe0f5"), (24, 6, "#ffb3dc"), (-8, -6, "#c9b3ff"),
                         (17, -10, "#9fe0f5"), (3, -26, "#ffb3dc")):
        sketch.body(circle(x, y, 3), Tones(WHITE, colour, tones.dark))
    sketch.gloss(-13, -28, 7, 3, -32)


def _bonbon(sketch: Sketch, tones: Tones) -> None:
    """A striped lemon drop with twisted wrapper ends."""
    for turn in (-42, 138):
        with sketch.placed(turn=turn):
            sketch.solid("M24-5L44-20Q52-17 49-9Q55 0 49 9Q52 17 44 20L24 5Z", tones, 0.4)
            sketch.stroke("M31-2L46-8M31 2L46 8", tones.dark, 2)
    ball = circle(0, 0, 31)
    sketch.outline(ball)
    sketch.body(ball, tones)
    with sketch.inside(ball), sketch.placed(turn=-42):
        for x in (-24, -5, 14):
            sketch.stroke(f"M{x - 3}-34Q{x + 17} 0 {x - 3} 34", "#fffce0", 6.5, stroke_opacity=0.9)
    sketch.shade(ball, tones, 0.9)
    sketch.gloss(-12, -17, 10, 5)


def _jelly(sketch: Sketch, tones: Tones) -> None:
    """A fluted jelly, fresh from its mould."""
    mould = (
        "M-27-27C-25-38-15-39-11-36C-6-41 6-41 11-36C15-39 25-38 27-27C30-8 38 8 44 25"
        "C47 37 34 41 26 38C21 44 6 46 0 42C-6 46-21 44-26 38C-34 41-47 37-44 25C-38 8-30-8-27-27Z")
    sketch.solid(mould, tones)
    sketch.glow(ellipse(4, 22, 33, 18), tones.light, 0.9)
    flutes = "M-17-20Q-19 12-26 38Q-26 10-17-20ZM0-17Q-4 14 0 42Q4 14 0-17ZM17-20Q19 12 26 38Q26 10 17-20Z"
    sketch.fill(flutes, tones.dark, opacity=0.6)
    top = "M-25-27Q-23-37-11-34Q0-40 11-34Q23-37 25-27Q24-20 15-20Q8-14 0-18Q-8-14-15-20Q-24-20-25-27Z"
    sketch.fill(top, sketch.linear([(0, mix(tones.light, WHITE, 0.6)), (1, mix(tones.light, tones.base, 0.3))]))
    for x, y, length, turn in ((-29, 6, 14, -72), (-11, 4, 14, -85), (8, 0, 9, -94)):
        sketch.gloss(x, y, length, 2.7, turn)


def _lollipop(sketch: Sketch, tones: Tones) -> None:
    """A cherry swirl on a stick."""
    with sketch.placed(turn=-40):
        sketch.solid(rounded_box(-4, 20, 8, 37, 4), PAPER, 0.3)
    with sketch.placed(-7, -7):
        disc = circle(0, 0, 38)
        sketch.outline(disc)
        sketch.body(disc, tones)
        with sketch.inside(disc):
            for turn in range(0, 360, 72):
                sketch.fill("M0 0C-5-20 12-36 33-26L40-12C24-28 4-20 0 0Z", "#ffe3e6", transform=f"rotate({turn})")
        sketch.shade(disc, tones)
        sketch.gloss(-17, -22, 11, 5, -38)


def _doughnut(sketch: Sketch, tones: Tones) -> None:
    """A ring with blueberry icing and sprinkles."""
    hole = "M-11-3A11 10 0 1 0 11-3A11 10 0 1 0-11-3Z"
    ring = ellipse(0, 1, 45, 43) + hole
    icing = (
        "M-45 1A45 43 0 0 1 45 1C45 14 41 20 36 21C30 23 32 33 24 34C17 35 15 30 10 32C5 35 3 40-4 39"
        "C-11 38-11 31-17 30C-22 29-25 33-31 29C-36 25-34 20-39 17C-43 14-45 9-45 1Z") + hole
    sketch.solid(ring, DOUGH, 0.5)
    sketch.body(icing, tones)
    sketch.shade(icing, tones, 0.8)
    sketch.stroke(hole, INK, 2.4)
    for index, turn in enumerate(range(0, 290, 36)):
        x, y = polar(31 if index % 2 else 23, turn, 0, -3)
        with sketch.placed(x, y, turn=index * 67):
            sketch.stroke("M-3 1H3", tones.dark, 4.4, stroke_opacity=0.5)
            sketch.stroke("M-3 0H3", SPRINKLE_COLOURS[index % len(SPRINKLE_COLOURS)], 3.6)
    sketch.gloss(-23, -25, 11, 4.4, -42)


def _chocolate(sketch: Sketch, tones: Tones) -> None:
    """Four squares of a chocolate bar."""
    with sketch.placed(turn=-7):
        slab = Tones(tones.base, mix(tones.base, tones.dark, 0.55), tones.dark)
        sketch.solid(rounded_box(-39, -39, 78, 79, 9), slab, 0.5)
        for x, y in ((-19, -19), (18, -19), (-19, 18), (18, 18)):
            with sketch.placed(x, y):
                slopes = (mix(tones.light, WHITE, 0.15), mix(tones.base, tones.dark, 0.5), tones.dark,
                          mix(tones.light, tones.base, 0.4))
                for quarter, colour in enumerate(slopes):
                    sketch.fill("M-16.5-16.5H16.5L0 0Z", colour, transform=f"rotate({90 * quarter})")
                top = [(0, mix(tones.light, tones.base, 0.4)), (1, tones.base)]
                sketch.fill(rounded_box(-11.5, -11.5, 23, 23, 3), sketch.linear(top, end=(0.7, 1)))
                sketch.stroke("M-10-1V-8Q-10-10-8-10H3", "#ffe9cf", 2, stroke_opacity=0.8)


def _slice(sketch: Sketch, tones: Tones) -> None:
    """A sugared slice of candied orange."""
    with sketch.placed(-5, -13, turn=-32, scale=0.97):
        rind = "M-39-10H39Q47-10 47 0A47 54 0 0 1-47 0Q-47-10-39-10Z"
        sketch.solid(rind, Tones(tones.light, mix(tones.base, tones.dark, 0.15), tones.dark), 0.6)
        sketch.fill("M-39-9H39V0A39 44 0 0 1-39 0Z", "#ffdc9a")
        for start in range(90, 270, 45):
            arc = [(x, y * 1.22 - 6) for x, y in (polar(39, start + step) for step in (2, 22.5, 43))]
            segment = rounded_polygon([polar(3, start + 22.5, 0, -6), *arc], 9)
            sketch.body(segment, Tones(mix(tones.light, tones.base, 0.35), tones.base, tones.base))
            sketch.crescent(segment, (1, 2.5), tones.dark, 0.5, 0.45)
            sketch.stroke(f"M{xy(polar(20, start + 22))}L{xy(polar(26, start + 22))}", WHITE, 2.6, stroke_opacity=0.6)
        sketch.stroke("M-39-8H10", WHITE, 2.6, stroke_opacity=0.9)
        for turn in range(104, 262, 17):
            sketch.fill(circle(*polar(43, turn, 0, 5), 1.2), WHITE, opacity=0.75)


SWEETS = {
    "white": _cupcake,
    "yellow": _bonbon,
    "green": _jelly,
    "red": _lollipop,
    "blue": _doughnut,
    "brown": _chocolate,
    "orange": _slice,
}

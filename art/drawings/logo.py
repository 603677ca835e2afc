"""The game's logo."""

from .interface import lettering
from .interface.lettering import Line
from .interface.materials import AMBER, AMETHYST, JADE, LAGOON, RUBY, cluster, glint, jewel, moved, ribbon
from .quorble import IVORY, SIDES, THROAT, TONGUE
from .style import INK, MINT, PIECE_COLOURS, STONE_DARK, WHITE, Sketch, circle, ellipse

WIDTH, HEIGHT = 250, 130
NAME = Line(125, 56, 49, 212, arch=9, bounce=0.8, flare=0.1, tracking=8)
WORD = Line(125, 100, 20, 104, arch=4.5, bounce=0.5, tracking=10)
# The third letter of the name is not written: a quorble sits in its place.
CREATURE_LETTER = 2
CREATURE_PLACE = (103, 51)
RIBBONS = {"Match": AMETHYST, "Slider": RUBY}


def logo(word: str) -> str:
    """The logo over the word "Match" or "Slider", as a fragment within 0..250 by 0..130."""
    sketch = Sketch(f"logo-{word}")
    letters = lettering.letter_paths("QUORBLE", NAME)
    _backing(sketch, "".join(letters))
    _crystals(sketch)
    ribbon(sketch, WORD.x, WORD.y + 1.5, 134, 32, 6, RIBBONS[word])
    lettering.raised(sketch, letters[:CREATURE_LETTER] + letters[CREATURE_LETTER + 1:], AMBER, NAME.height)
    with moved(sketch, *CREATURE_PLACE, 0.5, -4):
        _creature(sketch)
    lettering.raised(sketch, lettering.letter_paths(word.upper(), WORD), JADE._replace(light="#e6fff3"), WORD.height)
    jewel(sketch, 58, 104, 9.5, PIECE_COLOURS["blue"], 6, -12)
    jewel(sketch, 192, 104, 9.5, PIECE_COLOURS["green"], 6, 12)
    for x, y, radius in ((27, 39, 7), (131, 29, 5), (192, 33, 4)):
        glint(sketch, x, y, radius, AMBER.light)
    return sketch.svg()


def _crystals(sketch: Sketch) -> None:
    """The crystals that grow up from behind the name."""
    for x, y, length, turn, tones in (
        (58, 33, 24, -18, AMETHYST), (211, 36, 23, 24, LAGOON), (160, 30, 22, 6, RUBY),
    ):
        cluster(sketch, x, y, length, turn, tones)


def _backing(sketch: Sketch, name: str) -> None:
    """The mint-edged slab that follows the letters and keeps them clear of any background."""
    slab = name + ellipse(NAME.x, 70, 80, 22) + ellipse(NAME.x, 50, 102, 22)
    for paint, spread in ((INK, 8.6), (MINT, 7.3), (STONE_DARK, 5.9)):
        lettering.extrude(sketch, slab, paint, 5, spread)


def _creature(sketch: Sketch) -> None:
    """A horned quorble whose laugh makes it an O."""
    for side in SIDES:
        with sketch.group(transform=side):
            sketch.solid("M31-27C43-40 42-57 33-68C29-56 21-50 10-46Z", IVORY, 0.5, 4.5)
    sketch.solid("M0-52C28-52 41-28 41 3C41 36 27 56 0 56C-27 56-41 36-41 3C-41-28-28-52 0-52Z", JADE, 1, 5)
    sketch.gloss(-14, -43, 8, 2.8, -25)
    mouth = "M-23 3Q0 12 23 2C24 28 13 41 0 41C-13 41-23 28-23 3Z"
    sketch.outline(mouth, 2.6)
    sketch.fill(mouth, THROAT)
    with sketch.inside(mouth):
        sketch.fill(ellipse(1, 39, 16, 13), TONGUE)
        sketch.fill("M-18 2L-12 18L-6 5ZM6 5L12 17L18 2Z", WHITE)
    sketch.stroke("M-29 6Q-26 0-20-1M29 5Q26-1 20-2", INK, 3)
    for x in (-15, 15):
        eye = ellipse(x, -19, 12.5, 14)
        sketch.outline(eye, 2.4)
        sketch.fill(eye, sketch.linear([(0, "#bcc8e6"), (0.35, WHITE)]))
        sketch.fill(ellipse(x * 0.87, -17.5, 9.2, 10.4), sketch.linear([(0.45, INK), (1, AMETHYST.base)]))
        sketch.fill(circle(x * 0.87 - 3.2, -21.5, 3.6) + circle(x * 0.87 + 3.8, -13.5, 1.6), WHITE)

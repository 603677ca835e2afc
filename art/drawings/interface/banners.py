"""The announcements that appear over the board, and the titles of the three modes."""

from ..style import WHITE, Sketch, Tones, element
from . import lettering
from .lettering import Line
from .materials import AMBER, AMETHYST, CREAM, JADE, LAGOON, RUBY, glint, jewel, picture, ribbon

BANNER_SIZE = (254, 80)
TITLE_SIZE = (130, 34)
PEARL = Tones("#fffbea", "#ffdf9e", "#b0702e")
FROST = Tones("#e6fff3", "#63e6b0", JADE.dark)
# Frame name: words, letter colour, ribbon colour and jewel colour.
BANNERS = {
    "GET-READY": ("GET READY!", AMBER, LAGOON, RUBY),
    "LEVEL-UP": ("LEVEL UP!", AMBER, AMETHYST, JADE),
    "NO-MOVE": ("NO MOVES!", PEARL, RUBY, LAGOON),
    "NEW-MONSTER": ("NEW GEMS!", FROST, AMETHYST, RUBY),
}
MODE_COLOURS = {"ARCADE": RUBY, "SCORE PANIC": AMETHYST, "ZEN": JADE}


def frames() -> dict[str, str]:
    """The lettered frames of the game sheet."""
    banners = {name: picture(*BANNER_SIZE, _banner, *row) for name, row in BANNERS.items()}
    titles = {f"{mode.replace(' ', '-')}-MODE": picture(*TITLE_SIZE, _title, mode) for mode in MODE_COLOURS}
    return banners | titles


def _banner(sketch: Sketch, text: str, letters: Tones, cloth: Tones, gems: Tones) -> None:
    """Big letters that burst out of a ribbon, with a heavy shadow to lift them off the pieces."""
    line = Line(0, -5.5, 30, 174, arch=6.5, bounce=0.8, tracking=10)
    with sketch.group(filter=_halo(sketch)):
        ribbon(sketch, 0, -3, 200, 40, 8, cloth)
    lettering.raised(sketch, lettering.letter_paths(text, line), letters, line.height)
    for side in (-1, 1):
        jewel(sketch, side * 100, 2, 8, gems, 6, side * 10)
    for x, y, radius in ((-92, -17, 6), (52, -26, 4.5), (-30, 15, 3.5)):
        glint(sketch, x, y, radius, WHITE)


def _halo(sketch: Sketch) -> str:
    """A filter that lays a dense, soft shadow all round a drawing."""
    blur = element("feGaussianBlur", stdDeviation=2.4, result="halo", **{"in": "SourceAlpha"})
    layers = "".join(element("feMergeNode", **{"in": layer}) for layer in ("halo",) * 4 + ("SourceGraphic",))
    return sketch.define("filter", blur + element("feMerge", layers), y=-0.3, height=1.6)


def _title(sketch: Sketch, mode: str) -> None:
    """A small ribbon that crowns the shrine."""
    ribbon(sketch, 0, 0.2, 104, 19, 2.6, MODE_COLOURS[mode])
    lettering.label(sketch, mode, Line(0, -0.6, 11.5, 92, arch=2.2, bounce=0.3, tracking=9), CREAM)

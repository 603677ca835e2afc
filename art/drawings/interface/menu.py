"""The menu sheet: the standing stone, its buttons and the two logos."""

import random

from .. import logo
from ..style import MINT, PIECE_COLOURS, STONE_DARK, STONE_DARKEST, Sketch, document, ellipse
from . import buttons, icons
from .buttons import Button, caption, listed
from .materials import (
    AMBER, AMETHYST, BLACK, JADE, LAGOON, PIT, ROCK, RUBY, centred_box, cluster, corner_braces, course, crest, glint,
    gold_wire, jewel, masonry, moss, moved, picture, shadow, toadstool,
)

PANEL_SIZE = (292, 364)
# The buttons' column, measured from the panel's centre, and the stone's size and height around it.
COLUMN_X = -16
STONE_WIDTH, STONE_HEIGHT, STONE_Y = 226, 310, -5
RIM = 12
PLINTH_Y = 146
ENTRIES = (
    ("MORE GAMES", "MORE GAMES", icons.GAMEPAD),
    ("OPTIONS", "OPTIONS", icons.GEAR),
    ("CREDITS", "CREDITS", icons.HEART),
    ("CROWN", "LEADERBOARD", icons.CROWN),
    ("ACHIEVEMENT", "ACHIEVEMENTS", icons.TROPHY),
)


def frames() -> dict[str, str]:
    """Every frame of the menu sheet."""
    drawn = {
        "menu-hud": picture(*PANEL_SIZE, _panel),
        "NAME-OF-GAME": document(logo.WIDTH, logo.HEIGHT, logo.logo("Match")),
        "NAME-OF-GAME-QUORBLE-SLIDER": document(logo.WIDTH, logo.HEIGHT, logo.logo("Slider")),
    }
    play = Button(190, 60, JADE, caption("PLAY", icons.PLAY, 0.58))
    drawn |= buttons.pair("PLAY-BUTTON", "PLAY-BUTTON-PRESSED", play)
    for name, text, icon in ENTRIES:
        drawn |= buttons.pair(f"{name}-BUTTON", f"{name}-BUTTON-PRESSED", Button(176, 46, LAGOON, listed(text, icon)))
    return drawn


def _panel(sketch: Sketch) -> None:
    """A framed stone on a plinth, overgrown at its foot."""
    dice = random.Random(5)
    with moved(sketch, COLUMN_X, 0):
        shadow(sketch, centred_box(STONE_WIDTH + 6, STONE_HEIGHT + 14, 10), 3, 4, 0.6)
        with moved(sketch, 0, STONE_Y):
            _stone(sketch, dice)
        _foot(sketch, dice)


def _stone(sketch: Sketch, dice: random.Random) -> None:
    """The dark face that carries the buttons, in its frame."""
    face = centred_box(STONE_WIDTH - RIM, STONE_HEIGHT - RIM, 2)
    sketch.fill(face, sketch.linear([(0, STONE_DARK), (1, STONE_DARKEST)]))
    with sketch.inside(face):
        _joints(sketch, dice)
        sketch.glow(ellipse(0, -105, 130, 60), MINT, 0.25)
    sketch.crescent(face, (9, 11), BLACK, 3, 0.4)
    masonry(sketch, STONE_WIDTH, STONE_HEIGHT, RIM, 34, dice)
    gold_wire(sketch, centred_box(STONE_WIDTH - 2 * RIM, STONE_HEIGHT - 2 * RIM, 1), 1.6, 0.6)
    for x, length in ((-74, 30), (46, 24)):
        moss(sketch, x, -STONE_HEIGHT / 2, length, 9, dice)
    corner_braces(sketch, STONE_WIDTH + 2, STONE_HEIGHT + 2, 3.9, RIM - 2)
    crest(sketch, 4.5 - STONE_HEIGHT / 2)


def _joints(sketch: Sketch, dice: random.Random) -> None:
    """Faint brickwork behind the buttons."""
    row_height, brick = 22, 46
    path = ""
    for row, y in enumerate(range(-STONE_HEIGHT // 2, STONE_HEIGHT // 2, row_height)):
        path += f"M{-STONE_WIDTH / 2} {y}h{STONE_WIDTH}"
        for x in range(-STONE_WIDTH // 2 + row % 2 * brick // 2, STONE_WIDTH // 2, brick):
            path += f"M{x + dice.uniform(-5, 5):.1f} {y}v{row_height}"
    sketch.stroke(path, ROCK.light, 0.8, opacity=0.12, transform="translate(0.7 0.9)")
    sketch.stroke(path, PIT, 1.1, opacity=0.6)


def _foot(sketch: Sketch, dice: random.Random) -> None:
    """The plinth, with what grows and lies on it."""
    cluster(sketch, -106, PLINTH_Y + 3, 36, 0, AMETHYST)
    cluster(sketch, 108, PLINTH_Y + 3, 40, -1)
    toadstool(sketch, -88, PLINTH_Y + 1, 17, 8, RUBY)
    toadstool(sketch, -75, PLINTH_Y + 1, 11, 14, AMBER)
    course(sketch, -124, PLINTH_Y, 248, 17, 6, dice)
    for x, length in ((-120, 52), (-24, 28), (70, 50)):
        moss(sketch, x, PLINTH_Y, length, 11, dice)
    for x, radius, colour in ((82, 6.5, "red"), (70, 4.6, "yellow"), (94, 5, "blue")):
        jewel(sketch, x, PLINTH_Y - radius + 1, radius, PIECE_COLOURS[colour], 6, x)
    glint(sketch, 111, PLINTH_Y - 28, 5)

"""The dialog sheet: boards, buttons and the controls of the options."""

import random

from ..quorble import quorble
from ..style import GOLD_TONES, INK, MINT, Sketch, ellipse, mix, rounded_polygon
from . import buttons, grotto, icons
from .banners import MODE_COLOURS
from .buttons import Button, caption, listed
from .materials import (
    BLACK, JADE, LAGOON, PIT, ROCK, RUBY, bevelled, centred_box, corner_braces, crest, gilt, gold_wire, masonry, moss,
    moved, picture, recess, set_jewel, shadow,
)

RIM = 5.8
# From the top of the rim to the middle of a dialog's title.
TITLE_DROP = 27
# The knob of a volume bar travels this far to each side of the bar's centre.
KNOB_TRAVEL = 40
# Frame name, pressed frame name, colour and legend.
ACTIONS = (
    ("CONTINUE", "CONTINUE-PRESSED", JADE, caption("CONTINUE")),
    ("NEW-GAME", "NEW-GAME-PRESSED", LAGOON, caption("NEW GAME")),
    ("HELP", "HELP-PRESSED", JADE, caption("HELP", icons.QUESTION)),
    ("MENU", "MENU-pressed", LAGOON, caption("MENU", icons.HOME)),
    ("RETRY", "RETRY-PRESSED", JADE, caption("RETRY", icons.AGAIN)),
    ("YES", "YES-PRESSED", JADE, caption("YES", icons.TICK)),
    ("NO", "NO-PREESED", RUBY, caption("NO", icons.CROSS)),
    ("RESET-TUTORIAL", "RESET-TUTORIAL-PRESSED", LAGOON, caption("RESET TUTORIAL", share=0.38)),
)
MODES = (
    ("ARCADE", icons.PICK, "SMASH THE STONES"),
    ("SCORE PANIC", icons.BOLT, "BEAT THE CLOCK"),
    ("ZEN", icons.LOTUS, "TAKE YOUR TIME"),
)


def frames() -> dict[str, str]:
    """Every frame of the dialog sheet."""
    drawn = {
        "dialog-board": picture(413, 282, _board, 413, 282),
        "help-board": picture(350, 255, _board, 350, 255, _furnishings),
        "checked": picture(32, 28, _checkbox, True),
        "unchecked": picture(32, 28, _checkbox, False),
        "music-bar": picture(104, 24, _volume_bar),
        "music-slider": picture(20, 24, _knob),
    }
    close = Button(36, 36, RUBY, buttons.symbol(icons.CROSS), 0.44)
    drawn |= buttons.pair("close-button", "close-button-pressed", close)
    for name, pressed_name, tones, legend in ACTIONS:
        drawn |= buttons.pair(name, pressed_name, Button(120, 40, tones, legend))
    for mode, icon, note in MODES:
        name = f"{mode.replace(' ', '-')}-MODE"
        drawn |= buttons.pair(name, f"{name}-PRESSED", Button(190, 50, MODE_COLOURS[mode], listed(mode, icon, note)))
    return drawn


def _board(sketch: Sketch, width: int, height: int, furnish=None) -> None:
    """A dim cave in a rim of stone and gold; `furnish(sketch, width, height)` draws what stands in it."""
    dice = random.Random(width)
    width, height = width - 3.4, height - 3.4
    top = -height / 2
    grotto.draw(sketch, width - RIM, height - RIM, random.Random(height))
    if furnish:
        with sketch.inside(centred_box(width - RIM, height - RIM, 1)):
            furnish(sketch, width, height)
    masonry(sketch, width, height, RIM, 34, dice)
    gold_wire(sketch, centred_box(width - 2 * RIM, height - 2 * RIM, 1), 1.1, 0.5)
    for x, length in ((-width / 2 + 44, 52), (width / 2 - 96, 32)):
        moss(sketch, x, top + 0.4, length, 6, dice)
    corner_braces(sketch, width + 0.8, height + 0.8, 4.6, RIM + 2.2)
    crest(sketch, top + 4.4)


def _furnishings(sketch: Sketch, width: float, height: float) -> None:
    """What only the small board has room for: text scrolls over the whole of the large one."""
    grotto.crystals(sketch, (width - RIM) / 2, (height - RIM) / 2)
    _title_plaque(sketch, -height / 2)


def _title_plaque(sketch: Sketch, top: float) -> None:
    """A dark plaque on chains, with a quorble at each end."""
    half, y = 80, top + TITLE_DROP
    for side, colour in ((-1, "green"), (1, "orange")):
        sketch.stroke(f"M{side * 58} {top}V{y}", GOLD_TONES.dark, 1.6, stroke_dasharray="1.5 2")
        with moved(sketch, side * (half + 20), y + 1, 0.33, side * 10):
            sketch.add(quorble(colour))
    plaque = rounded_polygon([(-half, y), (9 - half, y - 13), (half - 9, y - 13), (half, y), (half - 9, y + 14),
                              (9 - half, y + 14)], 3)
    shadow(sketch, plaque, 2.5, 2)
    sketch.fill(plaque, sketch.linear([(0, mix(PIT, BLACK, 0.4)), (1, PIT)]))
    gold_wire(sketch, plaque, 1.6)
    for side in (-1, 1):
        set_jewel(sketch, side * half, y, 5)


def _checkbox(sketch: Sketch, ticked: bool) -> None:
    """A gold-rimmed hollow, with or without a tick."""
    box = centred_box(21, 21, 7, 1)
    recess(sketch, box, 2.5, mix(PIT, JADE.dark if ticked else ROCK.dark, 0.7))
    gold_wire(sketch, box, 2.2, 1)
    if ticked:
        icons.draw(sketch, icons.TICK, 2, -1.6, 20, INK, (JADE.light, JADE.base))


def _volume_bar(sketch: Sketch) -> None:
    """A stone rail whose groove brightens towards the loud end."""
    bevelled(sketch, centred_box(100, 14, 8), ROCK, 1)
    groove = centred_box(2 * KNOB_TRAVEL + 6, 6.4, 4)
    recess(sketch, groove)
    glow = sketch.linear([(0, JADE.dark, 0.3), (0.6, JADE.base), (1, MINT)], end=(1, 0))
    sketch.fill(centred_box(2 * KNOB_TRAVEL + 3, 3.4, 2), glow)
    for step in range(-3, 4):
        sketch.stroke(f"M{step * KNOB_TRAVEL / 4}-2V2", PIT, 0.9)


def _knob(sketch: Sketch) -> None:
    """A jade bead in a gold collar."""
    collar = centred_box(15.6, 19, 7, -0.6)
    shadow(sketch, collar, 1.8, 0.5)
    gilt(sketch, collar, 1)
    sketch.solid(ellipse(0, -0.6, 4.4, 6), JADE, 0.22, 0.8)
    sketch.gloss(-1.4, -3.4, 1.9, 1, -55)

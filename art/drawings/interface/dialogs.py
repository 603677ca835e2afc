"""The dialog sheet: boards, buttons and the controls of the options."""

import random

from ..style import INK, MINT, Sketch, ellipse, mix
from . import buttons, icons
from .banners import MODE_COLOURS
from .buttons import Button, caption, listed
from .materials import (
    BLACK, JADE, LAGOON, PIT, ROCK, RUBY, bevelled, centred_box, corner_braces, crest, gilt, gold_wire, masonry, moss,
    picture, recess, shadow,
)

RIM = 5.8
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
        "help-board": picture(350, 255, _board, 350, 255),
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


def _board(sketch: Sketch, width: int, height: int) -> None:
    """A plain, dark slate in a rim of stone and gold."""
    dice = random.Random(width)
    width, height = width - 3.4, height - 3.4
    slate = centred_box(width - 4, height - 4, 8)
    sketch.fill(slate, sketch.radial([(0, "#102b36"), (1, PIT)], (0.5, 0.5), 0.72))
    sketch.crescent(slate, (8, 10), BLACK, 3, 0.45)
    masonry(sketch, width, height, RIM, 34, dice)
    gold_wire(sketch, centred_box(width - 2 * RIM, height - 2 * RIM, 1), 1.1, 0.5)
    top = -height / 2
    for x, length in ((-width / 2 + 44, 52), (width / 2 - 96, 32)):
        moss(sketch, x, top + 0.4, length, 6, dice)
    corner_braces(sketch, width + 0.8, height + 0.8, 4.6, RIM + 2.2)
    crest(sketch, top + 4.4)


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

"""The shrine beside the board, and the gauges that the game sets into it."""

import random

from ..quorble import quorble
from ..style import (
    GOLD_TONES, INK, MINT, PIECE_COLOURS, STONE_DARK, STONE_DARKEST, WHITE, Sketch, Tones, circle, ellipse, mix, polar,
    xy,
)
from . import buttons, icons, lettering
from .buttons import Button
from .lettering import Line
from .materials import (
    AMBER, AMETHYST, BLACK, JADE, LAGOON, PIT, ROCK, RUBY, SLATE, bevelled, block, centred_box, cluster, course, gilt,
    glint, gold_wire, jewel, moss, moved, picture, recess, set_jewel, toadstool,
)

ARCH_CENTRE_Y = -87
ARCH_OUTER, ARCH_INNER = 60, 49
ARCH_STONES = 9
LEDGE_Y = -63
BASE_Y = 135
NICHE = f"M-52 {LEDGE_Y}V{ARCH_CENTRE_Y}a52 52 0 0 1 104 0V{LEDGE_Y}Z"
# Where the game writes the level and the score, and centres the clock.
LEVEL_Y, SCORE_Y, CLOCK_Y = -33, -3, 30
# The game centres the pause button 2 units left of the shrine's middle; this clear strip puts it back.
PAUSE_INDENT = 4
FILL_WIDTH, FILL_HEIGHT = 84, 4
MASCOT = "red"
HOARD = (
    (-36, -72, 6.5, "blue", 6), (35, -73, 7, "yellow", 8), (-25, -68, 5.4, "red", 5), (25, -68, 5, "green", 6),
    (-43, -66.5, 4, "orange", 5), (44, -66.5, 4, "white", 6),
)


def frames() -> dict[str, str]:
    """The shrine's frames of the game sheet."""
    pause = Button(34, 32, LAGOON, buttons.symbol(icons.PAUSE, 0.68), 0.36)
    help_button = pause._replace(legend=buttons.symbol(icons.QUESTION))
    fills = enumerate((JADE, AMBER, RUBY), 1)
    return {
        "HUD": picture(130, 300, _shrine),
        "LEVEL": picture(44, 11, _heading, "LEVEL"),
        "SCORE": picture(44, 11, _heading, "SCORE"),
        "clock": picture(48, 48, _clock_face),
        "clock1": picture(52, 52, _clock_bezel),
        "clock-needle": picture(10, 44, _clock_needle),
        "clock-block": picture(48, 48, _stopped_clock),
        "red-effect": picture(86, 14, _panel, 86, 14, Tones("#7a2740", "#4a142c", "#250b1b")),
        "combo-bar": picture(60, 14, _combo_bar),
        "combo-panel": picture(70, 20, _panel, 70, 20, AMETHYST),
        "level-up-panel": picture(86, 24, _panel, 86, 24, SLATE),
        "progress-bar": picture(88, 7, _progress_bar),
        "hud-red-eyes": picture(30, 14, _red_eyes),
        "zen-mode-logo": picture(48, 48, _lotus_medallion),
        **{f"progress-bar-point{number}": picture(FILL_WIDTH, FILL_HEIGHT, _fill, tones) for number, tones in fills},
        **buttons.pair("pause-button", "pause-button-pressed", pause, PAUSE_INDENT),
        **buttons.pair("PLAY-SCREEN-HELP", "PLAY-SCREEN-HELP-PRESSED", help_button),
    }


def _shrine(sketch: Sketch) -> None:
    """A stone arch: the mascot's niche above, a tablet for the gauges below."""
    dice = random.Random(3)
    _niche(sketch, dice)
    _tablet(sketch)
    for x in (-ARCH_OUTER, ARCH_INNER):
        course(sketch, x, ARCH_CENTRE_Y, ARCH_OUTER - ARCH_INNER, LEDGE_Y - ARCH_CENTRE_Y, 1, dice)
        course(sketch, x, LEDGE_Y + 8, ARCH_OUTER - ARCH_INNER, BASE_Y - LEDGE_Y - 8, 8, dice)
    _arch(sketch, dice)
    _hoard(sketch, dice)
    course(sketch, -63, LEDGE_Y, 126, 9, 4, dice)
    _prize(sketch)
    cluster(sketch, -43, BASE_Y + 2, 25, 6)
    cluster(sketch, 47, BASE_Y + 2, 18, -4, AMETHYST)
    toadstool(sketch, 32, BASE_Y + 1, 12, -8, RUBY)
    course(sketch, -63, BASE_Y, 126, 12, 4, dice)
    for x, y, width in ((-62, LEDGE_Y, 26), (42, LEDGE_Y, 20), (-58, BASE_Y, 30), (28, BASE_Y, 26)):
        moss(sketch, x, y, width, 7, dice)


def _arch(sketch: Sketch, dice: random.Random) -> None:
    """The ring of wedge stones over the niche, with a jewel for a keystone."""
    step = 180 / ARCH_STONES
    for index in range(ARCH_STONES):
        start, end = -90 + index * step + 0.3, -90 + (index + 1) * step - 0.3
        outer = ARCH_OUTER + 0.8 + index % 2 * 1.6
        corners = ((outer, start), (outer, end), (ARCH_INNER, end), (ARCH_INNER, start))
        block(sketch, [polar(radius, angle, 0, ARCH_CENTRE_Y) for radius, angle in corners], dice, 1.4)
    set_jewel(sketch, 0, ARCH_CENTRE_Y - (ARCH_OUTER + ARCH_INNER) / 2, 7)


def _niche(sketch: Sketch, dice: random.Random) -> None:
    """The glowing hollow behind the mascot."""
    sketch.fill(NICHE, sketch.radial([(0, "#7be8c0"), (0.4, "#23897f"), (1, STONE_DARKEST)], (0.5, 0.68), 0.68))
    with sketch.inside(NICHE):
        for angle in range(-75, 76, 30):
            tips = "L".join(xy(polar(70, angle + side, 0, -84)) for side in (-7, 7))
            sketch.fill(f"M0-84L{tips}Z", MINT, opacity=0.1)
        cluster(sketch, -37, -70, 33, -6, AMETHYST)
        cluster(sketch, 38, -70, 29, 8, LAGOON)
    sketch.crescent(NICHE, (3, 7), BLACK, 2.5, 0.45)
    for x, y in ((-29, -117), (30, -113), (19, -127)):
        glint(sketch, x, y, dice.uniform(2, 3.6))


def _hoard(sketch: Sketch, dice: random.Random) -> None:
    """The mascot on its heap of coins and gems."""
    heap = "M-48-62C-40-76-22-79 0-79C22-79 40-76 48-62Z"
    bevelled(sketch, heap, GOLD_TONES._replace(base=mix(GOLD_TONES.base, GOLD_TONES.dark, 0.5)))
    for y, count in ((-78, 7), (-74.5, 9), (-71, 10), (-67.5, 11), (-64.5, 12)):
        for index in range(count):
            x = (index - (count - 1) / 2) * 8 + dice.uniform(-1.5, 1.5)
            with moved(sketch, x, y + dice.uniform(-1, 1), turn=dice.uniform(-25, 25) + x * 0.3):
                _coin(sketch)
    for x, y, radius, colour, sides in HOARD:
        jewel(sketch, x, y, radius, PIECE_COLOURS[colour], sides, x)
    _mascot(sketch)


def _mascot(sketch: Sketch) -> None:
    """The keeper of the hoard, wearing a crown from it."""
    sketch.glow(ellipse(1, -72, 27, 6), INK, 0.7)
    with moved(sketch, 0, -97, 0.56):
        sketch.add(quorble(MASCOT, "wink"))
    with moved(sketch, 1, -120.5, 0.85, 7):
        gilt(sketch, icons.CROWN, 1, 1.6)
        jewel(sketch, 0, 3, 2.8, JADE, 4)


def _prize(sketch: Sketch) -> None:
    """The mascot's favourite gem, and the paws that hold it."""
    jewel(sketch, 0, -69, 9.5, JADE, 6, 30)
    for side in (-1, 1):
        with moved(sketch, side * 12, -73.5, turn=side * -35):
            sketch.solid(ellipse(0, 0, 6, 4.4), PIECE_COLOURS[MASCOT], 0.25, 1.2)
            sketch.stroke(f"M{-side * 5.6}-1.4h{side * 2.6}M{-side * 5.6} 1.4h{side * 2.6}", INK, 0.7)


def _coin(sketch: Sketch) -> None:
    """A gold coin lying nearly flat."""
    sketch.fill(ellipse(0, 0.6, 4.9, 3.2), mix(GOLD_TONES.dark, INK, 0.5))
    sketch.fill(ellipse(0, 0, 4.3, 2.3), sketch.linear([(0, GOLD_TONES.light), (1, GOLD_TONES.base)], end=(1, 1)))
    sketch.stroke(ellipse(0, 0, 2.7, 1.3), GOLD_TONES.dark, 0.45, opacity=0.6)


def _tablet(sketch: Sketch) -> None:
    """The dark face that carries the gauges, with slots for the numbers."""
    face = centred_box(2 * ARCH_INNER + 4, BASE_Y - LEDGE_Y, 1, (BASE_Y + LEDGE_Y) / 2)
    sketch.fill(face, sketch.linear([(0, "#1b4651"), (0.5, STONE_DARK), (1, "#102b35")]))
    sketch.crescent(face, (4, 11), BLACK, 2, 0.35)
    for y, width in ((LEVEL_Y, 46), (SCORE_Y, 80)):
        recess(sketch, centred_box(width, 13, 7, y))
    for side in (-1, 1):
        set_jewel(sketch, side * 31, LEVEL_Y, 3.6)
        with sketch.group(transform=f"translate(0 {CLOCK_Y}) scale({side} 1)"):
            _flourish(sketch)
    with moved(sketch, 0, CLOCK_Y):
        _lotus_medallion(sketch)


def _flourish(sketch: Sketch) -> None:
    """A pair of curls carved beside the clock."""
    curl = "M26 {0}C32 {1} 42 {1} 42 {2}C42 {3} 35 {3} 35 {4}"
    path = "".join(curl.format(*(way * y for y in (11, 20, 9, 2.5, 8))) for way in (-1, 1))
    sketch.stroke(path, ROCK.light, 1.8, opacity=0.4, transform="translate(0 0.7)")
    sketch.stroke(path, PIT, 1.8)


def _lotus_medallion(sketch: Sketch) -> None:
    """The lotus that lies under the clock and shows when there is no clock."""
    pool = circle(0, 0, 21.5)
    sketch.fill(pool, sketch.radial([(0, "#2a9a8a"), (1, PIT)], (0.5, 0.55), 0.55))
    sketch.stroke(ellipse(0, 11, 14, 3.4), MINT, 0.6, opacity=0.5)
    petals = Tones(WHITE, "#f7b4dc", "#b455a8")
    for turn, size in ((-76, 0.8), (76, 0.8), (-39, 0.92), (39, 0.92), (0, 1.08)):
        with moved(sketch, 0, 10, size, turn):
            sketch.solid("M0 0C-9-5-6-16 0-22C6-16 9-5 0 0Z", petals, 0.2, 0.8)
    gold_wire(sketch, pool, 2.4)
    glint(sketch, 10, -11, 2.6)


def _heading(sketch: Sketch, text: str) -> None:
    """The word over a number."""
    lettering.label(sketch, text, Line(0, -0.4, 7.8, 41, tracking=13), ("#dcfff0", MINT))


def _clock_face(sketch: Sketch) -> None:
    """An ivory dial."""
    dial = circle(0, 0, 23.6)
    sketch.fill(dial, sketch.radial([(0, "#fffdf0"), (0.7, "#ffefc4"), (1, "#e8c486")], (0.45, 0.42), 0.58))
    sketch.stroke(circle(0, 0, 12), GOLD_TONES.base, 0.5, opacity=0.5)


def _clock_bezel(sketch: Sketch) -> None:
    """The gold ring, hour marks and glass, which lie over the dial and the spent time."""
    glass = circle(0, 0, 21.5)
    sketch.crescent(glass, (1, 2), INK, 1, 0.45)
    for hour in range(12):
        quarter = hour % 3 == 0
        mark = f"M{xy(polar(15.6 if quarter else 17.4, hour * 30))}L{xy(polar(18.8, hour * 30))}"
        sketch.stroke(mark, "#c9822a", 1.7 if quarter else 1)
    sketch.fill("M-18-2C-17-15-3-21 9-16C-2-15-12-11-18-2Z", WHITE, opacity=0.35)
    gold_wire(sketch, circle(0, 0, 23), 3.8, 1)
    for angle in (0, 90, 180, 270):
        jewel(sketch, *polar(22.6, angle), 2.7, RUBY if angle == 0 else JADE, 4)


def _clock_needle(sketch: Sketch) -> None:
    """The hand, pointing up from its pivot."""
    hand = "M0-19L2.6-3L1.4 5.5H-1.4L-2.6-3Z"
    sketch.outline(hand, 0.7)
    sketch.fill(hand, sketch.linear([(0.45, RUBY.light), (0.55, RUBY.base)], end=(1, 0)))
    sketch.outline(circle(0, 0, 2.9), 0.7)
    sketch.fill(circle(0, 0, 2.9), sketch.radial([(0, GOLD_TONES.light), (1, GOLD_TONES.base)]))


def _stopped_clock(sketch: Sketch) -> None:
    """A pane of ice the size of the dial."""
    pane = circle(0, 0, 22.5)
    with sketch.group(opacity=0.8):
        bevelled(sketch, pane, Tones(WHITE, "#a5e4f7", "#4f9fd6"), 2)
    for angle in range(0, 360, 60):
        sketch.stroke("M0 0V-15M-4-13L0-9L4-13", WHITE, 1.8, transform=f"rotate({angle})")


def _panel(sketch: Sketch, width: float, height: float, tones: Tones) -> None:
    """A gold-edged plate for a number."""
    plate = centred_box(width - 2.2, height - 2.2, height * 0.55)
    sketch.fill(plate, sketch.linear([(0, tones.dark), (0.6, tones.base), (1, mix(tones.base, tones.light, 0.6))]))
    gold_wire(sketch, plate, 1.1, 0.5)


def _combo_bar(sketch: Sketch) -> None:
    """The plate for the combo count, between two bolts."""
    _panel(sketch, 60, 14, Tones(AMETHYST.base, AMETHYST.dark, "#26124f"))
    for x in (-21, 21):
        icons.draw(sketch, icons.BOLT, x, -0.2, 7, face=(AMBER.light, AMBER.base))


def _progress_bar(sketch: Sketch) -> None:
    """The channel that the progress fill runs in."""
    channel = centred_box(87, 6, 1.8)
    sketch.fill(channel, sketch.linear([(0, "#02080c"), (1, STONE_DARKEST)]))
    sketch.stroke(channel, sketch.linear([(0, ROCK.base), (1, ROCK.light)]), 0.8)


def _fill(sketch: Sketch, tones: Tones) -> None:
    """A glowing rod, the same all along so that it can be stretched."""
    stops = [(0, tones.base), (0.25, mix(tones.light, WHITE, 0.4)), (0.55, tones.base), (1, tones.dark)]
    sketch.fill(centred_box(FILL_WIDTH, FILL_HEIGHT, 0), sketch.linear(stops))


def _red_eyes(sketch: Sketch) -> None:
    """Two eyes that glare out of the dark."""
    for side in (-1, 1):
        with sketch.group(transform=f"scale({side} 1)"):
            sketch.glow(circle(7.5, 0, 7), RUBY.base, 0.7)
            sketch.solid("M3 1.5L12-3.5C13 4 6 5 3 1.5Z", RUBY, 0.15, 0.7)
            sketch.fill(ellipse(8, 1, 0.9, 2), INK)

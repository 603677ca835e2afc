"""The menu picture and the two splashes: the part of the cavern's stage between TOP and BOTTOM.

The narrowest screens keep only y 96 to 384. The menu's panel hides x up to 325 and its logo the upper right. A
tablet loses the menu right of x 586, and a splash may lose everything right of x 531.
"""

import random

from ..logo import logo
from ..style import GOLD_LIGHT, MINT
from . import cavern, crystals, flora, props, treasure
from .shapes import halo, placed
from .stage import Lamp

TOP, BOTTOM = 40, 440
VIGNETTE = 0.4
SPLASH_MIDDLE = 290
LOGO_WIDTH, LOGO_SCALE, LOGO_TOP = 250, 1.3, 94
GOLD_GLOW = "#ffa63b"
NEAR_ROCK = ("#061422", "#19424c")
# The carts of the train: (x, y, tilt, rider, the gems at its sides).
CARTS = ((134, 372, 7, "yellow", ("blue", "red")), (288, 384, 0, "green", ("red", "white")),
         (449, 377, -5, "red", ("white", "green")))


def menu(stage):
    """The quorbles at home on their hoard, to the right of the buttons."""
    rng = random.Random(71)
    _treasure_hall(stage, rng, 460)
    outcrops = [(604, 340, 140, crystals.VIOLET, 6), (322, 380, 104, crystals.AZURE, -14),
                (40, 404, 110, crystals.VIOLET, 14)]
    cavern.plant_crystals(stage, rng, outcrops, NEAR_ROCK)
    back = [(250, 420), (320, 362), (390, 328), (470, 322), (556, 312), (660, 334)]
    stage.paint(treasure.mound(rng, back, 450, shade=0.15), bloom=0.4)
    stage.paint(treasure.seated("yellow", 546, 282, 64, 10) + _full_chest(rng, 462, 298) +
                treasure.seated("red", 372, 300, 72, -8) + treasure.crown(368, 273, 29, -14))
    front = [(215, 450), (300, 394), (380, 360), (460, 352), (560, 352), (660, 364)]
    jewels = [("green", 606, 346, 28, -22), ("red", 572, 372, 30, 16), ("blue", 306, 400, 20, 20),
              ("red", 380, 412, 24, -14), ("green", 504, 408, 24, 24), ("blue", 612, 390, 26, -20),
              ("white", 468, 372, 38, 12), ("orange", 444, 414, 20, -30)]
    stage.paint(treasure.mound(rng, front, 460), bloom=0.15)
    _hoard_edge(stage, rng, [(236, 440, 100), (430, 466, 110), (630, 444, 90)], 450)
    stage.paint(treasure.seated("orange", 414, 356, 58, -4) + treasure.seated("blue", 524, 348, 68, 6) +
                treasure.seated("brown", 354, 357, 50, -9) + treasure.buried_gems(rng, jewels) +
                _ghost(352, 218, 56, -12) + treasure.gem("yellow", 381, 200, 21, 16))
    stage.paint(treasure.glints(rng, (300, 388, 620, 420), 6) + props.motes(rng, (300, 110, 640, 190), 22, GOLD_LIGHT))
    return _cropped(stage)


def match_splash(stage):
    """The whole family on the hoard, throwing gems in the air around the title."""
    rng = random.Random(83)
    _treasure_hall(stage, rng, SPLASH_MIDDLE)
    outcrops = [(22, 372, 124, crystals.VIOLET, 10), (594, 372, 176, crystals.VIOLET, -4),
                (530, 370, 80, crystals.AZURE, -10)]
    stage.paint(cavern.clusters(rng, outcrops), bloom=0.6)
    back = [(-20, 384), (90, 352), (200, 330), (290, 318), (390, 330), (500, 354), (660, 384)]
    stage.paint(treasure.mound(rng, back, 450, shade=0.15), bloom=0.45)
    front = [(-20, 416), (90, 378), (200, 366), (290, 362), (390, 364), (500, 378), (660, 412)]
    stage.paint(treasure.mound(rng, front, 460), bloom=0.15)
    _hoard_edge(stage, rng, [(10, 436, 110), (170, 462, 100), (470, 464, 110), (630, 440, 100)], SPLASH_MIDDLE)
    _title(stage, "Match")
    _family(stage, rng)
    return _cropped(stage)


def slider_splash(stage):
    """A train of mine carts slides over the lake, under the title."""
    rng = random.Random(97)
    heart = Lamp(SPLASH_MIDDLE, 260, 400, "#5aa8ff", 0.55, 10)
    stone = ("#06081e", "#181e50")
    outcrops = [(606, 414, 186, crystals.ROSE, -6), (14, 436, 110, crystals.MINT, 12)]
    stage.air("#0c1038", "#141c54", [(290, 240, 340, 220, "#4a48d0", 0.7), (290, 290, 220, 120, "#5ad0ff", 0.6),
                                     (580, 240, 160, 160, "#b044c0", 0.4)])
    cavern.distant_halls(stage, rng, 384, ("#101648", "#303c90"), heart)
    stage.water(382, "#0c1444", "#a0e4ff")
    stage.mist(378, 22, "#5a90ec", 0.4)
    stage.rock(cavern.vault(rng, 84) + cavern.flanks(rng, 60, 590, 410), ("#0a0e30", "#242c70"), [heart],
               haze=0.2, waterline=412)
    stage.shafts(110, -80, 66, 15, 620, "#78b4ff", 0.45)
    stage.rock(cavern.frame(rng, floor=480), stone, [heart, *cavern.crystal_lamps(outcrops)])
    cavern.plant_crystals(stage, rng, outcrops, stone)
    stage.paint(props.glow_threads(rng, (0, 60, 110, 100), 9, 70, "#6fe8ff") +
                props.glow_threads(rng, (470, 60, 640, 120), 14, 130, "#6fe8ff") +
                props.motes(rng, (0, 60, 640, 420), 60, "#6fd4ff"), bloom=0.45)
    stage.paint(treasure.track([(-60, 342), (130, 372), (290, 384), (450, 376), (680, 336)], 470))
    stage.vignette(VIGNETTE)
    _title(stage, "Slider")
    _train(stage, rng)
    return _cropped(stage)


def _treasure_hall(stage, rng, x):
    """The cavern behind a hoard that glows at `x`."""
    heart = Lamp(x, 240, 380, "#3fd8b4", 0.5, 10)
    hoard = Lamp(x, 340, 330, GOLD_GLOW, 0.6, 14)
    stage.air("#08202e", "#0a2c3a", [(x - 20, 230, 340, 230, "#10a0a0", 0.75), (x, 270, 190, 130, "#70ffc0", 0.5),
                                     (40, 290, 170, 150, "#4a3aa8", 0.45), (630, 250, 130, 150, "#4a3aa8", 0.4)])
    cavern.distant_halls(stage, rng, 344, ("#082836", "#1c6068"), heart)
    stage.water(342, "#062430", MINT)
    stage.mist(338, 20, "#3fb0a4", 0.4)
    stage.rock(cavern.vault(rng, 92) + cavern.flanks(rng, 76, 580, 376), ("#081e2e", "#1f5860"), [heart, hoard],
               haze=0.22, waterline=380)
    stage.shafts(x - 170, -70, 66, 14, 600, "#6cffd4", 0.5)
    stage.rock(cavern.frame(rng, floor=420), NEAR_ROCK, [heart._replace(power=0.3), hoard])
    vines = ((20, 150), (46, 100), (590, 110), (618, 170))
    stage.paint("".join(flora.vine(rng, left, 36, length, "#06202a", "#1f7868", 8) for left, length in vines))
    stage.paint(props.motes(rng, (0, 60, 640, 360), 70, MINT), bloom=0.3)
    stage.glow(x, 316, 190, 62, "#ffe030", 0.75)


def _hoard_edge(stage, rng, heaps, x):
    """Stones in front of the gold that lights them from `x`; the figures that follow stay out of the vignette."""
    stage.rock(cavern.rubble(rng, heaps), NEAR_ROCK, [Lamp(x, 380, 420, GOLD_GLOW, 0.7, 8)])
    stage.vignette(VIGNETTE)


def _family(stage, rng):
    """All seven quorbles, and the treasure at their feet and in the air."""
    sitters = (("brown", 92, 346, 74, -10), ("blue", 476, 348, 72, 9), ("orange", 392, 336, 84, 9),
               ("red", 184, 328, 90, -9), ("green", 290, 324, 114, 2))
    buried = [("green", 136, 388, 28, -20), ("blue", 230, 382, 32, -16), ("red", 346, 386, 34, 16),
              ("white", 436, 390, 28, 20), ("green", 540, 386, 30, 18), ("red", 40, 390, 24, -22),
              ("white", 180, 412, 22, -26), ("green", 288, 414, 24, 12), ("blue", 394, 418, 22, 24),
              ("red", 500, 414, 22, -10), ("blue", 594, 402, 22, 10)]
    flying = (("blue", 122, 262, 26, -18), ("red", 496, 182, 30, 18), ("green", 478, 136, 20, -14),
              ("white", 424, 262, 22, -24), ("yellow", 108, 140, 20, 20))
    stage.paint("".join(treasure.seated(*sitter) for sitter in sitters) + treasure.crown(178, 295, 36, -15) +
                treasure.buried_gems(rng, buried) + _ghost(72, 204, 72, -14) +
                treasure.creature("yellow", 484, 250, 72, 18) + "".join(treasure.gem(*jewel) for jewel in flying) +
                _flying_coins([(150, 246, -40), (446, 292, 50), (92, 278, 30), (518, 148, -30)]) +
                treasure.glints(rng, (40, 390, 560, 420), 8))


def _train(stage, rng):
    """Three carts at full tilt, with sparks at their wheels and treasure flying out."""
    stage.paint("".join(placed(treasure.streaks(rng, -46, -60, 80, 62, "#c2f4ff"), x, y, turn=tilt)
                        for x, y, tilt, *_ in CARTS))
    chains = [treasure.chain((first[0] + 40, first[1] - 22), (second[0] - 40, second[1] - 22))
              for first, second in zip(CARTS, CARTS[1:])]
    carts = [placed(_loaded_cart(rng, rider, jewels), x, y, 0.98, tilt) for x, y, tilt, rider, jewels in CARTS]
    stage.paint("".join(chains + carts) + treasure.gem("yellow", 360, 292, 22, -24) +
                treasure.gem("blue", 214, 290, 22, 20) + _flying_coins([(236, 270, -40), (66, 280, 30)]) +
                _ghost(68, 200, 66, 14) + treasure.gem("red", 492, 214, 26, 18))
    stage.paint("".join(props.motes(rng, (x - 62, y - 12, x - 32, y - 1), 12, "#ffb84a", 1.2) for x, y, *_ in CARTS),
                bloom=0.6)


def _full_chest(rng, x, y):
    """A chest with the green quorble popping out of it."""
    coins = treasure.mound(rng, [(-46, -10), (-28, -7), (28, -6), (46, -10)], 4)
    jewels = treasure.gem("red", -43, -17, 27, -22) + treasure.gem("blue", 43, -17, 26, 18)
    return placed(treasure.chest(treasure.creature("green", 0, -45, 98, -4) + coins + jewels), x, y)


def _loaded_cart(rng, colour, jewels):
    """A quorble in a cart of treasure, with a gem at each side."""
    coins = treasure.mound(rng, [(-42, -64), (-26, -60), (26, -60), (42, -64)], -50)
    return treasure.cart(treasure.creature(colour, 0, -92, 84, -7) + coins +
                         treasure.gem(jewels[0], -40, -69, 22, -24) + treasure.gem(jewels[1], 40, -69, 21, 20))


def _flying_coins(spots):
    return "".join(treasure.coin(x, y, 7, turn, 0.7) for x, y, turn in spots)


def _ghost(x, y, size, turn):
    return halo(x, y, size * 1.15, "#c8f0ff", 0.55) + treasure.creature("white", x, y, size, turn)


def _title(stage, word):
    stage.glow(SPLASH_MIDDLE, 170, 230, 110, "#3fd8e8", 0.3)
    stage.paint(placed(logo(word), SPLASH_MIDDLE - LOGO_WIDTH * LOGO_SCALE / 2, LOGO_TOP, LOGO_SCALE))


def _cropped(stage):
    picture = stage.image()
    return picture.crop((0, round(TOP * stage.scale), picture.width, round(BOTTOM * stage.scale)))

"""The five places behind the board.

Wide screens show only y 60 to 420, with the HUD over x 45 to 173 and the board over x 237 to 576, so each place has
its landmark in the gap around x 205 and its detail along the edges.
"""

import random

from ..style import GOLD_LIGHT, MINT, polygon
from . import cavern, crystals, flora, props, rocks
from .shapes import spline
from .stage import Lamp

VIGNETTE = 0.38
LANTERN_LIGHT = "#ff9a3a"


def crystal_grotto(stage):
    """Light falls through a crack on to a great mint crystal beside a pool."""
    rng = random.Random(11)
    heart = Lamp(220, 240, 300, "#3fd8b4", 0.5, 10)
    stage.air("#08202e", "#0a2c3a", [(225, 235, 260, 230, "#149c98", 0.7), (210, 200, 90, 120, "#7af5d0", 0.36),
                                     (590, 260, 190, 170, "#5a44d0", 0.6), (600, 300, 70, 80, "#c070f0", 0.3)])
    cavern.distant_halls(stage, rng, 330, ("#082436", "#1c6068"), heart)
    far = [(120, 332, 60, crystals.MINT, 8), (330, 332, 96, crystals.MINT, -10), (470, 332, 84, crystals.VIOLET, 8),
           (596, 332, 136, crystals.AZURE, -6)]
    stage.paint(cavern.clusters(rng, far), bloom=0.2, haze=0.62, soften=0.8)
    stage.water(328, "#062430", MINT)
    stage.mist(324, 20, "#3fa0b0", 0.35)
    stage.rock(cavern.vault(rng, 70) + cavern.flanks(rng, 70, 632, 362), ("#081e2e", "#1f5860"),
               [heart, Lamp(590, 250, 170, "#7a55e6", 0.6)], haze=0.22, waterline=366)
    stage.shafts(130, -90, 77, 13, 620, "#6cffd4", 0.5)
    _grotto_shore(stage, rng, heart)
    return _finished(stage)


def _grotto_shore(stage, rng, heart):
    stone = ("#061422", "#19424c")
    standing = [(205, 392, 136, crystals.MINT, 2), (612, 402, 116, crystals.VIOLET, -10),
                (400, 446, 44, crystals.AZURE, 0)]
    on_walls = [(2, 286, 70, crystals.AZURE, 34), (636, 112, 58, crystals.MINT, -132)]
    lamps = [*cavern.crystal_lamps(standing + on_walls), heart._replace(power=0.3)]
    spit = rocks.wall(rng, [(110, 430), (160, 398), (240, 396), (300, 440)], 17, 2.2)
    stage.rock(spit + cavern.frame(rng), stone, lamps)
    stage.paint(cavern.clusters(rng, on_walls), bloom=0.6)
    stage.rock(rocks.boulder(rng, -6, 298, 24, 22) + rocks.boulder(rng, 646, 102, 22, 24), stone, lamps)
    cavern.plant_crystals(stage, rng, standing, stone)
    stage.paint(flora.toadstools(rng, 24, 408, 36, flora.GOLD_CAP) + props.eyes(24, 168, 4, GOLD_LIGHT, 8) +
                props.motes(rng, (150, 80, 280, 380), 30, MINT) + props.motes(rng, (0, 40, 640, 440), 50, MINT) +
                props.motes(rng, (570, 150, 640, 340), 14, "#d0a0ff"), bloom=0.4)
    cavern.foreground(stage, rng, ("#04101a", "#0e2c36"), "#14585a")


def underground_lake(stage):
    """A waterfall feeds a still lake under a roof of glow-worms."""
    rng = random.Random(23)
    fall = Lamp(205, 250, 230, "#4ab4ff", 0.6, 16)
    stone = ("#08183c", "#1c4480")
    stage.air("#060f2c", "#0a1c48", [(240, 250, 340, 200, "#1c62c0", 0.65), (205, 250, 110, 150, "#6fd4ff", 0.45),
                                     (600, 260, 150, 130, "#1ab0c0", 0.55)])
    cavern.distant_halls(stage, rng, 304, stone, fall)
    cliff = [(120, -20), (290, -20), (262, 120), (276, 220), (310, 310), (100, 310), (146, 200)]
    stage.rock(rocks.wall(rng, cliff, 21, 0.7), stone, [fall], haze=0.3)
    stage.paint(props.cascade(rng, 205, 100, 303, 16, ("#1650a8", "#389ce4", "#c8f0ff")), bloom=0.3)
    stage.rock(cavern.rubble(rng, [(200, 96, 40), (168, 298, 22), (246, 299, 24)]), stone,
               [fall, fall._replace(y=130, reach=70)], haze=0.28)
    stage.water(302, "#06163a", "#a0e4ff")
    stage.mist(298, 17, "#5ab0ec", 0.42)
    threads = props.glow_threads(rng, (0, 40, 640, 80), 50, 110, "#6fe8ff")
    stage.paint(props.ripples(207, 308, 96, "#c2f4ff") + threads, haze=0.25)
    stage.rock(cavern.vault(rng, 62) + cavern.flanks(rng, 50, 640, 340), ("#060f28", "#1a3c74"), [fall],
               haze=0.2, waterline=342)
    _lake_shore(stage, rng, fall)
    return _finished(stage)


def _lake_shore(stage, rng, fall):
    stone = ("#040a1a", "#163460")
    outcrops = [(614, 406, 92, crystals.AZURE, -12), (16, 404, 84, crystals.MINT, 12)]
    stage.paint(props.boat(206, 378, 58), bloom=0.4, waterline=378)
    lamps = [*cavern.crystal_lamps(outcrops), fall._replace(power=0.35, reach=380)]
    stage.rock(cavern.frame(rng, floor=470), stone, lamps)
    cavern.plant_crystals(stage, rng, outcrops, stone)
    stage.paint(props.glow_threads(rng, (0, 30, 60, 110), 9, 130, MINT) +
                props.glow_threads(rng, (570, 30, 640, 110), 11, 150, MINT) +
                props.eyes(20, 268, 3.6, GOLD_LIGHT, -8) + props.ripples(206, 379, 52, "#8fd0ff") +
                props.motes(rng, (0, 60, 640, 420), 40, "#6fd4ff"), bloom=0.3)
    cavern.foreground(stage, rng, ("#030a1c", "#0c2244"), "#10405e")


def mushroom_forest(stage):
    """Mushrooms as tall as trees, in a violet haze of spores."""
    rng = random.Random(35)
    heart = Lamp(210, 250, 280, "#d868d0", 0.45, 14)
    stage.air("#120c30", "#1a1240", [(260, 280, 340, 210, "#5c30a8", 0.62), (205, 290, 130, 130, "#f08ad0", 0.36),
                                     (600, 240, 170, 170, "#1a68a8", 0.45)])
    cavern.distant_halls(stage, rng, 356, ("#181040", "#44307c"), heart)
    for haze, count, tallest in ((0.82, 12, 150), (0.64, 7, 210)):
        stage.paint(_thicket(rng, count, tallest), haze=haze, soften=haze)
        stage.mist(362, 36, "#7444ac", 0.5)
    ground = [(-20, 370), (200, 392), (420, 384), (660, 366), (660, 500), (-20, 500)]
    stage.rock(cavern.vault(rng, 50) + rocks.wall(rng, ground, 19, 2.4), ("#100a2c", "#38286c"), [heart], haze=0.25)
    stage.shafts(110, -110, 74, 14, 600, "#d078ff", 0.4)
    _forest_floor(stage, rng)
    return _finished(stage)


def _thicket(rng, count, tallest):
    heights = [tallest * rng.uniform(0.4, 1) for _ in range(count)]
    return "".join(flora.mushroom(rng, (index + rng.random()) * 640 / count, 372, height, height * 0.33,
                                  rng.choice((flora.PINK_CAP, flora.TEAL_CAP)), rng.uniform(-22, 22))
                   for index, height in enumerate(heights))


def _forest_floor(stage, rng):
    stone = ("#08061a", "#282058")
    lamps = [Lamp(205, 360, 140, "#f070c0", 0.7), Lamp(590, 200, 150, "#3ad8d8", 0.7),
             Lamp(30, 170, 130, "#3ad8d8", 0.6), Lamp(600, 380, 90, "#f070c0", 0.7), Lamp(26, 384, 70, LANTERN_LIGHT)]
    stage.rock(cavern.frame(rng), stone, lamps)
    stage.paint(flora.mushroom(rng, 2, 420, 262, 58, flora.TEAL_CAP, 20) +
                flora.mushroom(rng, 636, 430, 286, 74, flora.TEAL_CAP, -24), bloom=0.3, haze=0.2)
    pink = ((196, 412, 170, 44, 10), (218, 414, 66, 22, 4), (598, 424, 116, 36, 8))
    stage.paint("".join(flora.mushroom(rng, x, y, height, radius, flora.PINK_CAP, lean)
                        for x, y, height, radius, lean in pink), bloom=0.36, haze=0.1)
    stage.rock(cavern.rubble(rng, [(204, 418, 40), (616, 428, 44), (10, 424, 36)]), stone, lamps)
    vines = [flora.vine(rng, x, 20, length, "#141440", "#28588a") for x, length in ((186, 130), (226, 92), (520, 70))]
    stage.paint(_meadow(rng, "#141c48", "#1f7888") + "".join(vines))
    families = ((186, 416, 24, flora.GOLD_CAP), (26, 414, 38, flora.GOLD_CAP), (420, 446, 26, flora.TEAL_CAP))
    stage.paint("".join(flora.toadstools(rng, *family) for family in families) +
                props.motes(rng, (150, 230, 260, 400), 26, "#ffb0e0") +
                props.motes(rng, (0, 60, 640, 440), 70, "#b0ffea"), bloom=0.35)
    cavern.foreground(stage, rng, ("#070418", "#1a1440"), "#20346a")


def ember_vault(stage):
    """Basalt organ pipes around a fall of lava, hung with the quorbles' lanterns."""
    rng = random.Random(47)
    lava = Lamp(205, 300, 250, "#ff7428", 0.75, 20)
    stone = ("#1a0a1c", "#40202e")
    stage.air("#160a1c", "#2c0e1a", [(260, 340, 400, 220, "#a82e22", 0.7), (205, 300, 120, 170, "#ff9a3a", 0.5),
                                     (590, 300, 160, 130, "#ff5a24", 0.38), (520, 130, 220, 130, "#48208c", 0.35)])
    far = [(-10, 150), (120, 90), (260, 110), (380, 240), (480, 200), (570, 240), (650, 180)]
    stage.rock(rocks.basalt(rng, far, 11, 380) + rocks.fringe(rng, [(0, 0), (640, 0)], 20, 190, 20),
               ("#200c20", "#4c2034"), [lava], haze=0.52, soften=0.7)
    middle = [(-10, 220), (110, 190), (170, 110), (240, 116), (290, 250), (380, 330), (560, 330), (650, 260)]
    stage.rock(rocks.basalt(rng, middle, 13, 380), stone, [lava], haze=0.34)
    fall = props.cascade(rng, 205, 84, 358, 12, ("#a82010", "#f06818", "#ffc858"))
    stage.paint(props.lava(rng, 205, 354, 460) + fall, bloom=0.5)
    spout = [(130, 0), (290, 0), (246, 70), (204, 88), (166, 74)]
    stage.rock(rocks.wall(rng, spout, 13, 1.6), stone, [lava._replace(y=130, reach=110)], haze=0.2)
    stage.mist(354, 16, "#f0702c", 0.55)
    _vault_banks(stage, rng, lava)
    return _finished(stage)


def _vault_banks(stage, rng, lava):
    stone = ("#0a0510", "#2c1828")
    outcrops = [(614, 408, 92, crystals.AMBER, -12), (14, 406, 76, crystals.ROSE, 14)]
    lamps = [lava, Lamp(300, 400, 380, "#ff6a24", 0.45, 10), Lamp(606, 190, 90, LANTERN_LIGHT, 0.6),
             Lamp(24, 210, 90, LANTERN_LIGHT, 0.6), *cavern.crystal_lamps(outcrops)]
    banks = ([(-10, 250), (60, 310), (140, 380)], [(500, 390), (570, 356), (650, 310)])
    stage.rock(cavern.vault(rng, 54) + "".join(rocks.basalt(rng, bank, 15, 440) for bank in banks),
               ("#140a20", "#3a2038"), lamps, haze=0.08)
    stage.rock(cavern.frame(rng, floor=446), stone, lamps[1:])
    cavern.plant_crystals(stage, rng, outcrops, stone)
    stage.paint(props.lantern(606, 190, 30, 180) + props.lantern(24, 210, 25, 200) +
                props.motes(rng, (140, 120, 280, 400), 44, "#ffa63b") +
                props.motes(rng, (0, 90, 640, 440), 70, "#ff8a3a"), bloom=0.45)
    stage.rock(cavern.rubble(rng, [(20, 478, 130), (600, 482, 150)]), ("#06030a", "#1a0c16"), soften=0.9)


def moonlit_opening(stage):
    """The mouth of the cavern: a full moon over pines and a mountain lake."""
    rng = random.Random(59)
    stage.air("#0a1440", "#16467a", [(320, 300, 560, 130, "#2a9aa8", 0.55), (205, 158, 170, 160, "#6a9ae0", 0.5)])
    stage.paint(props.motes(rng, (0, 20, 640, 270), 190, "#b4d4ff", 0.6))
    stage.paint(props.moon(206, 158, 24), bloom=0.4, haze=0.1)
    clouds = ((150, 196, 150, "#bcdcf4"), (290, 168, 130, "#a4c8ec"), (570, 190, 170, "#6a98cc"))
    stage.paint("".join(props.cloud(rng, *cloud, "#2a5090") for cloud in clouds), haze=0.2, soften=0.6)
    summits = ((440, 218), (40, 232), (320, 244), (600, 228), (210, 268))
    stage.rock("".join(rocks.peak(rng, x, y, 330) for x, y in summits), ("#142c64", "#7aacdc"), haze=0.48, soften=0.4)
    stage.mist(318, 24, "#58a4c4", 0.6)
    far_shore = [(-10, 296), (110, 312), (210, 330), (330, 318), (440, 304), (545, 308), (650, 296)]
    stage.paint(_pine_ridge(rng, far_shore, 20, "#174670"))
    stage.water(334, "#0a2248", "#dcf4ff")
    stage.glow(205, 362, 30, 44, "#c4ecff", 0.45)
    stage.mist(334, 9, "#7ac0dc", 0.4)
    shores = ([(-10, 316), (80, 340), (170, 366), (190, 400)], [(270, 400), (300, 366), (470, 346), (650, 334)])
    stage.paint("".join(_pine_ridge(rng, shore, 48, "#0c2a4c") for shore in shores), waterline=357)
    bats = ((219, 142, 25, "#0b1430", 14), (190, 112, 17, "#0e1a3c", -16), (602, 164, 19, "#0b1430", 8))
    stage.paint("".join(props.bat(*bat) for bat in bats))
    _cave_mouth(stage, rng)
    return _finished(stage)


def _cave_mouth(stage, rng):
    stone = ("#040a18", "#122e50")
    outcrops = [(616, 410, 80, crystals.MINT, -12)]
    moonlight = Lamp(205, 170, 480, "#6aa8e8", 0.55, 6)
    stage.rock(cavern.vault(rng, 44) + cavern.flanks(rng, 30, 634, 420), ("#061024", "#14305a"), [moonlight], haze=0.1)
    lamps = [moonlight, Lamp(24, 380, 70, LANTERN_LIGHT, 0.7), *cavern.crystal_lamps(outcrops)]
    stage.rock(cavern.frame(rng, floor=424), stone, lamps)
    vines = ((16, 220), (40, 150), (96, 110), (146, 84), (300, 70), (420, 96), (520, 120), (586, 110), (628, 200))
    stage.paint("".join(flora.vine(rng, x, 24, length, "#06182a", "#1f7070", 8) for x, length in vines) +
                _meadow(rng, "#06182a", "#17545e") + flora.fern(rng, 196, 424, 56, "#061a2a", "#124450"))
    cavern.plant_crystals(stage, rng, outcrops, stone)
    stage.paint(flora.toadstools(rng, 24, 414, 38, flora.GOLD_CAP) +
                props.motes(rng, (0, 290, 640, 430), 44, "#e4ff9a", 1.2), bloom=0.45)
    cavern.foreground(stage, rng, ("#030a18", "#0b2238"), "#10444e")


def _pine_ridge(rng, crest, height, colour):
    """A wooded shore along the crest."""
    points = spline(crest, 18)
    ground = polygon([*points, (crest[-1][0], 380), (crest[0][0], 380)])
    return (f'<path d="{ground}" fill="{colour}"/>' +
            "".join(flora.pine(rng, x, y + 3, height * rng.uniform(0.45, 1.1), colour) for x, y in points))


def _meadow(rng, dark, light):
    """Tufts of grass along the near ground."""
    return "".join(flora.grass(rng, x + rng.uniform(-14, 14), rng.uniform(422, 438), rng.uniform(14, 32), dark, light)
                   for x in range(0, 640, 28))


def _finished(stage):
    stage.vignette(VIGNETTE)
    return stage.image()


PLACES = (crystal_grotto, underground_lake, mushroom_forest, ember_vault, moonlit_opening)

"""The parts of the cavern that its places share, laid out on a stage of SIZE units.

`tones` are a rock's (shadow, light) colours. An outcrop is (x, y, height, crystal colours, lean in degrees).
"""

from . import crystals, flora, rocks
from .stage import Lamp

SIZE = (640, 480)
# The ranks of the far distance: (haze, pillar radius, depth of the roof, where the pillars stand).
HALLS = ((0.8, 7, 110, (60, 150, 262, 350, 420, 520, 600)), (0.55, 12, 64, (104, 312, 540)))
# The edge of the middle ceiling: (x, drop).
ARCH = ((-20, 98), (60, 32), (130, -16), (210, -52), (310, -26), (400, -34), (510, -10), (590, 14), (660, 50))


def distant_halls(stage, rng, floor, tones, lamp):
    """Two ranks of pillars and dripstones fading into the air."""
    for haze, radius, roof, columns in HALLS:
        ceiling = [(-20, -20), (660, -20), (660, roof), (200, roof - 34), (-20, roof - 10)]
        parts = [rocks.pillar(rng, x, roof - 30, floor + 8, radius * rng.uniform(0.8, 1.3)) for x in columns]
        parts += [rocks.fringe(rng, [(0, roof - 14), (200, roof - 30), (640, roof)], 15, 120, radius + 4),
                  rocks.fringe(rng, [(0, floor + 6), (640, floor + 6)], 22, -84, radius + 3),
                  rocks.wall(rng, ceiling, 22, 2.2)]
        stage.rock("".join(parts), tones, [lamp], haze=haze, soften=haze)


def vault(rng, roof):
    """The ceiling of the middle distance, arching around the height `roof`."""
    edge = [(x, roof + drop) for x, drop in ARCH]
    return (rocks.fringe(rng, [(x, y + 4) for x, y in edge], 21, 104, 16) +
            rocks.wall(rng, [*edge, (660, -20), (-20, -20)], 21, 2))


def flanks(rng, left, right, floor):
    """The side walls of the middle distance, spreading at their feet."""
    west = [(-20, 40), (left, 70), (left - 38, 190), (left - 24, 290), (left + 24, floor), (-20, floor)]
    east = [(680, 40), (right, 70), (right + 34, 190), (right + 22, 290), (right - 30, floor), (680, floor)]
    return (rocks.fringe(rng, [(left - 10, floor), (left + 60, floor + 6)], 16, -96, 14) +
            rocks.fringe(rng, [(right - 80, floor + 6), (right, floor)], 16, -96, 14) +
            rocks.wall(rng, west, 21, 0.65, 8) + rocks.wall(rng, east, 21, 0.65, -8))


def frame(rng, floor=430):
    """The nearest rock, all around the picture."""
    ceiling = [(-30, -30), (670, -30), (670, 60), (560, 14), (330, -6), (110, 6), (-30, 70)]
    west = [(-40, 40), (8, 70), (-14, 200), (-14, 320), (18, 430), (-40, 430)]
    east = [(690, 40), (638, 70), (660, 200), (658, 320), (628, 430), (690, 430)]
    ground = [(-30, 410), (60, 420), (170, floor), (330, floor + 18), (500, floor + 6), (580, 424), (670, 406),
              (670, 510), (-30, 510)]
    return (rocks.fringe(rng, [(0, 70), (70, 34), (150, 10)], 24, 110, 17) +
            rocks.fringe(rng, [(470, 8), (570, 30), (640, 56)], 24, 100, 17) +
            rocks.wall(rng, ceiling, 28, 1.8) + rocks.wall(rng, west, 27, 0.6) + rocks.wall(rng, east, 27, 0.6) +
            rocks.wall(rng, ground, 25, 2.6))


def rubble(rng, heaps):
    """Loose stones that hide where things meet the ground; a heap is (x, y, radius)."""
    return "".join(rocks.heap(rng, *heap) for heap in heaps)


def clusters(rng, outcrops):
    """The crystals of the outcrops."""
    return "".join(crystals.cluster(rng, *outcrop) for outcrop in outcrops)


def crystal_lamps(outcrops):
    """The light that the outcrops throw on the rock around them."""
    return [Lamp(x, y - height * 0.4, 40 + height, colours[1], 0.65) for x, y, height, colours, _ in outcrops]


def plant_crystals(stage, rng, outcrops, tones):
    """Paints the outcrops, each rooted in its own rubble."""
    stage.paint(clusters(rng, outcrops), bloom=0.6)
    heaps = [(x, y + 7, 12 + height * 0.3) for x, y, height, *_ in outcrops]
    stage.rock(rubble(rng, heaps), tones, crystal_lamps(outcrops))


def foreground(stage, rng, tones, leaf):
    """Out-of-focus ferns and stones in the bottom corners."""
    ferns = flora.fern(rng, 84, 478, 92, tones[0], leaf, 14) + flora.fern(rng, 530, 484, 86, tones[0], leaf, -14)
    stage.paint(ferns, soften=0.5)
    stage.rock(rubble(rng, [(20, 480, 120), (610, 484, 130)]), tones, soften=0.9)

"""The sounds of ordinary play. They are heard constantly, so they are short and quiet."""

from .instruments import GLASS, HOLLOW, IRON, MARIMBA, ROUND, STONE, WOOD
from .instruments import arch, bend, puff, rush, sing, strike, thump
from .recipe import Layer, Recipe, run, scatter


def piece_destroy():
    """A bubble pops and frees three rising glass notes."""
    return [
        Layer(bend(ROUND, "A3", "A4", 0.1)),
        Layer(puff(2500, 7000, 0.04, seed=1), level=-12),
        Layer(strike(GLASS, "A5", 0.45), at=0.004, level=-4),
        *run(GLASS, "E6 A6", step=0.04, ring=0.45, at=0.04, level=-6),
    ]


def stone_destroy():
    """Rock cracks, pebbles fall, and the gold setting rings."""
    return [
        Layer(strike(STONE, "A3", 0.22)),
        Layer(thump("E3", "A2", 0.18), level=-7),
        Layer(puff(500, 4000, 0.14, seed=2), level=-2),
        *scatter(STONE, "D5 E5 G5 A5 C6", count=9, over=0.3, ring=0.06, seed=3, at=0.03, level=-7),
        *run(GLASS, "E5 A5", step=0.05, ring=0.55, at=0.04, level=-8),
    ]


def piece_drop():
    """A soft wooden landing with one small bounce."""
    return [
        Layer(strike(WOOD, "E4", 0.09)),
        Layer(bend(ROUND, "E4", "A3", 0.1), level=-4),
        Layer(puff(900, 3000, 0.02, seed=4), level=-12),
        Layer(strike(WOOD, "A4", 0.05), at=0.055, level=-13),
    ]


def zap():
    """A water-drop blip, short enough to patter all through a deal."""
    return [
        Layer(bend(ROUND, "A4", "E5", 0.085)),
        Layer(strike(GLASS, "E6", 0.07), at=0.008, level=-12),
        Layer(puff(3000, 7000, 0.015, seed=5), level=-18),
    ]


def slide():
    """One notch of a wooden ratchet."""
    return [
        Layer(strike(WOOD, "D5", 0.05)),
        Layer(strike(MARIMBA, "D4", 0.07), level=-7),
        Layer(rush((1500, 2600), arch(0.06, 0.25), seed=6), level=-12),
    ]


def select_piece():
    """A fingertip on a gem."""
    return [
        Layer(bend(ROUND, "E5", "A5", 0.09)),
        Layer(strike(GLASS, "E6", 0.2), at=0.015, level=-8),
    ]


def wrong_move():
    """A quorble's good-natured "uh-oh"."""
    return [
        Layer(strike(MARIMBA, "E4", 0.2)),
        Layer(sing(HOLLOW, "D4 E4 E4", arch(0.11, 0.2)), level=-5),
        Layer(strike(MARIMBA, "C4", 0.28), at=0.13),
        Layer(sing(HOLLOW, "C4 C4 C4 A3", arch(0.24, 0.15), vibrato=0.012), at=0.13, level=-4),
    ]


def locked_piece():
    """A padlock rattles and holds."""
    return [
        Layer(strike(WOOD, "A3", 0.12)),
        Layer(puff(1500, 5000, 0.03, seed=7), level=-7),
        *run(IRON, "E5 D5 E5", step=0.055, ring=0.12, level=-5),
        Layer(strike(WOOD, "A3", 0.1), at=0.11, level=-5),
    ]


def gem_collected():
    """A gem clinks onto the hoard."""
    return [
        Layer(strike(IRON, "A5", 0.06), level=-8),
        *run(GLASS, "C6 E6 A6", step=0.06, ring=0.45),
        Layer(strike(MARIMBA, "A4", 0.2), level=-6),
    ]


def ice_broken():
    """A thin sheet of ice snaps into splinters."""
    return [
        Layer(puff(1800, 8000, 0.09, seed=8)),
        Layer(strike(STONE, "E5", 0.08), level=-2),
        *scatter(GLASS, "E6 G6 A6 C7 D7 E7", count=12, over=0.25, ring=0.14, seed=9, at=0.01, level=-6),
    ]


RECIPES = [
    Recipe(piece_destroy, seconds=0.45, peak_db=-9.3, drive=1.3),
    Recipe(stone_destroy, seconds=0.55, peak_db=-8.3, drive=1.8),
    Recipe(piece_drop, seconds=0.13, peak_db=-9.3, echo=0.1, drive=1.2),
    Recipe(zap, seconds=0.09, peak_db=-11.8, echo=0.1, drive=1),
    Recipe(slide, seconds=0.08, peak_db=-9.8, echo=0.1, drive=1.2),
    Recipe(select_piece, seconds=0.2, peak_db=-9.8),
    Recipe(wrong_move, seconds=0.45, peak_db=-9.8, echo=0.15),
    Recipe(locked_piece, seconds=0.27, peak_db=-6.8, echo=0.15, drive=1.2),
    Recipe(gem_collected, seconds=0.5, peak_db=-7.8),
    Recipe(ice_broken, seconds=0.42, peak_db=-6.8),
]

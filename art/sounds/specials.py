"""The sounds of special pieces, timed to their effects on the board."""

from .instruments import BELL, BRIGHT, GLASS, MARIMBA, ROUND, STONE
from .instruments import arch, bend, decay, flutter, puff, rush, sing, strike, thump
from .recipe import Layer, Recipe, run, scatter

BLAST_FLIGHT = 0.4  # seconds until the blaster reaches the start of its pattern
CROSS_FLIGHT = 0.5  # until the fire reaches the board's edges
COLOUR_SHAKE = 1.0  # until the marked pieces burst


def bomb_explode():
    """A round cartoon boom with a cloud of dust and falling pebbles."""
    return [
        Layer(puff(600, 4500, 0.09, seed=10), level=-1),
        Layer(thump("A3", "A1", 0.65), level=-3),
        Layer(thump("A4", "A2", 0.3), level=-6),
        Layer(rush((900, 350, 200, 140), decay(1.1, attack=0.02), seed=11), level=5, pan=-0.4),
        Layer(rush((1300, 450, 250, 160), decay(1.1, attack=0.03), seed=12), level=5, pan=0.4),
        *scatter(STONE, "A4 C5 D5 E5 A5", count=9, over=0.5, ring=0.07, seed=13, at=0.15, level=-11),
    ]


def cross_destroy():
    """Fire darts away to both sides and chimes against the walls."""
    return [
        Layer(thump("A4", "A2", 0.2), level=-5),
        Layer(bend(BRIGHT, "A6", "A4", 0.5), level=-4),
        Layer(rush((700, 2000, 3500), arch(CROSS_FLIGHT, 0.2), seed=14), level=-3, pan=-0.7),
        Layer(rush((900, 2400, 4000), arch(CROSS_FLIGHT, 0.3), seed=15), level=-3, pan=0.7),
        *run(GLASS, "A4 D5 E5 A5 D6", step=0.07, ring=0.25, at=0.12, level=-9),
        *run(GLASS, "A5 E6", step=0.015, ring=0.55, at=CROSS_FLIGHT, level=-9),
    ]


def blowing_piece():
    """A gust sweeps three rows away and stirs wind chimes."""
    return [
        Layer(puff(200, 1200, 0.2, seed=16), level=-3),
        Layer(rush((400, 1200, 800, 450), arch(0.95, 0.22), seed=17), pan=-0.4),
        Layer(rush((600, 1500, 2000, 700), arch(0.95, 0.4), seed=18), level=-3, pan=0.4),
        Layer(sing(ROUND, "A4 E5 E5 D5", arch(0.8, 0.35), vibrato=0.015), level=-17),
        *run(GLASS, "A5 C6 D6 E6 G6 A6", step=0.08, ring=0.4, at=0.1, level=-11),
    ]


def multi_destroy():
    """A rainbow of notes climbs while the marked pieces tremble, and bursts with them."""
    climb = "A4 C5 E5 C5 D5 G5 E5 G5 A5 G5 C6 D6 E6 G6"
    return [
        *run(GLASS, climb, step=COLOUR_SHAKE / len(climb.split()), ring=0.3, level=-6),
        Layer(flutter(sing(BRIGHT, "A3 E4 A4", arch(COLOUR_SHAKE, 0.85)), 9, 24, depth=0.7), level=-12),
        Layer(rush((800, 4500), arch(COLOUR_SHAKE, 0.9), seed=19), level=-14),
        Layer(thump("A3", "A2", 0.3), at=COLOUR_SHAKE, level=-7),
        *run(BELL, "A5 E6 A6", step=0.012, ring=0.7, at=COLOUR_SHAKE, level=-5),
    ]


def shoot_bolt():
    """A quick volley of darts of light."""
    return [
        Layer(puff(1500, 6000, 0.05, seed=20), level=-8),
        Layer(bend(BRIGHT, "E6", "E4", 0.3)),
        Layer(bend(BRIGHT, "A6", "A4", 0.28), at=0.06, level=-3, pan=-0.5),
        Layer(bend(BRIGHT, "D7", "E5", 0.26), at=0.12, level=-6, pan=0.5),
        Layer(rush((4000, 1200), arch(0.42, 0.2), seed=21), level=-11),
    ]


def board_blast():
    """The blaster whistles in, lands, and burns along its pattern."""
    burn = flutter(rush((500, 1400, 2400), arch(0.7, 0.15), seed=22), 25, 25, depth=0.6)
    return [
        Layer(strike(MARIMBA, "A3", 0.2), level=-8),
        Layer(sing(ROUND, "A4 E5 A5", arch(BLAST_FLIGHT, 0.85), vibrato=0.02), level=-14),
        Layer(rush((400, 2500), arch(BLAST_FLIGHT, 0.9), seed=23), level=-8),
        Layer(thump("E4", "A1", 0.5), at=BLAST_FLIGHT, level=-2),
        Layer(puff(250, 2500, 0.4, seed=24), at=BLAST_FLIGHT, level=2),
        Layer(burn, at=BLAST_FLIGHT, level=-4),
        *run(MARIMBA, "A4 C5 D5 E5 G5 A5 C6 D6 E6", step=0.06, ring=0.25, at=BLAST_FLIGHT, level=-9),
    ]


def spin_pieces():
    """The board whirls round, slows and settles."""
    whirl = rush((500, 1800, 1400, 600), arch(0.8, 0.3), seed=25)
    return [
        Layer(flutter(whirl, 16, 7, depth=0.85), level=-1),
        *run(MARIMBA, "A4 D5 E5 A5 E5 A5 C6 E6", step=0.065, ring=0.2, level=-5),
        Layer(strike(GLASS, "A5", 0.45), at=0.56, level=-6),
        Layer(strike(MARIMBA, "A3", 0.3), at=0.56, level=-6),
    ]


def special_piece_appear():
    """Something magic wells up and glints."""
    return [
        Layer(bend(ROUND, "A3", "E5", 0.3), level=-4),
        *run(GLASS, "E5 A5 C6 E6", step=0.05, ring=0.5, level=-2),
        *scatter(GLASS, "A6 C7 E7", count=5, over=0.25, ring=0.2, seed=26, at=0.2, level=-12),
    ]


def thunder_strike():
    """A crack of lightning and a roll of thunder down the tunnels."""
    return [
        Layer(flutter(puff(900, 7000, 0.3, seed=27), 60, 25, depth=0.7), level=2),
        Layer(bend(BRIGHT, "A6", "A2", 0.2), level=-9),
        Layer(thump("E3", "A1", 0.6), at=0.04, level=-6),
        Layer(flutter(rush((600, 200, 120), arch(1.1, 0.08), seed=28), 11, 5, depth=0.6), pan=-0.5),
        Layer(flutter(rush((450, 220, 100), arch(1.1, 0.2), seed=29), 8, 4, depth=0.6), pan=0.5),
    ]


RECIPES = [
    Recipe(bomb_explode, seconds=0.9, peak_db=-4.8, drive=2.5),
    Recipe(cross_destroy, seconds=0.95, peak_db=-4.8, drive=1.2),
    Recipe(blowing_piece, seconds=0.95, peak_db=-4.8, drive=1),
    Recipe(multi_destroy, seconds=1.55, peak_db=-3.8, drive=1),
    Recipe(shoot_bolt, seconds=0.45, peak_db=-6.8),
    Recipe(board_blast, seconds=1.2, peak_db=-2.8, drive=1.8),
    Recipe(spin_pieces, seconds=0.95, peak_db=-5.8),
    Recipe(special_piece_appear, seconds=0.65, peak_db=-6.8),
    Recipe(thunder_strike, seconds=1.1, peak_db=-3.8, drive=1.5),
]

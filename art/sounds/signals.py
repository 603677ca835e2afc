"""The sounds of buttons, the level clock and the turning points of a game."""

from .instruments import BELL, GLASS, HOLLOW, MARIMBA, ROUND, STONE, WOOD
from .instruments import arch, bend, flutter, puff, rush, sing, strike, thump
from .recipe import Layer, Recipe, run, scatter


def hit_button():
    """A plump wooden key with a glint on top."""
    return [
        Layer(strike(WOOD, "A4", 0.07), level=-3),
        Layer(bend(ROUND, "E4", "A4", 0.12)),
        Layer(strike(GLASS, "E6", 0.15), at=0.025, level=-12),
    ]


def countdown_timer_tick():
    """A clock's tick and its faint tock; it sounds thirty times running, so it must not nag."""
    return [
        Layer(strike(WOOD, "A5", 0.07)),
        Layer(strike(MARIMBA, "A4", 0.16), level=-5),
        Layer(puff(2000, 6000, 0.012, seed=30), level=-9),
        Layer(strike(WOOD, "E5", 0.06), at=0.12, level=-11),
    ]


def freeze_timer():
    """Frost creeps over the clock and stills it."""
    return [
        *run(GLASS, "E7 C7 A6 E6 D6 A5", step=0.06, ring=0.45, level=-3),
        Layer(rush((6000, 2000), arch(0.6, 0.2), seed=31), level=-11),
        Layer(strike(BELL, "E5", 0.55), at=0.38, level=-3),
    ]


def freezing_destroy():
    """The ice on the clock cracks and tinkles off, and time runs again."""
    return [
        Layer(puff(1200, 7000, 0.12, seed=32)),
        Layer(strike(STONE, "A4", 0.12), level=-2),
        *scatter(GLASS, "A6 C7 D7 E7 G7", count=14, over=0.4, ring=0.16, seed=33, at=0.02, level=-8),
        *run(MARIMBA, "E5 A5", step=0.13, ring=0.3, at=0.25, level=-5),
    ]


def timer_rewind():
    """Clockwork is wound back to a small bell."""
    return [
        *run(WOOD, "A4 C5 D5 E5 G5 A5 C6 D6 E6", step=0.045, ring=0.06, level=-2),
        Layer(flutter(sing(HOLLOW, "A3 A5", arch(0.42, 0.8)), 18, 30, depth=0.6), level=-13),
        Layer(strike(BELL, "A6", 0.4), at=0.42, level=-2),
    ]


def level_start():
    """A bright little fanfare as the new board is dealt."""
    arrival = 0.44
    return [
        *run(MARIMBA, "G4 C5 E5 G5", step=arrival / 4, ring=0.35, level=-1),
        *run(GLASS, "G5 C6 E6 G6", step=arrival / 4, ring=0.3, level=-10),
        Layer(rush((900, 4500), arch(arrival, 0.9), seed=34), level=-18),
        Layer(thump("G3", "C3", 0.4), at=arrival, level=-10),
        *run(BELL, "E5 G5 C6", step=0.012, ring=1.2, at=arrival, level=-4),
        *scatter(GLASS, "G6 A6 C7 E7", count=7, over=0.45, ring=0.3, seed=35, at=arrival, level=-14),
    ]


def game_over():
    """A music box runs down and a little ghost sighs."""
    arrival = 0.96
    return [
        *run(GLASS, "E6 D6 C6 G5", step=arrival / 4, ring=0.7, level=-4),
        *run(MARIMBA, "E5 D5 C5 G4", step=arrival / 4, ring=0.45, level=-4),
        *run(BELL, "A4 C5 E5 A5", step=0.03, ring=1.5, at=arrival, level=-7),
        Layer(thump("E3", "A2", 0.6), at=arrival, level=-11),
        Layer(sing(ROUND, "C5 E5 E5 C5 A4 A4", arch(1.1, 0.25), vibrato=0.02), at=arrival, level=-12),
    ]


def tobrik_intro():
    """The studio's signature: three bubbles and an open chord of bells."""
    arrival = 0.39
    return [
        Layer(bend(ROUND, "A3", "A4", 0.2), pan=-0.4),
        Layer(bend(ROUND, "D4", "D5", 0.2), at=0.13),
        Layer(bend(ROUND, "C4", "C5", 0.2), at=0.26, pan=0.4),
        *run(BELL, "C5 G5 D6 E6", step=0.025, ring=1.3, at=arrival, level=-6),
        Layer(sing(HOLLOW, "C4", arch(0.9, 0.15), vibrato=0.004), at=arrival, level=-15),
    ]


RECIPES = [
    Recipe(hit_button, seconds=0.18, peak_db=-6.8, echo=0.15),
    Recipe(countdown_timer_tick, seconds=0.22, peak_db=-5.3, echo=0.15, drive=1.2),
    Recipe(freeze_timer, seconds=0.85, peak_db=-6.8, echo=0.4),
    Recipe(freezing_destroy, seconds=0.7, peak_db=-4.8),
    Recipe(timer_rewind, seconds=0.75, peak_db=-6.8),
    Recipe(level_start, seconds=1.35, peak_db=-2.8, echo=0.35),
    Recipe(game_over, seconds=2.2, peak_db=-2.8, echo=0.4),
    Recipe(tobrik_intro, seconds=1.4, peak_db=-3.8, echo=0.35),
]

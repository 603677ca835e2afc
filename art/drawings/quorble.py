"""The quorbles: seven small creatures, each with a silhouette and a temper of its own."""

from typing import Callable, NamedTuple

from .style import INK, PIECE_COLOURS, WHITE, Sketch, Tones, circle, ellipse, mix

IVORY = Tones("#ffffff", "#ffedc4", "#c9955a")
LEAF = Tones("#c5f77f", "#55b83a", "#1c6b35")
MUZZLE = Tones("#ffeccd", "#eec596", "#b57c4e")
THROAT = "#47102b"
TONGUE = "#ff6f8b"
BLUSH = "#ff5c86"
SIDES = ("scale(1 1)", "scale(-1 1)")
FEATURE_LINE = 2.2
MOODS = ("happy", "cheer", "laugh", "grin", "wow", "sleepy", "goofy", "wink")


def _feet(sketch: Sketch, tones: Tones, spread: float) -> None:
    """Two stubby feet that peep out under the body."""
    shaded = Tones(tones.base, mix(tones.base, tones.dark, 0.4), tones.dark)
    for x in (-spread, spread):
        sketch.solid(ellipse(x, 39, 11, 6), shaded, 0.4)


def _ghost(sketch: Sketch, tones: Tones) -> None:
    """A sheet with raised arms and a wavy hem."""
    sketch.solid(
        "M0-45C21-45 33-30 34-9C38-11 41-16 44-14C49-10 44 5 35 11C35 22 37 31 39 38"
        "C40 46 30 46 25 39C22 35 19 36 17 40C14 46 6 46 3 40C1 36-3 36-5 40C-8 46-16 46-19 40"
        "C-21 36-24 35-27 39C-33 45-41 44-39 36C-36 28-35 21-35 11C-44 5-49-10-44-14"
        "C-41-16-38-11-34-9C-33-30-21-45 0-45Z", tones)
    sketch.gloss(-16, -33, 9, 4.5)


def _fuzzball(sketch: Sketch, tones: Tones) -> None:
    """A ball of wild fur, combed up into a quiff."""
    _feet(sketch, PIECE_COLOURS["orange"], 16)
    sketch.solid(
        "M7-47Q6-39 11-33Q20-39 31-37Q26-31 27-25Q38-25 45-17Q38-15 36-9Q44-3 47 7Q41 5 37 8"
        "Q41 17 38 28Q34 24 30 25Q20 40 0 40Q-20 40-30 25Q-34 24-38 28Q-41 17-37 8Q-41 5-47 7"
        "Q-44-3-36-9Q-38-15-45-17Q-38-25-27-25Q-28-34-22-42Q-19-35-12-34Q-7-45 7-47Z", tones, 0.75)
    for lock in ("M-2-36Q-7-30-6-24", "M11-33Q6-30 5-25"):
        sketch.stroke(lock, tones.dark, 1.8, stroke_opacity=0.6)
    sketch.gloss(-18, -25, 6, 2.6, -32)


def _cyclops(sketch: Sketch, tones: Tones) -> None:
    """A pear with two bobbing antennae."""
    for side, x in zip(SIDES, (29, -29)):
        stalk = "M11-22Q15-36 28-38"
        sketch.stroke(stalk, INK, 10, transform=side)
        sketch.stroke(stalk, tones.base, 4.4, transform=side)
        sketch.solid(circle(x, -38, 7.5), Tones("#f6ffc9", tones.light, tones.base), 0.35)
    _feet(sketch, tones, 19)
    sketch.solid("M0-31C22-31 32-14 37 6C43 29 28 41 0 41C-28 41-43 29-37 6C-32-14-22-31 0-31Z", tones)
    for spot in ((28, 6, 3.2), (25, -4, 2), (-29, 8, 2.6)):
        sketch.fill(circle(*spot), tones.dark, opacity=0.4)
    sketch.gloss(-21, -15, 7, 3, -55)


def _imp(sketch: Sketch, tones: Tones) -> None:
    """A square-jawed rascal with horns."""
    _feet(sketch, tones, 21)
    sketch.solid("M-36-16C-46-25-45-38-37-46C-35-36-28-32-17-29Z", IVORY, 0.4)
    sketch.solid("M36-16C46-25 45-38 37-46C35-36 28-32 17-29Z", IVORY, 0.4)
    sketch.solid("M0-32C29-32 40-25 40 3C40 32 33 40 0 40C-33 40-40 32-40 3C-40-25-29-32 0-32Z", tones)
    sketch.gloss(-21, -24, 9, 3.2, -16)


def _droplet(sketch: Sketch, tones: Tones) -> None:
    """A drop of cave water with a curl on top."""
    sketch.solid(
        "M13-46C17-46 12-40 13-34C15-22 40-12 40 14C40 35 22 45 0 45C-22 45-40 35-40 14"
        "C-40-8-25-19-16-30C-9-39 1-46 13-46Z", tones)
    sketch.gloss(-13, -22, 11, 3.6, -50)


def _burrower(sketch: Sketch, tones: Tones) -> None:
    """A furry digger with round ears and a pale muzzle."""
    for x in (-30, 30):
        sketch.solid(circle(x, -29, 15), tones, 0.5)
        sketch.fill(circle(x, -29, 8), sketch.linear([(0, "#c9705f"), (1, "#f7b69a")]))
    _feet(sketch, tones, 18)
    sketch.solid(
        "M-10-31L-8-39L-1-33L5-40L8-31C26-29 36-16 38 0L44 8L39 11L43 20L36 21C31 35 18 41 0 41"
        "C-18 41-31 35-36 21L-43 20L-39 11L-44 8L-38 0C-36-16-27-28-10-31Z", tones)
    sketch.body(ellipse(0, 20, 22, 16), MUZZLE)
    sketch.solid("M-6 7Q0 4 6 7Q6 12 0 13.5Q-6 12-6 7Z", Tones("#8d5a5a", "#3a1c20", INK), 0.3, 0.6)
    sketch.gloss(-17, -23, 7, 2.8, -28)


def _pumpkin(sketch: Sketch, tones: Tones) -> None:
    """A wide, ribbed gourd with a stalk and a leaf."""
    sketch.solid("M3-30C9-44 24-44 32-36C25-27 13-25 3-30Z", LEAF, 0.35)
    sketch.solid("M-7-22C-5-31-7-36-13-40L-3-45C4-39 6-31 6-22Z", LEAF, 0.35)
    rind = (
        "M0-25C7-31 17-30 22-25C38-27 46-10 46 8C46 28 36 42 21 40C15 45 6 45 0 43"
        "C-6 45-15 45-21 40C-36 42-46 28-46 8C-46-10-38-27-22-25C-17-30-7-31 0-25Z")
    sketch.solid(rind, tones)
    for side in SIDES:
        rib = "M22-25C38-10 38 26 21 40C33 24 33-8 22-25ZM0-25Q2-19 0-12Z"
        sketch.fill(rib, tones.dark, opacity=0.55, transform=side)
    sketch.gloss(-34, -11, 8, 3, -58)


class Build(NamedTuple):
    """A quorble's body, its usual mood and where its features sit."""

    body: Callable[[Sketch, Tones], None]
    mood: str
    eyes: tuple[float, ...]
    eye_y: float
    eye_size: float
    mouth_y: float


BUILDS = {
    "white": Build(_ghost, "wow", (-14, 14), -11, 11.5, 8),
    "yellow": Build(_fuzzball, "cheer", (-13.5, 13.5), -6, 11.5, 12),
    "green": Build(_cyclops, "happy", (0,), -4, 17, 19),
    "red": Build(_imp, "grin", (-16, 16), -4, 12, 15),
    "blue": Build(_droplet, "sleepy", (-15, 15), 6, 12, 24),
    "brown": Build(_burrower, "goofy", (-15, 15), -7, 10.5, 17),
    "orange": Build(_pumpkin, "wink", (-16, 16), 0, 12, 18),
}


def _open_eye(sketch: Sketch, tones: Tones, inward: int, lid: str = "") -> None:
    """An eye of radius 10 that looks a little `inward`; `lid` is the lower edge of its lid."""
    ball = ellipse(0, 0, 10, 11)
    sketch.outline(ball, 1.3)
    sketch.fill(ball, sketch.linear([(0, "#bcc8e6"), (0.35, WHITE)]))
    with sketch.inside(ball):
        x = 1.4 * inward
        iris = [(0.2, INK), (1, mix(tones.dark, tones.base, 0.35))]
        sketch.fill(ellipse(x, 1, 6.9, 7.6), sketch.linear(iris))
        sketch.fill(ellipse(x, 0.6, 4.6, 5.2), INK)
        sketch.fill(circle(x - 2.6, 0 if lid else -2.4, 2.5) + circle(x + 2.8, 4.2, 1.1), WHITE)
        if lid:
            sketch.fill(lid + "V-14H-12Z", mix(tones.base, tones.dark, 0.35))
            sketch.stroke(lid, INK, FEATURE_LINE)
    sketch.stroke(ball, INK, 1)


def _eye(sketch: Sketch, tones: Tones, mood: str, inward: int) -> None:
    """One eye in the given mood; `inward` is 1 for the left eye, -1 for the right, 0 for an only one."""
    if mood == "laugh" or (mood == "wink" and inward < 0):
        sketch.stroke("M-7.5 3Q0-9 7.5 3", INK, 4.2)
    elif mood == "grin":
        _open_eye(sketch, tones, inward, f"M-12 {-5 - 5 * inward}L12 {-5 + 5 * inward}")
    elif mood == "wow":
        sketch.fill(ellipse(0, 0, 7.4, 9.8), sketch.linear([(0.45, INK), (1, mix(tones.dark, "#4a3fc0", 0.7))]))
        sketch.fill(circle(-2.2, -3.8, 2.9) + circle(2.6, 3.6, 1.3), WHITE)
    elif mood == "sleepy":
        _open_eye(sketch, tones, inward, "M-12-2Q0-8 12-2")
    else:
        _open_eye(sketch, tones, inward)


def _open_mouth(sketch: Sketch, lips: str, tongue_y: float, teeth: str = "") -> None:
    """A mouth with a tongue at the bottom and any teeth at the top."""
    sketch.fill(lips, THROAT)
    with sketch.inside(lips):
        sketch.fill(ellipse(1, tongue_y, 9, 6), TONGUE)
        if teeth:
            sketch.fill(teeth, WHITE)
    sketch.stroke(lips, INK, FEATURE_LINE)


def _mouth(sketch: Sketch, mood: str) -> None:
    """The mouth of a mood, hanging from the origin."""
    if mood in ("laugh", "cheer"):
        _open_mouth(sketch, "M-15 0Q0 3 15 0C15 24-15 24-15 0Z", 17, "M-11 0H11V3Q0 8-11 3Z")
    elif mood == "happy":
        _open_mouth(sketch, "M-17-1Q0 4 17-1C13 17-13 17-17-1Z", 14, "M-9 0h7v6h-7ZM1 0h7v6h-7Z")
    elif mood == "grin":
        _open_mouth(sketch, "M-21-1Q0 6 21-3C17 20-15 21-21-1Z", 16, "M-16-2l5 13l5-11ZM6 0l5 10l5-14Z")
    elif mood == "wow":
        _open_mouth(sketch, ellipse(0, 7, 6.5, 8), 15)
    elif mood == "sleepy":
        _open_mouth(sketch, "M-9 1Q0 3 9 1C8 13-8 13-9 1Z", 12)
    elif mood == "goofy":
        teeth = "M-6 2V10Q-6 12-4 12H4Q6 12 6 10V2ZM0 2V12"
        sketch.fill(teeth, WHITE)
        sketch.stroke(teeth, INK, 1.7)
        sketch.stroke("M-14-1Q-7 6 0 0Q7 6 14-1M0 0V-4", INK, 2.8)
    else:
        sketch.solid("M-1 5C-1 20 14 19 13 2Z", Tones("#ffb3c0", TONGUE, "#c22c58"), 0.3, 2)
        sketch.stroke("M-15 0Q0 11 17-1", INK, 3.4)


def quorble(colour: str, mood: str = "", uid: str = "") -> str:
    """One quorble within -50..50, in one of MOODS or its usual one; `uid` keeps its ids apart."""
    build, tones = BUILDS[colour], PIECE_COLOURS[colour]
    mood = mood or build.mood
    if mood not in MOODS:
        raise ValueError(f"unknown mood {mood!r}; choose from {MOODS}")
    sketch = Sketch(f"quorble-{colour}-{mood}{uid}")
    build.body(sketch, tones)
    for x in (-25, 25):
        sketch.glow(ellipse(x, build.mouth_y - 2, 9, 6.5), mix(BLUSH, tones.light, 0.2), 0.6)
    for x in build.eyes:
        with sketch.placed(x, build.eye_y, scale=build.eye_size / 10):
            _eye(sketch, tones, mood, (x < 0) - (x > 0))
    with sketch.placed(0, build.mouth_y):
        _mouth(sketch, mood)
    return sketch.svg()

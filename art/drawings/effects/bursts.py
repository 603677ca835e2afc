"""The images that swell and fade where something is destroyed, each centred on the origin."""

from ..style import INK, WHITE, Sketch, Tones, circle, ellipse, polar, polygon, sparkle

# Saturated, because white turns grey as it fades over the dark board.
RING, RING_CORE = "#14ffd0", "#b0fff0"
BONE = Tones(WHITE, "#fff3d9", "#c2a488")
TOXIC_BONE = Tones(WHITE, "#e8ffcf", "#6fbf78")
SKULL = ("M0-36C21-36 34-23 34-5C34 7 28 15 19 18V26Q19 33 12 33H-12Q-19 33-19 26V18"
         "C-28 15-34 7-34-5C-34-23-21-36 0-36Z")
BONE_SHAPE = ("M-42-4.5H42C42-13 55-13 55-5Q55-1 52 0Q55 1 55 5C55 13 42 13 42 4.5"
              "H-42C-42 13-55 13-55 5Q-55 1-52 0Q-55-1-55-5C-55-13-42-13-42-4.5Z")


def wave() -> str:
    """A bubble of mint light. The game fades it fast, so its rim is broad and solid."""
    sketch = Sketch("wave")
    stops = [(0.4, RING, 0), (0.64, RING, 0.3), (0.76, RING), (0.84, RING_CORE), (0.91, RING), (1, RING, 0)]
    sketch.fill(circle(0, 0, 17), sketch.radial(stops))
    return sketch.svg()


def spark_ring() -> str:
    """Golden rays, long and short by turns."""
    sketch = Sketch("spark-ring")
    for turn in range(0, 360, 30):
        root, tip = (16, 20.5) if turn % 60 else (15, 24)
        ray = [polar(root, turn), polar(tip - 3, turn - 4), polar(tip, turn), polar(tip - 3, turn + 4)]
        sketch.fill(polygon(ray), "#ffe860", stroke="#ffb010", stroke_width=0.7, stroke_linejoin="round")
    return sketch.svg()


def bomb_skull() -> str:
    """A cheerful skull, heavily inked so that it still reads against the fire as it fades."""
    sketch = Sketch("bomb-skull")
    with sketch.group(transform="rotate(-8) scale(.66)"):
        _skull(sketch, BONE, "#ffb040", outline=5.5)
    return sketch.svg()


def nuke_skull() -> str:
    """A skull and crossbones in a green glow."""
    sketch = Sketch("nuke-skull")
    sketch.glow(circle(0, 0, 63), "#9aff5a", 0.7)
    for turn in (-38, 38):
        with sketch.group(transform=f"translate(0 6) rotate({turn}) scale(1.04)"):
            sketch.solid(BONE_SHAPE, TOXIC_BONE, depth=0.4, outline=2.2)
    _skull(sketch, TOXIC_BONE, "#a8ff4a", outline=2.2)
    return sketch.svg()


def _skull(sketch: Sketch, tones: Tones, eye_colour: str, outline: float = 3) -> None:
    sketch.solid(SKULL, tones, depth=0.7, outline=outline)
    for x, radius in ((-14, 11), (14.5, 9.5)):
        sketch.fill(ellipse(x, -2, radius, radius * 1.08), INK)
        sketch.glow(circle(x * 0.92, -1, radius * 0.8), eye_colour, 0.8)
        sketch.fill(sparkle(x * 0.92, -1, radius * 0.62), WHITE)
    sketch.fill("M0 8Q6 14 4.5 17Q2 18.5 0 16.5Q-2 18.5-4.5 17Q-6 14 0 8Z", INK)
    sketch.stroke("M-9 25V33M0 26V33M9 25V33", INK, 2.4)
    sketch.stroke("M13-34L9-27L15-24L12-19", INK, 1.8)
    sketch.gloss(-17, -24, 8, 3.8)


# Name: (drawing, the side of its square).
IMAGES = {
    "piece-destroy-wave": (wave, 64),
    "piece-destroy-circle": (spark_ring, 64),
    "bomb-skull": (bomb_skull, 64),
    "nuke-skull": (nuke_skull, 128),
}

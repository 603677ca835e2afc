"""The frame animations, as sheets of 64-unit frames in rows of four."""

import math
import random

from ..style import GOLD, GOLD_LIGHT, INK, WHITE, Sketch, circle, document, polar, polygon, rounded_polygon, sparkle, xy

FRAME = 64
COLUMNS = 4
MARK_FRAMES = 8
FREEZE_FRAMES = 12
CLOCK_RADIUS = 26
ICE_LIGHT, ICE, ICE_DEEP, ICE_EDGE = "#eafcff", "#9fe0ff", "#4aa2ea", "#1c4f9a"


def piece_mark_sheet() -> str:
    """A golden sight that turns and pulses around a doomed piece; the last frame leads back to the first."""
    return _sheet([_mark(index) for index in range(MARK_FRAMES)], rows=4)


def freeze_sheet() -> str:
    """Ice closing over the clock. The last frame stays up, so its middle is clear enough to read through."""
    return _sheet([_ice(index) for index in range(FREEZE_FRAMES)], rows=3)


def _sheet(frames: list[str], rows: int) -> str:
    cells = (f'<svg x="{index % COLUMNS * FRAME}" y="{index // COLUMNS * FRAME}" width="{FRAME}" height="{FRAME}" '
             f'viewBox="{-FRAME / 2} {-FRAME / 2} {FRAME} {FRAME}">{frame}</svg>' for index, frame in enumerate(frames))
    return document(COLUMNS * FRAME, rows * FRAME, "".join(cells))


def _mark(index: int) -> str:
    sketch = Sketch(f"mark{index}")
    phase = index / MARK_FRAMES
    pulse = math.sin(math.pi * phase) ** 2
    radius = 21.5 - 2.5 * pulse
    stops = [(0, WHITE, 0.12 * pulse), (0.52, GOLD_LIGHT, 0.18 * pulse), (0.74, GOLD, 0.5 + 0.3 * pulse), (1, GOLD, 0)]
    sketch.fill(circle(0, 0, radius + 7), sketch.radial(stops))
    for quarter in range(4):
        with sketch.group(transform=f"rotate({90 * (quarter + phase)})"):
            arc = f"M{xy(polar(radius, 19))}A{radius:.2f} {radius:.2f} 0 0 1 {xy(polar(radius, 71))}"
            pointer = rounded_polygon([(0, 5 - radius), (-4.6, -4.5 - radius), (4.6, -4.5 - radius)], 1.6)
            sketch.stroke(arc, GOLD, 3.2)
            sketch.stroke(arc, WHITE, 1.4)
            sketch.stroke(pointer, INK, 1.6, opacity=0.7)
            sketch.fill(pointer, sketch.linear([(0, WHITE), (1, GOLD_LIGHT)]))
    sketch.fill(sparkle(-8, -9, 9 * pulse), WHITE)
    return sketch.svg()


def _ice(index: int) -> str:
    sketch = Sketch(f"ice{index}")
    progress = (index + 1) / FREEZE_FRAMES
    _glaze(sketch, progress)
    rng = random.Random(4)
    for turn in range(0, 360, 20):
        delay = abs(turn - 180) / 180 * 0.55
        _frost(sketch, turn + rng.uniform(-4, 4), rng.uniform(5, 9) * _ramp(progress, delay + 0.1, delay + 0.45))
    for x, length in ((-19, 9), (19, 10), (-12.5, 8), (13, 8.5), (-5.5, 6), (5, 6)):
        _icicle(sketch, x, length * _ramp(progress, 0.4, 0.95))
    _rim(sketch, progress)
    _snow_cap(sketch, _ramp(progress, 0.6, 1))
    for x, y, radius, start in ((-20, -14, 7, 0.7), (21, 12, 5, 0.8)):
        sketch.fill(sparkle(x, y, radius * _ramp(progress, start, 1)), WHITE)
    return sketch.svg()


def _ramp(progress: float, start: float, end: float) -> float:
    """Eases out from 0 at `start` to 1 at `end`."""
    return 1 - (1 - min(1, max(0, (progress - start) / (end - start)))) ** 2


def _glaze(sketch: Sketch, progress: float) -> None:
    """The clear sheet of ice over the dial."""
    dial = circle(0, 0, CLOCK_RADIUS)
    with sketch.group(opacity=progress):
        sketch.fill(dial, sketch.radial([(0.2, ICE, 0.3), (0.7, ICE_DEEP, 0.55), (1, ICE_LIGHT, 0.7)]))
        with sketch.inside(dial):
            sketch.fill("M-28 8L8-28H17L-28 17ZM-28 21L21-28H24L-28 24Z", WHITE, opacity=0.17)


def _frost(sketch: Sketch, turn: float, length: float) -> None:
    """A feather of frost growing in from the rim."""
    if length:
        barbs = "".join(f"M{-reach} {along + reach}L0 {along}L{reach} {along + reach}"
                        for along, reach in ((0.3, 0.3), (0.62, 0.2)))
        sketch.stroke(f"M0 0V1{barbs}", WHITE, 0.075, opacity=0.75,
                      transform=f"rotate({turn:.1f}) translate(0 {3 - CLOCK_RADIUS}) scale({length:.2f})")


def _rim(sketch: Sketch, progress: float) -> None:
    """Chunks of ice that climb both sides of the rim from its foot."""
    rng = random.Random(9)
    for turn in sorted(range(0, 360, 20), key=lambda turn: -abs(turn - 180)):
        delay = abs(turn - 180) / 180 * 0.6
        size = rng.uniform(0.85, 1.15) * _ramp(progress, delay, delay + 0.25)
        peak = (rng.uniform(-2, 2), -rng.uniform(3.2, 5))
        if not size:
            continue
        left, right, inner = (-5.8, 0), (5.8, 0), (rng.uniform(-2, 2), 3.6)
        with sketch.group(transform=f"rotate({turn}) translate(0 {1.5 - CLOCK_RADIUS}) scale({size:.2f})"):
            chunk = polygon([left, (-4, -2.4), peak, (4.2, -2), right, (3.6, 2.6), inner, (-4, 2.4)])
            sketch.stroke(chunk, ICE_EDGE, 1, opacity=0.8)
            sketch.fill(chunk, ICE)
            sketch.fill(polygon([left, (-4, -2.4), peak, (0, 0)]), ICE_LIGHT)
            sketch.fill(polygon([right, (3.6, 2.6), inner, (0, 0)]), ICE_DEEP, opacity=0.8)


def _icicle(sketch: Sketch, x: float, length: float) -> None:
    if length:
        top = math.sqrt(CLOCK_RADIUS**2 - x**2) - 1
        spike = polygon([(x - 2.6, top - 1), (x + 2.6, top - 1), (x, top + length)])
        sketch.stroke(spike, ICE_EDGE, 0.9, opacity=0.8)
        sketch.fill(spike, sketch.linear([(0.25, ICE_LIGHT), (0.8, ICE_DEEP)], end=(1, 0)))


def _snow_cap(sketch: Sketch, size: float) -> None:
    if size:
        cap = ("M-20 7Q-17 0-9-1.8Q0-4.6 9-1.8Q17 0 20 7Q19 11 15 8.5Q13 7 11 8Q8 10 6 6.5Q3 4 0 6.5"
               "Q-3 10-6 6.5Q-9 4.5-12 7.5Q-18 12-20 7Z")
        with sketch.group(transform=f"translate(0 {3.2 - CLOCK_RADIUS}) scale({size:.2f})"):
            sketch.stroke(cap, ICE_EDGE, 1, opacity=0.8)
            sketch.fill(cap, sketch.linear([(0.35, WHITE), (1, ICE)]))

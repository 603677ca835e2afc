"""Particle textures: white, so that an emitter can tint them, and centred in a square of SIZE units."""

from ..style import WHITE, Sketch, circle, polar, polygon, rounded_polygon, sparkle, star_points, xy

SIZE = 64
# Pixels per unit. A texture has one file for every screen, so those drawn large need more.
SCALE = 2
LARGE_SCALES = {"rotate-board": 8}


def glint() -> str:
    """A slender sparkle in a little light; a fat one would clot into a white blot where several meet."""
    sketch = Sketch("glint")
    halo = [(0, WHITE, 0.9), (0.3, WHITE, 0.36), (0.6, WHITE, 0.1), (1, WHITE, 0)]
    sketch.fill(circle(0, 0, 24), sketch.radial(halo))
    sketch.fill(polygon(star_points(4, 28, 6.2)), sketch.radial([(0.3, WHITE), (1, WHITE, 0.55)]))
    sketch.fill(sparkle(0, 0, 16), WHITE)
    return sketch.svg()


def vortex() -> str:
    """Three comets that chase each other clockwise, with thinner wisps between them."""
    sketch = Sketch("vortex")
    for turn in range(0, 360, 120):
        for lead, radius, width, opacity in ((0, 28, 1.3, 1), (50, 22.5, 0.6, 0.7), (-25, 16, 0.4, 0.45)):
            with sketch.placed(turn=turn + lead), sketch.group(opacity=opacity):
                _comet(sketch, radius, width)
    return sketch.svg()


def _comet(sketch: Sketch, radius: float, width: float) -> None:
    """A head straight above the origin, and a tail that thins away over a quarter turn to the left."""
    steps = [index / 24 for index in range(25)]
    outer, inner = ([polar(radius * (1 - 0.12 * step) + side * width * (1 - step), -95 * step) for step in steps]
                    for side in (1, -1))
    tail = polygon(outer + inner[::-1])
    fade = sketch.linear([(0, WHITE, 0.15), (0.9, WHITE)], end=(1, 0))
    sketch.stroke(tail, fade, width * 1.6, opacity=0.5, filter=sketch.blur(0.7))
    sketch.fill(tail, fade)
    sketch.fill(circle(0, -radius, width) + sparkle(0, -radius, width * 3), WHITE)


def star() -> str:
    """A plump five-pointed star."""
    sketch = Sketch("star")
    sketch.glow(circle(0, 0, 31), WHITE, 0.45)
    sketch.fill(rounded_polygon(star_points(5, 25, 11.5), 4), WHITE)
    return sketch.svg()


def flame() -> str:
    """A ball of fire with curling tongues."""
    sketch = Sketch("flame")
    reaches = (29, 24, 28, 23, 27, 25)
    tongues = "".join(
        f"Q{xy(polar(reach, turn + 12))} {xy(polar(reach, turn + 48))}"
        f"Q{xy(polar(20, turn + 42))} {xy(polar(16, turn + 60))}"
        for turn, reach in zip(range(0, 360, 60), reaches))
    sketch.glow(circle(0, 0, 31), WHITE, 0.35)
    sketch.fill(f"M{xy(polar(16, 0))}{tongues}Z", sketch.radial([(0, WHITE, 0.95), (0.5, WHITE, 0.7), (1, WHITE, 0.3)]),
                filter=sketch.blur(0.7))
    return sketch.svg()


def ember() -> str:
    """A hot speck in a wide glow."""
    sketch = Sketch("ember")
    stops = [(0, WHITE, 1), (0.22, WHITE, 0.95), (0.34, WHITE, 0.45), (0.65, WHITE, 0.14), (1, WHITE, 0)]
    sketch.fill(circle(0, 0, 31), sketch.radial(stops))
    return sketch.svg()


def puff() -> str:
    """A cartoon cloud of smoke."""
    sketch = Sketch("puff")
    paint = sketch.radial([(0, WHITE), (0.55, "#f8f6fc"), (1, "#c8c2e0")], (0.36, 0.3), 0.75)
    with sketch.group(filter=sketch.blur(0.6)):
        for lobe in ((-6, -14, 13), (11, -11, 12), (-16, 0, 12), (17, 4, 11), (0, -1, 15), (-8, 13, 12), (8, 15, 11)):
            sketch.fill(circle(*lobe), paint)
    return sketch.svg()


def rays() -> str:
    """A sunburst that is still bright where it comes out from under a piece."""
    sketch = Sketch("rays")
    beams = "".join(polygon([(0, 0), polar(31, turn - 7), polar(31, turn + 7)]) for turn in range(0, 360, 45))
    sketch.glow(circle(0, 0, 31), WHITE, 0.5)
    with sketch.group(filter=sketch.blur(0.5)):
        sketch.fill(beams, sketch.radial([(0, WHITE), (0.6, WHITE, 0.85), (1, WHITE, 0)]))
    return sketch.svg()


# The nuke's aura shares the texture of its fire.
TEXTURES = {
    "piece-destroy-dust": glint,
    "bomb-fire": flame,
    "bomb-smoke": puff,
    "nuke-fire": flame,
    "projectile": flame,
    "rotate-board": vortex,
    "piece-attention-effect": glint,
    "board-attention-effect": star,
    "special-piece-aura": glint,
    "multi-destroy": rays,
    "bomb": ember,
}

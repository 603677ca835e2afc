"""The palette and the drawing kit that every picture shares.

Shapes are SVG path data. Light comes from the upper left.
"""

import math
from contextlib import contextmanager
from typing import NamedTuple

INK = "#0b1420"
STONE_DARKEST = "#0c2129"
STONE_DARK = "#143540"
STONE = "#1f4f58"
STONE_LIGHT = "#3a7d7f"
MINT = "#8bebc6"
MINT_DEEP = "#1ba26e"
GOLD_LIGHT = "#ffcc80"
GOLD = "#f2a93b"
GOLD_DARK = "#a8641c"
WHITE = "#ffffff"

# Outline width of a figure drawn in a box of 100 units.
OUTLINE = 3.0
EVERYWHERE = "M-1000-1000H2000V2000H-1000Z"


class Tones(NamedTuple):
    """One material in full light, half light and shade."""

    light: str
    base: str
    dark: str


PIECE_COLOURS = {
    "white": Tones("#ffffff", "#f1f5fd", "#97a7d2"),
    "yellow": Tones("#fffab0", "#ffdf26", "#d9930a"),
    "green": Tones("#bdfb7c", "#45cc3a", "#0f7d3c"),
    "red": Tones("#ff8c86", "#f62c45", "#9c0c38"),
    "blue": Tones("#94e4ff", "#2b94fb", "#1a42b5"),
    "brown": Tones("#c48c5c", "#854b28", "#472317"),
    "orange": Tones("#ffcf78", "#ff8d18", "#c9440a"),
}
GOLD_TONES = Tones("#fff0bd", GOLD, GOLD_DARK)


def mix(first: str, second: str, amount: float) -> str:
    """The colour `amount` (0 to 1) of the way from `first` to `second`."""
    pairs = zip(bytes.fromhex(first[1:]), bytes.fromhex(second[1:]))
    return "#" + bytes(round(a + (b - a) * amount) for a, b in pairs).hex()


def document(width: float, height: float, body: str) -> str:
    """A complete SVG document of the given size in content units."""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">{body}</svg>'
    )


def element(name: str, body: str = "", **attributes) -> str:
    """An SVG element; underscores in attribute names become hyphens."""
    text = "".join(f' {key.replace("_", "-")}="{value}"' for key, value in attributes.items())
    return f"<{name}{text}>{body}</{name}>"


def polar(radius: float, degrees: float, cx: float = 0, cy: float = 0) -> tuple[float, float]:
    """The point at `degrees` clockwise from straight up."""
    angle = math.radians(degrees)
    return cx + radius * math.sin(angle), cy - radius * math.cos(angle)


def between(first, second, amount: float) -> tuple[float, float]:
    """The point `amount` of the way from `first` to `second`."""
    return tuple(a + (b - a) * amount for a, b in zip(first, second))


def xy(point) -> str:
    """A point as path data."""
    return f"{point[0]:.2f} {point[1]:.2f}"


def ellipse(cx: float, cy: float, rx: float, ry: float) -> str:
    """The path of an ellipse."""
    arc = f"A{rx:.2f} {ry:.2f} 0 1 1 "
    left, right = xy((cx - rx, cy)), xy((cx + rx, cy))
    return f"M{left}{arc}{right}{arc}{left}Z"


def circle(cx: float, cy: float, radius: float) -> str:
    """The path of a circle."""
    return ellipse(cx, cy, radius, radius)


def polygon(points) -> str:
    """The closed path through `points`."""
    return "M" + "L".join(map(xy, points)) + "Z"


def rounded_polygon(points, reach: float) -> str:
    """A polygon whose corners are rounded, starting up to `reach` away from each."""
    parts = []
    for index, corner in enumerate(points):
        start, end = (
            between(corner, other, min(0.5, reach / math.dist(corner, other)))
            for other in (points[index - 1], points[(index + 1) % len(points)])
        )
        parts.append(f"{xy(start)}Q{xy(corner)} {xy(end)}")
    return "M" + "L".join(parts) + "Z"


def rounded_box(x: float, y: float, width: float, height: float, reach: float) -> str:
    """The path of a rectangle with rounded corners."""
    right, bottom = x + width, y + height
    return rounded_polygon([(x, y), (right, y), (right, bottom), (x, bottom)], reach)


def star_points(tips: int, outer: float, inner: float, cx: float = 0, cy: float = 0) -> list:
    """The corners of a star with one tip straight up."""
    return [polar(inner if i % 2 else outer, i * 180 / tips, cx, cy) for i in range(2 * tips)]


def sparkle(cx: float, cy: float, radius: float) -> str:
    """The path of a four-pointed glint."""
    curves = (
        f"Q{xy(polar(radius * 0.16, turn - 45, cx, cy))} {xy(polar(radius, turn, cx, cy))}"
        for turn in (90, 180, 270, 360)
    )
    return f"M{xy((cx, cy - radius))}{''.join(curves)}Z"


def gradient_stops(stops) -> str:
    """Stop elements from (offset, colour) or (offset, colour, opacity) rows."""
    return "".join(
        element("stop", offset=offset, stop_color=colour, stop_opacity=rest[0] if rest else 1)
        for offset, colour, *rest in stops
    )


class Sketch:
    """An SVG fragment in the making. Its ids start with `uid`, so fragments can share a document."""

    def __init__(self, uid: str = "s"):
        self._uid = uid
        self._defs = []
        self._parts = []

    def svg(self) -> str:
        """The fragment, with its definitions."""
        return element("defs", "".join(self._defs)) + "".join(self._parts)

    def define(self, name: str, body: str, **attributes) -> str:
        """Add a definition and return the url() that refers to it."""
        identifier = f"{self._uid}-{len(self._defs)}"
        self._defs.append(element(name, body, id=identifier, **attributes))
        return f"url(#{identifier})"

    def linear(self, stops, start=(0, 0), end=(0, 1)) -> str:
        """A linear gradient across the painted shape's box, downwards by default."""
        line = {"x1": start[0], "y1": start[1], "x2": end[0], "y2": end[1]}
        return self.define("linearGradient", gradient_stops(stops), **line)

    def radial(self, stops, centre=(0.5, 0.5), radius: float = 0.5) -> str:
        """A radial gradient in the painted shape's box."""
        place = {"cx": centre[0], "cy": centre[1], "r": radius}
        return self.define("radialGradient", gradient_stops(stops), **place)

    def blur(self, spread: float) -> str:
        """A blur filter that reaches one shape's size beyond the shape."""
        body = element("feGaussianBlur", stdDeviation=spread)
        return self.define("filter", body, x=-1, y=-1, width=3, height=3)

    def add(self, fragment: str) -> None:
        """Append ready-made SVG."""
        self._parts.append(fragment)

    def fill(self, path: str, paint: str, **attributes) -> None:
        """Fill a path."""
        self.add(element("path", d=path, fill=paint, **attributes))

    def stroke(self, path: str, paint: str, width: float, **attributes) -> None:
        """Stroke a path, with round ends and corners."""
        pen = {"stroke_width": width, "stroke_linecap": "round", "stroke_linejoin": "round"}
        self.fill(path, "none", stroke=paint, **(pen | attributes))

    @contextmanager
    def group(self, **attributes):
        """Gather what is drawn in the block into one group."""
        start = len(self._parts)
        yield
        self._parts[start:] = [element("g", "".join(self._parts[start:]), **attributes)]

    def inside(self, path: str):
        """Clip what is drawn in the block to `path`."""
        return self.group(clip_path=self.define("clipPath", element("path", d=path)))

    def placed(self, x: float = 0, y: float = 0, turn: float = 0, scale: float = 1):
        """Move, turn and scale what is drawn in the block."""
        return self.group(transform=f"translate({xy((x, y))}) rotate({turn}) scale({scale})")

    def outline(self, path: str, width: float = OUTLINE) -> None:
        """The ink that shows around `path` once it is filled."""
        self.stroke(path, INK, 2 * width)

    def glow(self, path: str, colour: str, opacity: float = 1) -> None:
        """A soft spot of colour that fades out towards the edge of a round `path`."""
        stops = [(0, colour, opacity), (0.45, colour, opacity * 0.7), (1, colour, 0)]
        self.fill(path, self.radial(stops))

    def crescent(self, path: str, shift, colour: str, softness: float, opacity: float) -> None:
        """Tint the edge of `path` that moving it by `shift` would uncover.

        The fade, `softness` (0 to 1) of the shift to either side, is built from thin layers:
        masks and blurs would each cost a pass over the whole picture.
        """
        layers = 2 + round(5 * softness * math.sqrt(math.hypot(*shift)))
        layer_opacity = f"{1 - (1 - opacity) ** (1 / layers):.3f}"
        with self.inside(path), self.group(fill_rule="evenodd", fill_opacity=layer_opacity):
            for layer in range(layers):
                reach = 1 + softness * (2 * layer / (layers - 1) - 1)
                moved = xy((shift[0] * reach, shift[1] * reach))
                self.fill(path + EVERYWHERE, colour, transform=f"translate({moved})")

    def shade(self, path: str, tones: Tones, depth: float = 1) -> None:
        """Round off a filled shape: core shadow, rim light and a lit upper edge."""
        self.crescent(path, (-5 * depth, -8 * depth), tones.dark, 0.7, 0.72)
        self.crescent(path, (-1.8 * depth, -1.8 * depth), mix(tones.light, tones.base, 0.25), 0.5, 0.75)
        self.crescent(path, (1.4 * depth, 2.4 * depth), mix(tones.light, WHITE, 0.5), 0.5, 0.8)

    def body(self, path: str, tones: Tones) -> None:
        """Fill a shape with its material, brightest at the upper left."""
        stops = [(0, tones.light), (0.5, tones.base), (1, mix(tones.base, tones.dark, 0.6))]
        self.fill(path, self.radial(stops, (0.33, 0.22), 0.9))

    def solid(self, path: str, tones: Tones, depth: float = 1, outline: float = OUTLINE) -> None:
        """An outlined, rounded, lit shape; `depth` is smaller for thinner things."""
        self.outline(path, outline)
        self.body(path, tones)
        self.shade(path, tones, depth)

    def gloss(self, cx: float, cy: float, rx: float, ry: float, turn: float = -35) -> None:
        """An oval highlight."""
        paint = self.linear([(0, WHITE, 0.95), (1, WHITE, 0.35)])
        self.fill(ellipse(cx, cy, rx, ry), paint, transform=f"rotate({turn} {cx} {cy})")

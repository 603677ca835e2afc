"""Buttons: a glossy cap that stands in a gold socket and sinks into it when pressed."""

from collections.abc import Callable
from typing import NamedTuple

from ..style import GOLD_TONES, INK, WHITE, Sketch, Tones, document, ellipse, mix, rounded_box, rounded_polygon
from . import icons, lettering
from .lettering import Line
from .materials import CREAM, LINE, bevelled, moved, shadow

# Paints what is written on a cap, given the cap's width and height; the origin is the cap's centre.
Legend = Callable[[Sketch, float, float, Tones], None]
PRESSED_SHADE = 0.3


class Button(NamedTuple):
    """A button's size, colour and legend. `roundness` is the reach of its corners as a share of its height."""

    width: int
    height: int
    tones: Tones
    legend: Legend
    roundness: float = 0.42


def edge_colour(tones: Tones) -> str:
    """The outline of lettering on a cap of this colour."""
    return mix(tones.dark, INK, 0.6)


def symbol(icon: str, share: float = 0.62) -> Legend:
    """A legend of one icon, `share` of the cap's height."""
    def legend(sketch: Sketch, _width: float, height: float, tones: Tones) -> None:
        icons.draw(sketch, icon, 0, -0.3, height * share, edge_colour(tones))
    return legend


def caption(text: str, icon: str = "", share: float = 0.47) -> Legend:
    """A legend of capitals `share` of the cap's height, centred together with the icon before them."""
    def legend(sketch: Sketch, width: float, height: float, tones: Tones) -> None:
        icon_size = height * share * 1.2
        indent = icon_size * 1.4 if icon else 0
        line = Line(indent / 2, -0.4, height * share, width - indent - height * 0.55, bounce=0.25)
        lettering.label(sketch, text, line, CREAM, edge_colour(tones))
        if icon:
            x = (icon_size - indent - lettering.span(text, line)) / 2
            icons.draw(sketch, icon, x, line.y, icon_size, edge_colour(tones))
    return legend


def listed(text: str, icon: str, note: str = "") -> Legend:
    """A legend for a column of buttons: the icon in a dimple on the left, the text and any note beside it."""
    def legend(sketch: Sketch, width: float, height: float, tones: Tones) -> None:
        edge = edge_colour(tones)
        x, radius = height * 0.58 - width / 2, height * 0.41
        dimple = ellipse(x, 0, radius, radius)
        sketch.fill(dimple, tones.light, opacity=0.8, transform="translate(0.3 0.8)")
        sketch.fill(dimple, sketch.linear([(0, mix(tones.dark, INK, 0.35)), (1, mix(tones.dark, tones.base, 0.25))]))
        icons.draw(sketch, icon, x, -0.2, radius * 1.3, edge, (GOLD_TONES.light, GOLD_TONES.base))
        line = Line(height * 0.42, -5 if note else -0.4, height * 0.44, width - height * 1.56, bounce=0.25)
        lettering.label(sketch, text, line, CREAM, edge)
        if note:
            small = line._replace(y=10.2, height=6.6, bounce=0, tracking=14)
            lettering.label(sketch, note, small, (WHITE, WHITE), edge)
    return legend


def draw(sketch: Sketch, button: Button, pressed: bool) -> None:
    """Paints a button that fills 0..width by 0..height."""
    rim, travel = 1 + button.height * 0.03, button.height * 0.085
    left, top = LINE + 0.6, LINE + 0.2
    width, height = button.width - 2 * left, button.height - top - LINE - 1.8
    reach = button.height * button.roundness
    socket = rounded_box(left, top, width, height, reach)
    shadow(sketch, socket, 1.7, 0.5)
    bevelled(sketch, socket, GOLD_TONES, rim * 0.4)
    well = (left + rim + 0.7, top + rim + 0.7, width - 2 * rim - 1.4, height - 2 * rim - 1.4)
    _cap(sketch, button, well, reach - rim * 1.3, travel, pressed)


def _cap(sketch: Sketch, button: Button, well: tuple, reach: float, travel: float, pressed: bool) -> None:
    """The coloured cap in its well: raised it shows its front side, pressed it shows the well's back wall."""
    x, y, width, height = well
    tones = button.tones
    if pressed:
        tones = Tones(mix(tones.light, tones.base, 0.55), mix(tones.base, tones.dark, PRESSED_SHADE), tones.dark)
    hole = rounded_box(x, y, width, height, reach)
    sketch.outline(hole, 0.8)
    sketch.fill(hole, mix(tones.dark, INK, 0.75 if pressed else 0.15))
    top, height = y + (travel if pressed else 0), height - travel
    face = rounded_box(x, top, width, height, reach)
    stops = [(0, mix(tones.light, tones.base, 0.35)), (0.5, tones.base), (1, mix(tones.base, tones.dark, 0.35))]
    sketch.fill(face, sketch.linear(stops))
    with sketch.inside(face):
        sketch.glow(ellipse(x + width / 2, top + height, width * 0.5, height * 0.45), tones.light, 0.4)
    if pressed:
        sketch.crescent(face, (0.8, 2.4), INK, 1.2, 0.45)
    else:
        _shine(sketch, face, (x, top, width, height), reach, tones)
    with moved(sketch, x + width / 2, top + height / 2):
        button.legend(sketch, width, height, button.tones)


def _shine(sketch: Sketch, face: str, box: tuple, reach: float, tones: Tones) -> None:
    """The reflections on a raised cap."""
    x, y, width, height = box
    left, right = x + 2, x + width - 2
    corners = [(left, y + 1.6), (right, y + 1.6), (right, y + height * 0.44), (left, y + height * 0.52)]
    sketch.fill(rounded_polygon(corners, reach * 0.85), sketch.linear([(0, WHITE, 0.36), (1, WHITE, 0.08)]))
    sketch.crescent(face, (-0.5, -0.9), tones.light, 0.25, 0.55)
    sketch.crescent(face, (0.6, 1), WHITE, 0.25, 0.7)
    sketch.gloss(x + height * 0.22, y + height * 0.18, height * 0.11, height * 0.05, -38)


def pair(name: str, pressed_name: str, button: Button, indent: int = 0) -> dict[str, str]:
    """A button's raised and pressed frames, with `indent` clear units on their left."""
    frames = {}
    for frame, pressed in ((name, False), (pressed_name, True)):
        sketch = Sketch()
        with moved(sketch, indent, 0):
            draw(sketch, button, pressed)
        frames[frame] = document(button.width + indent, button.height, sketch.svg())
    return frames

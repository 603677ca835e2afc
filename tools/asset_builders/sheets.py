"""Builds the sprite sheets with their catalogues, and the loose interface images."""

import json
import pathlib
from collections.abc import Callable
from dataclasses import dataclass, field

import numpy
from PIL import Image

from asset_builders import raster
from asset_builders.packing import Box, pack
from drawings import pieces
from drawings.interface import banners, board, dialogs, hud, menu, rating, tutorial

SUFFIXES = {1: "", 2: "@2x", 4: "@4x"}
# Every frame owns this many units on each side, so linear filtering never reaches a neighbour.
MARGIN = 1


@dataclass(frozen=True)
class Sheet:
    """A sheet to build. `stretched` names the frames that the game stretches, with the axis "x" or "y"."""

    path: str
    width: int
    height: int
    frame_count: int
    sources: tuple[Callable[[], dict[str, str]], ...]
    stretched: dict[str, str] = field(default_factory=dict)


@dataclass(frozen=True)
class Frame:
    """A drawing rendered at every scale, and the part of it that goes on the sheet."""

    images: dict[int, Image.Image]
    kept: Box
    stretch_axis: str | None


PROGRESS_FILLS = {f"progress-bar-point{number}": "x" for number in (1, 2, 3)}
SHEETS = (
    Sheet("dialog/dialog-assets", 512, 1024, 30, (dialogs.frames,)),
    Sheet("game/game-assets", 512, 1024, 95, (pieces.frames, board.frames, hud.frames, banners.frames), PROGRESS_FILLS),
    Sheet("menu/menu-assets", 512, 1024, 15, (menu.frames,)),
    Sheet("tutorial/tutorial-assets", 128, 256, 8, (tutorial.frames,), {"3": "y"}),
    Sheet("dialog/rating-assets", 256, 256, 5, (rating.frames,)),
)


def build(assets: pathlib.Path) -> None:
    """Writes every sheet and loose image under `assets`/images."""
    images = assets / "images"
    for sheet in SHEETS:
        _build_sheet(sheet, images)
    for name, svg in tutorial.loose_images().items():
        for scale, suffix in SUFFIXES.items():
            raster.save_png(raster.bleed(raster.render(svg, scale)), images / "tutorial" / f"{name}{suffix}.png")


def _build_sheet(sheet: Sheet, images: pathlib.Path) -> None:
    """Writes one sheet's image and catalogue at every scale; all scales share one layout."""
    frames = {name: _render_frame(name, svg, sheet.stretched.get(name)) for name, svg in _drawings(sheet).items()}
    sizes = {name: (frame.kept.width + 2 * MARGIN, frame.kept.height + 2 * MARGIN) for name, frame in frames.items()}
    cells = pack(sizes, sheet.width, sheet.height)
    for scale, suffix in SUFFIXES.items():
        image = Image.new("RGBA", (sheet.width * scale, sheet.height * scale))
        for name, frame in frames.items():
            image.paste(_cell_image(frame, scale), cells[name].scaled(scale)[:2])
        raster.save_png(image, images / f"{sheet.path}{suffix}.png")
        records = [_record(name, frame, cells[name], scale) for name, frame in frames.items()]
        (images / f"{sheet.path}{suffix}.json").write_text(_catalogue(image.size, records))


def _drawings(sheet: Sheet) -> dict[str, str]:
    """The sheet's drawings in frame order, which is that of their names as file names."""
    drawings = [item for source in sheet.sources for item in source().items()]
    names = [name for name, _ in drawings]
    repeated = sorted({name for name in names if names.count(name) > 1})
    if repeated:
        raise ValueError(f"{sheet.path}: drawn more than once: {', '.join(repeated)}")
    if len(names) != sheet.frame_count:
        raise ValueError(f"{sheet.path}: {len(names)} frames are drawn, {sheet.frame_count} are needed")
    return dict(sorted(drawings, key=lambda item: f"{item[0]}.png"))


def _render_frame(name: str, svg: str, stretch_axis: str | None) -> Frame:
    """Renders a drawing at every scale and finds what can be trimmed from it."""
    images = {scale: raster.render(svg, scale) for scale in SUFFIXES}
    width, height = images[1].size
    if any(image.size != (width * scale, height * scale) for scale, image in images.items()):
        raise ValueError(f"frame '{name}' is not a whole number of units in size")
    finest = max(SUFFIXES)
    painted = images[finest].getchannel("A").getbbox()
    if painted is None:
        raise ValueError(f"frame '{name}' is empty")
    left, top, right, bottom = (edge / finest for edge in painted)
    x, kept_width = (0, width) if stretch_axis == "x" else _kept_span(left, right, width)
    y, kept_height = (0, height) if stretch_axis == "y" else _kept_span(top, bottom, height)
    return Frame(images, Box(x, y, kept_width, kept_height), stretch_axis)


def _kept_span(start: float, end: float, size: int) -> tuple[int, int]:
    """Start and length, in whole units, of a painted span with a little clear space to soften turned edges."""
    first = max(0, int(start - 0.5))
    return first, min(size, int(end + 1.5)) - first


def _cell_image(frame: Frame, scale: int) -> Image.Image:
    """The kept pixels inside their margin: extruded along a stretched axis, otherwise transparent and bled."""
    kept = frame.kept.scaled(scale)
    pixels = numpy.array(frame.images[scale].crop((kept.x, kept.y, kept.right, kept.bottom)))
    margin, none = (MARGIN * scale, MARGIN * scale), (0, 0)
    for axis, padding in (("y", (margin, none, none)), ("x", (none, margin, none))):
        pixels = numpy.pad(pixels, padding, mode="edge" if axis == frame.stretch_axis else "constant")
    return raster.bleed(Image.fromarray(pixels))


def _record(name: str, frame: Frame, cell: Box, scale: int) -> dict[str, str | int]:
    """A frame's catalogue entry; only a trimmed frame has the source fields."""
    kept = frame.kept
    width, height = frame.images[1].size
    fields = {"x": cell.x + MARGIN, "y": cell.y + MARGIN, "width": kept.width, "height": kept.height}
    if kept != Box(0, 0, width, height):
        fields |= {"sourceX": kept.x, "sourceY": kept.y, "sourceWidth": width, "sourceHeight": height}
    return {"name": name} | {key: value * scale for key, value in fields.items()}


def _catalogue(size: tuple[int, int], records: list[dict[str, str | int]]) -> str:
    """The catalogue as JSON, one frame a line."""
    lines = ",\n".join(json.dumps(record, separators=(",", ":")) for record in records)
    return f'{{"sheetContentWidth":{size[0]},"sheetContentHeight":{size[1]},"frames":[\n{lines}\n]}}\n'

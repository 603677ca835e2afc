"""Builds each game's icons for the desktop's icon theme and for the web: assets/icons/<program>/."""

import math
import pathlib

import numpy

from drawings.scenes import icons

from . import raster

GAMES = {"quorble-match": icons.MATCH, "quorble-slider": icons.SLIDER}
# The sizes that desktops look for, in pixels; each is drawn at its size, not scaled down from a larger one.
THEME_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
WEB_SIZES = (192, 512)
MASKABLE_SIZE = 512
# A platform may cut a maskable icon to any shape that holds the circle of this radius, as a share of the side.
SAFE_RADIUS = 0.4
# How much of the safe circle the figures may fill, leaving their outline clear of the cut.
SAFE_FILL = 0.95
# Fainter pixels, such as the far edge of a glow, may fall outside the safe circle.
VISIBLE_ALPHA = 24


def build(assets: pathlib.Path) -> None:
    """Writes the PNGs at every size, the scalable drawing and the maskable icon of each game."""
    for program, icon in GAMES.items():
        folder = assets / "icons" / program
        folder.mkdir(parents=True, exist_ok=True)
        tile = icon.tile()
        (folder / "scalable.svg").write_text(tile + "\n", encoding="utf-8")
        for size in sorted(set(THEME_SIZES + WEB_SIZES)):
            raster.save_png(raster.render(tile, size / icons.SIDE), folder / f"{size}.png")
        maskable = raster.render(icon.full_bleed(_figure_scale(icon)), MASKABLE_SIZE / icons.SIDE)
        raster.save_png(maskable, folder / f"maskable-{MASKABLE_SIZE}.png")


def _figure_scale(icon: icons.Icon) -> float:
    """The scale that brings the figures' farthest visible pixel inside the safe circle."""
    return SAFE_FILL * SAFE_RADIUS / _reach(icon.figures_alone())


def _reach(svg: str) -> float:
    """How far from the middle the drawing's visible pixels go, as a share of the side."""
    alpha = numpy.array(raster.render(svg, MASKABLE_SIZE / icons.SIDE))[..., 3]
    rows, columns = numpy.nonzero(alpha >= VISIBLE_ALPHA)
    middle = (MASKABLE_SIZE - 1) / 2
    return math.sqrt(((rows - middle) ** 2 + (columns - middle) ** 2).max()) / MASKABLE_SIZE

"""Turns SVG text into the PNG files the game loads."""

import io
import pathlib
import subprocess

import numpy
from PIL import Image

# How far colour is spread into transparent pixels: further than linear filtering ever reaches.
BLEED_PIXELS = 4


def render(svg: str, scale: float) -> Image.Image:
    """Renders a complete SVG document as RGBA, at `scale` pixels for each of its units."""
    command = ["rsvg-convert", "--format=png", f"--zoom={scale}"]
    result = subprocess.run(command, input=svg.encode(), capture_output=True, check=False)
    if result.returncode != 0:
        raise RuntimeError(f"rsvg-convert failed: {result.stderr.decode().strip()}")
    return Image.open(io.BytesIO(result.stdout)).convert("RGBA")


def bleed(image: Image.Image) -> Image.Image:
    """Returns a copy whose transparent pixels take the colour of the nearest visible ones.

    Linear filtering mixes in the colour of transparent pixels; left black, they give dark fringes.
    """
    pixels = numpy.array(image.convert("RGBA"))
    coloured = pixels[..., 3] > 0
    pixels[~coloured] = 0
    for _ in range(BLEED_PIXELS):
        neighbours = _sum_around(coloured.astype(numpy.uint16))
        reached = ~coloured & (neighbours > 0)
        totals = _sum_around(pixels[..., :3].astype(numpy.uint16))
        pixels[reached, :3] = totals[reached] // neighbours[reached, None]
        coloured |= reached
    return Image.fromarray(pixels)


def save_png(image: Image.Image, path: pathlib.Path) -> None:
    """Writes a compressed PNG with no metadata, creating its folder if need be."""
    path.parent.mkdir(parents=True, exist_ok=True)
    image.save(path, format="PNG", optimize=True)


def _sum_around(values: numpy.ndarray) -> numpy.ndarray:
    """Sums the 3x3 neighbourhood of every pixel."""
    padded = numpy.pad(values, [(1, 1), (1, 1)] + [(0, 0)] * (values.ndim - 2))
    rows = padded[:-2] + padded[1:-1] + padded[2:]
    return rows[:, :-2] + rows[:, 1:-1] + rows[:, 2:]

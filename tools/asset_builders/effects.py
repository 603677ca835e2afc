"""Builds images/effects/: the frame animations, burst images, particle textures and emitter files."""

import pathlib

from drawings import style
from drawings.effects import animations, bursts, emitters, textures

from . import raster

VARIANTS = (("", 1), ("@2x", 2), ("@4x", 4))


def build(assets: pathlib.Path) -> None:
    """Writes every effect file under `assets`."""
    effects = assets / "images" / "effects"
    particles = effects / "particles"
    _save_variants(animations.piece_mark_sheet(), effects, "piece-mark-effect")
    _save_variants(animations.freeze_sheet(), effects, "freeze-effect")
    for name, (draw, side) in bursts.IMAGES.items():
        _save_variants(_centred(draw(), side), particles, name)
    for name, draw in textures.TEXTURES.items():
        scale = textures.LARGE_SCALES.get(name, textures.SCALE)
        _save(_centred(draw(), textures.SIZE), scale, particles / f"{name}.png")
    for name, emitter in emitters.EMITTERS.items():
        (particles / f"{name}.pex").write_text(emitters.pex(emitter))


def _centred(fragment: str, side: int) -> str:
    return style.document(side, side, style.element("g", fragment, transform=f"translate({side / 2} {side / 2})"))


def _save_variants(svg: str, folder: pathlib.Path, name: str) -> None:
    for suffix, scale in VARIANTS:
        _save(svg, scale, folder / f"{name}{suffix}.png")


def _save(svg: str, scale: int, path: pathlib.Path) -> None:
    raster.save_png(raster.bleed(raster.render(svg, scale)), path)

"""Builds the full-screen pictures, each at three resolutions, and the window icons."""

import pathlib

from drawings.scenes import backgrounds, cavern, covers, icons
from drawings.scenes.stage import Stage

from . import raster

# Pixels per unit of the plain, @2x and @4x files. The largest are capped to keep textures within 2048 pixels.
SUFFIXES = ("", "@2x", "@4x")
SCALES = (1, 2, 3.2)
MENU_SCALES = (1, 2, 3)
JPEG_QUALITY = 92


def build(assets: pathlib.Path) -> None:
    """Writes the backgrounds, the menu picture, the splashes and the icons under `assets`."""
    images = assets / "images"
    for number, place in enumerate(backgrounds.PLACES, start=1):
        _save_variants(place, images / "game" / f"bg-{number}.jpg", SCALES)
    _save_variants(covers.menu, images / "menu" / "background-menu.png", MENU_SCALES)
    _save_variants(covers.match_splash, images / "splash" / "game-splash.jpg", SCALES)
    _save_variants(covers.slider_splash, images / "splash" / "game-splash-slider.jpg", SCALES)
    for name, draw in (("icon-match.png", icons.match_icon), ("icon-slider.png", icons.slider_icon)):
        raster.save_png(raster.bleed(raster.render(draw(), 1)), images / name)


def _save_variants(scene, path: pathlib.Path, scales) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    for suffix, scale in zip(SUFFIXES, scales):
        picture = scene(Stage(*cavern.SIZE, scale, raster.render))
        variant = path.with_stem(path.stem + suffix)
        if path.suffix == ".png":
            raster.save_png(picture, variant)
        else:
            picture.save(variant, quality=JPEG_QUALITY, subsampling=0, optimize=True)

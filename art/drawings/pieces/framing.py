"""Fits a figure drawn within -50..50 into its frame."""

from ..style import Sketch, document

GEM_SIZE = 32
PIECE_SIZE = 38
FIGURE_SPAN = 100

# The drawing units that a frame of each size shows; gems give up the room for a shadow.
SPANS = {GEM_SIZE: 100, PIECE_SIZE: 103}
SHADOW_DROP = 2.5
SHADOW = (
    '<feGaussianBlur in="SourceAlpha" stdDeviation="1.1"/>'
    f'<feOffset dx="0.8" dy="{SHADOW_DROP}"/>'
    '<feComponentTransfer><feFuncA type="linear" slope="0.5"/></feComponentTransfer>'
    '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>'
)


def drawn(draw, *arguments) -> str:
    """The fragment that `draw(sketch, *arguments)` makes."""
    sketch = Sketch()
    draw(sketch, *arguments)
    return sketch.svg()


def piece_frame(figure: str, size: int) -> str:
    """A square frame with the figure over its contact shadow."""
    sketch = Sketch("frame")
    span = SPANS[size]
    with sketch.placed(size / 2, size / 2, scale=size / span), sketch.placed(0, (FIGURE_SPAN - span) / 3):
        with sketch.group(filter=sketch.define("filter", SHADOW, color_interpolation_filters="sRGB")):
            sketch.add(figure)
    return document(size, size, sketch.svg())

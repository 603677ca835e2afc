"""Everything that stands on the board or flies across it."""

from ..quorble import quorble
from ..style import PIECE_COLOURS
from . import gems, harvest, marks, potions, specials, stones, sweets
from .framing import GEM_SIZE, PIECE_SIZE, drawn, piece_frame


def frames() -> dict[str, str]:
    """The game sheet's pieces, by frame name."""
    sheet = marks.frames()
    for colour, tones in PIECE_COLOURS.items():
        sheet[f"1-{colour}"] = piece_frame(drawn(gems.draw, colour), GEM_SIZE)
        sheet[f"2-{colour}"] = piece_frame(quorble(colour), PIECE_SIZE)
        sheet[f"3-{colour}"] = piece_frame(drawn(potions.draw, colour), PIECE_SIZE)
        sheet[f"4-{colour}"] = piece_frame(drawn(sweets.SWEETS[colour], tones), PIECE_SIZE)
        sheet[f"5-{colour}"] = piece_frame(drawn(harvest.CROPS[colour], tones), PIECE_SIZE)
        sheet[f"{colour}-destroy"] = piece_frame(drawn(specials.colour_hunter, colour), PIECE_SIZE)
    for name, draw in (stones.STONES | specials.SPECIALS).items():
        sheet[name] = piece_frame(drawn(draw), PIECE_SIZE)
    return sheet

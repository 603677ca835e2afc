"""The game's sounds, synthesised in A minor pentatonic (A C D E G).

`dsp` is the arithmetic, `instruments` the things that ring, knock and rush, and `recipe` the way a
sound is put together and finished. The recipes themselves are in `board`, `specials` and `signals`.
"""

from . import board, signals, specials

RECIPES = board.RECIPES + specials.RECIPES + signals.RECIPES

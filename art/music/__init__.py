"""The game's music: scores in ABC, and the code that plays and mixes them.

Beside standard ABC a score may hold two directives of our own:

    %%swing SHARE       in the header: the share of a beat that its first quaver takes
    %%mix NAME=VALUE    once in each voice: the fields of `score.Mix`

Every score keeps close to A minor, so that the sounds, which use A minor pentatonic, fit over it.
"""

import pathlib

SCORES = sorted(pathlib.Path(__file__).parent.glob("*.abc"))

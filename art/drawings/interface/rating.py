"""The buttons of the rating dialog."""

from ..style import Sketch, document
from . import buttons, icons
from .buttons import Button, listed
from .materials import AMETHYST, JADE, LAGOON, RUBY

WIDTH, HEIGHT = 220, 46
OPTIONS = {
    "rate-app": ("RATE THIS GAME", icons.STAR, JADE),
    "like-tobrik": ("LIKE TOBRIK", icons.HEART, RUBY),
    "like-game": ("LIKE THIS GAME", icons.GEM, AMETHYST),
    "follow-tobrik": ("FOLLOW TOBRIK", icons.BUBBLE, LAGOON),
    "share-facebook": ("TELL YOUR FRIENDS", icons.SHARE, LAGOON),
}


def frames() -> dict[str, str]:
    """Every frame of the rating sheet."""
    drawn = {}
    for name, (text, icon, tones) in OPTIONS.items():
        sketch = Sketch()
        buttons.draw(sketch, Button(WIDTH, HEIGHT, tones, listed(text, icon)), pressed=False)
        drawn[name] = document(WIDTH, HEIGHT, sketch.svg())
    return drawn

"""Builds audio/: the sounds from art/sounds and the music from art/music."""

import pathlib
import tempfile

import music
import sounds
from music import mixdown

from . import audio_checks, audio_files

SOUND_OGG_QUALITY = 5
MUSIC_OGG_QUALITY = 3


def build(assets: pathlib.Path) -> None:
    """Writes every sound and track in both of its formats, then measures the files."""
    folder = assets / "audio"
    folder.mkdir(parents=True, exist_ok=True)
    for recipe in sounds.RECIPES:
        sound = recipe.render()
        audio_files.write_wav(folder / f"{recipe.name}.wav", sound)
        audio_files.write_ogg(folder / f"{recipe.name}.ogg", sound, SOUND_OGG_QUALITY)

    track_lengths = {}
    for score in music.SCORES:
        with tempfile.TemporaryDirectory() as scratch:
            loop = mixdown.render(score, pathlib.Path(scratch))
        audio_files.write_mp3(folder / f"{score.stem}.mp3", loop)
        audio_files.write_ogg(folder / f"{score.stem}.ogg", loop, MUSIC_OGG_QUALITY)
        track_lengths[score.stem] = len(loop)

    audio_checks.check(folder, [recipe.name for recipe in sounds.RECIPES], track_lengths)

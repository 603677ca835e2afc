"""Measures the built audio as a player's decoder gives it, and fails the build on a fault."""

import pathlib

import numpy as np

from sounds import dsp, specials

from . import audio_files

HIGHEST_PEAK_DB = -1  # true peak, between the samples too
OVERSAMPLING = 4
ONSET_DB = -30  # from its own peak: where a sound counts as begun
LATEST_ONSET_MS = 5
END_SECONDS = 0.002
LOUDEST_END_DB = -53
SHORTEST_TRACK_SECONDS = 60
LOUDNESS_SPREAD_DB = 1
SEAM_BLOCK_SECONDS = 0.005
SEAM_BLOCKS = 20  # looked at on each side of the loop point
DEEPEST_DIP_DB = -12
LARGEST_JUMP_DB = -38
LARGEST_TOTAL_BYTES = 15_000_000

# The game's output is limited, so sounds may pile up over the music; its level is what matters.
DEFAULT_VOLUME = 0.8
HANDHELD_LOUDNESS = -18  # LUFS, in play
LOUDNESS_TOLERANCE = 1
# Heard in every move, so quieter than the music and than any sound of a special piece.
MOST_HEARD = ("piece-drop", "zap", "slide", "piece-destroy")


def check(folder: pathlib.Path, sound_names: list[str], track_lengths: dict[str, int]) -> None:
    """Prints the measurements; exits with the list of faults if there are any."""
    sounds = _decoded(folder, sound_names, (".wav", ".ogg"))
    tracks = _decoded(folder, track_lengths, (".mp3", ".ogg"))
    rules = [
        *_sound_rules(sounds),
        *_track_rules(tracks, track_lengths),
        *_balance_rules(sounds, tracks),
        *_size_rules(folder),
    ]
    faults = [fault for holds, fault in rules if not holds]
    if faults:
        raise SystemExit("\n".join(["Faults in the audio:", *faults]))


def _decoded(folder, names, suffixes):
    paths = [folder / (name + suffix) for name in names for suffix in suffixes]
    return {path: audio_files.read(path) for path in paths}


def _sound_rules(sounds):
    """Like the other rule generators, prints its figures and yields (holds, fault) pairs."""
    _print_row("sound", "seconds", "peak dBTP", "LUFS", "onset ms", "end dB")
    for path, sound in sounds.items():
        peak = _true_peak(sound)
        onset = 1000 * np.argmax(np.abs(sound).max(axis=1) > dsp.peak(sound) * dsp.gain(ONSET_DB)) / dsp.RATE
        end = dsp.decibels(dsp.peak(sound[-dsp.samples(END_SECONDS) :]))
        if path.suffix == ".wav":
            _print_row(path.name, len(sound) / dsp.RATE, peak, dsp.loudness(sound), onset, end)
        yield peak <= HIGHEST_PEAK_DB, f"{path.name} clips"
        yield onset <= LATEST_ONSET_MS, f"{path.name} begins with silence"
        yield end <= LOUDEST_END_DB, f"{path.name} ends in a click"


def _track_rules(tracks, lengths):
    _print_row("track", "seconds", "peak dBTP", "LUFS", "dip dB", "jump dB")
    levels = []
    for path, loop in tracks.items():
        seconds, peak = len(loop) / dsp.RATE, _true_peak(loop)
        dip, jump = _seam(loop)
        levels.append(dsp.loudness(loop))
        _print_row(path.name, seconds, peak, levels[-1], dip, jump)
        yield peak <= HIGHEST_PEAK_DB, f"{path.name} clips"
        yield seconds >= SHORTEST_TRACK_SECONDS, f"{path.name} is too short"
        yield len(loop) == lengths[path.stem], f"{path.name} is not exactly as long as its score"
        yield dip >= DEEPEST_DIP_DB, f"{path.name} has a gap at its loop point"
        yield jump <= LARGEST_JUMP_DB, f"{path.name} jumps at its loop point"
    yield np.ptp(levels) <= LOUDNESS_SPREAD_DB, "the tracks are not equally loud"
    played = np.mean(levels) + dsp.decibels(DEFAULT_VOLUME)
    print(f"the music at the default volume: {played:.2f} LUFS")
    yield abs(played - HANDHELD_LOUDNESS) <= LOUDNESS_TOLERANCE, "the music is not at a handheld level"


def _seam(loop):
    """The dip and the jump at a loop point.

    The dip is the quietest moment round it, in dB from the level of the closing moments. The jump is
    how far the first sample lies from where the last two were heading, in dB from full scale.
    """
    reach = SEAM_BLOCKS * dsp.samples(SEAM_BLOCK_SECONDS)
    joined = np.concatenate([loop[-reach:], loop[:reach]])
    levels = [dsp.decibels(dsp.rms(block)) for block in np.split(joined, 2 * SEAM_BLOCKS)]
    dip = min(levels) - dsp.decibels(dsp.rms(loop[-2 * reach :]))
    return dip, dsp.decibels(dsp.peak(loop[0] - (2 * loop[-1] - loop[-2])))


def _balance_rules(sounds, tracks):
    levels = {path.stem: dsp.loudness(sound) for path, sound in sounds.items() if path.suffix == ".wav"}
    quietest_special = min(levels[recipe.name] for recipe in specials.RECIPES)
    quietest_track = min(map(dsp.loudness, tracks.values()))
    for name in MOST_HEARD:
        yield levels[name] < min(quietest_special, quietest_track), f"{name} is heard most, but is too loud"


def _true_peak(signal):
    """The highest peak in dB from full scale, also between the samples, taking the signal as a loop."""
    spectrum = np.fft.rfft(signal, axis=0)
    finer = np.fft.irfft(spectrum, OVERSAMPLING * len(signal), axis=0) * OVERSAMPLING
    return dsp.decibels(max(dsp.peak(finer), dsp.peak(signal)))


def _size_rules(folder):
    size = sum(path.stat().st_size for path in folder.iterdir())
    print(f"all audio: {size / 1e6:.2f} MB")
    yield size <= LARGEST_TOTAL_BYTES, "the audio is too large"


def _print_row(name, *cells):
    columns = (f"{cell:>10}" if isinstance(cell, str) else f"{cell:10.2f}" for cell in cells)
    print(f"{name:26}" + "".join(columns))

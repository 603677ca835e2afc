"""Reads a score into notes and mixing directions."""

import dataclasses
import math
import re
import subprocess

from . import midi

EVEN_QUAVERS = 0.5


@dataclasses.dataclass(frozen=True)
class Mix:
    """How a voice is played and where it sits in the mix."""

    level: float  # its loudness while it plays, in dB from that of the melody
    pan: float  # -1 (left) to 1 (right)
    reverb: float  # the strength of its echo
    swell: float = 0  # how much a long note grows and fades, 0 to 1
    ring: float = 0  # crotchets that a note may ring on within its bar, as under a pedal
    treble: float = 11000  # the frequency above which it is softened


@dataclasses.dataclass(frozen=True)
class Score:
    """A whole track; lengths are in crotchets."""

    beat_seconds: float
    bar_beats: float
    beats: float
    swing: float
    voices: list  # of (midi.Track, Mix)


def read(path, scratch):
    """The score in an ABC file. Any complaint of abc2midi, such as a short bar, is an error."""
    target = scratch / f"{path.stem}.mid"
    report = subprocess.run(
        ["abc2midi", path, "-o", target], check=True, capture_output=True, text=True
    ).stdout
    if re.search("Error|Warning", report):
        raise ValueError(f"{path.name}:\n{report}")
    beat_seconds, tracks = midi.read(target.read_bytes())

    text = path.read_text(encoding="utf-8")
    mixes = [_mix(line) for line in re.findall(r"^%%mix (.*)", text, re.M)]
    swing = re.search(r"^%%swing (.*)", text, re.M)
    count, unit = re.search(r"^M:(\d+)/(\d+)", text, re.M).groups()
    bar_beats = 4 * int(count) / int(unit)
    last_start = max(track.notes[-1].start for track in tracks)
    return Score(
        beat_seconds=beat_seconds,
        bar_beats=bar_beats,
        beats=bar_end(last_start, bar_beats),
        swing=float(swing[1]) if swing else EVEN_QUAVERS,
        voices=list(zip(tracks, mixes, strict=True)),
    )


def bar_end(beat, bar_beats):
    """The end of the bar that holds a beat."""
    return (math.floor(beat / bar_beats) + 1) * bar_beats


def _mix(line):
    return Mix(**{name: float(value) for name, value in re.findall(r"(\w+)=(\S+)", line)})

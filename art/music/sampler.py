"""Plays MIDI messages on the General MIDI sound font."""

import dataclasses
import subprocess

import numpy as np

from sounds import dsp

from . import midi

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TRIAL_VELOCITY = 78
TRIAL_LEAD = 0.01  # seconds
TRIAL_HOLD = 0.6
TRIAL_SPACING = 2
REFERENCE_QUANTILE = 0.2  # low, so that strong keys are held back and weak ones are not hammered


def play(events, seconds, scratch):
    """The dry stereo signal of (second, message) pairs."""
    source, target = scratch / "played.mid", scratch / "played.raw"
    source.write_bytes(midi.write(events, seconds))
    subprocess.run(
        ["fluidsynth", "-niq", "--reverb=0", "--chorus=0", f"--sample-rate={dsp.RATE}"]
        + ["-o", "synth.dynamic-sample-loading=1", "-o", "synth.lock-memory=0"]
        + ["-T", "raw", "-O", "float", "-E", "little", "-F", target, SOUND_FONT, source],
        check=True,
    )
    return np.fromfile(target, "<f4").reshape(-1, 2).astype(float)


def evened(track, scratch):
    """A track whose velocities make up for the sound font, where neighbouring keys differ by up to 9 dB."""
    levels = _key_levels(track, scratch)
    usual = np.quantile(list(levels.values()), REFERENCE_QUANTILE)
    # A note's amplitude goes with the square of its velocity.
    notes = [
        dataclasses.replace(note, velocity=round(note.velocity * np.sqrt(usual / levels[note.key])))
        for note in track.notes
    ]
    return dataclasses.replace(track, notes=notes)


def _key_levels(track, scratch):
    """The strength of each key that a track uses, all struck alike."""
    keys = sorted({note.key for note in track.notes})
    starts = {key: index * TRIAL_SPACING for index, key in enumerate(keys)}
    events = [(0, (midi.PROGRAM | track.channel, track.program))]
    for key, start in starts.items():
        events.append((start + TRIAL_LEAD, (midi.NOTE_ON | track.channel, key, TRIAL_VELOCITY)))
        events.append((start + TRIAL_HOLD, (midi.NOTE_OFF | track.channel, key, 0)))
    trial = play(events, len(keys) * TRIAL_SPACING, scratch)
    return {
        key: dsp.rms(trial[dsp.samples(start) : dsp.samples(start + TRIAL_HOLD)])
        for key, start in starts.items()
    }

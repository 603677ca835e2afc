"""The instruments that the sounds are played on. Each returns a mono signal that peaks near 1.

Notes are written as in "A4"; `seconds` is always the time that the signal takes to die away.
"""

import numpy as np

from . import dsp

CONCERT_A = 440
SEMITONES_FROM_A = {"C": -9, "D": -7, "E": -5, "G": -2, "A": 0}
HIGHEST_PARTIAL = 12000
DECAY_DB = -50

# Struck things, as partials: frequency ratio, strength, and share of the decay time.
GLASS = ((1, 0.6, 1), (1.004, 0.2, 0.9), (2, 0.14, 0.6), (3, 0.07, 0.35), (5.4, 0.05, 0.12))
BELL = ((0.5, 0.2, 1), (1, 0.5, 1), (1.003, 0.2, 0.8), (2, 0.2, 0.6), (3, 0.12, 0.4), (4.07, 0.08, 0.2))
MARIMBA = ((1, 0.8, 1), (2, 0.1, 0.6), (4, 0.25, 0.3), (9.9, 0.06, 0.08))
WOOD = ((1, 0.7, 1), (2.57, 0.35, 0.5), (4.2, 0.18, 0.3), (6.3, 0.08, 0.15))
STONE = ((1, 0.5, 1), (1.59, 0.4, 0.7), (2.31, 0.3, 0.55), (3.43, 0.25, 0.35), (5.1, 0.15, 0.2))
IRON = ((1, 0.5, 1), (2.76, 0.35, 0.8), (4.1, 0.2, 0.5), (5.4, 0.2, 0.4), (8.9, 0.08, 0.2))

# Sung tones, as the strengths of their harmonics.
ROUND = (0.9, 0.15, 0.04)
HOLLOW = (0.7, 0.1, 0.3, 0.04, 0.12, 0.02, 0.04)
BRIGHT = (0.55, 0.3, 0.2, 0.13, 0.08, 0.05)

VIBRATO_HZ = 6.5
RUSH_CENTRE = 1000
RUSH_WIDTH = 1.35
RUSH_SKIRT = 1.6  # a second filter, which takes the hiss off
THUMP_DRIVE = 2.5


def pitch(note):
    """A note's frequency in Hz. Notes outside the scale do not exist."""
    return CONCERT_A * 2 ** (SEMITONES_FROM_A[note[0]] / 12 + int(note[1]) - 4)


def decay(seconds, attack=0.002):
    """An envelope that rises softly and dies away to nothing."""
    time = dsp.clock(seconds)
    rise = np.sin(np.pi / 2 * np.minimum(time / attack, 1))
    floor = dsp.gain(DECAY_DB)
    return rise * (dsp.gain(DECAY_DB * time / seconds) - floor)


def arch(seconds, crest):
    """An envelope that swells to its top at the share `crest` of its length and falls back."""
    course = np.interp(dsp.clock(seconds) / seconds, (0, crest, 1), (0, 0.5, 1))
    return np.sin(np.pi * course) ** np.where(course < 0.5, 1, 2)


def flutter(signal, first_hz, last_hz, depth):
    """A signal whose level beats at a changing rate."""
    phase = 2 * np.pi * np.cumsum(np.linspace(first_hz, last_hz, len(signal))) / dsp.RATE
    return signal * (1 - depth * np.sin(phase / 2) ** 2)


def strike(material, note, seconds):
    """A struck bar, glass or bell."""
    signal = np.zeros(dsp.samples(seconds))
    for ratio, strength, share in material:
        hz, life = pitch(note) * ratio, seconds * share
        if hz < HIGHEST_PARTIAL:
            partial = np.sin(2 * np.pi * hz * dsp.clock(life)) * decay(life)
            signal[: len(partial)] += strength * partial
    return signal


def sing(harmonics, notes, envelope, vibrato=0.0):
    """A tone that glides through evenly spaced notes."""
    time = np.arange(len(envelope)) / dsp.RATE
    hz = _glide([pitch(note) for note in notes.split()], len(envelope))
    return _tone(harmonics, hz * (1 + vibrato * np.sin(2 * np.pi * VIBRATO_HZ * time))) * envelope


def bend(harmonics, first, last, seconds):
    """A tone that springs from one note to another and dies away there: a bubble, a dart."""
    remaining = np.exp(-dsp.clock(seconds) / (seconds / 12))
    hz = pitch(last) * (pitch(first) / pitch(last)) ** remaining
    return _tone(harmonics, hz) * decay(seconds)


def thump(first, last, seconds):
    """A round drum, overdriven so that a small speaker has overtones to play."""
    return np.tanh(THUMP_DRIVE * bend(ROUND, first, last, seconds))


def puff(low, high, seconds, seed):
    """A burst of noise between two frequencies."""
    return dsp.noise(seconds, low, high, seed) * decay(seconds)


def rush(path_hz, envelope, seed):
    """Wind whose pitch glides through evenly spaced frequencies."""
    position = np.cumsum(_glide(path_hz, len(envelope)) / RUSH_CENTRE)
    source = dsp.noise(position[-1] / dsp.RATE, RUSH_CENTRE / RUSH_WIDTH, RUSH_CENTRE * RUSH_WIDTH, seed)
    source = dsp.filtered(source, dsp.band(RUSH_CENTRE / RUSH_SKIRT, RUSH_CENTRE * RUSH_SKIRT))
    return np.interp(position, np.arange(len(source)), source) * envelope


def _glide(path_hz, count):
    return np.exp(np.interp(np.linspace(0, 1, count), np.linspace(0, 1, len(path_hz)), np.log(path_hz)))


def _tone(harmonics, hz):
    phase = 2 * np.pi * np.cumsum(hz) / dsp.RATE
    return sum(strength * np.sin(order * phase) for order, strength in enumerate(harmonics, 1))

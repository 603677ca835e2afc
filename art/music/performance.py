"""Turns a voice's written notes into what a player would do: swing, phrasing, small unevenness."""

import numpy as np

from . import midi
from .score import EVEN_QUAVERS, bar_end

EXPRESSION = 11
FULL = 127
TOUCH = 0.88  # the sampled instruments sound rounder when played a little under the written dynamic
TOUCH_SPREAD = 0.035
TIMING_SPREAD = 0.008  # seconds that a note may be late
PHRASE_BARS = 4
PHRASE_ARCH = 0.1  # how much stronger the middle of a phrase is than its ends
SWELL_SHORTEST = 0.45  # seconds
SWELL_STEPS = 24
# A long note's course from start to end, and how far below full strength it is there.
SWELL_SHAPE = ((0, 0.4, 1), (0.35, 0, 0.8))
RELEASE_GAP = 0.003  # seconds between a key's release and its next stroke


def perform(score, track, mix, seed):
    """The (second, MIDI message) pairs that play a voice."""
    chance = np.random.RandomState(seed)
    events = [(0, (midi.PROGRAM | track.channel, track.program))]
    next_stroke, spans = {}, {}
    for note in reversed(track.notes):
        start = _seconds(score, note.start) + chance.uniform(RELEASE_GAP, TIMING_SPREAD)
        end = _seconds(score, min(note.end + mix.ring, bar_end(note.end - 0.01, score.bar_beats)))
        end = min(end, next_stroke.get(note.key, np.inf) - RELEASE_GAP)
        next_stroke[note.key] = start
        spans[note.end] = (start, end)
        events.append((start, (midi.NOTE_ON | track.channel, note.key, _touch(score, note, chance))))
        events.append((end, (midi.NOTE_OFF | track.channel, note.key, 0)))
    if mix.swell:
        for start, end in spans.values():
            events += _swell(track.channel, start, end, mix.swell)
    return events


def _seconds(score, beat):
    whole, part = divmod(beat, 1)
    return (whole + np.interp(part, (0, EVEN_QUAVERS, 1), (0, score.swing, 1))) * score.beat_seconds


def _touch(score, note, chance):
    arch = np.sin(np.pi * (note.start / (PHRASE_BARS * score.bar_beats) % 1)) - 0.5
    strength = TOUCH * (1 + PHRASE_ARCH * arch + chance.normal(0, TOUCH_SPREAD))
    return int(np.clip(note.velocity * strength, 1, FULL))


def _swell(channel, start, end, depth):
    """Expression changes over one note; a short note just holds the level that long ones start at."""
    steps = SWELL_STEPS if end - start >= SWELL_SHORTEST else 1
    return [
        (
            start + course * (end - start),
            (
                midi.CONTROL | channel,
                EXPRESSION,
                round(FULL * (1 - depth * np.interp(course, *SWELL_SHAPE))),
            ),
        )
        for course in np.arange(steps) / steps
    ]

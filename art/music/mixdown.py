"""Renders each voice on its own, balances them by measured loudness and mixes a seamless loop."""

import numpy as np

from sounds import dsp

from . import performance, sampler
from . import score as scores

RING_OUT = 5  # seconds rendered past the last bar
CAVERN_DECAY = 2.4
LOWEST_HZ = 45
# In LUFS. The default volume brings it a little under the level of a handheld game in play, as the
# sounds play on top of it.
LOUDNESS = -16.8
CEILING = LOUDNESS + 13  # dB
LIMITER_BLOCK = 0.01  # seconds
LIMITER_REACH = 4  # blocks before and after a peak over which the level dips


def render(path, scratch):
    """The score at `path` as a stereo loop."""
    score = scores.read(path, scratch)
    dry = send = 0
    for seed, (track, mix) in enumerate(score.voices):
        stem = _stem(score, track, mix, seed, scratch)
        stem = _at_loudness(dsp.panned(_centred(stem), mix.pan), mix.level)
        dry = dry + stem
        send = send + stem * mix.reverb
    return _limited(_at_loudness(dry + dsp.echo(send, CAVERN_DECAY), LOUDNESS))


def _stem(score, track, mix, seed, scratch):
    """One voice, dry, with what rings past the last bar folded onto the first."""
    seconds = score.beats * score.beat_seconds
    events = performance.perform(score, sampler.evened(track, scratch), mix, seed)
    loop, tail = np.split(sampler.play(events, seconds + RING_OUT, scratch), [dsp.samples(seconds)])
    loop[: len(tail)] += tail
    return dsp.filtered(loop, dsp.band(LOWEST_HZ, mix.treble))


def _centred(stem):
    """A stem with equally strong sides: some sampled instruments lean to one."""
    return stem / np.sqrt(np.mean(stem**2, axis=0))


def _at_loudness(signal, target):
    return signal * dsp.gain(target - dsp.loudness(signal))


def _limited(loop):
    """A loop whose level dips smoothly round the few peaks above the ceiling."""
    starts = np.arange(0, len(loop), dsp.samples(LIMITER_BLOCK))
    peaks = np.maximum.reduceat(np.abs(loop).max(axis=1), starts)
    allowed = np.minimum(1, dsp.gain(CEILING) / peaks)
    reach = range(-LIMITER_REACH, LIMITER_REACH + 1)
    held = np.min([np.roll(allowed, shift) for shift in reach], axis=0)
    eased = np.mean([np.roll(held, shift) for shift in reach[1:-1]], axis=0)
    return loop * np.interp(np.arange(len(loop)), starts, eased, period=len(loop))[:, None]

"""Layers, and the finish that makes a list of them into a sound."""

import dataclasses
import typing

import numpy as np

from . import dsp
from .instruments import strike

CAVERN_DECAY = 0.9
WORKING_SECONDS = 4  # longer than any sound with its echo
FADE_IN = 0.001
FADE_OUT_SHARE = 0.3
RUN_WIDTH = 0.5
SCATTER_WIDTH = 0.7
SCATTER_FADE_DB = -12


class Layer(typing.NamedTuple):
    """A mono signal with its start in seconds, its level in dB and its place from -1 to 1."""

    signal: np.ndarray
    at: float = 0
    level: float = 0
    pan: float = 0


def run(material, notes, step, ring, at=0, level=0):
    """Layers for notes struck `step` seconds apart, from left to right."""
    notes = notes.split()
    places = np.linspace(-RUN_WIDTH, RUN_WIDTH, len(notes))
    return [
        Layer(strike(material, note, ring), at + index * step, level, places[index])
        for index, note in enumerate(notes)
    ]


def scatter(material, notes, count, over, ring, seed, at=0, level=0):
    """Layers for a shower of fragments that thins out and fades in `over` seconds."""
    chance = np.random.RandomState(seed)
    courses = ((np.arange(count) + chance.uniform(size=count)) / count) ** 1.4
    return [
        Layer(
            strike(material, chance.choice(notes.split()), ring),
            at + course * over,
            level + course * SCATTER_FADE_DB,
            chance.uniform(-SCATTER_WIDTH, SCATTER_WIDTH),
        )
        for course in courses
    ]


@dataclasses.dataclass(frozen=True)
class Recipe:
    """A sound: the function that gives its layers, and how it is finished."""

    layers: typing.Callable[[], list[Layer]]
    seconds: float
    peak_db: float
    echo: float = 0.25
    drive: float = 0.5  # rounds off the peaks, for more body at the same peak level

    @property
    def name(self):
        """The base name of the sound's files."""
        return self.layers.__name__.replace("_", "-")

    def render(self):
        """The finished stereo signal."""
        dry = _mixed(self.layers())
        dry = np.tanh(self.drive * dry / dsp.peak(dry))
        sound = _faded((dry + self.echo * dsp.echo(dry, CAVERN_DECAY))[: dsp.samples(self.seconds)])
        return sound * dsp.gain(self.peak_db) / dsp.peak(sound)


def _mixed(layers):
    mix = np.zeros((dsp.samples(WORKING_SECONDS), 2))
    for layer in layers:
        start = dsp.samples(layer.at)
        mix[start : start + len(layer.signal)] += dsp.panned(layer.signal, layer.pan) * dsp.gain(layer.level)
    return mix


def _faded(sound):
    time = np.arange(len(sound)) / dsp.RATE
    end = time[-1]
    ramp = np.interp(time, (0, FADE_IN, end * (1 - FADE_OUT_SHARE), end), (0, 1, 1, 0))
    return sound * np.sin(np.pi / 2 * ramp)[:, None] ** 2

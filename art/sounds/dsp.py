"""Signal arithmetic shared by the sounds and the music.

A mono signal is a one-dimensional array, a stereo one has a column for each side; full scale is 1.
"""

import functools
import math

import numpy as np

RATE = 44100
FFT_BLOCK = 2**16
FILTER_RUN_UP = 0.2

# The cavern's echo in bands: low edge and high edge in Hz, and the share of the decay time it lasts.
CAVERN_BANDS = ((180, 700, 1.0), (700, 2200, 0.9), (2200, 5000, 0.6), (5000, 9000, 0.3))
CAVERN_FIRST_ECHO = 0.018
CAVERN_BUILD_UP = 0.015
CAVERN_SEED = 7

LOUDNESS_WINDOW = 0.4
LOUDNESS_GATE_DB = -10


def samples(seconds):
    """The number of samples in a time."""
    return round(seconds * RATE)


def clock(seconds):
    """The time of each sample of a signal that lasts so long."""
    return np.arange(samples(seconds)) / RATE


def gain(level_db):
    """The factor that changes a level by so many decibels."""
    return 10 ** (level_db / 20)


def decibels(amplitude):
    """An amplitude in decibels from full scale."""
    return 20 * np.log10(max(amplitude, 1e-9))


def peak(signal):
    """The largest amplitude."""
    return np.abs(signal).max()


def rms(signal):
    """The root of the mean square."""
    return np.sqrt(np.mean(signal**2))


def panned(signal, position):
    """A signal in stereo, placed from -1 (left) to 1 (right) at constant power."""
    angle = (position + 1) * np.pi / 4
    return signal.reshape(len(signal), -1) * np.sqrt(2) * np.array([np.cos(angle), np.sin(angle)])


def filtered(signal, response, run_up=FILTER_RUN_UP):
    """A signal, taken as a loop, through a filter given as gain by frequency.

    The loop is continued on both sides to a length that transforms quickly; `run_up` is the number of
    seconds that the filter remembers.
    """
    before = samples(run_up)
    size = math.ceil((len(signal) + before + samples(FILTER_RUN_UP)) / FFT_BLOCK) * FFT_BLOCK
    continued = signal.take(np.arange(-before, size - before), axis=0, mode="wrap")
    spectrum = np.fft.rfft(continued.T) * response(np.fft.rfftfreq(size, 1 / RATE))
    return np.fft.irfft(spectrum).T[before : before + len(signal)]


def band(low, high):
    """The response of a band-pass filter that falls 12 dB an octave on each side."""
    return lambda hz: hz**2 / np.sqrt((hz**4 + low**4) * (1 + (hz / high) ** 4))


def noise(seconds, low, high, seed):
    """Noise in a band, about as strong as a sine of amplitude 0.5."""
    white = np.random.RandomState(seed).standard_normal(samples(seconds))
    coloured = filtered(white, band(low, high))
    return coloured / (3 * rms(coloured))


@functools.cache
def cavern(decay):
    """The cavern's stereo impulse response, of unit energy, dying away in `decay` seconds."""
    time = clock(decay)
    onset = np.clip((time - CAVERN_FIRST_ECHO) / CAVERN_BUILD_UP, 0, 1)
    response = np.zeros((len(time), 2))
    for side in range(2):
        for index, (low, high, share) in enumerate(CAVERN_BANDS):
            wash = noise(decay, low, high, CAVERN_SEED + 2 * index + side)
            response[:, side] += wash * onset * gain(-60 * time / (decay * share))
    return response / np.sqrt(np.sum(response**2, axis=0))


def echo(signal, decay):
    """The cavern's answer to a stereo signal; what rings past the end comes round to the start."""

    def response(hz):
        return np.fft.rfft(cavern(decay).T, 2 * (len(hz) - 1))

    return filtered(signal.mean(axis=1), response, run_up=decay)


def ear(hz):
    """The K-weighting curve of broadcast loudness meters, closely approximated."""
    shelf = np.sqrt((1 + 2.51 * (hz / 1680) ** 4) / (1 + (hz / 1680) ** 4))
    return shelf * hz**2 / (hz**2 + 38**2)


def loudness(signal):
    """The loudness of a stereo signal in LUFS, its rests left out."""
    power = np.sum(filtered(signal, ear) ** 2, axis=1)
    window = samples(LOUDNESS_WINDOW)
    blocks = np.add.reduceat(power, np.arange(0, len(power), window)) / window
    sounding = blocks[blocks > blocks.mean() * gain(LOUDNESS_GATE_DB) ** 2]
    return decibels(np.sqrt(sounding.mean())) - 0.691

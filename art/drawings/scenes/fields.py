"""Arithmetic on float images: colours, blur, noise and resizing."""

import numpy
from PIL import Image, ImageColor

# A wide blur is worked out on a copy shrunk until the blur is about this many pixels.
WORKING_SIGMA = 2.5


def rgb(colour):
    """A '#rrggbb' colour as three fractions."""
    return numpy.array(ImageColor.getrgb(colour), numpy.float32) / 255


def smoothstep(low, high, values):
    """Eases from 0 at `low` to 1 at `high`."""
    share = numpy.clip((values - low) / (high - low), 0, 1)
    return share * share * (3 - 2 * share)


def resize(field, size, method=Image.BICUBIC):
    """A field of one or more channels resampled to (width, height)."""
    if field.ndim == 3:
        return numpy.dstack([resize(field[..., channel], size, method) for channel in range(field.shape[2])])
    return numpy.asarray(Image.fromarray(numpy.ascontiguousarray(field, numpy.float32)).resize(size, method))


def blur(field, sigma):
    """A Gaussian blur of `sigma` pixels."""
    height, width = field.shape[:2]
    shrink = int(sigma / WORKING_SIGMA)
    if shrink > 1:
        small = resize(field, (width // shrink, height // shrink), Image.BOX)
        return resize(_gaussian(small, sigma / shrink), (width, height), Image.BILINEAR)
    return _gaussian(field, sigma)


def noise(seed, size, cells, octaves=3):
    """Smooth noise around 0, mostly within -1..1, with (across, down) `cells` in its coarsest octave."""
    generator = numpy.random.default_rng(seed)
    total = numpy.zeros(size[::-1], numpy.float32)
    for octave in range(octaves):
        across, down = (max(2, round(count * 2**octave)) for count in cells)
        total += resize(generator.uniform(-1, 1, (down, across)), size) * 0.55**octave
    return total


def _gaussian(field, sigma):
    reach = max(1, round(sigma * 2.5))
    weights = numpy.exp(-0.5 * (numpy.arange(-reach, reach + 1, dtype=numpy.float32) / sigma) ** 2)
    weights /= weights.sum()
    for _ in range(2):
        padded = numpy.pad(field, [(reach, reach)] + [(0, 0)] * (field.ndim - 1), mode="edge")
        field = sum(weight * padded[start:start + len(field)] for start, weight in enumerate(weights))
        field = field.swapaxes(0, 1)
    return field

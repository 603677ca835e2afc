"""A picture built up from back to front: air, lit rock, painted props, water, mist and light."""

import collections

import numpy
from PIL import Image

from ..style import document
from . import fields

# A lamp stands `height` units in front of the rock and lights it up to `reach` units away.
Lamp = collections.namedtuple("Lamp", "x y reach colour power height", defaults=(1.0, 30.0))

KEY_DIRECTION = (-0.5, -0.76, 0.42)
BLOOM_SPREADS = ((3, 0.35), (11, 0.5), (34, 0.6))
CAST_SHADOW_OFFSET = 3
NIGHT = "#040816"


class Stage:
    """A canvas of `width` x `height` units. `render(svg, scale)` turns a document into an RGBA image."""

    def __init__(self, width, height, scale, render):
        self.width, self.height, self.scale = width, height, scale
        self._render = render
        self._size = (round(width * scale), round(height * scale))
        self._x = (numpy.arange(self._size[0], dtype=numpy.float32)[None, :] + 0.5) / scale
        self._y = (numpy.arange(self._size[1], dtype=numpy.float32)[:, None] + 0.5) / scale
        self._picture = numpy.zeros((*self._size[::-1], 3), numpy.float32)
        self._air = self._picture.copy()
        self._seed = 0

    def air(self, top, bottom, glows):
        """Fills the picture with lit air, which distant layers fade into. A glow is (x, y, rx, ry, colour, power)."""
        self._picture[:] = fields.rgb(top) + (fields.rgb(bottom) - fields.rgb(top)) * self._y[..., None] / self.height
        for glow in glows:
            self.glow(*glow)
        self._air = self._picture.copy()

    def glow(self, x, y, radius_x, radius_y, colour, power):
        """Adds an oval of light."""
        self._lighten(self._oval(x, y, radius_x, radius_y) * power, colour)

    def rock(self, relief, tones, lamps=(), haze=0.0, soften=0.0, waterline=None):
        """Lights a relief drawing (see `rocks`) between its (shadow, light) tones, adds its lamps and lays it on."""
        layer, alpha = self._layer(relief)
        normal = self._normals(layer)
        facing = fields.smoothstep(-0.15, 1.1, normal @ numpy.float32(KEY_DIRECTION))
        shadow, light = map(fields.rgb, tones)
        colour = shadow + (light - shadow) * facing[..., None] ** 1.5
        for lamp in lamps:
            colour += self._lamplight(lamp, normal, alpha)
        colour *= (self._wear(layer) * self._occlusion(layer[..., 2], alpha))[..., None]
        self._lay(numpy.minimum(colour, 1), alpha, haze, soften, waterline)

    def paint(self, drawing, bloom=0.0, haze=0.0, soften=0.0, waterline=None):
        """Lays a drawing on the picture in its own colours, shining by `bloom`."""
        colour, alpha = self._layer(drawing)
        self._lay(colour, alpha, haze, soften, waterline)
        if bloom:
            shine = colour * (alpha * colour.max(axis=2))[..., None]
            spread = sum(fields.blur(shine, sigma * self.scale) * share for sigma, share in BLOOM_SPREADS)
            self._picture += spread * bloom * (1 - 0.6 * alpha[..., None]) * numpy.clip(1 - self._picture, 0, 1)

    def mist(self, y, depth, colour, density):
        """A drifting band of mist around the height `y`."""
        drift = self._noise(130, 26)
        band = numpy.exp(-(((self._y - y) / depth + drift * 0.4) ** 2)) * (0.85 + 0.25 * drift) * density
        self._picture += (fields.rgb(colour) - self._picture) * band[..., None]

    def shafts(self, x, y, angle, spread, length, colour, power):
        """A fan of light from (x, y), `spread` degrees to each side of `angle`."""
        across = (numpy.degrees(numpy.arctan2(self._y - y, self._x - x)) - angle) / spread
        streaks = numpy.random.default_rng(self._next_seed()).uniform(0, 1, 26) ** 2
        rays = numpy.interp(across, numpy.linspace(-1, 1, len(streaks)), streaks).astype(numpy.float32)
        distance = numpy.hypot(self._x - x, self._y - y)
        fade = fields.smoothstep(length, 0, distance) * fields.smoothstep(length * 0.12, length * 0.36, distance)
        self._lighten((0.3 + rays) * fields.smoothstep(1, 0.3, abs(across)) * fade * power, colour)

    def water(self, y, colour, glint):
        """Floods everything below `y` with a rippled reflection of what is above."""
        depth = numpy.clip((self._y - y) / (self.height - y), 0, 1)[..., None]
        surface = self._mirrored(self._picture, y)
        surface += (fields.rgb(colour) - surface) * (0.18 + 0.6 * depth)
        crests = fields.smoothstep(0.55, 0.85, self._noise(30, 1.8, 2))[..., None]
        surface += crests * fields.rgb(glint) * surface.mean(axis=2, keepdims=True) * 0.6
        self._picture += (surface - self._picture) * fields.smoothstep(y - 0.5, y + 0.5, self._y)[..., None]

    def vignette(self, strength):
        """Darkens the corners of what has been painted so far."""
        corners = 1 - self._oval(self.width / 2, self.height / 2, self.width * 0.7, self.height * 0.62)
        self._picture += (fields.rgb(NIGHT) - self._picture) * (corners**2 * strength)[..., None]

    def image(self):
        """The picture as an RGB image."""
        return Image.fromarray((numpy.clip(self._picture, 0, 1) * 255 + 0.5).astype(numpy.uint8))

    def _layer(self, drawing):
        image = self._render(document(self.width, self.height, drawing), self.scale)
        pixels = numpy.asarray(image, numpy.float32) / 255
        return pixels[..., :3], pixels[..., 3]

    def _lay(self, colour, alpha, haze, soften, waterline):
        layer = numpy.dstack([(colour + (self._air - colour) * haze) * alpha[..., None], alpha])
        if soften:
            layer = fields.blur(layer, soften * self.scale)
        if waterline:
            above = fields.smoothstep(waterline + 0.5, waterline - 0.5, self._y)[..., None]
            fading = 0.7 * numpy.exp(-abs(self._y - waterline) / 90)[..., None]
            layer = layer * above + self._mirrored(layer, waterline) * fading * (1 - above)
        self._picture = self._picture * (1 - layer[..., 3:]) + layer[..., :3]

    def _mirrored(self, layer, y):
        sway = self._noise(70, 2.6, 2) * (1.2 + abs(self._y - y) * 0.06)
        rows = numpy.clip((2 * y - self._y) * self.scale, 0, self._size[1] - 1).astype(int)
        columns = numpy.clip((self._x + sway) * self.scale, 0, self._size[0] - 1).astype(int)
        return fields.blur(layer[rows, columns], 0.6 * self.scale)

    def _normals(self, layer):
        """Unit normals from a relief drawing, with brush-like patches so that no face is quite flat."""
        across = layer[..., 0] * 2 - 1 + 0.07 * fields.smoothstep(-0.1, 0.1, self._noise(17, 11)) - 0.035
        down = layer[..., 1] * 2 - 1 + 0.1 * fields.smoothstep(-0.08, 0.08, self._noise(34, 9)) - 0.05
        normal = numpy.dstack([across, down, numpy.sqrt(numpy.clip(1 - across**2 - down**2, 0.02, 1))])
        return normal / numpy.linalg.norm(normal, axis=2, keepdims=True)

    def _lamplight(self, lamp, normal, alpha):
        """What one lamp adds: light on the faces turned to it, and a rim on the edges nearest to it."""
        to_x, to_y = lamp.x - self._x, lamp.y - self._y
        distance = numpy.sqrt(to_x**2 + to_y**2 + lamp.height**2)
        facing = (normal[..., 0] * to_x + normal[..., 1] * to_y + normal[..., 2] * lamp.height) / distance
        rows = numpy.clip((self._y + 1.6 * to_y / distance) * self.scale + 0.5, 0, self._size[1] - 1).astype(int)
        columns = numpy.clip((self._x + 1.6 * to_x / distance) * self.scale + 0.5, 0, self._size[0] - 1).astype(int)
        rim = numpy.maximum(alpha - alpha[rows, columns], 0)
        strength = self._oval(lamp.x, lamp.y, lamp.reach, lamp.reach) * lamp.power
        return ((numpy.maximum(facing, 0) ** 2 + rim * 0.55) * strength)[..., None] * fields.rgb(lamp.colour)

    def _wear(self, layer):
        """Brightens ridges and darkens creases, as a painter picks out edges."""
        smooth = fields.blur(layer[..., :2], 0.6 * self.scale)
        curvature = (numpy.gradient(smooth[..., 0], axis=1) + numpy.gradient(smooth[..., 1], axis=0)) * self.scale
        return 1 + numpy.clip(curvature * 2.6, -0.25, 0.4) + 0.07 * self._noise(40, 30)

    def _occlusion(self, depth, alpha):
        """Darkens whatever lies just behind something nearer."""
        surroundings = fields.blur(depth * alpha, 5 * self.scale) / (fields.blur(alpha, 5 * self.scale) + 1e-3)
        surroundings = numpy.roll(surroundings, round(CAST_SHADOW_OFFSET * self.scale), axis=0)
        return 1 - numpy.clip((surroundings - depth) * 2.2, -0.08, 0.55)

    def _oval(self, x, y, radius_x, radius_y):
        return numpy.exp(-2 * ((self._x - x) / radius_x) ** 2) * numpy.exp(-2 * ((self._y - y) / radius_y) ** 2)

    def _lighten(self, amount, colour):
        self._picture += amount[..., None] * fields.rgb(colour) * numpy.clip(1 - self._picture, 0, 1)

    def _noise(self, cell_width, cell_height, octaves=3):
        cells = (self.width / cell_width, self.height / cell_height)
        return fields.noise(self._next_seed(), self._size, cells, octaves)

    def _next_seed(self):
        self._seed += 1
        return self._seed

"""Paints outlines as lit reliefs: each is raised, shaded from the upper left and laid over the last."""
import io
import subprocess
from contextlib import contextmanager

import numpy as np
from PIL import Image, ImageColor
from scipy import ndimage

UNITS_ACROSS = 100
AWAY_FROM_LIGHT = np.array([.62, .78])
HALFWAY = np.array([-.31, -.39, .867])
BOUNCE_COLOUR = np.array([.30, .48, .62])
EDGE_WIDTH = .75
SHADOW_REACH = 1.5
SHADOW_DEPTH = .55


def rgb(colour):
    return np.array(ImageColor.getrgb(colour), np.float32) / 255


def membrane(inside):
    """How far a skin pinned along the outline swells under even pressure, solved from coarse to fine."""
    rows, columns = inside.shape
    swell = np.zeros((rows + 2, columns + 2), np.float32)
    if min(rows, columns) > 8:
        even = np.pad(inside, ((0, rows % 2), (0, columns % 2)))
        coarse = (even[::2, ::2] + even[1::2, ::2] + even[::2, 1::2] + even[1::2, 1::2]) / 4
        swell[1:-1, 1:-1] = 4 * ndimage.zoom(membrane(coarse ** 3), 2, order=1)[:rows, :columns]
    for _ in range(40):
        neighbours = swell[:-2, 1:-1] + swell[2:, 1:-1] + swell[1:-1, :-2] + swell[1:-1, 2:]
        swell[1:-1, 1:-1] = inside * (neighbours + 1) / 4
    return swell[1:-1, 1:-1]


def dome(cover):
    return 2.2 * np.sqrt(membrane(cover))


def depth(cover):
    return ndimage.distance_transform_edt(cover > .5)


def bevelled(cover, width):
    rise = np.minimum(depth(cover) / width, 1)
    return width * .8 * (1 - (1 - rise) ** 2) + .12 * dome(cover)


class Painter:
    """A canvas 100 units wide with its origin in the middle."""

    def __init__(self, width, height, oversample):
        self.size = (width, height)
        self.shape = (height * oversample, width * oversample)
        self.unit = self.shape[1] / UNITS_ACROSS
        self.pixels = np.zeros((*self.shape, 4), np.float32)  # premultiplied
        self.transform = f"translate({self.shape[1] / 2} {self.shape[0] / 2}) scale({self.unit})"
        self.zoom = 1
        self.surface = None
        random = np.random.default_rng(7)
        self.mottle = self._noise(random, .5, .5) * .5 + self._noise(random, 2.2, 2.2) * .5
        self.grain = self._noise(random, .35, 7) * .8

    @contextmanager
    def at(self, x=0, y=0, turn=0, scale=1, flip=False):
        before = self.transform, self.zoom
        self.transform += f" translate({x} {y}) rotate({turn}) scale({-scale if flip else scale} {scale})"
        self.zoom *= scale
        yield
        self.transform, self.zoom = before

    def blob(self, shape, material, swell=1):
        """A rounded body; a negative swell makes it a hollow."""
        self._solid(shape, material, lambda cover: swell * dome(cover))

    def plate(self, shape, material, bevel=2):
        self._solid(shape, material, lambda cover: bevelled(cover, bevel * self.unit * self.zoom))

    def facet(self, shape, material):
        """Cut to a ridge, like a blade or a gem."""
        self._solid(shape, material, lambda cover: .62 * depth(cover))

    def inset(self, shape, material, bevel=2.5):
        self._solid(shape, material, lambda cover: -bevelled(cover, bevel * self.unit * self.zoom), shadow=0)

    def decal(self, shape, material):
        """Another material on the surface of the last solid."""
        window, cover, normal = self.surface
        self._over(window, self._shade(window, normal, material), cover * self._cover(shape)[window])

    def stain(self, shape, colour, alpha=1, blur=0):
        """Flat colour on the last solid only."""
        window, cover, _ = self.surface
        self._over(window, rgb(colour), self._soft(shape, blur)[window] * cover * alpha)

    def ink(self, shape, colour, alpha=1, blur=0):
        self._over(np.s_[:, :], rgb(colour), np.minimum(self._soft(shape, blur) * alpha, 1))

    def light(self, shape, colour, strength, blur):
        """Lamplight on what is already painted."""
        glow = self._soft(shape, blur)[..., None] * rgb(colour) * strength
        colours, alpha = self.pixels[..., :3], self.pixels[..., 3:]
        colours[:] = np.minimum(colours + glow * (1.6 * colours + .22 * alpha), alpha)

    def picture(self):
        data = (np.clip(self.pixels, 0, 1) * 255 + .5).astype(np.uint8)
        image = Image.frombytes("RGBa", self.shape[::-1], data.tobytes())
        return image.resize(self.size, Image.LANCZOS).convert("RGBA")

    def _noise(self, random, down, across):
        noise = ndimage.gaussian_filter(random.normal(size=self.shape), (down * self.unit, across * self.unit))
        return noise / noise.std()

    def _cover(self, shape):
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.shape[1]}" height="{self.shape[0]}">'
               f'<g color="white" transform="{self.transform}">{shape}</g></svg>')
        png = subprocess.run(["rsvg-convert", "-b", "black"], input=svg.encode(), capture_output=True, check=True)
        return np.asarray(Image.open(io.BytesIO(png.stdout)).getchannel(0), np.float32) / 255

    def _soft(self, shape, blur):
        return ndimage.gaussian_filter(self._cover(shape), blur * self.unit * self.zoom, truncate=3)

    def _solid(self, shape, material, raise_up, shadow=SHADOW_DEPTH):
        cover = self._cover(shape)
        fineness = self.unit * self.zoom ** .6
        margin = int(4 * SHADOW_REACH * fineness)
        bounds = ndimage.find_objects((cover > 0).astype(np.int8))[0]
        window = tuple(slice(max(axis.start - margin, 0), axis.stop + margin) for axis in bounds)
        cover = cover[window]

        down, across = np.gradient(ndimage.gaussian_filter(raise_up(cover), 1.3))
        normal = np.dstack([-across, -down, np.ones_like(down)])
        normal /= np.linalg.norm(normal, axis=2, keepdims=True)
        self.surface = window, cover, normal

        reach = SHADOW_REACH * fineness
        cast = ndimage.shift(ndimage.gaussian_filter(cover, reach * .8), AWAY_FROM_LIGHT[::-1] * reach, order=0)
        self.pixels[window][..., :3] *= 1 - shadow * cast[..., None]
        edge = np.clip(EDGE_WIDTH * fineness + 1 - depth(1 - cover), 0, 1)
        self._over(window, rgb(material.dark) * .45, edge * .9)
        self._over(window, self._shade(window, normal, material), cover)

    def _shade(self, window, normal, material):
        away = normal[..., :2] @ AWAY_FROM_LIGHT
        rim = 1 - normal[..., 2]
        tone = np.interp(away, np.linspace(-1, 1, len(material.finish)), material.finish) - .22 * rim ** 2
        tone += np.linspace(.08, -.08, tone.shape[0])[:, None] + np.linspace(.04, -.04, tone.shape[1])
        tone += material.mottle * self.mottle[window] * .7 + material.grain * self.grain[window]
        tones = np.array([rgb(material.dark), rgb(material.mid), rgb(material.light)])
        colour = np.dstack([np.interp(tone, (0, .52, 1), channel) for channel in tones.T])
        colour += (np.clip(away, 0, 1) ** 5 * (.15 + .55 * material.gloss))[..., None] * BOUNCE_COLOUR
        shine = (np.clip(normal @ HALFWAY, 0, 1) ** 70 * material.gloss)[..., None]
        return np.clip(colour + (1 - colour) * shine, 0, 1)

    def _over(self, window, colour, alpha):
        below, alpha = self.pixels[window], alpha[..., None]
        below *= 1 - alpha
        below[..., :3] += colour * alpha
        below[..., 3:] += alpha

"""Paints carved wood, brass and rope: shapes are distance fields, raised, lit and laid over one another."""
import numpy as np
from PIL import Image, ImageDraw

from kit.fields import blur, mix, noise, ramp, resize, rgb, signed_distance, smooth, to_image

LIGHT = np.array([-0.5, -0.6, 0.62])
GRAIN_SIZE = 512
# From the side turned away from the light to the highlight; a level face is near the third.
SHADES = (-0.3, 0.2, 0.55, 0.82, 1.0)
BRASS = ("#2c1706", "#74460f", "#c48f30", "#f2cb62", "#fff8d2")
OAK = ("#1c0d06", "#4a2410", "#834820", "#ad6a32", "#dba064")
WALNUT = ("#0e0604", "#28130a", "#482513", "#66381c", "#8c5a34")
HEMP = ("#241608", "#63461f", "#ad8a52", "#d6b87c", "#f0dcaa")
PAPER = ("#5c3c1a", "#b08c54", "#eedaa6", "#f8ebc4", "#fff8e0")
ENAMEL = ("#04121a", "#082634", "#104458", "#1c6a7c", "#5ab0b4")
RUBY = ("#1c0204", "#4c070c", "#96151c", "#d83830", "#ffc0a0")


def grain(along, across, seed=0):
    """Wood figure about 1, for coordinates in pixels; it repeats every GRAIN_SIZE."""
    rng = np.random.default_rng(seed)
    fibres = noise(rng, GRAIN_SIZE, 14, 220, 0.15, stretch=14)
    figure = np.sin(5 * noise(rng, GRAIN_SIZE, 6, 22, stretch=6))
    along, across = (np.asarray(axis).astype(int) % GRAIN_SIZE for axis in np.broadcast_arrays(along, across))
    return (1 + 0.085 * fibres + 0.07 * figure)[across, along]


class Relief:
    """A shape is a picture of the distance to its outline, positive inside."""

    def __init__(self, width, height):
        self.y, self.x = np.mgrid[:height, :width].astype(np.float32) + 0.5
        self.colour = np.zeros((height, width, 3), np.float32)  # premultiplied
        self.alpha = np.zeros((height, width), np.float32)

    def polar(self, x, y):
        return np.hypot(self.x - x, self.y - y), np.arctan2(self.y - y, self.x - x)

    def disc(self, x, y, radius):
        return radius - np.hypot(self.x - x, self.y - y)

    def box(self, left, top, right, bottom, corner=0):
        dx = abs(self.x - (left + right) / 2) - (right - left) / 2 + corner
        dy = abs(self.y - (top + bottom) / 2) - (bottom - top) / 2 + corner
        return corner - np.hypot(dx.clip(0), dy.clip(0)) - np.maximum(dx, dy).clip(None, 0)

    def drawn(self, draw):
        """The shape that `draw(pen)` paints in white."""
        picture = Image.new("1", self.x.shape[::-1])
        draw(ImageDraw.Draw(picture))
        return blur(signed_distance(np.asarray(picture)), 1.1)

    def polygon(self, points):
        return self.drawn(lambda pen: pen.polygon([tuple(point) for point in points], 1))

    def stroke(self, points, radii):
        """A line of varying thickness through many points."""
        def draw(pen):
            for (x, y), radius in zip(points, np.broadcast_to(radii, len(points))):
                pen.ellipse((x - radius, y - radius, x + radius, y + radius), 1)
        return self.drawn(draw)

    def lay(self, shape, material, bevel, texture=1.0, bumps=0.0, shadow=7):
        """Lays a shape with rounded edges on what is there, which takes its shadow."""
        height = bevel * np.sqrt(1 - (1 - (shape / bevel).clip(0, 1)) ** 2 * 0.96) * 0.8 + bumps
        down, across = np.gradient(height)
        facing = (LIGHT[2] - LIGHT[0] * across - LIGHT[1] * down) / np.sqrt(1 + across ** 2 + down ** 2)
        colour = ramp(facing, list(zip(SHADES, material))) * (texture * (0.55 + 0.45 * smooth(0, 3, shape)))[..., None]
        cover = (shape + 0.5).clip(0, 1)
        if shadow:
            self.darken(0.7 * blur(np.roll(cover, (shadow, shadow // 2), (0, 1)), shadow * 0.8))
        self.paint(colour, cover)

    def paint(self, colour, cover):
        self.colour = mix(self.colour, rgb(colour) if isinstance(colour, str) else colour, cover)
        self.alpha += (1 - self.alpha) * cover

    def darken(self, amount):
        self.colour *= (1 - amount)[..., None]

    def cut(self, shape):
        keep = (0.5 - shape).clip(0, 1)
        self.colour *= keep[..., None]
        self.alpha *= keep

    def brass(self, shape, bevel, shadow=6):
        height, width = shape.shape
        tarnish = resize(noise(np.random.default_rng(3), 128, 5, 50), width, height)
        self.lay(shape, BRASS, bevel, 1 + 0.06 * tarnish, shadow=shadow)

    def studs(self, places, radius):
        self.brass(np.max([self.disc(x, y, radius) for x, y in places], 0), radius, shadow=3)

    def rope(self, along, across, radius, twist):
        """A rope where `across` is 0, with a strand every `twist` pixels of `along`."""
        strand = abs(np.sin(np.pi * (along + across * 0.9) / twist)) ** 0.6
        self.lay(radius * (0.84 + 0.16 * strand) - abs(across), HEMP, radius, 0.6 + 0.42 * strand, radius * 0.3 * strand)

    def rope_ring(self, x, y, ring, radius):
        distance, angle = self.polar(x, y)
        self.rope(angle * ring, distance - ring, radius, 2 * np.pi * ring / round(np.pi * ring / radius))

    def compass_star(self, x, y, radius, light, dark):
        """Sixteen points, each with a lit and a shaded half."""
        distance, angle = self.polar(x, y)
        for count, turn, length, width in ((8, np.pi / 8, 0.55, 0.11), (4, np.pi / 4, 0.74, 0.15), (4, 0, 1, 0.19)):
            sector = 2 * np.pi / count
            local = (angle - turn + sector / 2) % sector - sector / 2
            along, across = distance * np.cos(local), distance * np.sin(local)
            shape = (radius * length - along) * width / length - abs(across)
            self.paint("#2a1608", (shape + 2.5).clip(0, 1))
            self.paint(mix(rgb(dark), rgb(light), (across + 0.5).clip(0, 1)), (shape + 0.5).clip(0, 1))

    def image(self):
        return to_image(np.dstack([self.colour / self.alpha.clip(1e-4)[..., None], self.alpha]))


def band(shape, inner, outer):
    """The strip between `inner` and `outer` pixels outside a shape."""
    return np.minimum(-shape - inner, shape + outer)


def scroll(x, y, radius, start, turns):
    """The points of a spiral that winds inwards from the angle `start`; negative turns wind anticlockwise."""
    t = np.linspace(0, 1, 400)
    angle, reach = start + 2 * np.pi * turns * t, radius * (1 - 0.9 * t ** 0.8)
    return np.column_stack([x + reach * np.cos(angle), y + reach * np.sin(angle)])

"""Runs in Blender: renders every tower, whole and besieged."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))

import numpy as np
from PIL import Image
from scipy import ndimage

import designs
from kit import palette, picture, stage
from kit.mesh import rotation
from kit.sculpt import Figure, ramp

UNITS_PER_PIXEL = 0.05
WIDTH, HEIGHT, BELOW_FOOTING = 192, 272, 73
# A hair inside the frame, so that rounding outwards to whole pixels cannot add one.
WINDOW = tuple(pixels * UNITS_PER_PIXEL * 0.9999 for pixels in (-WIDTH / 2, -BELOW_FOOTING, WIDTH / 2, HEIGHT - BELOW_FOOTING))
SMOKE_RISE = 75


def veil(colour, alpha):
    image = Image.new("RGBA", (WIDTH, HEIGHT), colour)
    image.putalpha(Image.fromarray((np.clip(alpha, 0, 1) * 255).astype(np.uint8)))
    return image


def ground_shadow():
    y, x = np.mgrid[:HEIGHT, :WIDTH]
    return veil(palette.INK, 0.42 * ramp(np.hypot((x - WIDTH / 2 - 3) / 92, (y - HEIGHT + BELOW_FOOTING - 1) / 72), 1, 0.86))


def smoke(source):
    """A plume that widens and drifts east above a point of the model."""
    right, up = np.array(source) @ rotation(x=90 - stage.GAME_PITCH)[:, :2] / UNITS_PER_PIXEL
    y, x = np.mgrid[:HEIGHT, :WIDTH]
    rise = (HEIGHT - BELOW_FOOTING - up - 14 - y) / SMOKE_RISE
    billow = ndimage.gaussian_filter(np.random.default_rng(2).normal(size=x.shape), 4)
    off_axis = np.abs(x - WIDTH / 2 - right - 12 * rise) / (9 + 12 * np.abs(rise)) + 0.25 * billow / billow.std()
    return veil("#2a2424", 0.7 * ramp(off_axis, 1.2, 0.3) * ramp(rise, 0, 0.2) * ramp(rise, 1, 0.4) * ramp(np.minimum(y, WIDTH - x), 1, 14))


def shoot(figure, name, fires=()):
    stage.clear()
    stage.add(figure.mesh())
    image = Image.alpha_composite(ground_shadow(), stage.sprite(UNITS_PER_PIXEL, window=WINDOW).image)
    for centre, _ in fires:
        image.alpha_composite(smoke(centre))
    picture.save(image, name, quantise=False)


stage.reset(samples=20)
for level, (design, rubble, breaches) in enumerate(designs.LEVELS, 1):
    tower = Figure()
    design(tower)
    shoot(tower, f"Towers/tower_{level}")
    designs.besiege(tower, breaches, rubble)
    shoot(tower, f"Towers/tower_{level}_x", breaches[:-1])

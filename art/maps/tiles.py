"""The two tiling pictures that keep the ground sharp and the water moving."""
import numpy as np
from scipy import ndimage
from scipy.spatial import cKDTree

from kit.fields import blur, noise, smooth

SIZE = 512


def cells(rng, count, warp, squash=1.0):
    """Tiling cells: distance to the cell's border, the offset from its seed, and a random number per cell."""
    box = np.array([SIZE * squash, SIZE])
    seeds = rng.random((count, 2)) * box
    rows, columns = np.mgrid[:SIZE, :SIZE] + warp * np.stack([noise(rng, SIZE, 10, 40) for _ in range(2)])
    points = np.stack([rows * squash, columns], -1) % box
    distance, nearest = cKDTree(seeds, boxsize=box).query(points, 2)
    offset = (points - seeds[nearest[..., 0]] + box / 2) % box - box / 2
    return distance[..., 1] - distance[..., 0], offset, rng.standard_normal(count)[nearest[..., 0]]


def sunlit(height):
    """How much each slope turns to the north-west, with deviation 1."""
    slope = np.roll(height, (-1, -1), (0, 1)) + np.roll(height, -1, 0) - np.roll(height, 1, 0) - np.roll(height, (1, 1), (0, 1))
    return slope / slope.std()


def centred(field, deviation):
    return 0.5 + deviation * (field - field.mean()) / field.std()


def waves():
    """Red: light on the waves. Green: their height. Blue: a web, for foam and for light on the sea bed."""
    rng = np.random.default_rng(1)
    swell = noise(rng, SIZE, 13, 120, 1.25, stretch=2.1)
    # Drawing the water towards the crests sharpens them and widens the troughs.
    soft = blur(swell, 2, "wrap")
    rows, columns = np.mgrid[:SIZE, :SIZE]
    pull = [np.roll(soft, 1, axis) - np.roll(soft, -1, axis) for axis in (0, 1)]
    height = ndimage.map_coordinates(swell, [rows + 8 * pull[0], columns + 8 * pull[1]], order=3, mode="grid-wrap")
    border, _, _ = cells(rng, 520, 3.2)
    web = np.exp(-border / (3.2 + 1.0 * noise(rng, SIZE, 8, 30)).clip(1.2))
    return np.stack([centred(sunlit(height), 0.15), centred(height, 0.15), web], -1)


def detail():
    """Grey grain about 0.5. Red: sand. Green: grass, snow or ash. Blue: rock."""
    rng = np.random.default_rng(2)
    rows, columns = np.mgrid[:SIZE, :SIZE] / SIZE
    ripples = np.sin(2 * np.pi * (38 * rows + 11 * columns) + 3.2 * noise(rng, SIZE, 5, 22))
    pebbles = smooth(2.5, 3.2, noise(rng, SIZE, 60, 130, 0))
    sand = 0.55 * ripples * smooth(-1, 1, noise(rng, SIZE, 4, 12)) + 0.7 * noise(rng, SIZE, 40, 300, 0) + 0.4 * sunlit(pebbles)
    tufts = noise(rng, SIZE, 36, 170, 0.3, stretch=0.75)
    grass = 0.8 * sunlit(tufts) + 0.6 * tufts + 0.4 * noise(rng, SIZE, 12, 40)
    border, offset, tone = cells(rng, 420, 2.0, squash=0.5)
    rock = 0.5 * tone - 0.09 * offset[..., 1] - 0.07 * offset[..., 0] - 2.2 * np.exp(-border / 1.5)
    rock += 0.35 * noise(rng, SIZE, 30, 200, 0.2)
    return np.stack([centred(grain, 0.15) for grain in (sand, grass, rock)], -1)

"""Scatters the trees, rocks and houses over a map."""
from dataclasses import dataclass

import numpy as np
from scipy import ndimage, special

from kit.fields import blur
from maps.props import PIXELS_PER_UNIT
from maps.terrain import PITCH, STEP, YARD_RADIUS, broad_noise


@dataclass(frozen=True)
class Sprite:
    box: tuple  # left, top, right, bottom in the atlas
    pivot: tuple  # pixels from the box's top left


@dataclass(frozen=True)
class Prop:
    sprite: Sprite
    east: float
    south: float
    scale: float
    shade: float

    def quad(self):
        """Left, top, width and height on the sea plane, stretched so that the camera shows it upright."""
        across = self.scale / PIXELS_PER_UNIT
        down = across / np.sin(PITCH)
        left, top, right, bottom = self.sprite.box
        return (self.east - self.sprite.pivot[0] * across, self.south - self.sprite.pivot[1] * down,
                (right - left) * across, (bottom - top) * down)

    def line(self):
        left, top, right, bottom = self.sprite.box
        quad = " ".join(f"{value:.2f}" for value in self.quad())
        return f"{quad} {left} {top} {right - left} {bottom - top} {self.shade:.2f}\n"


def rules(terrain, climate, rng):
    """(kinds, where, tries a square unit, room in units, scales), the large before the small."""
    inland = terrain.inland
    level = ndimage.maximum_filter(terrain.rock, 7) < 0.4
    roomy = ndimage.maximum_filter(terrain.rock, 19) < 0.4
    covered = level & (terrain.cover > 0.8)
    wooded = broad_noise(rng, 24, 70) < special.ndtri(climate.woods)
    cliff_foot = (terrain.rock > 0.5) & (np.roll(terrain.rock, -3, 0) < 0.5) & (inland > 0.2)
    heart = inland == ndimage.maximum_filter(inland, 120)
    summit = heart & (inland > 12) & (terrain.from_tower > 13)
    village = blur(terrain.cover, 14) < 0.93
    return [
        (("peak",), np.roll(summit, 8, 0), 25, 4.6, (0.9, 1.15)),
        (("crag",), heart & (inland > 1) & (inland < 6), 25, 1.0, (0.9, 1.2)),
        (climate.buildings, covered & roomy & village & (broad_noise(rng, 10, 30) > 0.2), 0.08, 2.3, (0.9, 1.1)),
        (("wreck",), (inland > 0.8) & (inland < 2) & roomy & (terrain.cover < 0.1), 0.003, 2.5, (0.9, 1.1)),
        (("crag",), cliff_foot & (broad_noise(rng, 30, 80) > -0.5), 1.2, 0.95, (0.6, 1.15)),
        (("crag", "boulder"), (abs(inland - 0.3) < 0.5) & (terrain.cliff_coast > 0.3), 0.3, 0.7, (0.45, 0.95)),
        (climate.trees, covered & wooded & (inland > 3), 1.2, 0.8, (0.75, 1.2)),
        (climate.shore_trees, level & village & (inland > 2.2), 0.11 * climate.woods, 0.9, (0.8, 1.2)),
        (climate.shrubs, covered, 0.2 * climate.woods, 0.55, (0.6, 1.15)),
        (("boulder",), level & (inland > 0), 0.02, 0.6, (0.3, 0.8)),
    ]


def scatter(terrain, climate, sprites, rng):
    """The map's props in drawing order, north first. `sprites` maps a kind to its variants."""
    free = terrain.from_tower > YARD_RADIUS + 1.2
    taken = np.empty((0, 3))
    props = []
    for kinds, where, density, room, scales in rules(terrain, climate, rng):
        spots = np.argwhere(where & free)
        for row, column in rng.permutation(spots)[:round(len(spots) * density * STEP ** 2)]:
            east, south, scale = column * STEP, row * STEP, rng.uniform(*scales)
            if (np.hypot(*(taken[:, :2] - (east, south)).T) < taken[:, 2] + room * scale).any():
                continue
            taken = np.vstack([taken, (east, south, room * scale)])
            variants = sprites[rng.choice(kinds)]
            shade = rng.uniform(0.86, 1) * np.interp(terrain.light[row, column], (0.3, 0.9), (0.86, 1))
            props.append(Prop(variants[rng.integers(len(variants))], east, south, scale, shade))
    return sorted(props, key=lambda prop: prop.south)

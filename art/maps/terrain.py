"""Raises a map's land, lights it, and leans it north as the game's camera sees heights."""
from dataclasses import dataclass

import numpy as np
from scipy import ndimage, special

from kit.fields import blur, noise, resize, signed_distance, smooth
from maps.layout import MAP_UNITS

SIZE = 2048
STEP = MAP_UNITS / SIZE
PITCH = np.radians(56)
SUN = np.array([-0.58, -0.22, 0.78])  # east, south, up: the light of the sprites
TERRACES = [(9.5, 3.2), (15.0, 3.4)]  # units inland, units high
YARD_RADIUS = 5.2  # the bare, level ground under a tower


@dataclass
class Terrain:
    """Pictures of the map as the camera sees it."""
    inland: np.ndarray
    height: np.ndarray
    light: np.ndarray  # 1 on level ground in the sun
    rock: np.ndarray
    cover: np.ndarray
    cliff_coast: np.ndarray
    from_tower: np.ndarray


def broad_noise(rng, coarsest, finest, roughness=1.0):
    return resize(noise(rng, SIZE // 2, coarsest, finest, roughness), SIZE)


def raise_terrain(layout, climate, rng):
    inland = resize(layout.inland, SIZE)
    from_tower = distance_from(layout.towers)
    wild = smooth(YARD_RADIUS, YARD_RADIUS + 6, from_tower)
    cliff_coast = smooth(-0.3, 0.3, broad_noise(rng, 11, 22) + special.ndtri(climate.cliffs)) * wild
    ragged = 0.5 * broad_noise(rng, 50, 260, 0.6)
    behind_beach = inland + ragged - (4.2 + 0.8 * broad_noise(rng, 16, 50)) * (1 - cliff_coast) - 0.3
    height = heights(rng, inland, behind_beach, cliff_coast, ragged, wild)

    south_slope, east_slope = np.gradient(height, STEP)
    steepness = np.hypot(south_slope, east_slope)
    facing = (SUN[2] - SUN[0] * east_slope - SUN[1] * south_slope) / np.hypot(1, steepness) / SUN[2]
    light = (0.42 + 0.58 * facing.clip(0)) * (1 - 0.6 * cast_shadows(height))
    rock = smooth(0.75, 1.3, steepness)
    cover = smooth(-0.25, 0.35, behind_beach) * smooth(-0.5, 0.5, from_tower + ragged - YARD_RADIUS)

    lean = leaning(height)
    seen_inland = blur(signed_distance(lean(inland) > 0), 1.5) * STEP
    return Terrain(seen_inland, lean(height), lean(light), lean(rock), lean(cover), cliff_coast, from_tower)


def distance_from(places):
    south, east = np.ogrid[:SIZE, :SIZE]
    return np.min([np.hypot(east * STEP - x, south * STEP - y).astype(np.float32) for x, y in places], 0)


def heights(rng, inland, behind_beach, cliff_coast, ragged, wild):
    height = smooth(0, 1.3, behind_beach) * (0.25 + 2.7 * cliff_coast)
    for start, rise in TERRACES:
        edge = inland + ragged + 2.0 * broad_noise(rng, 14, 60) - start
        height += rise * smooth(0, 1.6, edge) * wild
    height += smooth(0, 4, behind_beach) * 0.25 * broad_noise(rng, 30, 120) * wild
    return (height + 0.07 * inland.clip(0, 5)) * smooth(0, 0.5, inland)


def cast_shadows(height):
    run = np.hypot(*SUN[:2])
    shadow = np.zeros_like(height)
    for pixels in range(2, 30, 2):
        shift = np.round(-SUN[1::-1] / run * pixels).astype(int)
        shadow = np.maximum(shadow, np.roll(height, shift, (0, 1)) - height - pixels * STEP * SUN[2] / run * 0.8)
    return blur(smooth(0, 0.5, shadow), 1.2)


def leaning(height):
    """A function that moves each point of a picture north by its height, nearer land hiding what is behind."""
    rows = np.arange(SIZE, dtype=np.float32)
    shown_at = rows[:, None] - height / np.tan(PITCH) / STEP
    skyline = np.minimum.accumulate(shown_at[::-1])[::-1]
    source = np.stack([np.interp(rows, column, rows) for column in skyline.T], 1)
    places = np.stack([source, np.broadcast_to(rows, source.shape)])
    return lambda field: ndimage.map_coordinates(field, places, order=1, mode="nearest")

"""Where the land lies on each map: the coast, the water mask and the tower places."""
import struct
from dataclasses import dataclass

import numpy as np
from scipy import ndimage

from kit.fields import blur, noise, signed_distance

MAP_UNITS = 409.6
MAP_PITCH = 600.0
COAST_SIZE = 1024
COAST_STEP = MAP_UNITS / COAST_SIZE
MASK_SIZE = 512
EDGE_CLEAR = 24.0  # the portal strip and room to turn
CENTRE_CLEAR = 36.0
STRAIT = 20.0  # least water between two islands
NARROWEST_INLET = 4.0
SMALLEST_ISLET = 30.0  # square units
TOWER_INLAND = 8.0

# Discs (x, y, radius) in units of the island's size; a negative radius bites a bay out.
SHAPES = {
    "fort": [(0, 0, .78), (.55, .35, .42), (-.55, .35, .42), (.5, -.42, .42), (-.5, -.42, .4), (0, .95, -.26)],
    "crescent": [(0, 0, .8), (.55, .4, .42), (-.58, .42, .38), (.05, .55, -.47)],
    "ridge": [(-.66, .12, .32), (-.25, -.05, .44), (.25, -.08, .4), (.68, .16, .3)],
    "twin": [(-.45, 0, .54), (.1, .1, .24), (.58, -.05, .42)],
    "hook": [(-.3, -.15, .62), (.3, -.35, .38), (.68, 0, .26), (.68, .4, .2)],
    "round": [(0, 0, .8), (.4, .3, .5), (-.4, .2, .45)],
}
ISLETS = [("round", 9), ("twin", 12), ("round", 7), ("ridge", 13), ("round", 5), ("round", 4.5), ("round", 4.5)]


@dataclass(frozen=True)
class Chart:
    index: int
    art: int
    islands: list  # (shape, size in units); the first carries the towers
    tower_levels: tuple

    @property
    def tier(self):
        return self.index // 2 + 1

    @property
    def suffix(self):
        return "" if self.art == 1 else str(self.art)


CHARTS = [
    Chart(0, 1, [("fort", 31), ("crescent", 33), ("twin", 30), ("ridge", 30), ("hook", 22)], (1, 1, 1)),
    Chart(1, 3, [("fort", 31), ("hook", 37), ("ridge", 36), ("round", 21), ("crescent", 22)], (1, 1, 1)),
    Chart(2, 2, [("fort", 34), ("ridge", 44), ("twin", 31), ("crescent", 27), ("round", 18)], (2, 2, 2, 2)),
    Chart(3, 4, [("fort", 32), ("crescent", 38), ("hook", 29), ("twin", 27), ("ridge", 24)], (2, 2, 2)),
    Chart(4, 5, [("fort", 35), ("hook", 39), ("ridge", 37), ("round", 23), ("twin", 22)], (3, 3, 3, 3)),
    Chart(5, 6, [("fort", 33), ("twin", 41), ("crescent", 30), ("ridge", 29), ("round", 17)], (3, 3, 3)),
    Chart(6, 7, [("fort", 37), ("round", 33), ("crescent", 32), ("ridge", 32), ("hook", 22)], (5, 4, 4, 4, 4)),
    Chart(7, 8, [("fort", 35), ("crescent", 39), ("round", 28), ("twin", 28), ("ridge", 24)], (4, 4, 4, 4)),
]

# These follow the tower pictures (docs/art/towers.md). Each muzzle is a shot in the volley.
TOWER_SCALE = 0.25
TOWER_FOOTING_NORTH = 4.4
TOWER_BLAST = {"bx": 0, "bz": 7}
TOWER_MUZZLES = {
    1: [(0, 8)],
    2: [(0, 8)],
    3: [(-2, 9), (2, 9)],
    4: [(-2, 9), (2, 9)],
    5: [(-3, 10), (0, 8), (3, 10)],
}


@dataclass
class Layout:
    """Places are (east, south) in units from the map's north-west corner."""
    chart: Chart
    inland: np.ndarray  # units from the waterline, negative at sea
    islands: list  # (east, south, size)
    towers: list  # (east, south) of the middle of each footing


def lay_out(chart):
    rng = np.random.default_rng(100 + chart.index)
    islands = place_islands(rng, chart.islands + ISLETS)
    land = tidy(draw_islands(rng, chart.islands + ISLETS, islands))
    inland = blur(signed_distance(land), 1.3) * COAST_STEP
    return Layout(chart, inland, islands, place_towers(inland, islands[0], len(chart.tower_levels)))


def place_islands(rng, wanted):
    """Each island takes the roomiest of a few free places, which spreads them without a pattern."""
    placed = []
    for _, size in wanted:
        margin = EDGE_CLEAR + size * 1.15 + 3
        spots = rng.uniform(margin, MAP_UNITS - margin, (400, 2))
        free = np.hypot(*(spots - MAP_UNITS / 2).T) > CENTRE_CLEAR + size
        room = np.full(len(spots), MAP_UNITS)
        for east, south, other in placed:
            room = np.minimum(room, np.hypot(*(spots - (east, south)).T) - other - size)
        candidates = np.flatnonzero(free & (room > STRAIT))[:4]
        placed.append((*spots[candidates[room[candidates].argmax()]], size))
    return placed


def draw_islands(rng, wanted, places):
    south, east = (np.mgrid[:COAST_SIZE, :COAST_SIZE].astype(np.float32) + 0.5) * COAST_STEP
    east = east + 2.0 * noise(rng, COAST_SIZE, 9, 40)
    south = south + 2.0 * noise(rng, COAST_SIZE, 9, 40)
    depth = np.full(east.shape, -MAP_UNITS, np.float32)
    for (shape, _), (x, y, size) in zip(wanted, places):
        turn = rng.uniform(-0.5, 0.5) if shape == "fort" else rng.uniform(0, 2 * np.pi)
        for u, v, radius in SHAPES[shape]:
            centre = complex(x, y) + complex(u, v) * size * np.exp(1j * turn)
            disc = abs(radius) * size - np.hypot(east - centre.real, south - centre.imag)
            depth = np.maximum(depth, disc) if radius > 0 else np.minimum(depth, -disc)
    return blur(depth, 3) + 0.75 * noise(rng, COAST_SIZE, 26, 120, 0.6) > 0


def tidy(land):
    """Fills lakes and inlets too narrow to sail, and sinks specks."""
    reach = NARROWEST_INLET / 2 / COAST_STEP
    parts, _ = ndimage.label(ndimage.distance_transform_edt(~land) > reach)
    land = ndimage.distance_transform_edt(parts != parts[0, 0]) > reach
    parts, _ = ndimage.label(land)
    return land & (np.bincount(parts.ravel())[parts] * COAST_STEP ** 2 >= SMALLEST_ISLET)


def place_towers(inland, island, count):
    """Towers stand round the island a little behind the waterline, at even bearings."""
    spots = (np.argwhere(abs(inland - TOWER_INLAND) < 0.3)[:, ::-1] + 0.5) * COAST_STEP
    offsets = spots - island[:2]
    near = np.hypot(*offsets.T) < island[2] * 1.1
    spots, bearings = spots[near], np.arctan2(offsets[near, 0], -offsets[near, 1])
    wanted = (np.arange(count) + (0 if count % 2 else 0.5)) * 2 * np.pi / count
    return [tuple(spots[np.cos(bearings - bearing).argmax()]) for bearing in wanted]


def mask_bytes(layout):
    """The mask is settled under the game's own smoothing, so that loading it opens no lake."""
    scale = COAST_SIZE // MASK_SIZE
    land = layout.inland.reshape(MASK_SIZE, scale, MASK_SIZE, scale).mean((1, 3)) > -0.6
    while True:
        settled = ndimage.convolve(land.astype(np.uint8), np.ones((5, 5), np.uint8), mode="constant") >= 13
        settled = ndimage.binary_fill_holes(settled | land)
        if (settled == land).all():
            return struct.pack("<ii", MASK_SIZE, MASK_SIZE) + land.astype(np.uint8).tobytes()
        land = settled


def tower_entries(layout):
    chart = layout.chart
    for slot, ((east, south), level) in enumerate(zip(layout.towers, chart.tower_levels), 1):
        yield {
            "id": f"map{chart.index}_tower{slot}", "map": chart.index, "level": level,
            "x": round(chart.index * MAP_PITCH + east - MAP_UNITS / 2, 1),
            "z": round(MAP_UNITS / 2 - south - TOWER_FOOTING_NORTH, 1),
            "scale": TOWER_SCALE, "muzzles": [{"x": x, "y": y} for x, y in TOWER_MUZZLES[level]], **TOWER_BLAST,
        }

"""Cuts and paints a flat piece of cloth. Patterns, emblems and tears are edges of the mesh, so it needs no texture."""
import numpy as np
from mathutils.geometry import delaunay_2d_cdt

from kit.mesh import Mesh, join
from kit.palette import linear, mix

from .emblems import EMBLEMS, PATTERNS, Cut, disc

EMBLEM_STRETCH = 1.2  # the camera looks down, which squashes upright things
GROUND, PATTERN, EMBLEM = range(3)


def _contains(outline, points):
    start, end, (x, y) = outline, np.roll(outline, -1, 0), points.T[:, :, None]
    straddles = (start[:, 1] > y) != (end[:, 1] > y)
    crossing = start[:, 0] + (y - start[:, 1]) * (end[:, 0] - start[:, 0]) / (end[:, 1] - start[:, 1] + 1e-12)
    return (straddles & (x < crossing)).sum(1) % 2 == 1


def _subdivided(outline, step):
    return np.concatenate([np.linspace(a, b, int(np.linalg.norm(b - a) / step) + 1, endpoint=False)
                           for a, b in zip(outline, np.roll(outline, -1, 0))])


def _triangulate(outlines, step):
    low, high = outlines[0].min(0), outlines[0].max(0)
    loops = [_subdivided(outline, step) for outline in outlines]
    starts = np.cumsum([0] + [len(loop) for loop in loops]).tolist()
    edges = [(start + i, start + (i + 1) % len(loop)) for start, loop in zip(starts, loops) for i in range(len(loop))]
    drawn = np.concatenate(loops)
    lattice = np.mgrid[low[0]:high[0]:step, low[1]:high[1]:step].reshape(2, -1).T
    lattice = lattice[np.linalg.norm(lattice[:, None] - drawn, axis=2).min(1) > step * 0.55]
    points, _, triangles, *_ = delaunay_2d_cdt(np.concatenate([drawn, lattice]).tolist(), edges, [], 0, 1e-3)
    return np.array(points), np.array(triangles)


def _tears(outline, amount, random):
    """Rips up from the foot, and holes; `amount` runs from 0 to 1."""
    low, high = outline.min(0), outline.max(0)
    width, height = high - low
    rips = [np.array([(x - half, low[1] - .05), (x + half, low[1] - .05),
                      (x + random.uniform(-.2, .2), low[1] + height * random.uniform(.2, .3 + .45 * amount))])
            for x, half in zip(np.linspace(low[0], high[0], int(width * 1.6) + 2), random.uniform(.14, .36, 99))]
    holes = [disc(0, 0, .17 + .2 * amount, .25 + .25 * amount, 7) * random.uniform(.45, 1.25, (7, 1))
             + low + (high - low) * random.uniform((.1, .35), (.9, .85))
             for _ in range(round(width * height * amount * .42))]
    return rips + holes


def _emblem_shapes(emblem, outline):
    """The emblem's (outline, inked) pairs, as large as the cloth allows."""
    centre = _subdivided(outline, 0.2).mean(0)
    size = np.linalg.norm((_subdivided(outline, 0.2) - centre) / (1, EMBLEM_STRETCH), axis=1).min() * .88
    return [((shape.outline if isinstance(shape, Cut) else shape) * (size, size * EMBLEM_STRETCH) + centre,
             not isinstance(shape, Cut)) for shape in EMBLEMS.get(emblem, [])]


def cut(outline, livery, pattern, emblem, tatter, step, random):
    """A mesh in the xy plane, with vertices about `step` apart so that it can be bent."""
    outline = np.asarray(outline, float)
    low, high = outline.min(0), outline.max(0)
    bands = [(shape + 1) / 2 * (high - low) + low for shape in PATTERNS[pattern]]
    shapes, tears = _emblem_shapes(emblem, outline), _tears(outline, tatter, random) if tatter else []
    points, triangles = _triangulate([outline, *bands, *[shape for shape, _ in shapes], *tears], step)
    centres = points[triangles].mean(1)
    ground = np.full(len(triangles), GROUND)
    for band in bands:
        ground[_contains(band, centres)] = PATTERN
    paint = ground
    for shape, inked in shapes:
        paint = np.where(_contains(shape, centres), EMBLEM if inked else ground, paint)
    whole = _contains(outline, centres)
    for tear in tears:
        whole &= ~_contains(tear, centres)
    depth = (high[1] - points[:, 1]) / (high[1] - low[1])
    dyes = {GROUND: mix(livery.sail, livery.foot or livery.sail, depth ** 2), PATTERN: linear(livery.accent),
            EMBLEM: linear(livery.emblem)}
    return join(_piece(points, triangles[whole & (paint == part)], dye,
                       "glow" if part == EMBLEM and livery.emblem == livery.glow else "sail")
                for part, dye in dyes.items())


def _piece(points, triangles, dye, finish):
    used, faces = np.unique(triangles, return_inverse=True)
    colours = np.broadcast_to(dye, (len(points), 3))[used]
    return Mesh(np.pad(points[used], ((0, 0), (0, 1))), faces.reshape(-1, 3).tolist(), colours, finish)

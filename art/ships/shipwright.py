"""Puts a ship of the fleet together, whole or battered."""
import zlib

import numpy as np

from kit.mesh import join

from . import hull
from .ornaments import ORNAMENTS
from .rig import Rigger

SOOT = np.array([.02, .016, .014])


def seeded(name):
    return np.random.default_rng(zlib.crc32(name.encode()))


def scorched(mesh, random):
    """Blotched with soot; the lamps are left alight."""
    waves, phases = random.normal(0, 1.3, (3, 6)), random.uniform(0, 2 * np.pi, 6)
    soot = np.clip(.3 + .3 * np.sin(mesh.points @ waves + phases).sum(1), .15, .93)[:, None]
    return mesh.replaced(colours=mesh.colours * (1 - soot) + SOOT * soot)


def build(name, ship, damaged=False, fine=True, brace=0):
    """`fine` is for pictures; without it the ship is light enough to be drawn in the game as a model."""
    random = seeded(name)
    parts = [hull.build(ship.hull, ship.livery, random),
             *[ORNAMENTS[key](ship.hull, ship.livery, random) for key in ship.ornaments.split()],
             Rigger(ship, random, fine, brace, 1 if damaged else ship.tatter).build(damaged)]
    whole = join(parts)
    if damaged:
        whole = (scorched(whole, random) + hull.shot_holes(ship.hull, random)).turned(x=-7, y=2).moved(z=-.15)
    return whole.scaled(ship.size)

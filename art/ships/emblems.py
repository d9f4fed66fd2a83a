"""What is painted on sails: flat outlines in the square from -1 to 1."""
from typing import NamedTuple

import numpy as np

from kit.mesh import spline, unit


class Cut(NamedTuple):
    """An outline that lets the cloth show through what was painted before it."""
    outline: np.ndarray


def disc(x, y, radius, height=None, sides=10):
    angles = np.linspace(0, 2 * np.pi, sides, endpoint=False)
    return np.stack([x + radius * np.cos(angles), y + (height or radius) * np.sin(angles)], 1)


def rectangle(left, bottom, right, top):
    return np.array([(left, bottom), (right, bottom), (right, top), (left, top)])


def star(points, outer, inner):
    angles = np.linspace(0, 2 * np.pi, 2 * points, endpoint=False)
    return np.stack([np.sin(angles), np.cos(angles)], 1) * np.tile([outer, inner], points)[:, None]


def stroke(controls, widths, count=None):
    path = spline(controls, count or 2 * len(controls) - 1)
    half = np.interp(np.linspace(0, 1, len(path)), np.linspace(0, 1, len(widths)), widths)[:, None] / 2
    across = unit(np.gradient(path, axis=0))[:, ::-1] * (1, -1) * half
    return np.concatenate([path + across, (path - across)[::-1]])


def both_halves(*half):
    return np.array([*half, *[(-x, y) for x, y in half[::-1] if x]])


def pair(outline):
    return [outline, outline * (-1, 1)]


def around(outline, count):
    angles = np.linspace(0, 2 * np.pi, count, endpoint=False)
    return [outline @ np.array([[np.cos(a), np.sin(a)], [-np.sin(a), np.cos(a)]]) for a in angles]


def _skull(size, y):
    head = both_halves((0, .95), (.45, .85), (.74, .5), (.78, .05), (.62, -.32), (.4, -.42), (.38, -.85), (0, -.9))
    holes = [*pair(disc(.33, .1, .23, sides=6)), both_halves((0, -.12), (.12, -.42)),
             *pair(rectangle(.09, -.92, .17, -.6))]
    return [head * size + (0, y), *[Cut(hole * size + (0, y)) for hole in holes]]


_BONE = stroke([(-.95, -.95), (.95, -.1)], [.36, .17, .17, .17, .17, .36], 6)
_SABRE = [stroke([(-.85, -.9), (.1, -.1), (.85, .95)], [.16, .2, .3, .34, .02]),
          stroke([(-.8, -.35), (-.3, -.9)], [.16, .16], 2)]

EMBLEMS = {
    "skull": _skull(1, 0),
    "crossbones": [*pair(_BONE), *_skull(.72, .3)],
    "horned skull": [*pair(stroke([(.4, .3), (.9, .5), (.85, 1.05)], [.36, .24, .02])), *_skull(.8, -.2)],
    "sabres": [*pair(_SABRE[0]), *pair(_SABRE[1])],
    "cross": around(both_halves((.13, 0), (.17, .55), (.45, .95)), 4),
    "sun": [star(12, 1.05, .62), Cut(disc(0, 0, .52, sides=12)), disc(0, 0, .4, sides=12)],
    "moon": [disc(0, 0, .92, sides=16), Cut(disc(.36, .12, .74, sides=14)), star(4, .42, .14) + (.42, .12)],
    "star": [star(5, 1, .42)],
    "compass": [star(4, 1.05, .24), star(4, .5, .2) @ [[1, 1], [-1, 1]]],
    "anchor": [rectangle(-.12, -.8, .12, .6), rectangle(-.48, .25, .48, .45), disc(0, .75, .25, sides=8),
               stroke([(-.85, -.1), (-.55, -.62), (0, -.82), (.55, -.62), (.85, -.1)], [.05, .3, .24, .3, .05])],
    "crown": [both_halves((0, .9), (.3, 0), (.5, .55), (.62, -.05), (1, .45), (.72, -.42)),
              rectangle(-.72, -.8, .72, -.54)],
    "snowflake": around(both_halves((.08, 0), (.08, .42), (.36, .62), (.3, .76), (.08, .62), (0, 1.08)), 6),
    "dragon": [np.array([(-.75, -.95), (.15, -.95), (-.05, -.55), (.05, -.3), (.75, -.55), (.85, -.35), (.62, -.3),
                         (.2, 0), (.7, .08), (.8, -.1), (1.05, .15), (.95, .42), (.45, .45), (.2, .68), (-.15, .72),
                         (-.75, 1.05), (-.45, .6), (-1.05, .55), (-.65, .25), (-1.05, -.05), (-.68, -.2), (-1, -.6),
                         (-.68, -.6)]), Cut(np.array([(-.08, .5), (.1, .28), (.36, .3)]))],
    "trident": [both_halves((0, 1.05), (.22, .6), (.1, .6), (.1, -1)),
                *pair(stroke([(0, -.2), (.55, 0), (.66, .85)], [.22, .24, .26, .02]))],
    "eye": [both_halves((0, .6), (.55, .42), (1.05, 0), (.55, -.42), (0, -.6)), Cut(disc(0, 0, .44)),
            disc(0, 0, .13, .38, 4)],
    "flame": [np.array([(0, -.95), (.55, -.7), (.75, -.15), (.55, .5), (.35, .15), (.05, 1.05), (-.3, .2),
                        (-.55, .55), (-.75, -.2), (-.55, -.7)]), Cut(both_halves((0, 0), (.27, -.5), (0, -.76)))],
    "fish": [disc(.25, 0, .72, .45), np.array([(-.3, 0), (-1, .55), (-.8, 0), (-1, -.55)]),
             Cut(disc(.6, .1, .1, sides=5))],
    "lily": [both_halves((0, 1.05), (.27, .45), (.1, -.3), (.2, -.7), (0, -1)), rectangle(-.42, -.48, .42, -.3),
             *pair(stroke([(.15, -.3), (.45, .25), (.8, .25), (.8, -.2)], [.14, .32, .26, .04]))],
    "bolt": [np.array([(.5, 1.05), (-.6, -.12), (-.08, -.12), (-.45, -1.05), (.62, .22), (.1, .22)])],
    "kraken": [disc(0, .45, .46, .58), *pair(stroke([(.25, .1), (.65, -.2), (.95, 0), (.85, .4)], [.28, .2, .04])),
               *pair(stroke([(.12, .1), (.25, -.5), (.5, -.9), (.8, -.65)], [.28, .2, .04])),
               *map(Cut, pair(disc(.2, .25, .12, sides=5)))],
    "eagle": [both_halves((0, .85), (.17, .65), (.14, .3), (1.05, .85), (.92, .35), (.72, .3), (.8, .05), (.55, .02),
                          (.58, -.22), (.18, -.2), (.4, -.85), (0, -.7))],
    "scales": [rectangle(-.08, -.8, .08, .95), rectangle(-.75, .5, .75, .66), both_halves((0, -.6), (.5, -.95)),
               *pair(both_halves((0, .55), (.34, -.15), (.2, -.36)) + (.68, 0))],
    "diamond": [star(2, 1, .7), Cut(star(2, .66, .44)), star(2, .4, .26)],
}

# These cover a whole sail, and reach past it so that no sliver of cloth is left at the edge.
PATTERNS = {
    "plain": [],
    "stripes": [rectangle(x - 1 / 7, -1.1, x + 1 / 7, 1.1) for x in np.array([-6, -2, 2, 6]) / 7],
    "hoops": [rectangle(-1.1, y - .17, 1.1, y + .17) for y in (-.55, .15, .85)],
    "flanks": pair(rectangle(.62, -1.1, 1.1, 1.1)),
    "hems": [rectangle(-1.1, -1.1, 1.1, -.6), rectangle(-1.1, .82, 1.1, 1.1)],
    "quarters": [rectangle(0, 0, 1.1, 1.1), rectangle(-1.1, -1.1, 0, 0)],
    "halves": [rectangle(0, -1.1, 1.1, 1.1)],
    "sash": [stroke([(-1.1, -1.1), (1.1, 1.1)], [.6, .6], 2)],
    "saltire": pair(stroke([(-1.1, -1.1), (1.1, 1.1)], [.34, .34], 2)),
    "chevron": [both_halves((0, .6), (1.1, -.3), (1.1, -.9), (0, 0))],
    "teeth": [both_halves((0, -.25), (.26, -1.1)) + (x, 0) for x in np.linspace(-.8, .8, 5)],
    "rays": around(both_halves((0, 0), (.33, 1.6)), 8),
    "patches": [rectangle(-.7, -.4, -.3, .05), rectangle(.25, .25, .6, .7), rectangle(.4, -.6, .65, -.3)],
}

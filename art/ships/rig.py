"""Masts, spars, sails and ropes."""
from typing import NamedTuple

import numpy as np

from kit import palette
from kit.mesh import grid, join, lathe, sphere, tube
from kit.palette import linear

from . import cloth

ROPE = "#2e2018"
SQUARE_SHARES = {1: (1,), 2: (.6, .4), 3: (.49, .32, .19)}  # of a mast's canvas, from the course up
HEADROOM = 1.15  # between deck and canvas
MASTHEAD = 0.75
BOOM_SWING = 16
PICTURE_BELLY, MODEL_BELLY = .27, .16  # seen from astern and above, a full sail would be edge-on


class Mast(NamedTuple):
    kind: str  # a key of SAIL_PLANS
    t: float
    height: float
    spread: float  # width of the largest sail
    tiers: int = 1


class Rigger:
    """Rigs one ship. `brace` turns the yards, so that a sprite's sails show more of themselves to the camera."""

    def __init__(self, ship, random, fine, brace, tatter):
        self.ship, self.hull, self.livery = ship, ship.hull, ship.livery
        self.random, self.fine, self.brace, self.tatter = random, fine, brace, tatter
        self.belly = PICTURE_BELLY if fine else MODEL_BELLY

    def spar(self, start, end, radius=.075):
        return tube(np.linspace(start, end, 3), [radius * .6, radius, radius * .6], self.livery.spar, sides=4)

    def rope(self, start, end, radius=.022):
        return tube([start, end], radius, ROPE, sides=3)

    def canvas(self, outline, bend, emblem=True, pattern=True):
        """A sail cut to `outline`; `bend(x, y)` gives its points in space and how full it is there, from 0 to 1."""
        flat = cloth.cut(outline, self.livery, self.ship.pattern if pattern else "plain",
                         self.ship.emblem if emblem else None, self.tatter, .2 if self.fine else .62, self.random)
        x, y, _ = flat.points.T
        points, fullness = bend(x, y)
        panels = 1 + .06 * np.sin(x * 9) * self.fine
        return flat.replaced(points=points, colours=flat.colours * ((.56 + .48 * fullness) * panels)[:, None])

    def square_sail(self, head, foot, height, emblem):
        """Hangs from the origin."""
        def bend(x, y):
            down = -y / height
            across = np.clip(x / (head + (foot - head) * down) * 2, -1, 1)
            swell = np.sin(np.clip(down, 0, 1) * 2.45)
            full = swell * (1 - .55 * across ** 2)
            folds = .05 * np.sin(across * 13) * (1 - swell) * self.fine
            return np.stack([.14 + full * height * self.belly + folds, x, y], 1), full
        arch = [(foot / 2 * u, -height * (1 - .13 * (1 - u * u))) for u in np.linspace(-1, 1, 7)]
        yard = self.spar((.12, -head / 2 - .25, .03), (.12, head / 2 + .25, .03), .1)
        return self.canvas([*arch, (head / 2, 0), (-head / 2, 0)], bend, emblem) + yard

    def fore_and_aft(self, corners, outline=None, belly=.5, **paint):
        """A sail in the xz plane, held flat along the edges between its corners."""
        corners = np.array(corners, float)
        edges = np.roll(corners, -1, 0) - corners

        def slack(x, y):
            return np.abs(np.cross(np.stack([x, y], 1)[:, None] - corners, edges)).prod(1)

        def bend(x, y):
            full = np.clip(slack(x, y) / slack(*corners.mean(0)[:, None]), 0, 1.1) ** .6
            return np.stack([x, .1 + belly * full, y], 1), full
        return self.canvas(corners if outline is None else outline, bend, **paint)

    def square(self, mast):
        canvas, parts, z, foot = mast.height - HEADROOM - MASTHEAD, [], HEADROOM, mast.spread
        for tier, share in enumerate(SQUARE_SHARES[mast.tiers]):
            head, z = foot * (.9 if tier == 0 else .76), z + canvas * share
            parts.append(self.square_sail(head, foot, canvas * share - .08, tier == 0).moved(z=z))
            foot = head
        return join(parts).turned(z=self.brace)

    def lateen(self, mast):
        tack, peak = (mast.spread * .42, HEADROOM * .8), (-mast.spread * .45, mast.height + .9)
        sail = self.fore_and_aft([tack, peak, (-mast.spread * .58, HEADROOM * .8)])
        return (sail + self.spar(_upright(tack), _upright(peak), .11)).turned(z=-BOOM_SWING)

    def gaff(self, mast):
        tack, clew = (-.1, HEADROOM * .8), (-mast.spread, HEADROOM * .9)
        throat, peak = (-.1, mast.height * .68), (-mast.spread * .78, mast.height * .95)
        spars = [self.spar(_upright(a), _upright(b), .1) for a, b in ((tack, clew), (throat, peak))]
        return join([self.fore_and_aft([tack, throat, peak, clew]), *spars]).turned(z=-BOOM_SWING)

    def ribbed(self, roots, tips, scallop):
        """Cloth stretched between ribs, its edge hollowed from tip to tip."""
        hollows = (tips[1:] + tips[:-1]) / 2 * (1 - scallop) + (roots[1:] + roots[:-1]) / 2 * scallop
        edge = [point for tip, hollow in zip(tips, hollows) for point in (tip, hollow)] + [tips[-1]]

        def bend(x, y):
            return np.stack([x, .12 + .07 * (x - x.min()) * (x.max() - x), y], 1), 1 - .5 * (y.max() - y) / np.ptp(y)
        ribs = [np.linspace(root, tip, 4) for root, tip in zip(roots, tips)]
        bent = bend(*np.concatenate(ribs).T)[0].reshape(-1, 4, 3)
        return join([self.canvas([*edge, roots[-1], roots[0]], bend),
                     *[tube(rib, [.065, .04], self.livery.spar, sides=3) for rib in bent]])

    def junk(self, mast):
        up = np.linspace(0, 1, 6)
        roots = np.stack([mast.spread * (.3 - .1 * up), HEADROOM * .8 + up * mast.height * .58], 1)
        tips = np.stack([-mast.spread * (.62 + .5 * up - .8 * up ** 3), HEADROOM * .8 + up * (mast.height - .6)], 1)
        return self.ribbed(roots, tips, .06).turned(z=-BOOM_SWING)

    def wing(self, mast):
        """A pair of bat's wings spread across the ship."""
        angles = np.radians([-42, -12, 20, 52])
        roots = np.stack([np.full(4, .05), mast.height * np.linspace(.3, .62, 4)], 1)
        tips = roots + np.stack([np.cos(angles), np.sin(angles)], 1) * mast.spread * [[.45], [.55], [.62], [.72]]
        return self.ribbed(roots, tips, .24).scaled(1, -1, 1).turned(z=104).mirrored(1).turned(z=self.brace)

    def pennant(self, length):
        along = np.linspace(0, 1, 7)
        rows = [np.stack([-along * length, .22 * np.sin(along * 7) * along ** .5 + side * .1 * (1 - along),
                          side * .26 * (1 - along * .9)], 1) for side in (1, -1)]
        return grid(rows, linear(self.livery.flag), "sail").turned(z=-35)

    def pole(self, mast):
        trim = self.livery.trim, self.livery.trim_finish
        parts = [tube([(0, 0, 0), (0, 0, mast.height + .45)], [.16, .06], self.livery.spar, sides=6),
                 sphere(.13, *trim, 5).moved(z=mast.height + .5),
                 self.pennant(.7 + mast.height * .13).moved(z=mast.height + .1)]
        if mast.kind == "square" and mast.height > 6:
            nest = lathe([(.1, -.1), (.36, 0), (.42, .28), (.3, .1), (0, .1)], *trim, 7)
            parts.append(nest.moved(z=mast.height - MASTHEAD + .12))
        return join(parts)

    def shrouds(self, mast):
        top = self.hull.deck(mast.t) + (0, 0, mast.height * .66)
        feet = [self.hull.rail(max(mast.t - back, 0)) for back in (.02, .06, .1)]
        ratlines = [self.rope(*[foot + (top - foot) * up for foot in feet[::2]], .014)
                    for up in np.arange(.08, .8, .09)] if self.fine else []
        return join([*[self.rope(foot, top) for foot in feet], *ratlines]).mirrored(1)

    def standing(self, mast):
        return (self.pole(mast) + SAIL_PLANS[mast.kind](self, mast)).moved(*self.hull.deck(mast.t)) + self.shrouds(mast)

    def fallen(self, mast):
        """Snapped above the deck and hanging towards the side."""
        stump = lathe([(.17, 0), (.15, 1), (0, 1.4)], [*[linear(self.livery.spar)] * 10,
                                                       *[linear(palette.PALE_WOOD)] * 5], sides=5)
        top = mast._replace(height=mast.height * .66, spread=mast.spread * .8, tiers=1)
        wreck = (self.pole(top) + SAIL_PLANS[mast.kind](self, top)).turned(x=-40, y=-12).moved(z=.7)
        return (stump + wreck).moved(*self.hull.deck(mast.t))

    def headsails(self, foremast):
        heel = self.hull.rail(.96, 0)
        tip = heel + np.array([2, 0, .75]) * self.hull.length / 9
        top = self.hull.deck(foremast.t) + (0, 0, foremast.height * .84)
        head = tip + (top - tip) * .66
        jib = self.fore_and_aft([tip[::2], head[::2], heel[::2] + (-.1, .55)], belly=.35, emblem=False, pattern=False)
        return join([tube([heel - (.5, 0, .2), tip], [.15, .06], self.livery.spar, sides=5), self.rope(tip, top),
                     self.rope(tip, self.hull.at(1, .4, 0)), jib])

    def build(self, damaged):
        masts = self.ship.rig
        tallest = max(masts, key=lambda mast: mast.height)
        broken = tallest if damaged and len(masts) > 1 else None
        parts = [self.fallen(mast) if mast is broken else self.standing(mast) for mast in masts]
        tops = [self.hull.deck(mast.t) + (0, 0, mast.height - .2) for mast in masts if mast is not broken]
        parts += [self.rope(a, b) for a, b in zip(tops, [*tops[1:], self.hull.rail(0, 0)])]
        if self.ship.jib and masts[0] is not broken:
            parts.append(self.headsails(masts[0]))
        return join(parts)


def _upright(point):
    return point[0], .1, point[1]


SAIL_PLANS = {"square": Rigger.square, "lateen": Rigger.lateen, "gaff": Rigger.gaff, "junk": Rigger.junk,
              "wing": Rigger.wing}

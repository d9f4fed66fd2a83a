"""Hulls: their lines, planking, castles, guns and deck gear. The bow points along +x and the waterline is z = 0."""
from typing import NamedTuple

import numpy as np

from kit import palette
from kit.mesh import Mesh, box, grid, join, lathe, sphere, tube
from kit.palette import linear

DRAUGHT = 0.45
BULWARK = 0.28
STRAKE = 0.27
STATIONS = 15
GUN_METAL = "#23252c"
OPENING = "#120b08"


class Hull(NamedTuple):
    """A place on a hull is (t, h): t runs from 0 at the stern to 1 at the bow, h is the height amidships."""
    length: float = 9
    beam: float = 3.2
    depth: float = 1.3  # height of the main deck
    sheer: tuple = (.45, .55)  # how far stern and bow sweep up
    transom: float = .68  # the stern's share of the beam
    stem: float = .02  # and the bow's
    fullness: float = 2.6
    aft: tuple = ()  # the stern castle's storeys as (forward end, rise)
    fore: tuple = ()  # the forecastle's as (aft end, rise)
    gun_rows: int = 1
    guns: int = 4

    def at(self, t, h, across=1.0, out=0.0):
        """The point at (t, h); `across` is 1 on the port side and 0 on the centre line, `out` stands off the planks."""
        t, h, across = np.broadcast_arrays(np.asarray(t, float), h, across)
        aft, fore = np.clip(1 - t / .45, 0, 1), np.clip(t / .5 - 1, 0, 1)
        plan = (1 - (1 - self.transom) * aft ** 2.2) * (1 - (1 - self.stem) * fore ** self.fullness)
        section = np.interp(h, [-DRAUGHT, 0, .5 * self.depth, self.depth, self.depth + 2.5], [.7, .92, 1, .95, .74])
        x = (t - .5) * self.length + (h - self.depth) * (.6 * fore ** 3 - .22 * aft ** 3)
        z = h + (self.sheer[0] * aft ** 2 + self.sheer[1] * fore ** 2) * np.clip(h / self.depth, 0, 1)
        return np.stack([x, (self.beam / 2 * plan * section + out) * across, z], -1)

    def floor(self, t):
        """The h of the highest deck at t."""
        return (self.depth + sum(rise for end, rise in self.aft if t <= end)
                + sum(rise for start, rise in self.fore if t >= start))

    def deck(self, t, across=0.0):
        return self.at(t, self.floor(t), across)

    def rail(self, t, across=1.0):
        return self.at(t, self.floor(t) + BULWARK, across)

    def waist(self):
        """The range of t that no castle covers."""
        return self.aft[0][0] if self.aft else .12, self.fore[0][0] if self.fore else .82


def _stations(start, end):
    return np.linspace(start, end, max(round((end - start) * STATIONS), 2) + 1)


def _strake(hull, stations, low, high, colour, random):
    """One run of planks, darker along its lower seam, round both sides and over whichever ends it reaches."""
    shade = np.array([[1.12], [.66]]) * random.uniform(.86, 1.12, len(stations))
    side = grid(hull.at(stations, [[high], [low]]), linear(colour) * shade[..., None]).scaled(1, -1, 1).mirrored(1)
    ends = [grid(hull.at(t, [[high], [low]], [-1, 1]), linear(colour) * shade[:, :2, None])
            for t in (0, 1) if t in stations]
    return join([side, *ends])


def _planking(hull, stations, low, high, colour_at, random):
    seams = np.linspace(low, high, max(round((high - low) / STRAKE), 1) + 1)
    return join(_strake(hull, stations, a, b, colour_at((a + b) / 2), random) for a, b in zip(seams, seams[1:]))


def moulding(hull, stations, h, radius, livery):
    line = tube(hull.at(stations, h), radius, livery.trim, livery.trim_finish, 4).mirrored(1)
    ends = [tube(hull.at(t, h, [-1, 1]), radius, livery.trim, livery.trim_finish, 4) for t in (0, 1) if t in stations]
    return join([line, *ends])


def _deck(hull, stations, h, livery, random):
    seams = np.linspace(-1, 1, 9)
    return join(grid(hull.at(stations, h, [[a], [b]]),
                     linear(livery.deck) * random.uniform(.85, 1.1) * np.array([[[1.05]], [[.74]]])
                     * random.uniform(.92, 1.08, (len(stations), 1))) for a, b in zip(seams, seams[1:]))


def plate(hull, t, h, width, height, colour, finish="matte", out=.03):
    """A rectangle lying on the port side."""
    half = width / hull.length / 2
    return grid(hull.at([t - half, t + half], [[h + height / 2], [h - height / 2]], out=out), colour, finish)


def _end_windows(hull, t, h, facing, livery):
    """A row of lit windows in a wall across the ship; `facing` is 1 forward or -1 aft."""
    def pane(across, half, tall, out, colour, finish):
        return grid(hull.at(t, [[h + tall], [h - tall]], [across - half, across + half]), colour, finish).moved(out)
    return join(pane(across, .19, .22, facing * .02, livery.trim, livery.trim_finish)
                + pane(across, .125, .16, facing * .04, livery.glow, "glow") for across in (-.63, -.21, .21, .63))


def _balustrade(hull, t, h, livery):
    posts = [tube(hull.at(t, [h, h + BULWARK], across), .04, livery.trim, livery.trim_finish, 3)
             for across in np.linspace(-.75, .75, 6)]
    return join([*posts, tube(hull.at(t, h + BULWARK, [-1, 1]), .07, livery.trim, livery.trim_finish, 4)])


def _storey(hull, start, end, below, rise, livery, random):
    stations, floor, astern = _stations(start, end), below + rise, start == 0
    wall, facing = (end, 1) if astern else (start, -1)
    window_h = below + BULWARK + rise * .42
    parts = [_planking(hull, stations, below + BULWARK, floor + BULWARK, lambda h: livery.band, random),
             _deck(hull, stations, floor, livery, random), moulding(hull, stations, floor + BULWARK, .1, livery),
             grid(hull.at(wall, [[floor], [below]], [-1, 1]), livery.band), _balustrade(hull, wall, floor, livery)]
    if astern:
        parts += [_end_windows(hull, wall, below + rise / 2, facing, livery),
                  _end_windows(hull, 0, window_h, -1, livery)]
        parts += [(plate(hull, t, window_h, .44, .42, livery.trim, livery.trim_finish)
                   + plate(hull, t, window_h, .28, .28, livery.glow, "glow", .05)).mirrored(1)
                  for t in np.arange(.045, end - .03, .075)]
    return join(parts)


def cannon(length=.62, colour=GUN_METAL):
    """A barrel along +y."""
    return lathe([(.13, 0), (.09, length * .8), (.125, length), (0, length * .96)], colour, "gloss", 5).turned(x=-90)


def _gun_heights(hull):
    return [hull.depth - .3 - .62 * row for row in range(hull.gun_rows)]


def _guns(hull, livery):
    ports = [plate(hull, t, h, .5, .44, livery.trim, livery.trim_finish) + plate(hull, t, h, .36, .32, OPENING, out=.05)
             + cannon(.5).moved(*hull.at(t, h))
             for row, h in enumerate(_gun_heights(hull)) for t in np.linspace(.2, .76, hull.guns) + .03 * row]
    start, end = hull.waist()
    carriage = box(.36, .45, .22, palette.DARK_WOOD).moved(z=.11) + cannon(.95).moved(0, -.2, .34)
    on_deck = [carriage.moved(*hull.deck(t, .74)) for t in np.linspace(start + .08, end - .12, hull.guns // 2)]
    return join(ports + on_deck).mirrored(1)


def barrel():
    return lathe([(.17, 0), (.24, .25), (.18, .5), (0, .49)], palette.WOOD, sides=7)


def lantern(livery, size=1.0, colour=None):
    """A lamp about its flame."""
    glass = lathe([(0, -.22), (.14, -.2), (.21, .14)], colour or livery.glow, "glow", 5)
    return (glass + lathe([(.26, .13), (.07, .27), (0, .42)], livery.trim, livery.trim_finish, 5)).scaled(size)


def stern_lights(hull):
    return [hull.rail(0, across) + (-.1, 0, .55) for across in ((-.85, .85) if hull.aft else (0,))]


def _gear(hull, livery):
    start, end = hull.waist()
    bars = [box(.9, .06, .05, livery.deck).moved(0, y, .1) for y in (-.22, 0, .22)]
    hatch = join([box(1.05, .9, .14, livery.spar), box(.85, .7, .17, OPENING), *bars])
    rim = [(0, .3 * np.cos(a), .5 + .3 * np.sin(a)) for a in np.linspace(0, 2 * np.pi, 8)]
    wheel = tube(rim, .05, livery.trim, livery.trim_finish, 3) + box(.12, .1, 1, livery.spar).moved(z=.1)
    lights = [lantern(livery).moved(*at) + tube([at - (0, 0, .2), at - (-.1, 0, .6)], .05, livery.spar, sides=3)
              for at in stern_lights(hull)]
    return join([hatch.moved(*hull.deck((start + end) / 2 + .06)), wheel.moved(*hull.deck(.1)), *lights,
                 barrel().moved(*hull.deck(start + .04, .4)), barrel().moved(*hull.deck(end - .04, -.4))])


def build(hull, livery, random):
    stations, top = _stations(0, 1), hull.depth + BULWARK
    banded = _gun_heights(hull) or [hull.depth]

    def colour_at(h):
        return livery.band if any(abs(h - row) < .22 for row in banded) else livery.planks

    stem = tube(hull.at(1, np.linspace(-DRAUGHT, hull.floor(1) + .5, 4), 0), .12, livery.trim, livery.trim_finish, 4)
    parts = [_strake(hull, stations, -DRAUGHT, .12, linear(livery.planks) * .45, random),
             _planking(hull, stations, .12, top, colour_at, random), _deck(hull, stations, hull.depth, livery, random),
             moulding(hull, stations, top, .1, livery), moulding(hull, stations, banded[-1] - .32, .06, livery),
             stem if hull.stem < .1 else Mesh(), _guns(hull, livery), _gear(hull, livery)]
    parts += [_storey(hull, 0, end, hull.floor(end) - rise, rise, livery, random) for end, rise in hull.aft]
    parts += [_storey(hull, start, 1, hull.floor(start) - rise, rise, livery, random) for start, rise in hull.fore]
    return join(parts)


def shot_holes(hull, random):
    """Breaches in both sides and the deck, with embers in them and planks sprung round them."""
    def breach(at):
        splinters = [box(.7, .13, .06, palette.PALE_WOOD).moved(.55).turned(y=-random.uniform(10, 55), z=angle)
                     for angle in random.uniform(0, 360, 3)]
        embers = [sphere(random.uniform(.09, .17), "#ff5a12", "glow", 5).moved(*random.uniform(-.3, .3, 2), .16)
                  for _ in range(3)]
        return join([sphere(.55, OPENING, sides=7).scaled(1.2, .75, .4), *splinters, *embers]).moved(*at)
    sides = [hull.at(t, hull.depth * .85, side, -.1) for side in (-1, 1) for t in random.uniform((.2, .55), (.4, .8))]
    return join(breach(at) for at in [*sides, hull.deck(.12, .2), hull.deck(.84)])

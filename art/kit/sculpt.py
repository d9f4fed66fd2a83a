"""Figures modelled in code: swept, vertex-painted surfaces that are rebuilt for every frame of a motion.

A figure looks along +x, its left is +y and the sea is at z = 0. Angles are degrees, colours "#rrggbb".
"""
from contextlib import contextmanager
from dataclasses import dataclass
from typing import NamedTuple

import numpy as np
from scipy.interpolate import CubicSpline, PchipInterpolator

from .mesh import Mesh, rotation, unit
from .palette import linear, mix

X, Y, Z = np.eye(3)
UPRIGHT = None  # as the `side` of a winding limb: keep its spine on top
CAP_RINGS = 5
POINTS_PER_SCALE = 5
MATTE, WET, GLOSS, METAL, ICE, LIT, GLOW = "matte", "wet", "gloss", "metal", "ice", "lit", "glow"


def ramp(value, start, end):
    t = np.clip((value - start) / (end - start), 0, 1)
    return t * t * (3 - 2 * t)


def scatter(a, b=0):
    """A repeatable value in 0..1 for each pair of numbers."""
    return np.sin(a * 127.1 + b * 311.7 + 1.3) * 43758.5453 % 1


def around(degrees, radius, z=0):
    return np.array([radius * np.cos(np.radians(degrees)), radius * np.sin(np.radians(degrees)), z])


def curve(points, at, kind=CubicSpline):
    """Evenly spaced control values, read at fractions of the way through them."""
    points = np.asarray(points, float)
    if len(points) == 1:
        points = np.repeat(points, 2, axis=0)
    return kind(np.linspace(0, 1, len(points)), points)(at)


@dataclass(frozen=True)
class Hide:
    """A countershaded skin. Bands repeat every so many rows of scales; spots is the share of marked scales."""
    back: str
    flank: str
    belly: str
    mark: str = "#000000"
    bands: float = 0
    spots: float = 0
    relief: float = 0.05
    belly_line: float = -0.35

    def paint(self, along, turn, scales):
        """Colour and swelling at fractions along a limb and around it (0 is the spine)."""
        row = along * scales[0]
        column = turn * scales[1] + np.floor(row) % 2 / 2
        dome = np.clip(1 - 3.2 * ((row % 1 - 0.5) ** 2 + (column % 1 - 0.5) ** 2), -0.3, 1)
        chance = scatter(np.floor(row), np.floor(column))
        height = np.cos(2 * np.pi * turn)
        colour = mix(self.flank, self.back, ramp(height, 0.2, 1))
        if self.bands:
            band = np.sin(2 * np.pi * row / self.bands + 2 * height) + 0.5 * height
            colour = mix(colour, self.mark, 0.9 * ramp(band, 0.55, 0.9))
        colour = mix(colour, self.mark, (chance < self.spots) * ramp(dome, 0.35, 0.7))
        belly = ramp(height, self.belly_line + 0.15, self.belly_line - 0.15)
        dome = dome * (1 - belly) + np.abs(np.sin(np.pi * row)) * belly
        shade = 1 + self.relief * (7 * (dome - 0.6) + 5 * (chance - 0.5) * (1 - belly))
        return mix(colour, self.belly, belly) * shade[..., None], self.relief * dome


class Limb:
    """The middle line and girth of a swept body, for fixing things to its skin; `side` is its left at the start."""

    def __init__(self, path, radii, rings, wide, tall, side):
        self.along = np.linspace(0, 1, rings)
        self.centres = curve(path, self.along)
        self.radii = curve(radii, self.along, PchipInterpolator)
        self.forward = unit(np.gradient(self.centres, axis=0))
        sides, upright = [], side is UPRIGHT
        side = np.cross(Z, self.forward[0]) if upright else side
        for forward in self.forward:
            if upright:
                side = side + np.cross(Z, forward) * 0.3 * ramp(abs(forward[2]), 0.9, 0.5)
            side = side - forward * (side @ forward) + 1e-4 * np.cross(forward, (0.3, 0.5, 0.8))
            side = side / np.linalg.norm(side)
            sides.append(side)
        self.left = np.array(sides) * wide
        self.up = np.cross(self.forward, sides) * tall

    def at(self, along, angle=0, out=0):
        """The point `out` above the skin, `angle` to the left of the spine."""
        ring = round(along * (len(self.along) - 1))
        outward = self.up[ring] * np.cos(np.radians(angle)) + self.left[ring] * np.sin(np.radians(angle))
        return self.centres[ring] + outward * self.radii[ring] + unit(outward) * out

    def skin(self, turns):
        """Points and outward directions, with both ends rounded off."""
        cap = np.linspace(0, np.pi / 2, CAP_RINGS + 1)[1:]
        ring = np.pad(np.arange(len(self.along)), CAP_RINGS, "edge")
        bend = np.concatenate([-cap[::-1], np.zeros(len(self.along)), cap])[:, None, None]
        angle = 2 * np.pi * turns[None, :, None]
        outward = self.up[ring, None] * np.cos(angle) + self.left[ring, None] * np.sin(angle)
        outward = outward * np.cos(bend) * 0.999 + self.forward[ring, None] * np.sin(bend) * 0.8
        return self.centres[ring, None] + outward * self.radii[ring, None, None], outward, self.along[ring]


class Patch(NamedTuple):
    points: np.ndarray
    colours: np.ndarray
    quads: np.ndarray
    finish: str
    smooth: bool


def grid_quads(rows, columns, closed):
    index = np.arange(rows * columns).reshape(rows, columns)
    if closed:
        index = np.hstack([index, index[:, :1]])
    return np.stack([index[:-1, :-1], index[:-1, 1:], index[1:, 1:], index[1:, :-1]], -1).reshape(-1, 4)


class Figure:
    def __init__(self):
        self.patches = []
        self.frame = np.eye(4)

    @contextmanager
    def at(self, origin=(0, 0, 0), yaw=0, pitch=0, roll=0, scale=1):
        """Works in a moved frame; a positive pitch lifts the nose."""
        outer, local = self.frame, np.eye(4)
        local[:3, :3] = rotation(roll, -pitch, yaw) * scale
        local[:3, 3] = origin
        self.frame = outer @ local
        yield
        self.frame = outer

    def both_sides(self):
        """Runs a loop body as written (1), then mirrored to the right side (-1)."""
        for side in (1, -1):
            with self.at(scale=np.array([1, side, 1])):
                yield side

    def surface(self, points, colour, finish=WET, closed=False, smooth=True):
        points = np.asarray(points, float)
        placed = points.reshape(-1, 3) @ self.frame[:3, :3].T + self.frame[:3, 3]
        colours = np.broadcast_to(linear(colour), points.shape).reshape(-1, 3)
        self.patches.append(Patch(placed, colours, grid_quads(*points.shape[:2], closed), finish, smooth))

    def body(self, path, radii, hide, scales, wide=1, tall=1, side=Y):
        """A limb in a hide of `scales` = (along, around) scales."""
        rings, columns = (count * POINTS_PER_SCALE for count in scales)
        limb = Limb(path, radii, rings, wide, tall, side)
        turns = np.arange(columns) / columns
        points, outward, along = limb.skin(turns)
        colours, swelling = hide.paint(*np.meshgrid(along, turns, indexing="ij"), scales)
        self.surface(points + outward * swelling[..., None], colours, closed=True)
        return limb

    def tube(self, path, radii, colour, tip=None, finish=WET, wide=1, tall=1, side=Y, sides=8):
        """A plain limb that shades from `colour` to `tip`."""
        limb = Limb(path, radii, 4 * len(path), wide, tall, side)
        points, _, along = limb.skin(np.arange(sides) / sides)
        self.surface(points, mix(colour, colour if tip is None else tip, along)[:, None], finish, closed=True)
        return limb

    def spike(self, root, tip, radius, colour, tip_colour=None, bend=(0, 0, 0), finish=WET):
        middle = (np.asarray(root) + tip) / 2 + bend
        self.tube([root, middle, tip], [radius, radius * 0.65, 0.01], colour, tip_colour, finish, sides=6)

    def lathe(self, profile, colour, finish=MATTE, sides=24, smooth=True):
        """Turns (radius, height) pairs about the z axis."""
        radius, height = np.asarray(profile, float).T[..., None]
        angle = 2 * np.pi * (np.arange(sides) + 0.5) / sides
        points = np.stack(np.broadcast_arrays(radius * np.cos(angle), radius * np.sin(angle), height), -1)
        self.surface(points, colour, finish, closed=True, smooth=smooth)

    def ball(self, centre, radii, colour, finish=WET, sides=12):
        angle = np.linspace(0, np.pi, sides * 2 // 3)
        with self.at(centre, scale=np.asarray(radii)):
            self.lathe(np.stack([np.sin(angle), -np.cos(angle)], -1), colour, finish, sides)

    def box(self, centre, size, colour, finish=MATTE, bevel=0.04):
        half = np.asarray(size, float) / 2
        bevel = min(bevel, half.min() * 0.8)
        rings = []
        for inset, z in ((None, -half[2]), (bevel, -half[2]), (0, bevel - half[2]),
                         (0, half[2] - bevel), (bevel, half[2]), (None, half[2])):
            x, y, cut = (0, 0, 0) if inset is None else (*(half[:2] - inset), bevel - inset)
            corners = [(x, y - cut), (x - cut, y), (cut - x, y), (-x, y - cut)]
            rings.append([(a * sign, b * sign, z) for sign in (1, -1) for a, b in corners])
        self.surface(np.array(rings) + centre, colour, finish, closed=True, smooth=False)

    def crystal(self, root, tip, radius, colour, tip_colour, finish=ICE):
        limb = Limb([root, tip], [1], 2, 1, 1, unit(np.array([0.4, 1, 0.1])))
        angle = np.linspace(0, 2 * np.pi, 5, endpoint=False)[:, None]
        ring = limb.up[0] * np.cos(angle) + limb.left[0] * np.sin(angle)
        along, girth = np.array([0, 0.65, 1]), np.array([0.75, 1, 0]) * radius
        points = curve([root, tip], along)[:, None] + ring * girth[:, None, None]
        self.surface(points, mix(colour, tip_colour, along ** 2)[:, None], finish, closed=True, smooth=False)

    def fin(self, root, rim, colour, rim_colour, ribs=0, scallop=0.2, rib_colour=None, finish=WET):
        """A membrane between two curves, drawn in between its ribs."""
        across = np.linspace(0, 1, max(ribs * 6, 18) + 1)
        out = np.linspace(0, 1, 8)[:, None]
        slack = np.abs(np.sin(np.pi * ribs * across))
        start, end = curve(root, across), curve(rim, across)
        points = start + (end - start) * (out * (1 - scallop * slack))[..., None]
        self.surface(points, mix(colour, rim_colour, out ** 1.5 * (0.7 + 0.3 * slack)), finish)
        if rib_colour:
            for place in np.linspace(0, 1, ribs + 1):
                first, last = curve(root, place), curve(rim, place)
                thickness = 0.04 + 0.018 * np.linalg.norm(last - first)
                self.tube([first, last + (last - first) * 0.06], [thickness, 0.025], rib_colour, sides=5)

    def points(self):
        return np.concatenate([patch.points for patch in self.patches])

    def mesh(self):
        starts = np.cumsum([0] + [len(patch.points) for patch in self.patches])
        return Mesh().replaced(
            points=self.points(),
            colours=np.concatenate([patch.colours for patch in self.patches]),
            faces=np.concatenate([patch.quads + start for patch, start in zip(self.patches, starts)]).tolist(),
            finishes=[patch.finish for patch in self.patches for _ in range(len(patch.quads))],
            smooth=[patch.smooth for patch in self.patches for _ in range(len(patch.quads))])

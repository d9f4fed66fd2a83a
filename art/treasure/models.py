"""What lies on the sea to be picked up, and the floating candle. `t` is the phase of a loop, 0 to 2 pi."""
from typing import NamedTuple

import numpy as np
from numpy import cos, sin

from kit import palette, props
from kit.palette import mix
from kit.sculpt import GLOSS, GLOW, ICE, MATTE, METAL, WET, Limb, X, Y, Z, around, ramp, scatter

ICING, HOLLY, BERRY = "#fffaf0", "#1c9c44", "#e01828"


def plain_chest(fig):
    with fig.at(yaw=-66):
        props.chest(fig, props.ChestLook("#a05a28", "#e0a838", palette.GOLD))


def rich_chest(fig):
    with fig.at(yaw=-112):
        props.chest(fig, props.ChestLook("#a81c28", palette.GOLD, "#fff0b0"), opening=58)
        props.hoard(fig)


def ice_box(fig):
    with fig.at(yaw=-66):
        props.chest(fig, props.ChestLook("#1c88e0", "#d8f0ff", "#ffffff", ICE))
        fig.crystal((1, 0, 0.7), (1, 0, 1.45), 0.22, "#00c8ff", "#c0ffff")
        for shard in range(14):
            root = around(48 + shard * 20.3, 1) * (1.15, 1.5, 0)
            fig.crystal(root, root * 1.2 + Z * (0.6 + 0.9 * scatter(shard)), 0.24, "#28a8f0", "#d8f8ff")
        for drift in range(9):
            fig.ball((0.5 * scatter(drift) - 0.35, drift * 0.28 - 1.12, 1.9), (0.42, 0.3, 0.17), "#ffffff", MATTE)


def bow(fig, colour, flutter=0):
    """A ribbon bow that lies along y."""
    for _ in fig.both_sides():
        with fig.at(roll=8 + flutter):
            fig.tube([(0, 0, 0), (0, 0.4, 0.42), (0, 0.85, 0.42), (0, 0.7, 0.06), (0, 0, 0)], [0.04, 0.08, 0.04], colour, finish=GLOSS, wide=3.6, side=X)
        fig.tube([(0, 0, 0.05), (0.4, 0.3, 0.08), (0.85, 0.45, 0)], [0.04], colour, finish=GLOSS, wide=4)
    fig.ball((0, 0, 0.12), 0.19, colour, GLOSS)


def candy_cane(fig):
    hook = [(-0.75 + 0.75 * cos(a), 1.2 + 0.75 * sin(a), 0) for a in np.radians(range(0, 225, 45))]
    cane = Limb([*((0, y, 0) for y in np.arange(-2.3, 1, 0.585)), *hook, (-1.5, 0.7, 0)], [0.32], 240, 1, 1, Z)
    turns = np.arange(48) / 48
    points, _, along = cane.skin(turns)
    with fig.at(yaw=-28, roll=25):
        fig.surface(points, mix(ICING, BERRY, ramp(sin(2 * np.pi * (along[:, None] * 8 + turns)), -0.15, 0.1)), GLOSS, closed=True)
        with fig.at((0, -0.4, 0.3), yaw=-90, pitch=-35, scale=1.15):
            bow(fig, HOLLY)


def gingerbread(fig):
    """The dough is one height field over the distance to his bones, so that it runs together as if baked."""
    x, y = np.meshgrid(np.linspace(-2.2, 2.2, 150), np.linspace(-2.4, 2.4, 160))
    bones = [((0, 1.35), (0, 1.36), 0.9), ((0, 0.3), (0, -0.5), 0.75), ((0, 0.2), (1.45, 0.45), 0.43), ((0.2, -0.6), (0.85, -1.75), 0.48)]
    depth = []
    for start, end, radius in bones:
        offset, bone = np.stack([np.abs(x), y], -1) - start, np.subtract(end, start)
        nearest = np.clip(offset @ bone / (bone @ bone), 0, 1)[..., None] * bone
        depth.append(radius - np.linalg.norm(offset - nearest, axis=-1))
    depth = np.log(np.exp(12 * np.array(depth)).sum(0)) / 12
    top = 0.3
    with fig.at(yaw=-12, roll=22):
        fig.surface(np.stack([x, y, top * np.sqrt(np.clip(1 - (1 - np.clip(depth / 0.3, 0, 1)) ** 2, 0, 1))], -1),
                    mix("#8a4416", "#d88c3c", ramp(depth, 0, 0.35)), MATTE)
        dough = fig.patches[-1]
        fig.patches[-1] = dough._replace(quads=dough.quads[depth.ravel()[dough.quads].max(1) > 0])
        fig.tube([(0.45 * sin(a), 1.35 - 0.45 * cos(a), top) for a in np.linspace(-1.1, 1.1, 5)], [0.07], ICING)
        for y, colour in ((0.2, BERRY), (-0.25, HOLLY), (-0.7, BERRY)):
            fig.ball((0, y, top), 0.17, colour, GLOSS)
        for side in (-1, 1):
            fig.ball((0.32 * side, 1.6, top), (0.17, 0.19, 0.08), ICING)
            fig.ball((0.31 * side, 1.58, top + 0.06), 0.09, "#301408", GLOSS)
            for place, yaw in (((1.3 * side, 0.42, top), 90 + 10 * side), ((0.72 * side, -1.52, top), 30 * side)):
                with fig.at(place, yaw):
                    fig.tube([(0.11 * step, 0.06 * (-1) ** step, -0.01 * step * step) for step in range(-3, 4)], [0.06], ICING, side=Z)


class Wrapping(NamedTuple):
    paper: str
    pattern: str
    ribbon: str
    size: tuple
    frames: int
    round_box: bool = False


GIFTS = [
    Wrapping("#d81c28", "#ffffff", "#ffc828", (1.7, 1.7, 1.5), 4),
    Wrapping("#1ca048", "#b8f088", "#e82030", (1.4, 2.1, 1.1), 12),
    Wrapping("#38b0f8", "#ffffff", "#fff8f0", (1.4, 1.4, 2.1), 12),
    Wrapping("#8c30d0", "#e8b0ff", "#ffc828", (2.0, 2.0, 1.3), 12, round_box=True),
    Wrapping("#ffc020", "#fff4c0", "#d81c50", (1.8, 1.8, 1.2), 12),
    Wrapping("#fff4f0", "#f03850", "#18a090", (1.7, 1.7, 1.9), 12, round_box=True),
]


def wrapped_block(fig, look, bottom, top, grow):
    depth, width = look.size[0] + grow, look.size[1] + grow
    if look.round_box:
        stripes = mix(look.paper, look.pattern, np.arange(96) // 4 % 2 * (grow == 0))
        fig.lathe([(width / 2, bottom), (width / 2, top), (0, top)], stripes, WET, sides=96, smooth=False)
    else:
        fig.box((0, 0, (bottom + top) / 2), (depth, width, top - bottom), look.paper, WET)
        for x in (-0.32, 0.32):
            for y in (-0.32, 0.32):
                fig.ball((x * depth, y * width, top), (0.13, 0.13, 0.02), look.pattern)
    for size in ((depth + 0.05, 0.34), (0.34, width + 0.05)):
        fig.box((0, 0, (bottom + top) / 2), (*size, top - bottom + 0.05), look.ribbon, GLOSS, bevel=0.01)


def gift(fig, look, t):
    """It rocks on the swell, and something inside lifts the lid."""
    height = look.size[2]
    with fig.at(yaw=-58 + 7 * sin(t), roll=7 * cos(t)):
        wrapped_block(fig, look, 0, height, 0)
        with fig.at((0, 0, height + 0.25 * max(sin(t), 0) ** 2), pitch=7 * max(sin(t), 0)):
            wrapped_block(fig, look, -0.3, 0.08, 0.16)
            with fig.at((0, 0, 0.12), yaw=-32, scale=1.1):
                bow(fig, look.ribbon, 12 * sin(2 * t))


def candle(fig, t):
    fig.lathe([(0, 0), (0.5, 0), (0.72, 0.16), (0.66, 0.2), (0.5, 0.1), (0, 0.1)], palette.BRASS, METAL)
    heights = np.array([0.1, 0.8, 1.5, 1.56, 1.48])
    fig.lathe(np.stack([(0.33, 0.31, 0.31, 0.26, 0), heights], -1), mix("#e8cc98", "#ffe8a8", heights / 1.5)[:, None], ICE)
    for drip in range(8):
        fig.tube([around(drip * 47, 0.29, 1.5), around(drip * 47, 0.32, 1.25 - 0.7 * scatter(drip))], [0.06, 0.04, 0.07], "#fff4d8", finish=ICE)
    fig.tube([Z * 1.45, Z * 1.7], [0.03], palette.INK)
    lean, height = 0.13 * sin(t) + 0.05 * sin(3 * t), 1.15 + 0.13 * sin(2 * t + 1)
    for size, towards, base, tip in ((1, 0, "#ffa018", "#e84808"), (0.62, 0.13, "#fff8d0", "#ffd040")):
        path = [Z * (1.78 + height * size * s) + X * (lean * size * s * s + 0.05 * s * sin(2 * t - 5 * s)) - Y * towards for s in np.linspace(0, 1, 5)]
        fig.tube(path, np.array([0.16, 0.25, 0.18, 0.08, 0.01]) * size, base, tip, GLOW, sides=12)

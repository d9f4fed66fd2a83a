"""Things of wood, iron and gold that wrecks, towers and treasure have in common; each is added to a `Figure`."""
from typing import NamedTuple

import numpy as np

from . import palette
from .palette import linear
from .sculpt import GLOSS, GLOW, MATTE, METAL, X, Z, around, scatter

CHEST_DEPTH, CHEST_WIDTH, CHEST_HEIGHT = 1.7, 2.6, 1.25
LID_STAVES = 6


class ChestLook(NamedTuple):
    boards: str
    bands: str
    lock: str
    finish: str = MATTE


def weathered(colour, *seed):
    """The colour, a little lighter or darker for each seed."""
    return linear(colour) * (0.7 + 0.6 * scatter(*seed))


def barrel(fig):
    fig.lathe([(0, -0.55), (0.4, -0.55), (0.5, -0.2), (0.5, 0.2), (0.4, 0.55), (0.34, 0.48), (0, 0.48)],
              np.array([weathered("#b87434", stave) for stave in range(12)]), sides=12, smooth=False)
    for z in (-0.3, 0.3):
        fig.lathe([(0.5, z - 0.06), (0.5, z + 0.06)], palette.IRON, METAL, sides=12)


def flames(fig, size, seed=0):
    for tongue in range(13):
        out = tongue / 13
        root = around(tongue * 137 + seed * 50, 0.75 * size * np.sqrt(out))
        tip = root * 0.8 + (X * 0.25 + Z) * size * (2.5 - 1.9 * out) * (0.7 + 0.4 * scatter(tongue, seed))
        bend = X * size * 0.5 * (scatter(seed, tongue) - 0.6)
        fig.spike(root, tip, size * (0.3 - 0.14 * out), ("#e89020", "#d06410")[tongue % 2], "#a81c04", bend, GLOW)


def chest(fig, look, opening=0):
    """A sea chest on z = 0 with its lock towards +x; `opening` is the angle of the lid."""
    depth, width, height = CHEST_DEPTH, CHEST_WIDTH, CHEST_HEIGHT
    for board in range(3):
        fig.box((0, 0, height * (board + 0.5) / 3), (depth, width, height / 3), weathered(look.boards, board), look.finish)
    for z in (0.08, height - 0.08):
        fig.box((0, 0, z), (depth + 0.1, width + 0.1, 0.17), look.bands, METAL)
    for _ in fig.both_sides():
        for x in (-depth / 2, depth / 2):
            fig.box((x * 0.92, width * 0.46, height / 2), (0.28, 0.34, height), look.bands, METAL)
            for z in (0.3, 0.62, 0.95):
                fig.ball((x + 0.07 * np.sign(x), width * 0.46, z), 0.06, look.lock, METAL, sides=6)
        fig.tube([(0.3 * np.cos(a), width / 2 + 0.08, 0.8 - 0.35 * np.sin(a)) for a in np.linspace(0, np.pi, 5)], [0.06], look.lock, finish=METAL)
    fig.box((depth / 2 + 0.05, 0, height - 0.25), (0.18, 0.62, 0.7), look.lock, METAL, bevel=0.07)
    fig.ball((depth / 2 + 0.14, 0, height - 0.18), (0.03, 0.1, 0.1), palette.INK, MATTE)
    fig.box((depth / 2 + 0.14, 0, height - 0.34), (0.03, 0.09, 0.26), palette.INK)
    with fig.at((-depth / 2, 0, height), pitch=opening), fig.at((depth / 2, 0, 0)):
        _lid(fig, look)


def _lid(fig, look):
    radius = CHEST_DEPTH / 2
    with fig.at(scale=np.array([1, 1, 0.8])):
        for stave in range(LID_STAVES):
            with fig.at(pitch=180 * (stave + 0.5) / LID_STAVES):
                fig.box((radius - 0.08, 0, 0), (0.14, CHEST_WIDTH, 0.45), weathered(look.boards, stave, 1), look.finish)
                for y in (-0.46, 0, 0.46):
                    fig.box((radius - 0.02, y * CHEST_WIDTH, 0), (0.16, 0.34, 0.5), look.bands, METAL)
                    fig.ball((radius + 0.06, y * CHEST_WIDTH, 0), 0.06, look.lock, METAL, sides=6)
        for _ in fig.both_sides():
            arch = [(radius * np.cos(a), CHEST_WIDTH / 2, radius * np.sin(a)) for a in np.linspace(0, np.pi, 7)]
            fig.fin([(0, CHEST_WIDTH / 2, 0)], arch, look.boards, look.boards, finish=look.finish)


def hoard(fig):
    """The heap of coins and gems in an open chest."""
    fig.ball((0, 0, CHEST_HEIGHT), (0.75, 1.2, 0.42), "#e89c18", METAL)
    for coin in range(90):
        x, y = 2 * scatter(coin) - 1, 2 * scatter(coin, 1) - 1
        place = (x * 0.72, y * 1.1, CHEST_HEIGHT + 0.1 + 0.42 * (1 - x * x) * (1 - y * y))
        with fig.at(place, yaw=coin * 70, pitch=35 * scatter(coin, 2)):
            if coin % 15:
                fig.lathe([(0.16, 0), (0.16, 0.05), (0, 0.05)], weathered("#ffd23c", coin), GLOSS, sides=10, smooth=False)
            else:
                fig.lathe([(0.12, 0), (0.22, 0.18), (0.12, 0.3), (0, 0.3)], ("#f0203c", "#20d070", "#3090ff")[coin // 15 % 3], GLOSS, 6, False)

"""Parts that several creatures share. `t` is everywhere the phase of the loop, 0 to 2 pi."""
import numpy as np
from numpy import sin

from kit.sculpt import GLOSS, GLOW, LIT, MATTE, X, Z, around, scatter

IVORY, BONE, GUMS, PUPIL, SPRAY = "#fff8e2", "#a88a58", "#8e1626", "#0c0810", "#eefcff"


def eye(fig, place, radius, colour, brow=None, yaw=55, pitch=25):
    """A left eye with a slit pupil, under a scowling brow."""
    with fig.at(place, yaw, pitch, scale=radius):
        fig.ball((0, 0, 0), 1, colour, LIT)
        fig.ball((0.72, 0, 0), (0.36, 0.3, 0.66), PUPIL, GLOSS)
        if brow:
            fig.tube([(0.4, -1.2, 0.3), (0.1, 0, 0.95), (-0.4, 1.5, 1.15)], [0.3, 0.45, 0.12], brow, side=X)


def teeth(fig, limb, span, count, angle, reach):
    """A row along the left side of a jaw; `reach` is how far they point up."""
    for index, along in enumerate(np.linspace(*span, count)):
        root = limb.at(along, angle, -0.03)
        length = reach * (1.35 if index % 3 == 1 else 0.9)
        fig.spike(root, root + (0.03, 0.05, length), abs(reach) * 0.3, IVORY)


def reptile_head(fig, hide, gape, iris, snout=1.6, wide=1.1, horns=0, horn_colour=BONE, fang=0.26):
    """A skull of radius 0.65 at the origin, its jaw open by `gape` degrees."""
    with fig.at(pitch=gape * 0.35):
        skull = fig.body([(-0.15, 0, 0.05), (snout / 2, 0, 0.05), (snout, 0, 0)], [0.62, 0.66, 0.46, 0.38, 0.36],
                         hide, (7, 12), wide=wide, tall=0.8)
        for _ in fig.both_sides():
            eye(fig, skull.at(0.36, 52, -0.04), 0.22, iris, hide.back)
            fig.ball(skull.at(1, 35, 0.01), 0.055, PUPIL)
            teeth(fig, skull, (0.5, 1), 5, 108, -fang)
            if horns:
                fig.spike((0, 0.32, 0.4), (-horns, 0.75, 0.5 + horns * 0.75), 0.2, horn_colour, IVORY, (-0.2, 0.12, -0.15))
                fig.spike((-0.1, 0.55, 0.05), (-horns * 0.6, 1.15, 0.25), 0.15, horn_colour, IVORY)
    with fig.at((0, 0, -0.25), pitch=-gape * 0.65):
        jaw = fig.body([(0, 0, -0.05), (snout, 0, -0.1)], [0.55, 0.45, 0.32], hide, (6, 10), wide=wide, tall=0.5)
        fig.tube([(0.2, 0, 0.12), (snout * 0.95, 0, 0.02)], [0.46, 0.26], GUMS, "#e8505e", wide=wide, tall=0.42)
        for _ in fig.both_sides():
            teeth(fig, jaw, (0.5, 1), 5, 65, fang * 0.85)


def crest(fig, limb, span, heights, colour, rim_colour, ribs, rib_colour=None, angle=0):
    """A ribbed fin along a limb, swept towards its start."""
    alongs = np.linspace(*span, ribs + 1)
    heights = np.interp(np.linspace(0, 1, ribs + 1), np.linspace(0, 1, len(heights)), heights)
    sweep = (span[1] - span[0]) / ribs * 0.6
    rim = [limb.at(max(along - sweep, 0), angle, height) for along, height in zip(alongs, heights)]
    fig.fin([limb.at(along, angle, -0.05) for along in alongs], rim, colour, rim_colour, ribs, 0.35, rib_colour)


def spines(fig, limb, span, count, height, colour, tip, angle=0):
    for index, along in enumerate(np.linspace(*span, count)):
        size = height * (0.55 + 0.45 * sin(np.pi * (index + 0.5) / count))
        point = limb.at(max(along - 0.025, 0), angle, size)
        fig.spike(limb.at(along, angle, -0.05), point, size * 0.28, colour, tip)


def fan(fig, radius, spread, colour, rim_colour, ribs=5, rib_colour=None, fork=0):
    """A fin that opens along +x in the flat; `fork` shortens its middle rays."""
    rim = [around(spread * share / 2, radius * (1 - fork * (1 - abs(share)))) for share in np.linspace(-1, 1, ribs + 1)]
    fig.fin([(0, -0.15, 0), (0, 0.15, 0)], rim, colour, rim_colour, ribs, 0.18, rib_colour)


def flipper(fig, hide, length, width, sweep=0.45):
    """A blade that reaches to the left and curves back."""
    path = [(0, 0, 0), (0.05 * length, length * 0.5, 0.04 * length), (-sweep * length, length, 0)]
    return fig.body(path, np.array([0.75, 1, 0.75, 0.08]) * width, hide, (7, 8), tall=0.25, side=-X)


def clawed_leg(fig, hide, hip, knee, foot, girth):
    fig.body([hip, knee, foot], np.array([1.2, 0.8, 0.62]) * girth, hide, (8, 8), side=-X)
    for angle in (-20, 25, 70):
        toe = foot + around(angle, girth * 1.5)
        fig.tube([foot, toe], [girth * 0.42, girth * 0.28], hide.flank, side=Z)
        fig.spike(toe, toe + around(angle, girth * 0.9, -0.1), girth * 0.24, IVORY)


def spout(fig, t, origin, height):
    """A fountain whose drops follow one another round the loop."""
    fig.tube([origin, origin + Z * height * 0.8], [0.07, 0.2], "#9fe6f5", SPRAY, LIT)
    for drop in range(54):
        age = (t / (2 * np.pi) + scatter(drop)) % 1
        place = origin + around(drop * 40, 1.15 * age, height * (0.7 + 1.5 * age - 1.7 * age ** 2))
        fig.ball(place, 0.19 * (1.1 - age), SPRAY, LIT, sides=6)


def fire(fig, t, length):
    """A jet of flame along +x, white hot at the mouth."""
    for puff in range(110):
        age = (t / np.pi + scatter(puff)) % 1
        stray = np.array([0, scatter(puff, 1) - 0.5, scatter(puff, 2) - 0.5]) * 0.42 * age * length
        colour = ("#f0c860", "#e09020", "#d0600c", "#b83008")[int(np.clip(age * 3.2 + scatter(puff, 3), 0, 3))]
        size = length * (0.025 + 0.05 * sin(np.pi * age ** 1.6))
        place = X * age * length + stray
        fig.tube([place - X * size, place + X * size * 3 + stray * 0.4], [size * 0.7, size, 0.01], colour, finish=GLOW, sides=6)


def barnacles(fig, places):
    for index, place in enumerate(places):
        with fig.at(place, scale=0.13 + 0.1 * scatter(index)):
            fig.lathe([(1.2, -0.6), (0.7, 0.8), (0.45, 0.8), (0, 0)], "#d9d2b8", MATTE, sides=7)

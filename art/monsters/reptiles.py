"""The scaled creatures: lizard, turtle, serpents, hydra and dragon."""
from dataclasses import replace

import numpy as np
from numpy import cos, sin

from anatomy import BONE, IVORY, barnacles, clawed_leg, crest, fan, fire, flipper, reptile_head, spines
from kit.palette import mix
from kit.sculpt import GLOW, UPRIGHT, WET, Hide, X, Z, around, ramp

DRAGON_HEIGHT = 8


def iguana(fig, t):
    hide = Hide("#3f9a22", "#8ed02c", "#f2e68c", "#1d5a26", bands=6)
    spine = [(-3.6, 1.7 + 0.5 * sin(t + 3), 0.5), (-3.8, 0.5 + 0.6 * sin(t + 2.2), 0.15), (-2.6, 0.45 * sin(t + 1.4), 0.1),
             (-1.2, 0.2 * sin(t + 0.6), 0.25), (0.3, -0.12 * sin(t), 0.45), (1.4, 0, 1.1), (1.9, 0.12 * sin(t), 1.9)]
    body = fig.body(spine, [0.06, 0.3, 0.55, 0.95, 1.1, 0.82, 0.62], hide, (36, 18), side=UPRIGHT)
    spines(fig, body, (0.1, 0.97), 20, 1.0, "#e2440f", "#ffc634")
    for side in fig.both_sides():
        for x, lag in ((0.7, 0), (-1.5, np.pi)):
            stroke = side * sin(t + lag)
            foot = np.array([x + 0.5 + 0.65 * stroke, 1.95, 0.12 + 0.2 * side * cos(t + lag)])
            clawed_leg(fig, hide, (x, 0.6, 0.35), (x - 0.3 + 0.3 * stroke, 1.5, 0.65), foot, 0.36)
    with fig.at(spine[-1], yaw=12 * sin(t), pitch=8, scale=1.25):
        reptile_head(fig, replace(hide, bands=0), 20 + 14 * sin(t), "#ffb000", snout=1.15, fang=0.16)
        fig.fin([(-0.3, 0, -0.5), (0.9, 0, -0.5)], [(-0.3, 0, -1.1), (0.5, 0, -1.35), (1, 0, -0.7)], "#e2440f", "#ffc634")
        for _ in fig.both_sides():
            fig.ball((-0.05, 0.66, -0.1), (0.26, 0.12, 0.26), "#f4f0c0")


def coil(fig, hide, t, start, end, height, girth):
    """One hump of a serpent that rises out of the sea and goes back in."""
    start, end = np.array([*start, 0]), np.array([*end, 0])
    arch = [start + (end - start) * (1 - cos(a)) / 2 + Z * (height + 0.3 * sin(t)) * sin(a) for a in np.linspace(-0.5, np.pi + 0.5, 7)]
    return fig.body(arch, [girth], hide, (20, 12), side=np.cross(Z, end - start))


def serena(fig, t):
    hide = Hide("#7a2cb8", "#e257b4", "#ffe6b0", "#ffc8f0", spots=0.08)
    fins = ("#f0741e", "#ffe45c")
    hump = coil(fig, hide, t + 2, (-2.5, 0.5), (-0.1, -0.3), 1.5, 0.62)
    crest(fig, hump, (0.2, 0.85), (0.5, 0.95, 0.5), *fins, 7, hide.back)
    tip = np.array([-4.4 + 0.3 * sin(t), 0.4 * cos(t), 2.0])
    fig.body([tip, (-4.3, 0.3, 0.9), (-3.8, 0.5, 0), (-3, 0.6, -0.9)], [0.16, 0.36, 0.5, 0.55], hide, (12, 10))
    with fig.at(tip, yaw=180, pitch=55 + 20 * sin(t), roll=35):
        fan(fig, 1.5, 110, *fins, rib_colour=hide.back, fork=0.3)
    head = np.array([2.1 + 0.35 * sin(t), 0.3 * cos(t), 4.3 + 0.2 * sin(t + 1)])
    path = [(0.6, -0.3, -1), (1.7, -0.1, 0.2), (1.9 - 0.15 * sin(t), 0, 1.6), (1.2, 0.15 * cos(t), 3), (1.3 + 0.2 * sin(t), 0.2 * cos(t), 4), head]
    neck = fig.body(path, [0.75, 0.82, 0.72, 0.6, 0.55], hide, (26, 14))
    crest(fig, neck, (0.3, 0.95), (0.5, 0.9, 1), *fins, 8, hide.back)
    for _ in fig.both_sides():
        with fig.at((1.8, 0.6, 0.9), yaw=100, pitch=20 + 20 * sin(t), roll=-20):
            fan(fig, 1.6, 70, *fins, 4, hide.back)
    with fig.at(head, yaw=10 * cos(t), pitch=2, scale=1.15):
        reptile_head(fig, hide, 26 + 18 * sin(t), "#7dffe8", horns=1.2, horn_colour="#e0a030")
        for _ in fig.both_sides():
            with fig.at((0, 0.5, -0.1), yaw=115 + 12 * sin(t), pitch=10, roll=-30):
                fan(fig, 1.25, 75, *fins, 3, hide.back)


def turtle_shell(fig):
    """A dome of horn plates, each with a spike."""
    plates = np.array([(0, 0, 0), *(around(a, 0.52) for a in range(0, 360, 60)), *(around(a, 0.98) for a in range(15, 375, 30))])

    def dome(flat):
        reach = np.minimum(np.linalg.norm(flat, axis=-1, keepdims=True), 1)
        return flat * (2.6, 2.15, 0) + Z * (0.3 + 1.75 * (1 - reach ** 2.4) ** 0.75)

    reach, angle = np.meshgrid(np.linspace(0, 1, 60), np.linspace(0, 2 * np.pi, 180, endpoint=False), indexing="ij")
    flat = np.stack([reach * cos(angle), reach * sin(angle), 0 * reach], -1)
    distances = np.sort(np.linalg.norm(flat[:, :, None] - plates, axis=-1))
    inside = distances[..., 1] - distances[..., 0]
    colour = mix("#c98a2c", "#6a3414", ramp(inside, 0.05, 0.3)) * (1 + 0.18 * sin(inside * 70))[..., None]
    fig.surface(dome(flat) + Z * 0.14 * ramp(inside, 0, 0.12)[..., None], mix("#20180c", colour, ramp(inside, 0.01, 0.05)), WET, closed=True)
    fig.ball((0, 0, 0.2), (2.6, 2.15, 0.5), "#d8b060", sides=24)
    for plate in plates:
        root, on_rim = dome(plate), np.linalg.norm(plate) > 0.9
        fig.spike(root, root + plate * 0.85 + Z * (0.3 if on_rim else 1.15), 0.24 if on_rim else 0.34, BONE, IVORY)
    barnacles(fig, [dome(around(a, 0.76)) + Z * 0.12 for a in (25, 33, 150, 158, 166, 270, 279)])


def gigantur(fig, t):
    hide = Hide("#476a34", "#86a04a", "#e6d896", "#d8d070", spots=0.14, relief=0.06)
    with fig.at((-0.5, 0, 0.08 * sin(t)), pitch=4 + 2.5 * cos(t), roll=2 * sin(t)):
        turtle_shell(fig)
        head = (3.2 + 0.25 * sin(t), 0, 1.4)
        fig.body([(1.6, 0, 0.4), (2.6, 0, 0.7), head], [0.85, 0.68], hide, (8, 14))
        with fig.at(head, yaw=10 * cos(t), pitch=10, scale=1.25):
            reptile_head(fig, hide, 24 + 20 * sin(t), "#ff5a1e", snout=0.95, fang=0.14)
        spines(fig, fig.body([(-3.7, 0.4 * sin(t), 0.3), (-2.2, 0, 0.3)], [0.06, 0.45], hide, (6, 8)), (0.2, 0.7), 3, 0.4, BONE, IVORY)
        for _ in fig.both_sides():
            with fig.at((1.5, 1.3, 0.15), yaw=-22 + 26 * sin(t), roll=6 + 12 * cos(t)):
                flipper(fig, hide, 2.5, 0.62)
            with fig.at((-1.7, 1.2, 0.2), yaw=30 - 18 * sin(t), roll=2):
                flipper(fig, hide, 1.6, 0.5)


def raskvarik(fig, t):
    hide = Hide("#3a2c40", "#74485a", "#ff9426", "#ff5a14", spots=0.13, relief=0.06, belly_line=-0.6)
    tail = [(-5.4, 0.9 * sin(t), 1.4), (-4.3, 0.4 * sin(t + 1), 0.4), (-3, 0, 0), (-1.4, 0, 0.1), (0.2, 0, 0.3)]
    body = fig.body(tail, [0.06, 0.38, 0.8, 1.5, 1.45], hide, (28, 22), wide=1.1, side=UPRIGHT)
    for angle, height in ((0, 1.2), (40, 0.7), (-40, 0.7)):
        spines(fig, body, (0.08 if angle == 0 else 0.55, 0.95), 12 if angle == 0 else 5, height, "#b81c10", "#ffc030", angle)
    for _ in fig.both_sides():
        clawed_leg(fig, hide, (0, 1.1, 0.4), (0.2, 2.3, 0.8), np.array([1.2 + 0.25 * sin(t), 2.5, 0.1]), 0.48)
    for place, lag in ((-1, 0), (0, 2.1), (1, 4.2)):
        lunge = sin(t + lag)
        head = np.array([1.9 + 0.5 * lunge, place * 2.6 + 0.2 * cos(t + lag), 5.6 - 1.7 * abs(place) - 0.25 * lunge])
        path = [(0.3, place * 0.6, 0.4), (1.3, place * 1.0, head[2] * 0.35), (0.8, place * 1.9, head[2] * 0.72), head - (0.7, place * 0.15, 0.1), head]
        neck = fig.body(path, [0.8, 0.58, 0.48, 0.46], hide, (20, 12))
        spines(fig, neck, (0.3, 0.95), 7, 0.7, "#b81c10", "#ffc030")
        with fig.at(head, yaw=place * 22 + 8 * cos(t + lag), pitch=10, scale=0.95):
            reptile_head(fig, replace(hide, flank="#8c4448", spots=0), 30 + 22 * lunge, "#ffe020", horns=1.1, horn_colour="#c02c14")
            fig.ball((0.7, 0, -0.25), (0.5, 0.3, 0.16), "#ffa020", GLOW)


def leviathan(fig, variant):
    hide = Hide("#0a8f9c", "#35e6cc", "#f0ffd8", "#08506e", bands=5)
    fins = (("#0b62b0", "#d6fff4"), ("#e0506a", "#ffe2b0"))[variant]
    ring = [around(angle, 2.3 - angle / 900, height) for angle, height in
            ((-50, 1.3), (-5, 0.3), (45, 0), (95, 0.45), (145, 0.1), (195, 0.5), (245, 0.1), (300, 0.1))]
    head = (0.5, 0, 4.6)
    body = fig.body([*ring, (0.6, -0.5, 0.8), (-0.2, -0.1, 3), head], [0.1, 0.45, 0.6, 0.7, 0.75, 0.72, 0.62], hide, (56, 14), side=UPRIGHT)
    crest(fig, body, (0.02, 0.72), (0.7, 0.6, 0.9, 0.7), *fins, 18, hide.mark)
    with fig.at(head, pitch=8, scale=1.35):
        reptile_head(fig, replace(hide, bands=0), (46, 32)[variant], "#fff060", snout=1.45, fang=0.34)
        with fig.at((-0.2, 0, 0), pitch=118):
            fan(fig, 1.65, 250, *fins, 10, hide.mark)
        for _ in fig.both_sides():
            fig.spike((1.3, 0.35, 0.3), (1.0, 1.5, -0.5), 0.07, hide.belly, bend=(0.3, 0.2, 0.45))


def dragon_wing(fig, hide, beat):
    """The left wing; its outer half lags behind the shoulder."""
    with fig.at((0.3, 0.6, 0.6), roll=6 + 24 * sin(beat)):
        droop = sin(beat - 1.1)
        elbow, wrist = (0.2, 1.6, 0.5), np.array([1.7, 3.3, 0.7 + 0.3 * droop])
        tips = [(0.7, 7.4, 1.3 * droop), (-1.6, 6.4, droop - 0.2), (-2.8, 4.4, 0.5 * droop - 0.3), (-2.8, 2.2, -0.3), (-2.0, -0.1, -0.4)]
        fig.fin([wrist], tips, "#8e1410", "#ff8a2a", 4, 0.2)
        fig.fin([(0, 0, 0), elbow, wrist], [tips[-1]], "#7a100e", "#b82814")
        fig.body([(0, 0, 0), elbow, wrist], [0.45, 0.28, 0.22], hide, (12, 6), side=-X)
        for tip in tips[:-1]:
            fig.tube([wrist, tip], [0.17, 0.1, 0.04], hide.flank, hide.back, side=Z)
        fig.spike(wrist, wrist + (0.9, 0.1, 0.2), 0.17, BONE, IVORY)


def dragon(fig, t):
    """Three wing beats to the loop, and one breath of fire."""
    hide = Hide("#a01014", "#ee3a1c", "#ffc65a", "#5a0a14", spots=0.1, belly_line=-0.5)
    beat, breath = 3 * t, float(ramp(-cos(t), 0.1, 0.8))
    with fig.at((0, 0, DRAGON_HEIGHT - 0.35 * sin(beat)), pitch=-4):
        head = (3.5 + 0.3 * breath, 0.25 * sin(t), 2.6)
        spine = [(-6.6, 2.6 + 0.7 * sin(t * 2), 0.6), (-6.3, 0.8 + 0.6 * sin(t * 2 + 1), -0.2), (-4.4, -0.3 + 0.4 * sin(t * 2 + 2), -0.5),
                 (-2.3, 0, -0.2), (-0.2, 0, 0), (1.6, 0, 0.7), (2.4, 0, 2.1), head]
        body = fig.body(spine, [0.08, 0.28, 0.5, 0.95, 1.25, 0.8, 0.58, 0.55], hide, (48, 18), side=UPRIGHT)
        spines(fig, body, (0.03, 0.96), 24, 0.85, "#3a1018", "#f0c070")
        with fig.at(spine[0], yaw=100):
            fan(fig, 1.2, 80, "#8e1410", "#ff8a2a", 3, hide.back, fork=-0.5)
        for _ in fig.both_sides():
            dragon_wing(fig, hide, beat)
            clawed_leg(fig, hide, (-2, 0.6, -0.3), (-1.5, 1.4, -1.2), np.array([-2.4, 1.4, -2.1 + 0.15 * sin(beat)]), 0.5)
            clawed_leg(fig, hide, (0.4, 0.8, -0.4), (0.3, 1.35, -1.3), np.array([1.2, 1.1, -1.6]), 0.33)
        with fig.at(head, yaw=-30 + 14 * sin(t), pitch=12 - 8 * breath, scale=1.35):
            reptile_head(fig, hide, 16 + 34 * breath, "#ffe830", horns=1.5, horn_colour="#3a1018")
            if breath > 0.05:
                with fig.at((1.2, 0, -0.3), pitch=-12):
                    fire(fig, t * 2, 3.2 * breath)

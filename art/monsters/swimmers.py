"""Whales, sharks and fish."""
from dataclasses import replace

import numpy as np
from numpy import cos, sin

from anatomy import BONE, GUMS, IVORY, crest, eye, fan, flipper, spines, spout, teeth
from kit.palette import DARK_WOOD, PALE_WOOD, ROPE, mix
from kit.sculpt import GLOW, ICE, LIT, MATTE, Hide, X, Z, around, curve, ramp, scatter


def flukes(fig, hide, place, t, size):
    with fig.at(place, pitch=-25 - 28 * sin(t - 0.9)):
        for _ in fig.both_sides():
            flipper(fig, hide, size, size * 0.3, sweep=0.55)


def lower_jaw(fig, hide, hinge, length, girth, gape, fang):
    with fig.at(hinge, pitch=-gape):
        jaw = fig.body([(0, 0, 0), (length, 0, 0)], [girth, girth * 0.7], hide, (8, 10), tall=0.4)
        fig.tube([(0, 0, girth * 0.2), (length, 0, girth * 0.12)], [girth * 0.85, girth * 0.56], GUMS, "#e8606a", tall=0.36)
        for _ in fig.both_sides():
            teeth(fig, jaw, (0.3, 1), 7, 62, fang)


def mobydick(fig, t):
    hide = Hide("#e4e6e4", "#b4c2d0", "#f6f0e4", "#7c8ca4", spots=0.1, relief=0.008)
    heave = sin(t + 2.5)
    spine = [(-3.7, 0, 2.0 + 0.7 * sin(t)), (-3.1, 0, 0.6 + 0.3 * sin(t + 0.6)), (-1.7, 0, 0), (-0.2, 0, 0.4 + 0.1 * heave),
             (1.3, 0, 1.15 + 0.2 * heave), (2.6, 0, 2.0 + 0.3 * heave)]
    body = fig.body(spine, [0.26, 0.55, 1.05, 1.3, 1.45, 1.45], hide, (26, 20), tall=1.12)
    flukes(fig, hide, spine[0], t, 1.8)
    lower_jaw(fig, hide, (0.8, 0, -0.1), 3.4, 0.95, -11 - 3 * heave + 5 * sin(t), 0.42)
    spines(fig, body, (0.2, 0.42), 4, 0.4, hide.flank, hide.back)
    for _ in fig.both_sides():
        eye(fig, body.at(0.76, 66, -0.05), 0.3, "#ff3c1e", "#5c6c88", yaw=80)
        fig.tube([body.at(along, angle) for along, angle in ((0.7, 98), (0.8, 106), (0.9, 112), (1, 122))], [0.07], "#4a3848")
        with fig.at((0.1, 1.1, 0.1), yaw=15 * sin(t), roll=12 + 16 * cos(t)):
            flipper(fig, hide, 1.6, 0.45)
        for scar in (0.86, 0.9, 0.94):
            fig.tube([body.at(scar - angle / 900, angle) for angle in (25, 42, 60)], [0.015, 0.04, 0.015], "#c46a6a")
    for along, angle in ((0.52, 30), (0.6, -28), (0.66, 8)):
        root, end = body.at(along, angle), body.at(along - 0.08, angle * 1.2, 1.5)
        fig.tube([root, end], [0.07], DARK_WOOD, PALE_WOOD, MATTE)
        fig.tube([end, end + (-0.4, 0.15 * sin(t), -0.3), body.at(along - 0.2, angle * 2, 0.05)], [0.035], ROPE, finish=MATTE)
    spout(fig, t, body.at(0.96), 1.7)


def glasciadon(fig, t):
    hide = Hide("#2c58b0", "#8cc8f0", "#ffffff", "#eafaff", spots=0.22, relief=0.02, belly_line=-0.15)
    heave = 0.2 * sin(t + 2.5)
    spine = [(-3.5, 0, 1.2 + 0.6 * sin(t)), (-2.7, 0, 0.3 + 0.25 * sin(t + 0.6)), (-1.3, 0, 0.1), (0.2, 0, 0.45 + heave / 2), (1.6, 0, 1.0 + heave)]
    body = fig.body(spine, [0.22, 0.6, 1.2, 1.35, 0.92], hide, (24, 20))
    flukes(fig, hide, spine[0], t, 1.5)
    lower_jaw(fig, hide, (0.9, 0, 0.25 + heave), 1.5, 0.8, 2 + 10 * sin(t), 0.36)
    for index in range(16):
        along, angle = 0.25 + 0.58 * index / 15, (0, 38, -38)[index % 3] + 20 * scatter(index) - 10
        height = (2.7 - abs(angle) / 42) * (0.55 + 0.45 * scatter(index, 1)) * min(1, along * 1.9)
        glint = ramp(sin(t - along * 7), 0.3, 1)
        fig.crystal(body.at(along, angle, -0.2), body.at(along - 0.05, angle, height), 0.14 + height * 0.12, mix("#0888e0", "#40e8ff", glint), "#b8f8ff")
    with fig.at(body.at(1) + (0.35, 0, -0.2), pitch=28 + 20 * heave):
        fig.spike((0, 0, 0), (2.6, 0, 0), 0.26, "#8ce0ff", "#ffffff", finish=ICE)
        fig.tube([(2.4 * s, 0.24 * (1 - s) * cos(30 * s), 0.24 * (1 - s) * sin(30 * s)) for s in np.linspace(0, 1, 30)], [0.06, 0.02], "#3c8cd8")
    for _ in fig.both_sides():
        eye(fig, body.at(0.96, 58, -0.03), 0.25, "#ffe860", "#1c3c84", yaw=60)
        with fig.at((0.4, 1.1, 0.15), yaw=20 * sin(t), roll=10 + 16 * cos(t)):
            flipper(fig, hide, 1.9, 0.5)


def azurenos(fig, t):
    """A manta: waves run outwards through its wings."""
    span, turn = np.meshgrid(np.linspace(-1, 1, 121), np.linspace(0, 2 * np.pi, 80, endpoint=False), indexing="ij")
    out, chord = np.abs(span), (1 + cos(turn)) / 2
    front = curve([1.9, 1.45, 0.95, 0.15, -1.2], out)
    back = curve([-2.0, -1.2, -0.75, -0.75, -1.22], out)
    x, y = back + (front - back) * chord, span * (3.5 - 0.25 * sin(t - 1.4) ** 2)
    z = out ** 1.8 * (0.2 + 1.25 * sin(t - 1.6 * out + 0.3 * x)) + sin(turn) * (0.14 * (1 - out) + 0.5 * np.exp(-(span / 0.25) ** 2))
    colour = mix("#1230b8", "#22b8ff", ramp(out, 0.05, 0.8))
    colour = mix(colour, "#ffffff", ramp(np.abs(chord - 0.84 + 0.3 * out), 0.07, 0.04) * ramp(out, 0.1, 0.16))
    colour = mix(colour, "#b0fff8", ramp(sin(out * 36) * sin(chord * 22), 0.55, 0.8) * (chord < 0.7 - 0.3 * out) * (0.7 + 0.3 * sin(t - 6 * out)))
    colour = mix(colour, "#eefaff", ramp(sin(turn), 0.25, 0.1))
    hide = Hide("#1230b8", "#2a78f0", "#ffffff", relief=0.01)
    with fig.at((0, 0, 0.5 - 0.18 * sin(t - 0.6)), pitch=16):
        fig.surface(np.stack([x, y, z], -1), colour, closed=True)
        tail = [(-3.3, 0.7 * sin(t - 2), 2.2), (-3.2, 0.5 * sin(t - 1), 1.2), (-2.4, 0.2 * sin(t), 0.5), (-1.4, 0, 0.1), (0, 0, 0.25), (1.2, 0, 0.1)]
        ridge = fig.body(tail, [0.06, 0.1, 0.16, 0.36, 0.45, 0.4], hide, (16, 8))
        spines(fig, ridge, (0.3, 0.88), 8, 0.6, "#22b8ff", "#ffffff")
        fig.crystal(tail[0], np.add(tail[0], (0.1, 0, 0.9)), 0.2, "#40e0ff", "#ffffff", LIT)
        fig.ball((1.8, 0, 0), (0.2, 0.55, 0.16 + 0.06 * sin(t)), GUMS)
        for _ in fig.both_sides():
            fig.tube([(1.3, 0.7, 0.05), (2.2, 0.85, 0.05), (2.75, 0.5 + 0.15 * sin(t), 0.1)], [0.3, 0.24, 0.06], hide.flank, "#ffffff", tall=1.3)
            eye(fig, (1.3, 0.62, 0.36), 0.24, "#ffd820", hide.back, yaw=40, pitch=35)


def elmato(fig, t):
    """A hammerhead in tiger stripes."""
    hide = Hide("#b85a1c", "#e8a850", "#fff4dc", "#42201a", bands=3.4, relief=0.006, belly_line=-0.2)
    plain = replace(hide, bands=0, belly_line=-2)
    spine = [(-3.0, 0.8 * sin(t - 2), 0.5), (-2, 0.4 * sin(t - 1), 0.15), (-0.6, 0.1 * sin(t), 0.25), (0.9, -0.12 * sin(t), 0.65), (2.2, 0.1 * sin(t), 1.35)]
    body = fig.body(spine, [0.18, 0.5, 0.95, 1.02, 0.62], hide, (26, 16))
    for along, size in ((0.6, 2.0), (0.24, 0.7)):
        with fig.at(body.at(along, 0, -0.15), roll=90):
            flipper(fig, plain, size, size * 0.36, sweep=0.55)
    for roll, size in ((90, 2.0), (-90, 1.1)):
        with fig.at(spine[0], yaw=-30 * sin(t - 2.8), roll=roll):
            flipper(fig, plain, size, size * 0.22, sweep=0.6)
    for side in fig.both_sides():
        with fig.at((0.7, 0.7, 0.25), yaw=10 * side * sin(t), roll=2 + 10 * side * cos(t)):
            flipper(fig, plain, 2.0, 0.52, sweep=0.6)
    with fig.at(spine[-1], yaw=13 * sin(t + 0.6), pitch=30, roll=6 * cos(t)):
        fig.body([(0.2, -1.55, 0), (0.55, 0, 0.1), (0.2, 1.55, 0)], [0.42, 0.42, 0.58, 0.42, 0.42], plain, (12, 10), tall=0.55, side=-X)
        lower_jaw(fig, plain, (-0.8, 0, -0.5), 1.3, 0.7, 34 + 14 * sin(t), 0.34)
        for _ in fig.both_sides():
            eye(fig, (0.3, 1.75, 0.08), 0.27, "#b8ff40", hide.mark, yaw=45, pitch=15)
            for y in (0.1, 0.35, 0.6):
                fig.spike((0.85 - y * 0.2, y, -0.05), (0.9 - y * 0.2, y, -0.55), 0.1, IVORY)


def lion_face(fig, hide, gape):
    fig.body([(-0.2, 0, 0), (0.25, 0, 0)], [0.95, 0.9], hide, (5, 14))
    fig.tube([(0.6, 0, 0.4), (1.3, 0, 0.08)], [0.32, 0.26], hide.flank, tall=0.8)
    fig.ball((1.48, 0, 0.1), (0.16, 0.26, 0.15), "#40181c")
    lower_jaw(fig, replace(hide, back=hide.belly, flank=hide.belly), (0.2, 0, -0.5), 1.0, 0.55, gape, 0.22)
    for _ in fig.both_sides():
        fig.ball((1.15, 0.27, -0.17), (0.38, 0.36, 0.28), hide.belly)
        fig.spike((1.25, 0.36, -0.3), (1.25, 0.38, -1.0), 0.12, IVORY)
        eye(fig, (0.76, 0.43, 0.42), 0.19, "#50ffb0", "#7a3410", yaw=25)
        fig.ball((0.1, 0.75, 0.75), (0.14, 0.28, 0.3), hide.back)


def azzlann(fig, t):
    """A lion in front and a fish behind."""
    fur = Hide("#e0921c", "#f8c040", "#fff2c8", relief=0.012)
    scales = Hide("#12846a", "#48c078", "#ffe898", "#ffd040", spots=0.16)
    tail = [(-3.5 + 0.3 * sin(t), 0.5 * cos(t), 2.0), (-3.5, 0.25 * cos(t + 1), 0.7), (-2.3, 0, 0.1), (-0.9, 0, 0.25), (0.2, 0, 0.6)]
    crest(fig, fig.body(tail, [0.2, 0.45, 0.8, 1.05, 1.1], scales, (22, 16)), (0.2, 0.9), (0.4, 0.9, 0.8), "#c8341a", "#ffb030", 8, "#7a2010")
    with fig.at(tail[0], yaw=180, pitch=45 + 22 * sin(t - 1), roll=25):
        fan(fig, 1.7, 110, "#c8341a", "#ffc840", 6, "#7a2010", fork=0.35)
    fig.body([(0.3, 0, 0.3), (1.0, 0, 1.2), (1.3, 0, 2.3)], [1.2, 1.15, 0.9], fur, (10, 16))
    for side in fig.both_sides():
        paw = np.array([2.7 + 0.35 * side * cos(t), 1.35, 0.5 + 0.5 * side * sin(t)])
        fig.body([(0.9, 0.9, 1), (1.6, 1.45, 0.4), paw], [0.58, 0.42, 0.46], fur, (8, 8))
        for y in (-0.27, 0, 0.27):
            fig.spike(paw + (0.25, y, 0.1), paw + (0.85, y * 1.5, -0.2), 0.12, IVORY, bend=(0.05, 0, 0.12))
    with fig.at((1.6, 0, 2.7), yaw=10 * sin(t), pitch=20 + 5 * cos(t), scale=1.1):
        lion_face(fig, fur, 28 + 18 * cos(t))
        for layer, (root, tip) in enumerate((("#c85a14", "#ffb030"), ("#98300e", "#f07c1c"), ("#6a1c0c", "#c84814"))):
            for lock in range(17):
                angle = 2 * np.pi * (lock + layer / 2) / 17
                out = np.array([0, cos(angle), sin(angle)])
                end = out * (1.6 + 0.22 * layer + 0.25 * scatter(lock, layer)) - X * (0.4 + 0.6 * layer + 0.2 * sin(t + lock))
                fig.spike(out * 0.7 - X * 0.35 * layer, end, 0.38, root, tip, bend=(0.22, 0, 0), finish=MATTE)


def angler(fig, variant):
    hide = (Hide("#3c2460", "#7850a0", "#d8b8c8", "#6cffd8", spots=0.07), Hide("#5c1820", "#b04430", "#f0c898", "#ffd860", spots=0.07))[variant]
    fins = (hide.back, ("#ff6ca0", "#ffa838")[variant])
    with fig.at((0, 0, 0.45), pitch=16):
        body = fig.body([(-2.7, 0.4, 1.0), (-1.6, 0.1, 0.4), (-0.4, 0, 0.5), (0.5, 0, 0.9)], [0.25, 0.8, 1.55, 1.45], hide, (14, 24), tall=0.9)
        crest(fig, body, (0.25, 0.85), (0.6, 1.2, 0.9), *fins, 5, BONE)
        with fig.at((-2.7, 0.4, 1.0), yaw=160, pitch=25, roll=55):
            fan(fig, 1.4, 100, *fins, 5, hide.back)
        fig.ball((1.05, 0, 0.25), (0.85, 1.25, 0.8), "#3a0612", sides=20)
        fig.ball((1.4, 0, -0.3), (1.15, 1.3, 0.3), GUMS, sides=20)
        for centre, lean, reach, count, fang in (((0.7, 0, 0.55), 32, 1.3, 9, -0.7), ((0.9, 0, -0.1), -6, 1.7, 10, 1.05)):
            with fig.at(centre, pitch=lean):
                fig.body([around(a, 1) * (reach, 1.42, 0) for a in range(-100, 101, 25)], [0.24], hide, (16, 6), side=Z)
                for index, angle in enumerate(np.linspace(-78, 78, count)):
                    root = around(angle, 1) * (reach, 1.4, 0)
                    fig.spike(root, root + Z * fang * (1 - 0.3 * (index % 2)), 0.14, BONE, IVORY, around(angle, 0.2))
        for _ in fig.both_sides():
            eye(fig, (0.8, 0.85, 1.8), 0.36, "#f0ffb0", hide.back, yaw=35, pitch=15)
            with fig.at((-0.3, 1.4, 0.1), yaw=115, pitch=15, roll=-15):
                fan(fig, 1.4, 75, *fins, 4, hide.back)
        fig.tube([(0.4, 0, 2.1), (1.1, 0, 3.5), (2.4, 0, 3.6), (3.0, 0, 2.7)], [0.13, 0.06], hide.flank)
        fig.ball((3.05, 0, 2.5), 0.34, hide.mark, GLOW)

"""Creatures of many legs: crab, kraken and mosquito."""
import numpy as np
from numpy import cos, sin

from anatomy import IVORY, PUPIL, barnacles, eye
from kit.sculpt import GLOSS, ICE, LIT, Hide, X, Z, around, scatter


def pincer(fig, hide, gape):
    fig.body([(0, 0, 0), (0.9, 0, 0)], [0.42, 0.68, 0.55], hide, (6, 12), tall=0.75)
    for side in fig.both_sides():
        with fig.at((0.9, 0.25, 0), yaw=gape if side > 0 else 4):
            finger = fig.tube([(0, 0, 0), (0.8, 0.18, 0), (1.5, -0.2, 0)], [0.38, 0.28, 0.03], hide.flank, "#fff0d0")
            for along in (0.3, 0.5, 0.7):
                fig.spike(finger.at(along, -90, -0.05), finger.at(along, -90, 0.2), 0.09, IVORY)


def trankus(fig, t):
    hide = Hide("#c42414", "#f4601e", "#ffdca0", "#ffb060", spots=0.16, relief=0.03)
    with fig.at((0, 0.12 * sin(t), 0.8 + 0.1 * cos(2 * t)), pitch=12, roll=4 * sin(t)):
        shell = fig.body([(-0.55, 0, 0), (0.45, 0, 0)], [1.05, 1.25, 1.15], hide, (6, 26), wide=1.55, tall=0.72)
        barnacles(fig, [shell.at(scatter(i), 70 * scatter(i, 1) - 50, 0.03) for i in range(6)])
        fig.ball((1.3, 0, 0), (0.12, 0.45, 0.14 + 0.06 * sin(2 * t)), "#4a0c0c")
        for side in fig.both_sides():
            for along, angle in ((0, 75), (0.35, 72), (0.7, 72), (1, 62), (0.2, 40), (0.8, 35)):
                fig.spike(shell.at(along, angle, -0.1), shell.at(along, angle, 0.6), 0.2, hide.back, IVORY)
            fig.tube([(1.0, 0.4, 0.4), (1.2, 0.5, 1.1)], [0.14], hide.flank)
            eye(fig, (1.2, 0.5, 1.2), 0.3, "#fff4b0", hide.back, yaw=8, pitch=25)
            for leg in range(4):
                angle, step = 85 + 22 * leg + 8 * side * sin(t + leg * 2), max(side * cos(t + leg * 2), 0)
                knee, foot = around(angle, 2.7, 0.6 + 0.35 * step), around(angle + 4, 3.6, -1.1 + 0.6 * step)
                fig.tube([around(angle, 1.2, -0.1), knee], [0.26, 0.3, 0.2], hide.back, hide.flank, side=Z)
                fig.spike(knee, foot, 0.24, hide.flank, hide.belly, around(angle, 0.25, 0.15))
            wrist = (1.6, 2.3, 0.5 + 0.3 * side * sin(t))
            fig.body([(0.6, 1.4, -0.1), (0.9, 2.3, 0), wrist], [0.34, 0.38], hide, (6, 8), side=-X)
            with fig.at(wrist, yaw=-22, pitch=15 + 18 * side * sin(t), scale=1.05 + 0.14 * side):
                pincer(fig, hide, 22 + 22 * side * cos(2 * t))


def tentacle(fig, hide, t, length, curl):
    """An arm that leaves along +x, dips into the sea and curls up; its suckers show on the outside of the curl."""
    along = np.linspace(0, 1, 14)
    slope = np.radians(-26 + 40 * along + curl * along ** 3.2 + 42 * along * sin(t - 4 * along))
    steps = np.stack([cos(slope), along * (0.7 * cos(t - 4 * along) + 1.3 * along - 0.5), sin(slope)], -1) * length / len(along)
    arm = fig.body(np.cumsum(steps, 0), [0.62, 0.5, 0.36, 0.22, 0.06], hide, (20, 7))
    for place in np.linspace(0.35, 0.95, 11):
        for angle in (135, -135):
            fig.ball(arm.at(place, angle), 0.2 - 0.14 * place, "#fff0dc", sides=6)


def octalus(fig, t):
    hide = Hide("#8c1c6c", "#d83c5c", "#ffb4a0", "#ff98b8", spots=0.18, relief=0.02, belly_line=-0.55)
    swell = 1 + 0.05 * sin(t)
    with fig.at((0, 0, 0.12 * sin(t))):
        mantle = Hide(hide.back, "#b82c68", hide.flank, hide.mark, spots=0.25, relief=0.02, belly_line=-2)
        fig.body([(0.2, 0, 0.3), (0.1, 0, 1.5), (-0.4, 0, 2.6), (-1.0, 0, 3.3)], [1.3, 1.05, 1.45 * swell, 1.25 * swell], mantle, (14, 24))
        for _ in fig.both_sides():
            eye(fig, (0.95, 0.68, 1.4), 0.44, "#ffd428", hide.back, yaw=30)
        fig.spike((1.2, 0, 0.75), (1.8, 0, 0.3), 0.26, PUPIL, "#6a4a3a", (0.1, 0, 0.15))
    for arm in range(8):
        angle = 22.5 + 45 * arm
        with fig.at(around(angle, 0.7, 0.65), yaw=angle):
            tentacle(fig, hide, t + arm * 2.4, 5.6 - 0.7 * cos(np.radians(angle)) + 0.5 * (arm % 2), 250)


def mosquito(fig, t):
    hide = Hide("#5c5424", "#98883c", "#d8c888", "#302410", spots=0.2, relief=0.03)
    belly = Hide("#b81420", "#f04828", "#ffb070", "#2c1c14", bands=3, relief=0.01)
    with fig.at((0, 0, 3.6 + 0.15 * sin(t))):
        thorax = fig.body([(-0.3, 0, 0.1), (0.5, 0, 0.15)], [0.65, 0.78, 0.6], hide, (5, 14))
        fig.body([(-3.4, 0, -0.7 + 0.25 * sin(t)), (-2.2, 0, 0), (-0.8, 0, 0)], [0.08, 0.66, 0.82, 0.66, 0.34], belly, (15, 12))
        fig.ball((1.3, 0, 0.05), 0.48, hide.back)
        fig.spike((1.6, 0, 0), (3.9, 0, -0.8), 0.14, hide.mark, "#ff4030")
        for hair in range(16):
            place = scatter(hair), 150 * scatter(hair, 1) - 75
            fig.spike(thorax.at(*place), thorax.at(*place, 0.45) - X * 0.15, 0.05, hide.mark)
        for _ in fig.both_sides():
            fig.ball((1.45, 0.36, 0.25), 0.38, "#70e020", LIT)
            fig.ball((1.66, 0.5, 0.42), 0.15, PUPIL, GLOSS)
            fig.spike((1.6, 0.12, 0.45), (2.5, 0.6, 1.2 + 0.15 * cos(t)), 0.06, hide.mark, hide.belly, (0, 0, 0.25))
            for leg, angle in enumerate((45, 95, 140)):
                knee, foot = around(angle, 1.7, 0.1), around(angle + 8 + 6 * sin(t + leg), 2.3, -2.0)
                fig.tube([around(angle, 0.4, -0.3), knee], [0.11, 0.08], hide.mark, hide.flank, side=Z)
                fig.spike(knee, foot, 0.1, hide.belly, hide.mark)
            with fig.at((0.1, 0.3, 0.7), yaw=22 + 10 * cos(2 * t), roll=22 + 36 * sin(2 * t)):
                fig.tube([(0, 0, 0), (0, 3.1, 0)], [0.1, 0.4, 0.62, 0.5], "#9cc4cc", "#f0fcff", ICE, tall=0.03, side=-X)
                for x in (-0.36, 0, 0.36):
                    fig.tube([(0, 0, 0.03), (x, 2, 0.03), (x * 0.7, 3.3, 0.03)], [0.035, 0.02], "#506060", side=X)

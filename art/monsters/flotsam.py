"""What is harpooned without being alive: wrecks and the chest in the ice."""
import numpy as np
from numpy import cos, sin

from anatomy import barnacles
from kit import palette, props
from kit.props import weathered
from kit.sculpt import ICE, MATTE, METAL, Z, around, scatter

STRAKES = 7


def broken_hull(fig, paint, bluntness):
    """The end of a ship, torn off at x = -2; its tip is at x = 2.6."""
    def side(x, height):
        beam = 1.35 * (1 - np.clip((x + 0.6) / 3.2, 0, 1) ** 2.3 * (1 - bluntness))
        return np.stack([x + 0.3 * height, beam * (0.35 + 0.65 * sin(height * np.pi / 2)), 1.9 * height - 0.9 + 0 * x], -1)

    for mirror in fig.both_sides():
        for strake in range(STRAKES):
            x = np.linspace(-2 + 1.3 * scatter(strake, mirror), 2.6, 14)
            colour = paint if strake == STRAKES - 2 else weathered(palette.WOOD, strake)
            fig.surface([side(x, (strake + share) / STRAKES) + (0, lap, 0) for share, lap in ((0, 0), (0.1, 0.06), (1, 0))], colour, MATTE, smooth=False)
        fig.tube(side(np.linspace(-0.9, 2.6, 6), 1), [0.1], palette.PALE_WOOD, finish=MATTE)
        for x in (-2.4, -1.8, -1.2):
            fig.tube([side(np.array(x), height) for height in (0, 0.5, 1.15)], [0.12, 0.08], palette.DARK_WOOD, palette.WOOD, MATTE)
        barnacles(fig, [side(np.array(2 * scatter(i)), 0.3 + 0.2 * scatter(i, 1)) for i in range(6)])
    for plank, y in enumerate(np.linspace(-1.1, 1.1, 8)):
        start, end = -1.2 + 1.2 * scatter(plank, 3), 2.75 - (1 - bluntness) * 1.6 * abs(y) ** 1.6
        fig.box(((start + end) / 2, y, 0.75), (end - start, 0.27, 0.1), weathered("#b88448", plank))


def torn_mast(fig, cloth):
    fig.tube([(0, 0, 0), (0, 0, 3.3)], [0.17, 0.13], palette.WOOD, finish=MATTE)
    fig.spike((0, 0, 3.3), (0.05, 0, 3.9), 0.12, palette.PALE_WOOD)
    with fig.at((0.2, 0, 2.9), roll=14):
        fig.tube([(0, -1.3, 0), (0, 1.3, 0)], [0.08], palette.DARK_WOOD, finish=MATTE)
        hem = [(0.5 + 0.25 * sin(y * 5), y, -0.9 - 1.1 * scatter(y)) for y in np.linspace(-1.2, 1.2, 6)]
        fig.fin([(0.05, -1.2, 0), (0.05, 1.2, 0)], hem, cloth, palette.linear(cloth) * 0.7, 5, 0.35, finish="cloth")


def wreck(fig, variant):
    """A bow or a stern, among its cargo."""
    with fig.at((0, 0, 0.55), pitch=(24, 17)[variant], roll=(-24, 22)[variant]):
        broken_hull(fig, ("#1c6c78", palette.CRIMSON)[variant], (0, 0.7)[variant])
        with fig.at((0.3, 0, 0.7), yaw=(-55, 55)[variant], pitch=-4, scale=1.15):
            torn_mast(fig, (palette.CANVAS, "#e0c8a0")[variant])
        if variant == 0:
            fig.tube([(2.2, 0, 0.9), (3.8, 0, 1.4)], [0.14, 0.07], palette.WOOD, finish=MATTE)
            fig.tube([(3.6, 0, 1.35), (2, 0, 2.1), (0.5, 0, 4.3)], [0.03], palette.ROPE)
        else:
            fig.box((2.1, 0, 0.6), (1.5, 2.1, 1.9), palette.WOOD)
            for plank in range(6):
                fig.box((2.1, 0.38 * plank - 0.95, 1.6), (1.7, 0.37, 0.12), weathered(palette.PALE_WOOD, plank, 2))
            for y in (-0.65, 0, 0.65):
                fig.box((2.86, y, 0.95), (0.06, 0.55, 0.7), palette.BRASS, METAL)
                fig.box((2.9, y, 0.95), (0.06, 0.38, 0.52), "#173848", ICE)
    with fig.at((0.2, (-2.2, 2.2)[variant], 0.12), yaw=30, pitch=70):
        props.barrel(fig)
    with fig.at((-2.2, (-1.6, 1.6)[variant], 0.15), yaw=20, pitch=15, roll=10):
        fig.box((0, 0, 0), (0.85, 0.85, 0.85), palette.PALE_WOOD, bevel=0.07)
    for plank, angle in enumerate((60, 175, 310)):
        with fig.at(around(angle, 2.4, 0.04), yaw=170 * scatter(plank)):
            fig.box((0, 0, 0), (1.3, 0.26, 0.12), weathered(palette.PALE_WOOD, plank))


def ice_chest(fig, stage):
    """Each stage has lost more of the ice that holds the chest, and the floe has split further."""
    for wedge in range(7):
        angle = wedge * 360 / 7
        with fig.at(around(angle, 1.15 + 0.2 * stage, 0), yaw=angle * 3, pitch=5 * stage):
            fig.lathe([(0.7, -0.9), (1.12 - 0.12 * stage, 0), (1.0 - 0.12 * stage, 0.32), (0, 0.36)],
                      np.array([palette.linear(c) for c in ("#3ca8e0", "#68c8f0", "#c8ecff", "#ffffff")])[:, None], ICE, 5, False)
    with fig.at((0, 0, 0.3)):
        props.chest(fig, props.ChestLook("#8a4820", palette.BRASS, palette.GOLD), (0, 12, 62)[stage])
        if stage > 0:
            props.hoard(fig)
    for shard in range(20):
        angle = 25 + shard * 310 / 19
        whole = scatter(shard, 5) > (0, 0.55, 0.9)[stage]
        height = (1.9 - 0.8 * cos(np.radians(angle))) * (0.7 + 0.5 * scatter(shard)) * (1 if whole else 0.32)
        root = around(angle, 1) * (1.15, 1.5, 0)
        fig.crystal(root, root * (1.0 + 0.5 * scatter(shard, 1)) + Z * (0.3 + height), 0.36, "#0880e0", "#a8ecff")
    for lump in range((9, 3, 0)[stage]):
        root = np.array([0.8 * scatter(lump, 2) - 0.3, lump * 0.27 - 1.1, 1.8])
        fig.crystal(root, root + (0.5 - scatter(lump), root[1] * 0.4, 1.1), 0.42, "#28a8f0", "#c8f4ff")

"""The five towers, from a timber lookout to a citadel, and what a siege does to them. South is -y."""
import numpy as np

from kit import palette, props
from kit.palette import linear, mix
from kit.props import weathered
from kit.sculpt import GLOSS, LIT, MATTE, METAL, Z, around, ramp, scatter

COURSE = 0.85
SOUTH = -90
SOOT = "#1c1614"


def footing(fig, colour):
    fig.lathe([(4.0, 0), (3.8, 0.3), (0, 0.4)], linear(colour) * 0.8, sides=14, smooth=False)
    for rock in range(26):
        with fig.at(around(rock * 13.85, 3.55 + 0.2 * scatter(rock), 0.1), yaw=rock * 50, pitch=30 * scatter(rock, 1)):
            size = 0.35 + 0.35 * scatter(rock, 2)
            fig.lathe([(size, -0.2), (size, size * 0.6), (size * 0.5, size * 1.1), (0, size * 1.1)], weathered(colour, rock), sides=5, smooth=False)


def ring_of_blocks(fig, radius, z, height, colour, shift=0, every=1):
    count = 2 * max(round(radius * 3), 4)
    for block in range(0, count, every):
        with fig.at(yaw=360 * (block + shift) / count):
            size = (0.5, 2 * np.pi * radius / count * 1.02, height)
            fig.box((radius - 0.25 + 0.05 * scatter(block, z), 0, z + height / 2), size, weathered(colour, block, z), bevel=0.07)


def drum(fig, radius, bottom, top, stone, trim, batter=0.25):
    """A round wall that ends in a planked fighting deck with battlements."""
    courses = round((top - bottom) / COURSE)
    height = (top - bottom) / courses
    fig.lathe([(radius - 0.45, bottom), (radius - 0.45, top - 1.6), (0, top - 1.6)], SOOT)
    for course in range(courses):
        ring_of_blocks(fig, radius + batter * (1 - course / courses), bottom + course * height, height, stone, course / 2)
    ring_of_blocks(fig, radius + 0.3, top, 0.55, trim)
    ring_of_blocks(fig, radius + 0.3, top + 0.55, 0.75, stone, 0.5, every=2)
    deck(fig, radius, top + 0.2)


def deck(fig, radius, z):
    for plank, x in enumerate(np.arange(-radius + 0.25, radius - 0.1, 0.5)):
        half = np.sqrt(radius ** 2 - x * x)
        for side in (-1, 1):
            fig.box((x, side * half / 2, z), (0.47, half, 0.16), weathered("#b07c44", plank, side))


def roof(fig, radius, z, height, colour, finish=MATTE):
    """A cone of overlapping tiles on rafters."""
    for rafter in range(8):
        fig.tube([around(rafter * 45, radius - 0.3, z), Z * (z + height - 0.4)], [0.08], palette.DARK_WOOD, finish=MATTE)
    rows = max(round(height / 0.55), 3)
    slope = np.degrees(np.arctan2(height, radius))
    for row in range(rows):
        reach = radius * (1 - (row + 0.4) / rows)
        count = max(round(reach * 12), 6)
        for tile in range(count):
            with fig.at(around(360 * (tile + row / 2) / count, reach, z + height * row / rows), 360 * (tile + row / 2) / count, 10 - slope):
                fig.box((0, 0, 0), (1.4 * np.hypot(radius, height) / rows, 7 * reach / count + 0.05, 0.1), weathered(colour, tile, row), finish)
    fig.ball((0, 0, z + height), 0.24, palette.GOLD, METAL)


def turret(fig, radius, bottom, top, stone, tiles, finish=MATTE):
    fig.lathe([(radius - 0.4, bottom), (radius - 0.4, top)], SOOT)
    for course, z in enumerate(np.arange(bottom, top - COURSE / 2, COURSE)):
        ring_of_blocks(fig, radius, z, COURSE, stone, course / 2)
    opening(fig, SOUTH, radius, top - 2.1, 0.4, 1.0, "#ffc850", LIT)
    roof(fig, radius + 0.35, top + 0.3, radius * 2.3, tiles, finish)


def opening(fig, angle, radius, z, width, height, colour, finish=MATTE):
    """An arched door or window in a round wall."""
    with fig.at(around(angle, radius, z), yaw=angle):
        for grow, depth, paint, look in ((0.3, 0.2, "#4a4038", MATTE), (0, 0.3, colour, finish)):
            fig.box((0, 0, height / 2), (depth, width + grow, height), paint, look)
            fig.ball((0, 0, height), (depth / 1.6, (width + grow) / 2, (width + grow) * 0.7), paint, look)


def guns(fig, angles, radius, z, metal=palette.IRON):
    for angle in angles:
        with fig.at(around(SOUTH + angle, radius, z + 1.05), yaw=SOUTH + angle, scale=1.15):
            fig.box((-0.25, 0, -0.4), (1.1, 0.75, 0.5), "#7c2c1c")
            with fig.at(pitch=-76):
                fig.lathe([(0, -0.9), (0.34, -0.7), (0.36, -0.2), (0.3, -0.15), (0.24, 1.1), (0.33, 1.2), (0.33, 1.35), (0.19, 1.35)], metal, METAL, 12)
                fig.lathe([(0.2, 1.34), (0, 1.3)], "#000000", sides=12)
                fig.lathe([(0.33, 0.3), (0.33, 0.45)], palette.BRASS, METAL, 12)


def flag(fig, place, height, colour):
    with fig.at(place):
        fig.tube([(0, 0, 0), (0, 0, height)], [0.07], palette.DARK_WOOD)
        fly = [(1.9, 0.1, height - 0.3), (1.3, -0.2, height - 0.9), (1.9, -0.4, height - 1.5)]
        hoist = np.array([(0, 0, height - 0.1), (0, -0.15, height - 0.8), (0, -0.3, height - 1.5)])
        out = np.linspace(0, 1, 14)[:, None, None]
        fig.surface(hoist + (fly - hoist) * out + np.sin(out * 9) * (0, 0.14, 0), colour, "cloth")


def banner(fig, angle, radius, top, colour):
    with fig.at(around(SOUTH + angle, radius, top), yaw=SOUTH + angle):
        fig.surface([[(0.02 * row ** 2, y, -row - (row == 2) * (0.9 - abs(y))) for y in (-0.45, 0, 0.45)] for row in range(3)], colour, "cloth")
        fig.ball((0.06, 0, -1.4), (0.06, 0.24, 0.42), palette.GOLD, GLOSS)


def lookout(fig):
    footing(fig, "#b8a078")
    for corner in (45, 135, 225, 315):
        foot, next_foot = around(corner, 2.8), around(corner + 90, 2.8)
        fig.tube([foot, around(corner, 2.1, 6.4)], [0.28], palette.WOOD, finish=MATTE)
        for start, end in ((foot, around(corner + 90, 2.25, 5)), (next_foot, around(corner, 2.25, 5))):
            fig.tube([start, end], [0.14], palette.PALE_WOOD, finish=MATTE)
    for stake in range(40):
        if abs(stake * 9 - 270) > 14:
            fig.tube([around(stake * 9, 3.1), around(stake * 9, 3.2, 1.7 + 0.5 * scatter(stake))], [0.24, 0.24, 0.24, 0.24, 0.03], weathered(palette.WOOD, stake), palette.PALE_WOOD, MATTE)
    for rung in range(8):
        fig.box((0, -3.4 + rung * 0.13, 0.6 + rung * 0.75), (0.9, 0.12, 0.14), palette.PALE_WOOD)
    deck(fig, 2.5, 6.4)
    for board in range(30):
        with fig.at(yaw=board * 12):
            fig.box((2.5, 0, 6.6), (0.14, 0.5, 1.2 + 0.25 * scatter(board)), weathered(palette.WOOD, board))
    with fig.at((0, 0.9, 0)):
        for post in (45, 135, 225, 315):
            fig.tube([around(post, 1.3, 6.4), around(post, 1.3, 9.6)], [0.13], palette.WOOD, finish=MATTE)
        roof(fig, 1.9, 9.4, 2.2, "#d8b058")
        flag(fig, (0, 0, 11.6), 2.2, palette.CRIMSON)
    guns(fig, (-35,), 1.6, 6.5)


def watchtower(fig):
    footing(fig, palette.STONE)
    drum(fig, 2.5, 0.3, 7, "#a8a090", "#7c7468", batter=0.7)
    opening(fig, SOUTH, 3.1, 0.4, 1.2, 1.7, palette.WOOD)
    for angle in (-45, 45):
        opening(fig, SOUTH + angle, 2.8, 3.4, 0.35, 1, "#ffc850", LIT)
    guns(fig, (-50, 50), 1.7, 7.2)
    flag(fig, (0, 0.9, 7), 5.5, palette.CRIMSON)
    with fig.at((-0.9, 1.1, 7.9)):
        props.barrel(fig)


def keep(fig):
    stone = "#dcb87c"
    footing(fig, "#b09870")
    drum(fig, 2.9, 0.3, 6.5, stone, "#a8643c", batter=0.5)
    opening(fig, SOUTH, 3.35, 0.4, 1.3, 1.7, palette.WOOD)
    for angle in (-42, 42):
        banner(fig, angle, 3.3, 5.2, "#1c8c5c")
    guns(fig, (-62, 0, 62), 2.1, 6.7)
    with fig.at((0, 0.8, 0)):
        turret(fig, 1.45, 6.7, 10.1, stone, "#d0502c")
        flag(fig, (0, 0, 13.6), 2.2, "#1c8c5c")


def bastion(fig):
    stone, slate = "#c4c8cc", "#2c68c0"
    footing(fig, "#8c9098")
    drum(fig, 3.2, 0.3, 5.2, stone, "#6c7888", batter=0.4)
    opening(fig, SOUTH, 3.55, 0.4, 1.4, 1.6, palette.DARK_WOOD)
    for angle in (-36, 36):
        banner(fig, angle, 3.6, 4.5, slate)
    guns(fig, (-58, -20, 20, 58), 2.5, 5.4)
    with fig.at((0, 0.7, 0)):
        drum(fig, 1.9, 5.4, 9.2, stone, "#6c7888", batter=0.1)
        turret(fig, 1.15, 9.3, 11.85, stone, slate)
        flag(fig, (0, 0, 14.6), 1.9, palette.GOLD)


def citadel(fig):
    stone, gold = "#5c5868", "#f0b028"
    footing(fig, "#58545c")
    drum(fig, 3.2, 0.3, 5.6, stone, gold, batter=0.45)
    opening(fig, SOUTH, 3.6, 0.4, 1.5, 1.7, "#ff8a24", LIT)
    for angle in (-34, 34):
        banner(fig, angle, 3.65, 4.9, palette.CRIMSON)
    guns(fig, (-52, 0, 52), 2.5, 5.8, palette.BRASS)
    for x in (-3.1, 3.1):
        with fig.at((x, 0.7, 0)):
            turret(fig, 1.0, 0.3, 9.6, stone, palette.CRIMSON)
    with fig.at((0, 0.7, 0)):
        drum(fig, 1.85, 5.8, 9.8, stone, gold, batter=0.1)
        guns(fig, (-42, 42), 1.4, 9.9, palette.BRASS)
        turret(fig, 1.15, 10, 12.55, stone, gold, GLOSS)
        flag(fig, (0, 0, 15.2), 1.4, palette.CRIMSON)


def besiege(fig, breaches, stone):
    """Knocks out every piece within the (centre, radius) breaches, and leaves soot, fire and rubble."""
    def clearance(points):
        return np.min([np.linalg.norm(points - centre, axis=-1) - radius for centre, radius in breaches], axis=0)

    fig.patches = [patch._replace(colours=mix(SOOT, patch.colours, 0.2 + 0.6 * ramp(clearance(patch.points), -0.2, 1.5)))
                   for index, patch in enumerate(fig.patches)
                   if clearance(patch.points.mean(0)) > 0.5 * scatter(index) - 0.2 or np.allclose(patch.colours, linear(SOOT))]
    for index, (centre, radius) in enumerate(breaches[:-1]):
        with fig.at(np.multiply(centre, (0.85, 0.85, 1)) - Z * radius * 0.6):
            props.flames(fig, 1.25, index)
    for block in range(22):
        with fig.at(around(SOUTH + 150 * scatter(block) - 75, 3.5 + 0.5 * scatter(block, 1), 0.6 + 0.4 * scatter(block, 2)), block * 47, block * 31):
            fig.box((0, 0, 0), (0.7, 0.45, 0.4), weathered(stone, block) * 0.7)


# The design, its rubble, and its breaches; the last breach takes the top off and does not burn.
LEVELS = [
    (lookout, palette.WOOD, [((1.7, -1.3, 7), 1.4), ((-2.2, -2.2, 1.6), 1.1), ((1.1, 0.6, 11.7), 2.5)]),
    (watchtower, "#a8a090", [((1.9, -1.6, 7.2), 1.9), ((-1.9, -2.2, 3.2), 1.1), ((0.8, 0.9, 11.6), 1.2)]),
    (keep, "#dcb87c", [((-2.1, -2, 6.6), 1.8), ((2.3, -2.3, 2.8), 1.2), ((1.2, 0.3, 13.6), 3.4)]),
    (bastion, "#c4c8cc", [((2.3, -2.3, 5.3), 1.9), ((-1.4, -0.6, 9.4), 1.3), ((1.0, 0.3, 15), 3.5)]),
    (citadel, "#5c5868", [((-2.2, -2.4, 5.6), 1.9), ((3.1, 0.5, 10.8), 2.2), ((-1.0, 0.3, 15.5), 3.4)]),
]

"""The trees, rocks and houses of the islands, as meshes. Each builder takes a random generator and a climate."""
import numpy as np

from kit import palette, paths
from kit.mesh import Mesh, box, grid, join, lathe, prism, sphere, spline, tube, unit
from kit.palette import linear, mix

PIXELS_PER_UNIT = 30
RENDERS = paths.SCRATCH / "props"


def leaf(length, width, lift, droop, colours, teeth=14):
    """An arching frond along +x with a notched edge."""
    along = np.linspace(0, 1, teeth)
    spine = np.stack([length * along, 0 * along, length * (lift * along - droop * along ** 2)], 1)
    half = width * np.sin(np.pi * (0.08 + 0.92 * along)) ** 0.7 * np.where(np.arange(teeth) % 2, 1, 0.55)
    sides = [spine + half[:, None] * (0.5, side, -0.35) for side in (-1, 1)]
    blade = grid(np.stack([sides[0], spine, sides[1]], 1), colours[0]).faceted()
    return blade.painted(lambda points, _: mix(*colours, points[:, 0] / length))


def rosette(rng, count, length, lift, droop, colours):
    return join(leaf(length * rng.uniform(0.85, 1.1), length * 0.17, lift + rng.uniform(-0.15, 0.15), droop, colours)
                .turned(z=360 * (i + rng.uniform(0, 0.6)) / count) for i in range(count))


def palm(rng, _):
    top = np.array([rng.uniform(0.7, 1.5) * rng.choice([-1, 1]), rng.uniform(0, 0.6), rng.uniform(4, 5)])
    trunk = tube(spline([(0, 0, 0), top * (0.65, 0.6, 0.5), top], 14), (0.24, 0.15, 0.12), palette.ROPE)
    trunk = trunk.painted(lambda points, _: mix("#6b4a2a", "#b8935c", np.sin(points[:, 2] * 9)))
    crown = rosette(rng, 8, 1.9, 0.4, 0.75, ("#17551f", "#4f9a28")) + rosette(rng, 5, 1.45, 0.95, 0.8, ("#2f7a22", "#98c43a"))
    return trunk + crown.moved(*top)


def foliage(rng, radius, colours, count=230, leaf_size=0.2):
    """A ball of leaves round a dark heart."""
    leaves = [sphere(radius * 0.82, linear(colours[0]) * 0.7, sides=8)]
    for outward in unit(rng.normal(size=(count, 3)) + (0, 0, 0.5)):
        facing = unit(outward + rng.normal(0, 0.35, 3) + (0, 0, 0.4))
        along = unit(np.cross(facing, rng.normal(size=3))) * leaf_size
        across = np.cross(facing, along) * 0.65
        corners = outward * radius * rng.uniform(0.88, 1.08) + np.array([along, across, -along, -across])
        leaves.append(Mesh(corners, [range(4)], mix(*colours, np.array(0.1 + 0.6 * outward[2] + rng.uniform(0, 0.3)))))
    return join(leaves)


def broadleaf(*palettes, height=2.3, spread=0.85):
    def build(rng, _):
        colours = palettes[rng.integers(len(palettes))]
        parts = [foliage(rng, 0.85, colours).moved(z=height + 0.45)]
        for angle in np.arange(5) * 1.257 + rng.uniform(0, 1, 5):
            end = np.array([spread * np.cos(angle), spread * np.sin(angle), height + rng.uniform(-0.4, 0.2)])
            parts += [tube([(0, 0, 0), (0, 0, height / 2), end], (0.22, 0.07), "#5a3c22"),
                      foliage(rng, rng.uniform(0.55, 0.75), colours, 150).moved(*end)]
        return join(parts)
    return build


def bush(colours, flowers=None):
    def build(rng, _):
        clumps = [foliage(rng, rng.uniform(0.35, 0.5), colours, 90, 0.13).moved(*rng.normal(0, 0.28, 2), 0.25) for _ in range(3)]
        spots = rng.uniform(-0.4, 0.4, (12 if flowers else 0, 2))
        return join(clumps + [sphere(0.09, flowers, sides=6).moved(x, y, 0.8 - 0.3 * np.hypot(x, y)) for x, y in spots])
    return build


def fern(rng, _):
    return rosette(rng, 7, 0.95, 0.9, 0.75, ("#1f6a25", "#86c23a")) + rosette(rng, 4, 0.6, 1.6, 0.8, ("#2f7a22", "#a8d048"))


def cypress(rng, _):
    height = rng.uniform(4.2, 5.2)
    return join(foliage(rng, 0.14 + 0.42 * np.sin(np.pi * (0.25 + 0.75 * t)), ("#1b3f1e", "#4c7a30"), 110, 0.12)
                .scaled(1, 1, 1.7).moved(z=0.7 + t * height) for t in np.linspace(0, 1, 9))


def pine(rng, _):
    height, snow = rng.uniform(4.6, 5.8), rng.uniform(0.65, 0.95)
    parts = [tube([(0, 0, 0), (0, 0, height)], (0.17, 0.02), palette.DARK_WOOD)]
    for t in np.linspace(0, 1, 6):
        reach, z = 1.35 - 1.0 * t, 1.5 + t * (height - 1.5)
        parts.append(rosette(rng, 13, reach, -0.75, -0.15, ("#0d3327", "#2a6b48")).moved(z=z))
        parts.append(rosette(rng, 7, reach * snow, -0.7, -0.05, ("#cfe0ec", "#ffffff")).moved(z=z + 0.12))
    return join(parts)


def branch(rng, start, heading, length, radius, forks):
    end = start + heading * length
    limb = tube([start, (start + end) / 2 + rng.normal(0, 0.08 * length, 3), end], (radius, radius * 0.6), "#8d7d70", sides=5)
    twigs = [branch(rng, end, unit(heading + rng.normal(0, 0.6, 3)), length * 0.66, radius * 0.6, forks - 1)
             for _ in range(3 if forks else 0)]
    return join([limb, *twigs])


def snag(rng, _):
    return branch(rng, np.zeros(3), np.array([0, 0, 1.0]), 1.8, 0.24, 3)


def stone(rng, radius, height, climate, taper=0.6, capped=True):
    """A weathered pillar in beds of rock, with the climate's cover on top."""
    sides, beds = 7, max(3, round(height * 1.8))
    angles = (np.arange(sides) + rng.uniform(-0.3, 0.3, sides)) * 2 * np.pi / sides
    outline = np.stack([np.cos(angles), np.sin(angles)], 1) * rng.uniform(0.8, 1.15, (sides, 1)) * radius
    rings = [np.column_stack([outline * (1 - (1 - taper) * t ** 1.5) * rng.uniform(0.88, 1.1, (sides, 1)),
                              t * height + rng.normal(0, 0.1 * radius, sides)]) for t in np.linspace(0, 1, beds)]
    summit = np.tile((0, 0, height + 0.25 * radius), (sides, 1))
    tones = np.repeat(np.linspace(0.1, 1, beds + 1) + rng.uniform(-0.3, 0.25, beds + 1), sides)
    body = grid([*rings, summit], mix(*climate.rock, tones), closed=True).faceted()
    if not capped:
        return body
    return body + grid([rings[-1] * (0.93, 0.93, 1), summit], climate.cover[1], closed=True).moved(z=0.05).faceted()


def outcrop(rng, climate, count, radius, height, spread, taper, capped):
    """Pillars that grow lower from the middle outwards."""
    parts = []
    for i in range(count):
        out, angle = np.sqrt(i / count), i * 2.4
        pillar = stone(rng, radius * (1 - 0.55 * out), height * (1 - 0.8 * out) * rng.uniform(0.85, 1.15), climate, taper,
                       rng.random() < capped)
        parts.append(pillar.turned(*rng.normal(0, 4, 2)).moved(spread * out * np.cos(angle), spread * out * np.sin(angle)))
    return join(parts)


def crag(rng, climate):
    return outcrop(rng, climate, 5, 1.15, rng.uniform(2.6, 3.8), 1.4, 0.6, 0.3)


def boulder(rng, climate):
    return outcrop(rng, climate, 3, 1.05, 1.1, 1.3, 0.62, 0.1)


def peak(rng, climate):
    if climate.lava:
        return volcano(rng, climate)
    side = rng.choice([-1, 1])
    spires = [outcrop(rng, climate, 4, radius, height, radius * 1.05, 0.36, 0.8).moved(x * side, y)
              for x, y, radius, height in ((-0.8, 0.8, 3.1, 14), (3.3, 0, 2.3, 8.5), (-3.6, -2, 1.8, 5), (1.2, -3, 1.5, 3.2))]
    return join(spires + [boulder(rng, climate).scaled(rng.uniform(0.5, 0.9)).moved(5.6 * np.cos(a), -4.8 * np.sin(a))
                          for a in rng.uniform(0, np.pi, 6)])


def volcano(rng, climate):
    sides = 72
    gullies = np.repeat(rng.normal(0, 0.06, sides // 3), 3) + rng.normal(0, 0.025, sides)
    radii, levels = spline([(6.6, 0), (4.3, 2.6), (2.9, 5.4), (2.1, 8), (1.5, 7)], 21).T
    angles = np.linspace(0, 2 * np.pi, sides, endpoint=False)
    reach = radii[:, None] * (1 + gullies + rng.normal(0, 0.018, (21, sides)))
    points = np.stack([reach * np.cos(angles), reach * np.sin(angles), levels[:, None] + 3 * gullies], -1)
    cone = grid(points, mix(*climate.rock, np.tile(0.45 + 5 * gullies, 21)), closed=True).faceted()
    parts = [cone, lathe([(1.8, 7.45), (0.9, 7.5), (0, 7.5)], "#ff5a10", "glow").painted(
        lambda p, _: mix("#ffb030", "#d02806", np.hypot(p[:, 0], p[:, 1]) / 1.6))]
    for column in (44, 54, 63):
        course = [points[row, column + rng.integers(-1, 2)] for row in range(16, rng.integers(0, 5), -2)]
        parts.append(tube(spline(course, 30), (0.34, 0.2, 0.26, 0.08), "#e8440c", "glow"))
    foot = [crag(rng, climate).scaled(0.6).moved(6 * np.cos(a), 6 * np.sin(a)) for a in rng.uniform(0, 2 * np.pi, 12)]
    return join(parts + foot)


def shards(colour, finish):
    def build(rng, _):
        shard = lathe([(0.16, 0), (0.22, 1), (0, 1.4)], colour, finish, 5).faceted()
        return join(shard.scaled(rng.uniform(0.6, 1.2)).turned(x=rng.uniform(8, 45), z=i * 72) for i in range(5))
    return build


def house(wall, roof, trim):
    """A gabled house roofed in rows of thatch, tile or snow."""
    def build(rng, _):
        length = rng.uniform(2.4, 3.0)
        gable = prism([(-0.95, 0), (0.95, 0), (0.95, 1.6), (0, 2.5), (-0.95, 1.6)], length, wall).moved(z=-length / 2).turned(x=90, z=90)
        tiles = [box(0.3, 0.5, 0.09, linear(roof) * rng.uniform(0.72, 1.1)).turned(x=-36).moved(x, 0.16 + 0.33 * row, 2.53 - 0.32 * row)
                 for row in range(4) for x in np.arange(-length / 2 - 0.1, length / 2 + 0.2, 0.29)]
        openings = [box(0.5, 2, 1.1, trim).moved(z=0.55), box(length + 0.06, 0.5, 0.5, trim).moved(z=1.15),
                    *(box(0.36, 1.96, 0.4, "#ffb84a", "glow").moved(x, 0, 0.8) for x in (-0.8, 0.8))]
        chimney = box(0.4, 0.4, 1, palette.STONE).moved(length * 0.3, 0.35, 2.6)
        return join([gable, join(tiles).mirrored(1), chimney, *openings]).turned(z=rng.choice([-1, 1]) * rng.uniform(20, 42))
    return build


def hut(rng, _):
    thatch = [tube([(0.05, 0, 3.1), (1.5 * reach, 0, 3.1 - 1.5 * reach)], (0.05, 0.13), linear("#c79a48") * rng.uniform(0.6, 1.15), sides=4)
              .moved(z=0.25 * (1 - reach)).turned(z=angle) for reach in (1, 0.7, 0.4) for angle in range(0, 360, 9)]
    wall = lathe([(1.15, 0), (1.1, 1.8), (0, 2.9)], palette.WOOD)
    return join([wall, box(0.55, 0.2, 1.1, palette.INK).moved(0, -1.1, 0.55), *thatch]).turned(z=rng.uniform(-35, 35))


def ruin(rng, _):
    marble = "#dfd3b8"
    parts = [box(3.8, 2.8, 0.25, "#b8a888").moved(z=0.12), box(3.4, 2.4, 0.25, marble).moved(z=0.37),
             box(2.3, 0.55, 0.35, marble).moved(-0.42, 0.85, 3.1)]
    for x in (-1.3, -0.43, 0.43, 1.3):
        for y in (-0.85, 0.85):
            top = 3 if y > 0 and x < 1 else rng.uniform(1, 2.6)
            parts.append(lathe([(0.3, 0.5), (0.21, 0.7), (0.19, top), (0, top)], marble, sides=8).faceted().moved(x, y))
    return join(parts).turned(z=rng.uniform(-35, 35))


def obelisk(rng, _):
    shaft = lathe([(1.3, 0), (1.3, 0.3), (0.9, 0.3), (0.9, 0.7), (0.6, 0.7), (0.4, 4.2), (0, 4.9)], "#443c50", "gloss", 4).faceted()
    bands = [lathe([(0.66 - 0.057 * z, z), (0.66 - 0.057 * z, z + 0.14)], "#38d8a0", "glow", 4) for z in (1.6, 2.4, 3.2)]
    return join([shaft, *bands]).turned(z=rng.uniform(10, 30))


def wreck(rng, _):
    """A stranded boat's keel and ribs, with a few planks left."""
    def rib(x):
        beam = 0.95 * np.sqrt(1 - (x / 2.4) ** 2)
        return spline([(x, -beam, 1.1), (x, -beam * 0.75, 0.35), (x, 0, 0.05), (x, beam * 0.75, 0.35), (x, beam, 1.1)], 11)
    ribs = np.array([rib(x) for x in np.linspace(-2.1, 2.1, 9)])
    parts = [tube(spline([(-2.5, 0, 0.6), (-1.5, 0, 0.1), (1.6, 0, 0.1), (2.7, 0, 1.5)], 12), 0.13, palette.DARK_WOOD)]
    parts += [tube(points, 0.08, palette.WOOD, sides=4) for points in ribs]
    parts += [tube(ribs[rng.integers(3):rng.integers(5, 10), row], 0.14, linear("#8a6a48") * rng.uniform(0.6, 1.1), sides=4)
              for row in (2, 6, 7, 8, 9)]
    return join(parts).turned(x=14, z=rng.uniform(-40, 40))


ROCKS = {"crag": (crag, 5), "boulder": (boulder, 3), "peak": (peak, 2), "wreck": (wreck, 1)}
# Kind: (builder, number of variants).
KINDS = {
    **ROCKS,
    "palm": (palm, 5),
    "jungle": (broadleaf(("#12491f", "#4f9c2a"), ("#1c5a1c", "#86b52c"), ("#0f4a2c", "#3a9440")), 6),
    "fern": (fern, 2),
    "blossom": (bush(("#17551f", "#58a02c"), "#f0456a"), 2),
    "hut": (hut, 2),
    "olive": (broadleaf(("#33502a", "#8ba24e"), ("#2c5422", "#6d9a34"), height=1.8, spread=0.75), 4),
    "cypress": (cypress, 2),
    "scrub": (bush(("#46561f", "#98a040"), "#a86ad0"), 3),
    "villa": (house("#f2e6cc", "#c9572c", "#2a5a8a"), 3),
    "ruin": (ruin, 2),
    "pine": (pine, 5),
    "ice": (shards("#7cc8ec", "ice"), 2),
    "cabin": (house("#7a4826", "#e4eef6", palette.DARK_WOOD), 3),
    "snag": (snag, 4),
    "ember": (broadleaf(("#4a1218", "#b8401e"), ("#38142c", "#8e2a34"), height=2.0, spread=0.7), 3),
    "crystal": (shards("#9a46d8", "ice"), 2),
    "obelisk": (obelisk, 1),
}


def wanted(climate):
    """(kind, variant) of everything that stands in a climate."""
    kinds = dict.fromkeys([*ROCKS, *climate.shore_trees, *climate.trees, *climate.shrubs, *climate.buildings])
    return [(kind, variant) for kind in kinds for variant in range(KINDS[kind][1])]

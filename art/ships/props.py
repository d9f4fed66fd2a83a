"""The two things afloat or in flight that are not ships: the snowman and the harpoon."""
import numpy as np

from kit import palette
from kit.mesh import box, grid, join, lathe, prism, sphere, spline, tube
from kit.palette import linear, mix

from .ornaments import SNOW, crystal, horn
from .shipwright import seeded

COAL = "#1c1b20"
HOLLY = "#1f8a45"
CARROT = "#f47a16"


def _floe(random):
    angles = np.linspace(0, 2 * np.pi, 15, endpoint=False)
    outline = np.stack([3.1 * np.cos(angles), 2.2 * np.sin(angles)], 1) * random.uniform(.88, 1.08, (15, 1))
    slab = prism(outline, .5, palette.ICE, "ice").painted(lambda at, _: mix("#2a86c8", "#bfeaff", at[:, 2] * 2))
    drift = sphere(1, SNOW, sides=20).scaled(2.6, 1.8, .3).moved(z=.48)
    shards = [crystal(random.uniform(.9, 1.7)).turned(*random.uniform(-25, 25, 2)).moved(x, y, .3)
              for x, y in outline[5:11] * .85]
    return join([slab, drift, *shards])


def _present(size, paper):
    ribbon = box(1.04, .2, 1.04, palette.GOLD, "gloss")
    bow = sphere(.2, palette.GOLD, "gloss", 8).moved(.17, 0, .6).mirrored()
    return join([box(1, 1, 1, paper, "gloss"), ribbon, ribbon.turned(z=90), bow]).moved(z=.5).scaled(size)


def _on_ball(radius, round_about, up):
    round_about, up = np.radians([round_about, up])
    return radius * np.array([np.cos(up) * np.cos(round_about), np.cos(up) * np.sin(round_about), np.sin(up)])


def _hat():
    return (lathe([(0, 0), (.85, .04), (.85, .1), (.52, .1), (.6, 1), (0, 1.02)], COAL, "gloss", 20)
            + lathe([(.55, .1), (.57, .36)], palette.CRIMSON, sides=20)
            + sphere(.14, palette.GOLD, "metal", 8).moved(.56, 0, .24))


def _head(damaged):
    coals = [sphere(size, COAL, "gloss", 8).moved(*_on_ball(.84, *place)) for size, place in
             [(.13, (-24, 22)), (.13, (24, 22)), *[(.07, (a, -26 + a * a / 110)) for a in range(-40, 41, 16)]]]
    nose = horn([(.75, 0, .03), (1.2 if damaged else 1.8, 0, 0)], .18, CARROT, "matte", 8)
    face = join([sphere(.85, SNOW, sides=24), *coals, nose]).turned(y=-18)
    return face if damaged else face + _hat().moved(z=.66).turned(x=8, y=-22)


def _scarf():
    ring = [(.74 * np.cos(a), .74 * np.sin(a), 0) for a in np.linspace(0, 2 * np.pi, 25)]
    end = spline([(-.3, .7, 0), (-1, 1.05, -.1), (-1.6, .9, .15), (-2.3, 1.1, 0)], 13)
    stripes = [grid([end[i:i + 2] + (0, -.12, .2), end[i:i + 2] - (0, -.12, .2)],
                    (palette.CRIMSON, HOLLY)[i // 2 % 2], "sail") for i in range(12)]
    return join([tube(ring, .22, palette.CRIMSON, "cloth"), *stripes])


def _candy_cane():
    path = spline([(0, 0, 0), (0, 0, 1.2), (0, 0, 2.4), (0, 0, 3.4), (.35, 0, 3.85), (.75, 0, 3.55), (.75, 0, 3.2)], 60)
    stripes = np.repeat([linear((palette.CRIMSON, SNOW)[i // 3 % 2]) for i in range(60)], 8, 0)
    return tube(path, .13, stripes, "gloss")


def snowman(damaged):
    """On an ice floe, facing +x; when damaged he slumps and has lost his hat, an arm and half his nose."""
    random = seeded("snowman")
    arm = (horn([(0, .9, 0), (.3, 1.6, .15), (.5, 2.1, .7)], .1, palette.DARK_WOOD, "matte")
           + horn([(.3, 1.6, .15), (.7, 2.1, .1)], .07, palette.DARK_WOOD, "matte")).moved(z=3.1)
    buttons = [sphere(.13, COAL, "gloss", 8).moved(*_on_ball(1.1, 0, up) + (0, 0, 2.95)) for up in (-12, 10, 32)]
    figure = join([sphere(1.45, SNOW, sides=24).moved(z=1.5), sphere(1.1, SNOW, sides=24).moved(z=2.95), *buttons,
                   _scarf().moved(z=3.8), _head(damaged).moved(z=4.5), arm if damaged else arm.mirrored(1)])
    gifts = [_present(size, paper).turned(z=random.uniform(0, 90)).moved(x, y, .6) for size, paper, x, y in
             [(.8, palette.CRIMSON, 1.9, .6), (.6, HOLLY, 1.9, -.6), (.7, "#2f6fd0", -1.8, -.6)]]
    if not damaged:
        return join([_floe(random), figure, _candy_cane().moved(.45, -1.85, .5), *gifts])
    lumps = [sphere(random.uniform(.2, .45), SNOW, sides=8).moved(*_on_ball(1.7, a, 0) + (0, 0, .7))
             for a in range(0, 360, 40)]
    balls = [sphere(.3, COAL, "gloss", 10).moved(*_on_ball(1.42, a, 25) + (0, 0, 1.15)) for a in (40, 150, 230, 310)]
    return join([_floe(random), figure.scaled(1.08, 1.08, .8).turned(x=9), *lumps, *balls, gifts[1],
                 _hat().turned(x=-25, y=20).moved(1.9, .8, .85)])


def harpoon():
    """Two units long about the origin, its point along +x."""
    blade = prism([(1, 0), (.5, .2), (.6, .04), (.6, -.04), (.5, -.2)], .04, palette.SILVER, "metal").moved(z=-.02)
    bindings = [tube([(x, 0, 0), (x + .14, 0, 0)], .07, colour, finish, 6)
                for x, colour, finish in ((.4, palette.BRASS, "metal"), (-.9, palette.ROPE, "matte"))]
    shaft = tube([(-1, 0, 0), (-.98, 0, 0), (0, 0, 0), (.7, 0, 0)], [0, .05, .05, .04], palette.WOOD, sides=6)
    return join([shaft, blade, blade.turned(x=90), *bindings])

"""Figureheads and the other fittings that give a ship its character. Each takes (hull, livery, random)."""
import numpy as np

from kit import palette
from kit.mesh import box, grid, join, lathe, prism, sphere, spline, tube
from kit.palette import linear, mix

from .emblems import star
from .hull import BULWARK, OPENING, barrel, cannon, lantern, plate

ORNAMENTS = {}
SNOW = "#f4faff"


def ornament(make):
    ORNAMENTS[make.__name__] = make
    return make


def horn(controls, radius, colour, finish="gloss", sides=5):
    return tube(spline(controls, 2 * len(controls) - 1), [radius, radius * .7, 0], colour, finish, sides)


def crystal(height, colour=palette.ICE):
    shard = lathe([(height * .11, 0), (height * .17, height * .62), (0, height)], colour, "ice", 5).faceted()
    return shard.painted(lambda points, _: mix("#2f8fd6", "#e9fbff", points[:, 2] / height))


def flame(height, colour):
    return horn([(0, 0, 0), (-.05 * height, 0, .45 * height), (-.35 * height, 0, height)], height * .24, colour, "glow")


def _gilt(livery):
    return livery.trim, livery.trim_finish


def _at_bow(mesh, hull):
    return mesh.moved(*hull.rail(1, 0))


def _skull(livery):
    """Facing +x."""
    sockets = (sphere(.19, OPENING, sides=6).moved(.36, .2, .14)
               + sphere(.1, livery.glow, "glow", 4).moved(.48, .22, .2)).mirrored(1)
    teeth = [box(.1, .09, .24, palette.BONE).moved(.5 - abs(y) * .4, y, -.4) for y in (-.2, -.07, .07, .2)]
    jaw = box(.5, .52, .3, palette.BONE).moved(.2, 0, -.26)
    return join([sphere(.52, palette.BONE, sides=10), jaw, sockets, *teeth])


def _feathers(livery, span):
    """A raised port wing."""
    quills = [lathe([(0, 0), (.2, span * .55), (0, span)], *_gilt(livery), 4).scaled(1, .35, 1 - .1 * i)
              .turned(y=-12 - 17 * i) for i in range(5)]
    return join(quills).turned(x=-38)


@ornament
def dragon(hull, livery, random):
    neck = spline([(-.5, 0, -.7), (.45, 0, -.1), (.35, 0, .8), (.75, 0, 1.45)], 7)
    jaw = tube([(0, 0, 0), (.3, 0, .03), (1.05, 0, 0), (1.15, 0, 0)], [.3, .36, .19, 0], *_gilt(livery), 6)
    side = (horn([(.1, .18, .2), (-.35, .36, .5), (-.85, .42, .95)], .12, palette.BONE)
            + sphere(.11, livery.glow, "glow", 4).moved(.42, .25, .2)
            + horn([(.9, .1, -.05), (.92, .1, -.35)], .06, palette.BONE, sides=3))
    head = join([jaw, jaw.scaled(.85, .8, .5).turned(y=32).moved(z=-.15), side.mirrored(1)])
    crest = [horn([point, point + (-.7, 0, .3)], .2, livery.flag, sides=3) for point in neck[2:]]
    return _at_bow(join([tube(neck, [.42, .3], *_gilt(livery), 6), head.moved(*neck[-1] - (.1, 0, 0)), *crest]), hull)


@ornament
def tail(hull, livery, random):
    curl = [(.3, 0, -.4), (-.5, 0, .3), (-.6, 0, 1.2), (0, 0, 1.6), (.3, 0, 1.15)]
    return horn(curl, .3, *_gilt(livery)).moved(*hull.rail(0, 0))


@ornament
def skull(hull, livery, random):
    return _at_bow(_skull(livery).turned(y=-20).scaled(1.2).moved(.2, 0, -.15), hull)


@ornament
def demon(hull, livery, random):
    horns = horn([(0, .35, .25), (-.1, .9, .45), (.35, 1.05, 1.15)], .2, livery.flag).mirrored(1)
    return _at_bow((_skull(livery) + horns).turned(y=-20).scaled(1.3).moved(.2, 0, -.1), hull)


@ornament
def eagle(hull, livery, random):
    body = tube(spline([(-.3, 0, -.9), (.4, 0, -.4), (.65, 0, .2), (1.25, 0, .1)], 7), [.2, .38, .22, .24, 0],
                *_gilt(livery), 6)
    return _at_bow(body + _feathers(livery, 1.7).moved(.3, .15, -.3).mirrored(1), hull)


@ornament
def maiden(hull, livery, random):
    figure = lathe([(0, -1), (.24, -.4), (.15, 0), (.27, .35), (.08, .55)], *_gilt(livery), 6)
    arms = horn([(0, .22, .38), (-.35, .5, .2), (-.8, .55, .15)], .11, *_gilt(livery), 4).mirrored(1)
    return _at_bow((figure + arms + sphere(.19, *_gilt(livery), 6).moved(z=.7)).turned(y=35).moved(.12, 0, -.6), hull)


@ornament
def ram(hull, livery, random):
    return horn([(-.6, 0, 0), (.9, 0, .05), (2, 0, .4)], .5, *_gilt(livery)).faceted().moved(*hull.at(1, .4, 0))


@ornament
def tusks(hull, livery, random):
    tusk = horn([(0, 0, 0), (1.1, .55, -.1), (2.1, .45, .5), (2.5, .1, 1.4)], .3, palette.BONE)
    return tusk.moved(*hull.at(.87, hull.depth * .7)).mirrored(1)


@ornament
def spikes(hull, livery, random):
    spike = horn([(0, -.1, 0), (0, .5, .1), (-.1, .85, .55)], .19, *_gilt(livery), 4)
    return join(spike.moved(*hull.rail(t) - (0, 0, .15)) for t in np.linspace(.04, .92, 9)).mirrored(1)


@ornament
def ribs(hull, livery, random):
    rib = horn([(0, -.1, 0), (0, .4, .8), (0, .38, 1.7), (-.1, -.15, 2.5)], .17, palette.BONE, "matte", 4)
    return join(rib.scaled(1, 1, hull.floor(t) / 1.4).moved(*hull.at(t, 0))
                for t in np.linspace(.3, .82, 6)).mirrored(1)


@ornament
def shields(hull, livery, random):
    def shield(colour):
        return (lathe([(.33, 0), (.1, .07)], colour, sides=8)
                + lathe([(.11, .06), (0, .17)], *_gilt(livery), 5)).turned(x=-68)
    return join(shield((livery.accent, livery.sail)[i % 2]).moved(*hull.rail(t) + (0, .13, -.1))
                for i, t in enumerate(np.linspace(.2, .8, 8))).mirrored(1)


@ornament
def oars(hull, livery, random):
    oar = (tube([(0, 0, 0), (0, 1.3, 0)], .05, palette.PALE_WOOD, sides=4)
           + box(.22, .6, .04, livery.accent).moved(y=1.5)).turned(x=-22, z=18)
    return join(oar.moved(*hull.at(t, .85)) for t in np.linspace(.28, .74, 7)).mirrored(1)


@ornament
def armour(hull, livery, random):
    straps = [tube(hull.at(t, np.linspace(0, hull.floor(t) + BULWARK, 4), out=.03), .12, *_gilt(livery), 4)
              for t in np.linspace(.13, .9, 7)]
    plates = [plate(hull, t, .28, hull.length * .09, .5, linear("#6b7480") * random.uniform(.6, 1.2), "metal", .07)
              for t in np.linspace(.06, .86, 9)]
    return join(straps + plates).mirrored(1)


@ornament
def battlements(hull, livery, random):
    start, end = hull.waist()
    stations = [*np.arange(.01, start, .06), *np.arange(end + .02, .97, .05)]
    return join(box(.3, .18, .45, *_gilt(livery)).moved(*hull.rail(t) + (0, 0, .15)) for t in stations).mirrored(1)


@ornament
def towers(hull, livery, random):
    tower = (lathe([(0, -1), (.42, -.5), (.42, .15)], livery.band, sides=6)
             + lathe([(.4, .15), (.4, .45)], livery.glow, "glow", 6)
             + lathe([(.58, .42), (.3, .8), (0, 1.6)], *_gilt(livery), 6))
    return join(tower.moved(*hull.rail(t)) for t in (.03, hull.waist()[0] - .02)).mirrored(1)


@ornament
def pagoda(hull, livery, random):
    def storey(size):
        roof = lathe([(1.6, .85), (1.2, .8), (.6, 1.1), (0, 1.6)], livery.roof, "gloss", 4).faceted().turned(z=45)
        hips = [horn([(0, 0, 1.62), (.42, .42, 1.14), (.9, .9, .86), (1.3, 1.3, 1.1)], .11, *_gilt(livery), 3)
                .turned(z=angle) for angle in range(0, 360, 90)]
        return join([box(1.4, 1.4, .9, livery.band).moved(z=.45), roof, *hips]).scaled(size)
    return (storey(1) + storey(.6).moved(z=1.1)).moved(*hull.deck(.11))


@ornament
def awning(hull, livery, random):
    arch = np.linspace(0, np.pi, 7)
    hoops = [hull.rail(t, np.cos(arch)) + np.outer(np.sin(arch), (0, 0, .85)) for t in np.linspace(.03, .23, 6)]
    return join(grid(hoops[i:i + 2], (livery.accent, palette.CANVAS)[i % 2], "sail") for i in range(5))


@ornament
def cargo(hull, livery, random):
    crate = box(.55, .55, .55, palette.PALE_WOOD).moved(z=.27) + box(.58, .14, .58, palette.DARK_WOOD).moved(z=.27)
    return join((crate, barrel().scaled(1.25))[i % 2].turned(z=random.uniform(0, 90))
                .moved(*hull.deck(t, (-.45, .45, 0)[i % 3])) for i, t in enumerate(np.linspace(.2, .8, 8)))


@ornament
def mortar(hull, livery, random):
    bed = lathe([(.7, 0), (.65, .4), (0, .55)], *_gilt(livery), 8)
    return (bed + cannon(.8).scaled(2.4).turned(x=24, z=-90).moved(-.3, 0, .45)).moved(*hull.deck(.86))


@ornament
def paddles(hull, livery, random):
    blades = [box(2.3, .6, .08, livery.band).turned(y=angle) for angle in range(0, 180, 30)]
    rim = [(np.cos(a), .32, np.sin(a)) for a in np.linspace(0, 2 * np.pi, 13)]
    wheel = join([*blades, tube(rim, .08, *_gilt(livery), 4).mirrored(1)]).moved(*hull.at(.45, .7, out=.45))
    funnel = lathe([(.36, 0), (.32, 2.3), (.5, 2.7), (.3, 2.6)], palette.IRON, "metal", 8)
    fire = lathe([(.34, 2.62), (0, 2.75)], livery.glow, "glow", 8)
    return wheel.mirrored(1) + (funnel + fire).moved(*hull.deck(.14, .5)).mirrored(1)


@ornament
def tentacles(hull, livery, random):
    def arm(t):
        reach = random.uniform(.85, 1.3)
        curl = np.array([(0, -.2, 0), (.1, .7, .4), (-.2, 1.05, 1.3), (.1, .7, 2), (.4, .95, 2.3), (.3, 1.25, 2)])
        return horn(curl * reach, .34, livery.flag, sides=6).moved(*hull.at(t, 0))
    return join(arm(t).scaled(1, side, 1) for side in (-1, 1) for t in (.12, .42, .78))


@ornament
def wings(hull, livery, random):
    return _feathers(livery, 2.9).moved(*hull.rail(.16) - (0, 0, .4)).mirrored(1)


@ornament
def sun(hull, livery, random):
    disc = prism(star(12, 1.35, .78)[::-1], .1, *_gilt(livery)) + sphere(.55, livery.glow, "glow", 8).scaled(1, 1, .5)
    return disc.turned(y=72).moved(*hull.rail(0, 0) + (-.25, 0, 1))


@ornament
def ice(hull, livery, random):
    flank = [crystal(random.uniform(.9, 1.7)).turned(x=-random.uniform(20, 55), y=random.uniform(-35, 10))
             .moved(*hull.at(t, h, out=-.1)) for t in np.linspace(.03, .93, 8) for h in (.1, hull.floor(t))]
    prow = [crystal(size).turned(y=tilt).moved(*hull.at(.98, hull.depth, 0)) for size, tilt in ((2.6, 72), (1.8, 35))]
    return join(flank).mirrored(1) + join(prow)


@ornament
def snow(hull, livery, random):
    return join(sphere(random.uniform(.24, .36), SNOW, sides=6).scaled(2, 1, .6).moved(*hull.rail(t) + (0, 0, .05))
                for t in np.linspace(.03, .9, 8)).mirrored(1)


@ornament
def weed(hull, livery, random):
    def strand(t):
        return tube(hull.at(t + random.uniform(-.015, .015, 3), np.linspace(hull.floor(t) + .35, .1, 3), out=.1),
                    [.17, .12, 0], mix("#2f5a2c", "#7c9440", random.uniform()), sides=3)
    return join(strand(t).scaled(1, side, 1) for side in (-1, 1) for t in random.uniform(.03, .95, 9))


@ornament
def fires(hull, livery, random):
    def brazier(size):
        return lathe([(.08, -.1), (.32, .25)], palette.IRON, "metal", 5) + flame(size, livery.glow).moved(z=.2)
    return join(brazier(random.uniform(.8, 1.2)).moved(*hull.rail(t)) for t in (.14, .42, .66, .88)).mirrored(1)


@ornament
def seams(hull, livery, random):
    """Light that leaks out between the planks."""
    stations = np.linspace(0, 1, 12)
    return join(tube(hull.at(stations, h, out=.07), .06, livery.glow, "glow", 3)
                for h in (.2, hull.depth + .08)).mirrored(1)


def hanging_lights(hull):
    return [hull.rail(t, side) + (0, side * .42, .6) for t in (.36, .62, .9) for side in (-1, 1)]


@ornament
def lanterns(hull, livery, random):
    def hung(at):
        inboard = np.array([0, -np.sign(at[1]) * .42, 0])
        post = [at + inboard - (0, 0, .6), at + inboard + (0, 0, .5), at + (0, 0, .45)]
        return lantern(livery, 1.15).moved(*at) + tube(post, .045, livery.spar, sides=3)
    return join(hung(at) for at in hanging_lights(hull))

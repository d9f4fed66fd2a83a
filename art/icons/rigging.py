"""What a ship is fitted with: cannons, sails and the lookout."""
from contextlib import contextmanager
from functools import partial

import materials as m
import motifs
from shapes import around, both, box, disc, line, moved, oval, path, ring, star, sym


@contextmanager
def cannon(p, barrel, trim, wood, bore, length=42, mouth=m.SOOT):
    """Aims up and right, which keeps the top left free for the level badge; the block adorns the barrel."""
    breech = bore * 1.3
    p.blob(disc(-24, 32, 9) + disc(22, 27, 13), m.DARK_WOOD)
    with p.at(0, 0, -30):
        p.blob(disc(-42, 0, 5.5) + box(-42, -3, -30, 3), trim)
        p.blob(path(f"M-24 {-breech}L{length} {-bore}V{bore}L-24 {breech}C-43 {breech}-43 {-breech}-24 {-breech}Z"),
               barrel)
        for x, r in ((-22, breech), (15, bore * 1.12)):
            p.blob(line(f"M{x} {-r}Q{x - 5} 0 {x} {r}", 4), trim)
        p.blob(oval(length - 3, 0, 8, bore + 3.5), trim)
        p.plate(oval(length, 0, 6.5, bore + 3), trim, 1.5)
        p.blob(oval(length + .5, 0, 4, bore - 1.5), mouth, -1)
        yield
    p.plate(path("M-43 38V30H-30V24H-16V18H-4V12Q8 6 18 13L24 38Z"), wood)
    p.blob(disc(6, 14, 4), trim)
    cart_wheel(p, -27, 37, .62, wood, trim)
    cart_wheel(p, 12, 32, .95, wood, trim)


def cart_wheel(p, x, y, scale, wood, trim):
    with p.at(x, y, scale=scale):
        p.inset(disc(0, 0, 13), m.DARK_WOOD)
        p.blob(around(line("M0 0V-12", 3), 8) + ring(0, 0, 11, 3), wood)
        p.blob(ring(0, 0, 14, 3) + disc(0, 0, 4), trim)


def lord_cannon(p):
    with cannon(p, m.BRONZE, m.BRASS, m.WOOD, 10.5):
        p.plate(moved(motifs.SHIELD, -4, -3, 30, .22), m.GREEN, 1.5)


def lightning_cannon(p):
    with cannon(p, m.BLUED, m.SILVER, m.PURPLE_CLOTH, 10, mouth=m.AMBER):
        bolt = moved(motifs.BOLT, -2, -3, 68, .52)
        p.ink(bolt, "#ffe860", 1, 2)
        p.facet(bolt, m.GOLD._replace(mid="#ffe030"))
    p.ink(line("M33-24 27-33 36-35 31-45M41-17 47-10 41-6 46 3", 5), "#58b8ff", 1, 1.5)
    p.ink(line("M33-24 27-33 36-35 31-45M41-17 47-10 41-6 46 3", 2), "#ffffd8")


def iron_cannon(p, bore, length, trim, wood, shot):
    with cannon(p, m.IRON, trim, wood, bore, length):
        pass
    for x, y, r in shot:
        p.blob(disc(x, y, r), m.SHOT)


def ice_cannon(p):
    with cannon(p, m.ICE, m.SNOW, m.PALE_WOOD, 11, mouth=m.SAPPHIRE):
        p.facet(path("M20 10 18 28 26 10ZM28 10 23 36 35 11ZM35 13 34 27 41 12Z"), m.ICE)
        p.blob(moved(motifs.SNOWFLAKE, -5, -2, scale=.3), m.LINEN)
    motifs.sparkle(p, 27, -32, 12, "#c0f4ff")


def king_cannon(p):
    with cannon(p, m.GOLD, m.GOLD, m.RED_WOOD, 12.5, mouth=m.RUBY):
        p.blob(line("M25-12Q20 0 25 12", 5), m.RUBY)
        with p.at(-5, -3, 30, .33):
            motifs.skull(p, eyes="#ff2010")
    with p.at(17, -33, -28, .32):
        motifs.crown(p)


@contextmanager
def sail(p, cloth, pennant, yard=m.WOOD):
    """A square sail full of wind; the block paints on its cloth."""
    p.blob(line("M0-45V45", 5.5), m.WOOD)
    p.blob(path("M2-47Q12-50 19-45T35-44Q27-37 17-38T2-37Z"), pennant, .7)
    p.ink(line("M-38 36-3 45M38 36 3 45", 1.4), "#c7a062")
    p.blob(path("M-35-29H35C46-8 46 16 39 37Q2 22-39 37C-33 14-42-8-35-29Z"), cloth, .6)
    p.stain(line("M-20-29Q-22 0-21 32M-5-29Q-2 0-5 30M10-29Q16 0 11 30M24-29Q32 0 27 34", .8), cloth.dark, .4)
    yield
    p.blob(line("M-42-30H42", 5.5), yard)
    p.blob(both(line("M10-33V-26M29-33V-26", 2.2)), m.ROPE)


def raider_sail(p):
    with sail(p, m.CANVAS, m.BLACK_CLOTH):
        p.decal(moved(box(-9, -8, 9, 8), -16, -9, -12), m.LEATHER)
        p.decal(moved(box(-9, -8, 9, 8), 22, 10, 14), m.RED_CLOTH)
        p.stain(line("M-12 12 4 20M-10 17-7 10M-5 19-2 12M0 22 3 15M14-19 28-13M18-14 20-20M23-12 25-18", 1.3), "#3a2410")


def new_sail(p):
    with sail(p, m.LINEN, m.BLUE_CLOTH):
        p.decal(line("M-26-30Q-28 4-27 38M29-30Q38 4 31 38", 8), m.BLUE_CLOTH)
        p.decal(moved(star(0, 0, 16, 6, 4), 3, 0, 45), m.GOLD)
        p.decal(star(3, 0, 23, 6, 4), m.BLUE_CLOTH)
    motifs.sparkle(p, -30, -14, 11)


def king_sail(p):
    dragon = (line("M-22 15Q-14 27-2 20T20 20Q31 20 29 8", 4.5) + path("M33 9 34-1 30 2 27-3 26 3 18 6 25 8 21 12Z")
              + path("M-20 17-29 15-22 7Z"))
    with sail(p, m.RED_CLOTH, m.GOLD, m.GOLD):
        p.decal(line("M35-29C46-8 46 16 39 37Q2 22-39 37C-33 14-42-8-35-29", 7), m.GOLD)
        p.blob(dragon, m.GREEN)
        p.plate(moved(motifs.EAGLE, 1, -4, scale=.52), m.GOLD, 1.5)


def lookout(p):
    p.blob(box(-15, 30, -5, 48), m.WOOD)
    with p.at(-10, -12, scale=.8):
        motifs.sailor(p)
    with p.at(21, -25, -10, .54):
        motifs.spyglass(p)
    p.blob(line("M12 16Q24 10 22-10", 9), m.LINEN)
    p.blob(oval(21, -19, 6, 8), m.SKIN)
    p.blob(path("M-44 17H26L20 41Q-9 48-38 41Z"), m.WOOD, .6)
    p.stain(line("M-30 17-27 44M-16 17-15 46M-2 17-3 46M12 17 9 44", 1), "#2a1006", .8)
    p.blob(line("M-43 17Q-9 24 25 17M-38 38Q-9 44 20 38", 5), m.BRASS)


PICTURES = {
    "cannon_derebeyi": lord_cannon, "cannon_yildirim": lightning_cannon,
    "cannon_25kg": partial(iron_cannon, bore=7.5, length=40, trim=m.IRON, wood=m.WOOD, shot=[(37, 40, 6.5)]),
    "cannon_50kg": partial(iron_cannon, bore=15, length=36, trim=m.BRASS, wood=m.DARK_WOOD,
                           shot=[(38, 23, 9), (37, 38, 9.5)]),
    "cannon_buzkiran": ice_cannon, "cannon_korsankrali": king_cannon,
    "sail_0": raider_sail, "sail_1": new_sail, "sail_2": king_sail, "crew_scout": lookout,
}

"""The two tall pictures beside the black market and the mojo cauldron."""
import random

import goods
import materials as m
import motifs
import rigging
from shapes import both, box, disc, hole, line, moved, oval, path, ring, sym

EVERYWHERE = box(-60, -110, 60, 110)
LAMPLIGHT = "#ff9a30"
WITCHLIGHT = "#58ff40"


def night_sky(p, high, low, moon):
    p.ink(EVERYWHERE, high)
    p.ink(box(-80, -42, 80, 110), low, 1, 18)
    dice = random.Random(3)
    p.ink("".join(disc(dice.uniform(-50, 50), dice.uniform(-100, -35), dice.uniform(.12, .38)) for _ in range(70)),
          "#ffffff", .85)
    x, y, r = moon
    p.ink(disc(x, y, r * 1.3), "#c8f0ff", .5, r * .4)
    p.ink(disc(x, y, r), "#f2f6dc", 1, .2)
    p.ink(moved(disc(-3, -3, 2.6) + disc(3, 2, 3.2) + disc(-2, 5, 1.5) + disc(4, -5, 1.3), x, y, scale=r / 10),
          "#9fb4b4", .5, r * .05)


def vignette(p, half_height):
    p.ink(EVERYWHERE + hole(box(-47, 3 - half_height, 47, half_height - 3, 14)), "#040208", .7, 5)


def masonry(p, opening):
    dice = random.Random(5)
    p.plate(EVERYWHERE + hole(opening), m.SOOT)
    for odd in (0, 1):
        stones = "".join(box(x + dice.uniform(0, .8), y, x + 14.5, y + dice.uniform(7.6, 8.4), 2)
                         for y in range(-104 + 9 * odd, 50, 18) for x in range(-64 + 8 * odd, 60, 16))
        p.plate(stones + hole(opening), m.NIGHT_STONE, 1.4)


def lantern(p):
    p.blob(line("M0-150V-38", 3) + ring(0, -36, 6, 3), m.IRON)
    p.blob(sym("M0-16H19L14 26H0Z"), m.AMBER)
    with p.at(0, 22, scale=.7):
        motifs.flame(p, "#ffc040", "#fff0a0", "#ffffff")
    p.blob(sym("M0-32Q12-30 25-14H0Z") + both(line("M19-15 14 26", 4)) + box(-19, 24, 19, 32, 3), m.BRASS)


def hand(p, skin):
    """Seen from the back, fingers down."""
    p.blob(oval(0, 0, 5.5, 5) + line("M-4 2-5.5 9M-1.2 3-1.8 11M1.8 3 2 11M4.4 2 5.5 9M-4-1-9 3", 2.4), skin)


def smuggler(p):
    cloak = m.PURPLE_CLOTH._replace(mid="#33204e", light="#76549c")
    p.blob(sym("M0-4C16-4 29 2 32 16L38 56H0Z"), cloak, .6)
    p.decal(sym("M0 0H9L13 56H0Z"), m.RED_CLOTH)
    p.blob(line("M-11 12 12 46", 5), m.LEATHER)
    p.blob(both(path("M4 6 10-12 25-14 20 2 24 8 11 32Z")), cloak, .5)
    p.decal(both(line("M10-12 25-14 20 2 24 8 11 32", 1.8)), m.GOLD)
    with p.at(0, -10, scale=.58):
        motifs.face(p)
        p.blob(line("M-21-12 22 4", 2) + oval(9.5, -1, 7, 6), m.SOOT)
        p.ink(oval(0, -13, 22, 6), "#100818", .6, 3)
    p.blob(sym("M0-42C12-42 15-36 18-31Q24-33 32-28Q24-17 12-18Q5-20 0-16Z"), m.BLACK_CLOTH, .6)
    p.blob(both(line("M0-16Q5-20 12-18Q24-17 32-28", 1.7)), m.GOLD)
    p.blob(path("M12-33Q16-50 34-46L29-43 32-41 25-39 27-36Q18-37 12-33Z"), m.RED_CLOTH)
    with p.at(0, -30, scale=.16):
        motifs.skull(p)
    p.blob(line("M-27 14Q-38 34-24 44", 12) + line("M27 14Q38 30 33 34L29 24", 12), cloak)
    p.blob(line("M24 22 35 20M-25 50-18 41", 5), m.RED_CLOTH)
    p.blob(oval(28, 14, 5, 5.5) + line("M25 12 23 6M31 11 30 5", 2.6), m.SKIN)
    with p.at(26, 2, scale=.13):
        goods.coin(p)


def black_market(p):
    night_sky(p, "#070d2c", "#1c5878", (14, -66, 11))
    p.ink(box(-50, -36, 50, 40), "#082038")
    p.ink(line("M8-34H22M13-32H26M10-29H19M15-26H25", .6), "#c8f0ff", .7, .2)
    p.ink(moved(path("M-30 4-22 6H16L34-2 20 16H-24ZM-20 2Q-14-10-19-22H-4Q2-10-3 2ZM2 2Q8-14 3-30H16Q22-14 16 2Z"
                     "M19-26 34-4H21Z") + line("M-11 6V-30M10 6V-38", 1.2), -17, -44, scale=.5), "#061226")
    masonry(p, path("M-33 50V-56A33 33 0 0 1 33-56V50Z"))
    with p.at(0, -56):
        p.plate("".join(moved(sym("M0-43H5.800L4.4-32H0Z"), turn=turn) for turn in range(-85, 86, 17)),
                m.NIGHT_STONE._replace(mid="#3e4460"), 1.5)
    with p.at(0, -5):
        smuggler(p)
    p.plate(box(-54, 54, 54, 104), m.DARK_WOOD)
    p.stain(line("M-54 68H54M-54 80H54M-54 92H54", .8), "#080302")
    p.plate(box(-54, 40, 54, 56), m.WOOD, 1.5)
    p.plate(sym("M0 40H18L22 54V80L0 90Z"), m.BLACK_CLOTH, 1)
    p.decal(both(line("M16 40 20 54V79L0 87.5", 1.2)), m.GOLD)
    with p.at(-16, 41, -40):
        hand(p, m.SKIN)
    wares(p)
    with p.at(-36, -22, scale=.3):
        lantern(p)
    p.light(disc(-36, -20, 18), LAMPLIGHT, 1, 11)
    p.light(oval(0, 44, 34, 10), LAMPLIGHT, .3, 10)
    vignette(p, 100)


def wares(p):
    for draw, x, y, scale in ((motifs.crossed_sabres, 0, 70, .3), (motifs.skull, 0, 67, .2), (motifs.chest, 31, 39, .38),
                              (goods.blood_mojo, -40, 36, .26), (goods.mojo, -31, 43, .2), (goods.pearl, 9, 46, .14),
                              (goods.pouch, 35, 83, .36), (rigging.king_cannon, -30, 80, .4)):
        with p.at(x, y, scale=scale):
            draw(p)
    motifs.small_coins(p, ((-5, 51), (-4, 45), (1, 53), (-12, 53), (18, 53), (14, 95), (8, 97)), 3.4)


def palm_frond(p):
    leaves = "".join(moved(sym("M0 0Q3-8 0-19Z"), x, x * x / 110, turn + x * .8, 1 - x / 95)
                     for x in range(2, 46, 4) for turn in (42, 138))
    p.facet(leaves + line("M0 0Q22 0 44 18", 1.2), m.TEAL_CLOTH._replace(dark="#020e12", mid="#0a3c3a", light="#23806a"))


def headdress(p):
    feather = sym("M0-10Q9-30 0-45Z")
    for turns, scale, vane in (((-80, -48, -16, 16, 48, 80), .86, m.TEAL_CLOTH), ((-64, -32, 0, 32, 64), 1, m.RED_CLOTH)):
        p.facet("".join(moved(feather, turn=turn, scale=scale) for turn in turns), vane)
        p.decal(ring(0, 0, 43 * scale, 10), m.AMBER._replace(finish=m.MATT))


def mask(p):
    p.blob(both(path("M10-12Q24-12 25-28Q32-6 12-3Z")), m.BONE)
    p.blob(both(ring(16, 11, 4, 1.6)), m.GOLD)
    p.blob(sym("M0-20C12-20 16-12 16 0C16 14 8 25 0 27Z"), m.WOOD, .7)
    p.decal(sym("M0-12H16V5Q8 6 7 12H0Z"), m.BONE)
    p.stain(both(path("M2 0 13-6Q14 4 8 4Z")) + oval(0, 17, 7.5, 4.2), "#0c0604")
    p.stain(both(line("M10 9 14 7M10 12.5 13 11", 1.3)), "#e03020")
    p.facet(both(path("M.5 13H3.500L2 17ZM3.8 13.5 7 15 5 21Z")), m.BONE)
    p.facet(sym("M0-6 3.5 9 0 11Z"), m.RED)
    p.blob(line("M-14-12Q0-17 14-12", 5), m.GOLD)
    p.blob(oval(0, -15, 3.4, 4.4), m.EMERALD)
    p.ink(both(disc(8, .3, 2.6)), WITCHLIGHT, 1.8, 1.3)
    p.ink(both(disc(8, .3, 1.1)), "#f4ffd8")


def shaman(p):
    p.blob(sym("M0-14C16-14 24-8 26 4L30 48H0Z"), m.PURPLE_CLOTH, .6)
    p.decal(sym("M0-14H13L9 48H0Z"), m.ASHEN_SKIN)
    p.blob(both(line("M21-3Q30 12 35 8L38-8", 8)), m.ASHEN_SKIN)
    p.blob(both(line("M33-3 42-1M32.5 0 41.5 2", 2.2)), m.GOLD)
    p.facet(both("".join(moved(sym("M0 0Q5 9 0 17Z"), x, y, turn)
                         for x, y, turn in ((19, -11, -48), (17, -9, -26), (14, -10, -6), (18, -13, -74)))), m.ROPE)
    p.facet("".join(moved(sym("M0 19H1.800L0 27Z"), 0, -11, turn) for turn in range(-36, 37, 12)), m.BONE)
    p.blob("".join(moved(disc(0, 19, 1.8), 0, -11, turn) for turn in range(-42, 43, 12)), m.RED)
    with p.at(0, -32):
        headdress(p)
    with p.at(0, -24):
        mask(p)
    p.blob(line("M-38 70Q-42 20-38-10T-39-42", 3.4), m.WOOD)
    with p.at(-39, -46, scale=.5):
        motifs.flame(p, "#20c840", "#9cff50", "#f4ffd8")
    with p.at(-39, -42, scale=.2):
        motifs.skull(p, eyes=WITCHLIGHT)
    p.blob(line("M-41-14H-35M-41-11.500H-35M-41-9H-35", 2.8), m.ASHEN_SKIN)
    with p.at(38, -12, 180):
        hand(p, m.ASHEN_SKIN)
    with p.at(38, -32, -14, .2):
        goods.mojo(p)


def mojo_window(p):
    night_sky(p, "#140828", "#14504e", (0, -52, 27))
    for flip in (False, True):
        for y, turn in ((-88, 0), (-84, 42), (22, -30), (42, -34)):
            with p.at(flip=flip), p.at(-54, y, turn, .9):
                palm_frond(p)
    p.plate(oval(0, 90, 80, 30), m.NIGHT_STONE)
    shaman(p)
    p.ink(line("M-12 32Q-26 22-17 14M14 32Q28 24 20 14M0 30Q6 24 0 18", 4), "#a0ff70", .55, 2.2)
    p.ink(oval(0, 74, 28, 9), "#ff5a10", .9, 5)
    with p.at(0, 44, scale=.84):
        motifs.cauldron(p)
    p.blob(line("M-24 85 14 79M24 85-14 79", 5), m.DARK_WOOD)
    for x, scale, turn in ((-21, .42, -14), (21, .46, 12), (-11, .3, -4), (11, .32, 6), (0, .24, 0)):
        with p.at(x, 82, turn, scale):
            motifs.flame(p)
    for draw, x in ((goods.blood_mojo, -38), (goods.candle, 39)):
        with p.at(x, 76, scale=.22):
            draw(p)
    p.light(oval(0, 24, 22, 12), WITCHLIGHT, .55, 10)
    p.light(oval(0, 78, 28, 8), LAMPLIGHT, .7, 8)
    vignette(p, 89.6)

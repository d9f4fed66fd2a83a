"""Things that several icons share. Each nearly fills the canvas; place it with `Painter.at`."""
import materials as m
from shapes import around, both, box, disc, hole, line, moved, oval, path, ring, star, sym

BOLT = path("M8-44-22 6H-3L-10 44 24-12H4L18-44Z")
SNOWFLAKE = around(line("M0 0V-40M-10-33 0-23 10-33", 6), 6)
SHIELD = sym("M0-45C12-37 24-35 37-36C40 4 30 30 0 46Z")
SKULL = sym("M0-38C22-38 34-24 34-6C34 4 30 8 30 14C30 21 22 22 19 23L17 36Q8 40 0 40Z")
FLAME = path("M0 0C-16 0-18-16-10-26C-5-33 1-38 0-50C10-40 16-26 15-15C14-5 8 0 0 0Z")
EAGLE = sym("M0-30Q7-30 7-22L6-12Q20-14 26-32L44-40 38-26 46-26 37-14 43-12 31-3 35 1 22 6 23 11 9 10"
            " 18 24 8 21 12 36 5 32 0 41Z") + path("M-4-29-16-23-5-19Z")


def sparkle(p, x, y, size, colour="#fff6d0"):
    p.ink(disc(x, y, size * .4), colour, .8, size * .22)
    p.ink(star(x, y, size, size * .17, 4), "#ffffff")


def flame(p, outer="#ff6a10", middle="#ffc230", core="#fffbe0"):
    p.ink(FLAME, outer, .9, 7)
    p.ink(FLAME, outer, 1, .5)
    p.ink(moved(FLAME, y=-1, scale=.78), middle, 1, 1.5)
    p.ink(moved(FLAME, y=-2, scale=.48), core, 1, 1.5)


def skull(p, material=m.BONE, eyes=None):
    p.blob(SKULL, material, .8)
    p.stain(both(path("M5 1Q14-8 26-7Q28 11 15 11Q6 11 5 1Z")) + sym("M0 11 6 23 0 21Z"), "#1a0c0a")
    p.stain(both(line("M4 29V39M11 28V38", 2)), "#1a0c0a", .85)
    if eyes:
        p.ink(both(disc(15, 3, 5)), eyes, 1.5, 2)


def anchor(p, material):
    arms = both(line("M0 38Q24 36 31 14", 8) + path("M33 0 41 22 20 16Z")) + sym("M0 32H10L0 47Z")
    p.blob(ring(0, -36, 7.5, 5), material)
    p.blob(box(-4.5, -29, 4.5, 38) + arms, material)
    p.blob(line("M-19-19H19", 7) + both(disc(20, -19, 5)), material)


def wheel(p, wood=m.WOOD, trim=m.GOLD):
    p.blob(around(line("M0 0V-38", 5) + oval(0, -40, 4.2, 7), 8), wood)
    p.blob(ring(0, 0, 27, 10), wood, .8)
    p.decal(ring(0, 0, 27, 3), trim)
    p.blob(disc(0, 0, 10), trim)


def sabre(p, blade=m.SILVER, hilt=m.GOLD):
    p.facet(path("M-4 22C-3 0-4-22-12-40L-5-56C8-38 9-6 5 22Z"), blade)
    p.blob(line("M0 24V42", 7), m.LEATHER)
    p.blob(line("M-11 22H8C19 26 16 44 1 45", 4.6) + disc(0, 45, 4.6), hilt)


def crossed_sabres(p, blade=m.SILVER, hilt=m.GOLD):
    for flip in (False, True):
        with p.at(flip=flip), p.at(turn=43):
            sabre(p, blade, hilt)


def crown(p, material=m.GOLD, gem=m.RUBY, cap=m.RED_CLOTH):
    p.blob(oval(0, 0, 31, 22), cap)
    p.plate(sym("M0-32 11-2 22-22 27 2 43-16 33 26H0Z"), material, 4)
    p.blob(disc(0, -33, 6) + both(disc(22, -23, 5) + disc(43, -17, 5)), material)
    p.blob(box(-36, 18, 36, 32, 6), material)
    p.blob(oval(0, 6, 6.5, 8.5) + both(disc(21, 10, 4.2)), gem)


def small_coins(p, places, radius):
    for x, y in places:
        p.plate(oval(x, y + radius * .22, radius, radius * .62), m.BRASS, 1)
        p.plate(oval(x, y, radius, radius * .6), m.GOLD, radius * .2)
        p.stain(oval(x, y, radius * .62, radius * .34), "#b8680a", .55)


def chest(p):
    p.plate(box(-40, -2, 40, 35, 3), m.WOOD)
    p.stain(line("M-40 11H40M-40 22H40", 1), "#2a1006", .8)
    p.blob(path("M-42 0C-43-24-34-33-22-33H22C34-33 43-24 42 0Z"), m.WOOD, .6)
    p.stain(line("M-42-12H42M-42-23H42", 1), "#2a1006", .8)
    p.plate(both(path("M19-34H28Q33-20 32 0V36H22V0Q23-20 19-34Z")) + box(-41, 30, 41, 37), m.GOLD, 1.8)
    p.plate(box(-44, -4, 44, 4, 2), m.GOLD, 2)
    p.plate(sym("M0-10H11V10L0 19Z"), m.GOLD, 2.5)
    p.stain(disc(0, 0, 3.6) + sym("M0 0H1L3 10H0Z"), "#241004")


def spyglass(p):
    p.blob(box(-46, -6, -14, 6), m.GOLD)
    p.blob(box(-24, -8.5, 8, 8.5), m.BRASS)
    p.blob(path("M-2-10.5 40-13V13L-2 10.5Z"), m.RED_WOOD)
    p.blob(box(-49, -8, -43, 8, 2) + box(-27, -10, -22, 10, 2) + box(-5, -12, 2, 12, 2), m.GOLD)
    p.blob(box(31, -15, 44, 15, 4), m.GOLD)
    p.plate(oval(43, 0, 7, 15), m.GOLD, 1.5)
    p.blob(oval(43.5, 0, 4.5, 11.5), m.SAPPHIRE)


def flask(p, body, liquid, level):
    p.blob(box(-7, -46, 7, -32, 3), m.LEATHER)
    p.blob(body + box(-8, -34, 8, -8), m.CLEAR)
    p.decal(box(-50, level, 50, 50), liquid)
    p.stain(line(f"M-50 {level}H50", 2), liquid.light, .9, .4)
    p.stain(disc(15, 12, 3) + disc(19, 24, 2) + disc(-16, 27, 2.2) + disc(8, 3, 1.6), liquid.light, .8)
    p.blob(box(-12, -37, 12, -30, 3.5), m.CLEAR)
    p.blob(line("M-9-23H9", 3) + line("M-9-19.5H9", 3), m.ROPE)


def cauldron(p):
    p.blob(both(line("M22 30 28 43", 8) + ring(38, 4, 6, 3)), m.IRON)
    p.blob(oval(0, 13, 37, 28), m.SHOT)
    p.blob(oval(0, -9, 37, 11), m.IRON)
    p.blob(oval(0, -10, 31, 7), m.EMERALD, -.5)
    p.ink(oval(0, -17, 25, 10), "#7dff4a", .7, 5)
    p.blob(disc(-13, -12, 6) + disc(11, -13, 7.5) + disc(-3, -28, 5) + disc(14, -35, 3.6) + disc(-13, -39, 2.8)
           + line("M-22-3V8", 5), m.GREEN)
    with p.at(0, 20, scale=.33):
        skull(p)


def face(p, skin=m.SKIN):
    """A weathered sailor in a red headscarf."""
    p.blob(path("M20-18Q40-22 42-6Q32-6 26-12Q38 0 32 10Q22 0 20-14Z"), m.RED_CLOTH)
    p.blob(both(oval(22, 2, 4.5, 7)), skin)
    p.blob(ring(24, 12, 4, 2), m.GOLD)
    p.blob(oval(0, 0, 22, 28), skin, .75)
    p.stain(both(oval(9.5, -2, 7, 4.5)), skin.dark, .5, 1.5)
    p.stain(both(oval(9.5, -1.5, 4.6, 2.8)), "#fffaf0")
    p.stain(both(disc(9, -1.7, 2.4) + line("M4-6 15-8.5", 2.8)), "#24120a")
    p.blob(sym("M0 11Q10 8 16 12Q20 10 22 3C24 22 14 34 0 38Z"), m.DARK_WOOD._replace(grain=0, mottle=.12), .7)
    p.stain(path("M-7 18Q0 20 7 18Q0 26-7 18Z"), "#f6e6d2")
    p.blob(sym("M0-2Q3-2 5 7Q5 11 0 11Z"), skin, .7)
    p.blob(sym("M0-35C16-35 25-24 24-8Q12-15 0-15Z"), m.RED_CLOTH, .8)
    p.stain(disc(0, -26, 2) + both(disc(10, -22, 2) + disc(18, -17, 1.7)), "#ffeedd", .9)


def sailor(p, shirt=m.BLUE_CLOTH, skin=m.SKIN):
    p.blob(sym("M0 16C20 18 36 24 38 45H0Z"), m.LINEN, .7)
    p.decal("".join(box(-40, y, 40, y + 4) for y in (23, 31, 39)), shirt)
    with p.at(0, -9):
        face(p, skin)


def gear(p, material):
    p.plate(around(path("M-9-30-6-45H6L9-30Z"), 8) + disc(0, 0, 34) + hole(disc(0, 0, 12)), material, 4)
    p.blob(ring(0, 0, 15, 6), material)

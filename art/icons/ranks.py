"""Rank badges. The outline and the colour tell the class from afar; chevrons or stars give the step within it."""
from functools import partial

import materials as m
import motifs
from shapes import around, both, disc, line, moved, path, ring, star, sym

LEAF = sym("M0 0Q8-7 0-19Z")
FEATHER = path("M0-5Q22-9 40 0Q22 8 0 5Z")


def stars(p, count, y, material, size=8.5):
    for i in range(count):
        offset = i - (count - 1) / 2
        p.facet(star(offset * size * 1.9, y - offset * offset * 2, size, size * .46), material)


def laurel(p, material):
    for turn in range(125, 10, -19):
        p.facet(both(moved(moved(LEAF, 0, 37, -62) + moved(LEAF, 0, 36, -112), turn=turn - 8)), material)


def wings(p, material):
    for turn, scale in ((38, .72), (14, .8), (-10, .88), (-32, 1), (-52, 1.12)):
        p.blob(both(moved(FEATHER, 13, 6, turn, scale)), material, .7)


def shield(p, rim, field, scale, y=0):
    p.plate(moved(motifs.SHIELD, 0, y, scale=scale), rim, 3)
    p.inset(moved(motifs.SHIELD, 0, y, scale=scale * .82), field)


def medal(p, rim, field, radius, y=0):
    p.blob(disc(0, y, radius), field, .45)
    p.blob(ring(0, y, radius, 5.5), rim)


def hand(p, step):
    """A rope-bound wooden token."""
    p.plate(disc(0, 0, 37), m.WOOD if step < 2 else m.TEAL_CLOTH)
    p.blob(around(moved(line("M-3-2 3 2", 5), 0, -38), 26), m.ROPE)
    with p.at(0, -4 * step, scale=.62 - .07 * step):
        motifs.anchor(p, m.SILVER if step else m.IRON)
    # Bold enough to be counted on a badge 20 pixels across.
    for i in range(step):
        p.plate(moved(sym("M0 4 25-7V3L0 14Z"), y=22 - 11 * i), m.GOLD, 1.5)


def boatswain(p, step):
    if step:
        with p.at(0, 2, scale=1.05):
            motifs.crossed_sabres(p, hilt=m.BRONZE)
    shield(p, m.BRONZE, m.GREEN_CLOTH, .9)
    with p.at(0, -7, scale=.48):
        motifs.anchor(p, m.BRONZE._replace(mid="#e89a58"))
    stars(p, step + 1, 24, m.GOLD)


def captain(p, step):
    # Gold, or it melts into the silver wheel at 20 pixels.
    if step == 2:
        laurel(p, m.GOLD)
    with p.at(0, -2, 22.5, .98 if step < 2 else .88):
        motifs.wheel(p, m.SILVER if step else m.WOOD, m.SILVER)
    medal(p, m.SILVER, m.OCEAN, 24, -2)
    with p.at(0, -3, scale=.4):
        motifs.anchor(p, m.LINEN)
    stars(p, step + 1, 33, m.GOLD, 11)


def master(p, step):
    p.blob(both(path("M4 10 22 8 32 44 21 39 13 48Z")), m.PURPLE_CLOTH)
    if step:
        p.facet(moved(star(0, 0, 42, 16, 8), 0, -4, 22.5), m.GOLD)
    p.facet(star(0, -4, 44, 21, 8), m.SILVER)
    medal(p, m.GOLD if step else m.SILVER, m.AMETHYST, 21, -4)
    p.facet(star(0, -4, 18, 5, 4), m.GOLD)
    stars(p, step + 1, 31, m.GOLD, 11)


def commander(p, step):
    if step:
        laurel(p, m.GOLD)
    with p.at(0, 2, scale=1.05):
        motifs.crossed_sabres(p)
    shield(p, m.GOLD, m.RED_CLOTH, .8)
    p.plate(moved(motifs.EAGLE, 0, -4, scale=.5), m.SILVER if step == 0 else m.GOLD, 1.5)
    stars(p, step + 1, 32, m.SILVER, 11)


def admiral(p, step):
    # Silver behind the gold wings, so that it still shows at 20 pixels.
    if step >= 2:
        p.facet(star(0, -4, 44, 26, 12), m.SILVER if step == 2 else m.GOLD)
    wings(p, m.GOLD if step else m.SILVER)
    shield(p, m.GOLD, m.RUBY if step == 3 else m.SAPPHIRE, .72, 4)
    with p.at(0, 1, scale=.42):
        motifs.anchor(p, m.GOLD)
    if step == 3:
        with p.at(0, -31, scale=.44):
            motifs.crown(p)
    p.plate(sym("M0 28Q20 28 40 20L36 30 42 37Q20 45 0 45Z"), m.BLUE_CLOTH if step == 3 else m.RED_CLOTH)
    stars(p, step + 1, 37, m.LINEN, 9)


def sovereign(p, step):
    aura, jewel = (("#30ffb0", m.EMERALD), ("#58d8ff", m.SAPPHIRE))[step]
    p.ink(disc(0, 0, 38), aura, .9, 4)
    if step:
        p.facet(star(0, 0, 49, 28, 16), m.ICE)
    laurel(p, m.GOLD)
    wings(p, m.LINEN if step else m.BLACK_CLOTH._replace(gloss=.8))
    medal(p, m.GOLD, jewel, 23, 9)
    if step:
        p.blob(line("M0 42V-2", 4) + both(line("M0 18Q12 18 11 2", 3.6) + path("M6 5 11-7 16 5Z"))
               + sym("M0-12 5 1H0Z"), m.GOLD)
    else:
        with p.at(0, 9, scale=.44):
            motifs.skull(p, m.GOLD, aura)
    with p.at(0, -27, scale=.5 + .06 * step):
        motifs.crown(p, m.GOLD if step else m.SILVER, m.RUBY if step else jewel)
    motifs.sparkle(p, -27, -33, 11)


def administrator(p):
    p.ink(disc(0, 0, 40), "#ff3820", .8, 3.5)
    p.plate(star(0, 0, 46, 39.8, 6), m.GOLD, 3)
    p.inset(star(0, 0, 38, 32.9, 6), m.RUBY)
    with p.at(scale=.68):
        motifs.gear(p, m.SILVER)
    p.facet(star(0, 0, 21, 9), m.GOLD)


# From the deckhand up: a class of badge and how many ranks wear it.
CLASSES = ((hand, 4), (boatswain, 2), (captain, 3), (master, 2), (commander, 2), (admiral, 4), (sovereign, 2))
LADDER = [partial(badge, step=step) for badge, count in CLASSES for step in range(count)]

PICTURES = {f"Ranks/rank_{tier}": badge for tier, badge in enumerate(LADDER, 1)} | {"Ranks/rank_admin": administrator}

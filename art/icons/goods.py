"""Currencies, ammunition and items."""
from functools import partial

import materials as m
import motifs
from motifs import sparkle
from shapes import around, both, box, disc, letters, line, moved, oval, path, ring, star, sym


def coin(p):
    p.plate(disc(2, 2, 43), m.BRASS)
    p.plate(disc(-1, -1, 43), m.GOLD, 4)
    with p.at(-1, -1):
        p.inset(disc(0, 0, 34), m.GOLD._replace(mid="#d98d12"))
        p.stain(around(disc(0, -30, 1.3), 24), "#fff0a0")
        with p.at(scale=.56):
            motifs.anchor(p, m.GOLD)
    sparkle(p, -27, -29, 13)


def pearl(p):
    for turn in (-78, 78, -52, 52, -26, 26, 0):
        with p.at(0, 18, turn):
            p.blob(sym("M0 8 12-34Q12-46 0-47Z") if abs(turn) > 60 else sym("M0 8 13-44Q13-57 0-58Z"), m.PINK, .5)
    p.blob(sym("M0 12Q30 10 44 20Q36 44 0 45Z"), m.PINK, .6)
    p.stain(both(line("M10 28 7 45M24 26 17 43M36 22 27 40", 1.2)), m.PINK.dark, .6)
    p.blob(disc(0, 4, 28), m.PEARL)
    p.stain(disc(-5, -2, 23), "#f4e4f0", .9, 3.5)
    p.stain(ring(-3, 1, 30, 7), "#7c5ca4", .7, 3)
    p.stain(line("M-10 28Q18 32 25 6", 3), "#c8f4ff", .8, 1.5)
    p.stain(disc(-9, -7, 9), "#ffffff", 1, 3)
    sparkle(p, -14, -11, 13)


def coral(p):
    p.blob(line("M0 34Q-12 10-12-14L-17-35M-12-12-3-24M6 20Q26 16 36 22M-4 28Q-24 30-35 22", 8),
           m.CORAL._replace(mid="#2484d8"))
    p.blob(line("M0 38Q4 14 4-4", 14) + line("M4-2Q6-20 8-39M5-16Q18-20 21-33M4 14Q26 8 30-8L36-20M28-2 40 2"
                                             "M0 22Q-24 14-27-6L-32-22M-25 3-40-3", 9.5), m.CORAL)
    p.stain("".join(disc(x, y, 1.3) for x, y in ((3, 6), (0, 26), (6, -26), (20, 8), (-17, 13), (-28, -10), (32, -11))),
            "#eaffff", .85)
    p.blob(oval(0, 40, 20, 6), m.CORAL, .7)
    sparkle(p, 20, -32, 10, "#b0f0ff")


def cookie(p):
    with p.at(turn=-10, scale=.97):
        p.plate(disc(0, -26, 19) + both(line("M0-2 31-3", 18) + line("M4 8 17 35", 20)), m.BISCUIT, 6)
        p.blob(both(line("M29-9l-3 3 3 3-3 3 3 3M9 34l3-4 4 1 2-4 5 1", 2.4) + disc(7, -30, 2.8))
               + line("M-8-21Q0-13 8-21", 2.6), m.LINEN)
        p.blob(disc(0, 0, 4.2), m.RED)
        p.blob(disc(0, 12, 4.2), m.GREEN)


HARPOON_HEADS = (
    sym("M0-61 20-19 5-26V-16H0Z"),
    sym("M0-62 19-33 8-36 23-11 5-19V-10H0Z"),
    sym("M0-61 10-40 4-41V-22Q14-22 15-34L10-35 21-54Q30-14 5-11V-6H0Z"),
)


def harpoon(p, grade, shaft, head, binding):
    with p.at(-2, 2, 45, .96):
        if grade == 2:
            p.ink(HARPOON_HEADS[grade], "#ff7a20", .9, 3)
        p.blob(line("M0-18V52", 10.5), shaft)
        p.facet(HARPOON_HEADS[grade], head)
        p.blob(line("M0 46C24 46 24 20 14 16C8 14 6 8 3 2", 3.4), binding)
        for y in (-6, -1.5, 3, 46):
            p.blob(line(f"M-5 {y}H5", 4.4), binding)
        if grade == 2:
            p.blob(disc(0, -16, 5), m.RUBY)


def plain_ball(p):
    p.blob(disc(0, 0, 41), m.SHOT)
    p.stain(ring(-7, -8, 46, 14), "#080a12", .6, 5)
    p.stain(line("M-8 38Q30 38 38 2", 2.5), "#8fb4dc", .7, 1.2)
    p.stain(disc(14, 6, 2.2) + disc(19, -5, 1.4) + disc(-8, 19, 1.7) + disc(5, 22, 1.1), "#10141e", .6, .4)
    p.stain(moved(oval(0, 0, 11, 7), -16, -19, -40), "#ffffff", .85, 3)


def elite_ball(p):
    p.ink(disc(0, 0, 40), "#ff7418", .9, 3)
    p.blob(around(sym("M0-48 8-33H0Z"), 8, 22.5), m.GOLD)
    p.blob(disc(0, 0, 37), m.SHOT._replace(mid="#5e2a22", light="#d6763c"))
    p.decal(line("M-38-8Q0 24 38-8M-8-38Q-24 0-8 38M8-38Q24 0 8 38", 6), m.GOLD)
    with p.at(0, 3, scale=.48):
        motifs.skull(p, m.GOLD, "#ff3a10")


def festive_ball(p):
    p.blob(disc(0, 5, 39), m.RED)
    p.decal(line("M-42 0Q0 26 42 0", 19), m.GOLD)
    p.decal(line("M-42 0Q0 26 42 0", 13), m.GREEN)
    p.decal(star(0, 13, 6.5, 3) + both(star(20, 10, 5.5, 2.5)), m.LINEN)
    p.facet(both(moved(sym("M0 0 7-5 5-10 9-15 4-19 0-29Z"), 2, -31, 78)), m.GREEN)
    p.blob(ring(0, -41, 4.5, 2.6) + box(-8, -38, 8, -28, 3), m.GOLD)


def snow_ball(p):
    p.blob(disc(0, 0, 39) + around(disc(0, -31, 10.5), 7) + around(disc(0, -35, 6), 5, 20), m.SNOW)
    p.decal(moved(motifs.SNOWFLAKE, 2, 2, 12, .6), m.CORAL)


def ice_ball(p):
    p.ink(disc(0, 0, 38), "#58d0ff", .8, 3.5)
    p.facet(star(0, 0, 48, 28, 9), m.ICE)
    p.blob(disc(0, 0, 34), m.SAPPHIRE._replace(mid="#35a6f0", light="#e0ffff"))
    p.stain(path("M-12-15 10-19 21 2 5 20-17 10Z"), "#d8faff", .4)
    p.stain(line("M-12-15 10-19 21 2 5 20-17 10ZM-12-15-21-28M10-19 16-31M21 2 34 5M5 20 8 34M-17 10-31 17", 1.3),
            "#f0ffff", .85)
    sparkle(p, -13, -16, 14, "#c0f4ff")


def armour(p):
    p.plate(motifs.SHIELD, m.BRASS, 3)
    p.facet(moved(motifs.SHIELD, scale=.82), m.SILVER)
    p.decal(box(-5, -40, 5, 40) + box(-40, -13, 40, -3), m.BLUED)
    p.blob(disc(0, -8, 9.5), m.GOLD)
    p.blob(both(disc(32, -31, 2) + disc(32, -2, 2) + disc(21, 24, 2)), m.SILVER)


def keg(p):
    p.blob(sym("M0-33H25Q39 2 25 37Q14 43 0 43Z"), m.WOOD._replace(grain=.03, mottle=.09), .8)
    p.stain(both(line("M6-33Q8 2 6 44M17-33Q25 2 17 44", 1)), "#2a1006", .8)
    p.decal(line("M-34-22Q0-10 34-22M-34 25Q0 37 34 25", 6.5), m.IRON)
    p.plate(oval(0, -32, 25, 8), m.WOOD, 1.5)
    p.blob(oval(0, -32, 20, 5), m.SOOT, -.5)


def powder(p):
    with p.at(-4, 4, -10, .95):
        keg(p)
        with p.at(0, 7, scale=.36):
            motifs.skull(p)
    p.blob(line("M-9-27Q-4-46 10-37Q20-29 28-34", 3.6), m.ROPE)
    p.ink(star(30, -33, 16, 6, 8), "#ff7a18", 1.2, 1)
    sparkle(p, 30, -33, 13, "#ffe040")


def wind_stone(p):
    gust = "M-26 0H8C24 0 24-21 10-21C2-21 0-13 5-11M-19 11H12C24 11 23 27 12 26M-20-11H-9"
    p.ink(disc(0, 0, 37), "#40ffd8", .55, 4.5)
    p.plate(path("M-8-45 22-38 39-10 35 24 10 45-22 39-39 12-33-24Z"), m.TEAL_CLOTH._replace(gloss=.6, mottle=.12), 9)
    p.ink(line(gust, 7), "#3cffe0", .9, 2.5)
    p.ink(line(gust, 4.4), "#f0fffb")


def scout(p):
    with p.at(0, 2, -8):
        p.plate(path("M-36-32-12-36 12-31 36-35 35 33 12 37-12 32-37 36Z"), m.PARCHMENT)
        p.stain(box(-12, -40, 12, 40), "#8a5a28", .22)
        p.stain(line("M-27-8Q-28-26-8-22", 2) + line("M13 17 25 29M25 17 13 29", 4), "#b01818")
    with p.at(turn=-40, scale=1.02):
        motifs.spyglass(p)


def eagle(p):
    p.blob(disc(0, 0, 42), m.OCEAN, .4)
    p.blob(ring(0, 0, 42, 5), m.GOLD)
    p.blob(path("M-37 20Q-20 6 14 14L18 36Q-16 54-37 20Z"), m.LEATHER, .6)
    p.blob(path("M22-18C12-36-20-36-32-16L-39-2-33-4-39 16-29 11-28 28-18 19-11 34-4 22 8 31 9 19 17 22Q12 10 24 4Z"),
           m.LINEN, .7)
    p.blob(path("M8 4 36 4Q26 13 14 10Z"), m.BRASS)
    p.blob(path("M20-19C40-19 50-2 42 16Q39 4 28 4L5 4Q17-4 20-19Z"), m.AMBER._replace(finish=m.MATT))
    p.blob(disc(2, -10, 8), m.AMBER)
    p.ink(disc(3, -10, 3.8) + path("M-14-22Q4-21 17-11L13-9Q0-17-14-22Z"), "#1a0e08")


def teleport(p):
    arm = path("M0 0C12-4 16-22-4-33C22-30 26 0 0 3Z")
    p.ink(disc(0, 0, 41), "#b050ff", .8, 3)
    p.blob(disc(0, 0, 37), m.AMETHYST, -.6)
    p.stain(around(arm, 4), "#f4c8ff", .85, .7)
    p.stain(around(moved(arm, scale=.7), 4, 45), "#60e8ff", .8, .7)
    p.blob(ring(0, 0, 37, 6), m.GOLD)
    p.facet(around(sym("M0-48 8-37 0-29Z"), 4), m.GOLD)
    sparkle(p, 0, 0, 20, "#ffffff")


def key(p, bow, material, gem):
    with p.at(turn=-45):
        p.plate(path("M2 27H22V35H15V40H22V49H2Z"), material, 2.5)
        p.blob(line("M0-14V51", 9.5), material)
        p.blob(moved(bow, 0, -29), material)
        p.blob(line("M-6-4H6M-5 3H5", 5), material)
        p.blob(disc(0, -29, 7), gem)
    sparkle(p, -31, -26, 11)


def candle(p):
    p.blob(ring(30, 27, 9, 4), m.GOLD)
    p.blob(oval(-2, 37, 32, 9), m.GOLD, .7)
    p.blob(box(-15, -9, 11, 36, 5), m.PARCHMENT)
    p.blob(oval(-2, -8, 14, 5) + line("M-13-6V8M-4-6V1M8-6V15", 5.5), m.BONE)
    p.stain(oval(-2, -10, 10, 5), "#ffc040", .7, 2)
    with p.at(-2, -11, scale=.68):
        motifs.flame(p)
    p.ink(line("M-2-9V-16", 1.6), "#301808")


def mojo(p):
    p.ink(disc(0, 13, 31), "#60ff40", .7, 3)
    motifs.flask(p, disc(0, 13, 31), m.EMERALD, -4)
    p.blob(path("M9-21Q34-28 42-4Q22-4 9-21Z"), m.RED_CLOTH)
    with p.at(0, 19, scale=.34):
        motifs.skull(p)


def blood_mojo(p):
    body = sym("M0-18H8C14-4 34 12 34 29Q34 44 16 44H0Z")
    p.ink(body, "#ff2828", .8, 3)
    motifs.flask(p, body, m.RUBY, -8)
    p.blob(both(path("M9-21Q26-20 28-38Q36-12 10-14Z")), m.BONE)
    with p.at(0, 22, scale=.34):
        motifs.skull(p)


def pouch(p):
    p.blob(sym("M0-16H11L25-37Q14-44 0-39Z"), m.LEATHER, .7)
    motifs.small_coins(p, ((-9, -38), (8, -40), (0, -34)), 9)
    p.blob(sym("M0-20H12C28-10 40 8 38 24C36 40 18 42 0 42Z"), m.LEATHER, .8)
    p.stain(both(line("M7-16Q17-8 21 2", 2)), "#3b1709", .6, .8)
    p.blob(line("M-14-19Q0-14 14-19M12-18Q26-20 31-10M12-18Q20-10 20-3", 4.2), m.RED_CLOTH)
    with p.at(-2, 13, scale=.42):
        coin(p)
    motifs.small_coins(p, ((-33, 38), (33, 38), (33, 32), (33, 26), (17, 39)), 11)


def vip(p):
    p.plate(moved(motifs.SHIELD, 0, 6, scale=.9), m.GOLD, 3)
    p.inset(moved(motifs.SHIELD, 0, 6, scale=.76), m.AMETHYST)
    with p.at(0, -25, scale=.58):
        motifs.crown(p, cap=m.PURPLE_CLOTH)
    p.plate(sym("M0-3H47L42 11 47 25H0Z"), m.PURPLE_CLOTH)
    p.plate(letters("VIP", 0, 24, 36), m.GOLD._replace(mid="#ffd040"), 1.2)


PICTURES = {
    "coin": coin, "inci": pearl, "mercan": coral, "cookie": cookie,
    "harpoon_0": partial(harpoon, grade=0, shaft=m.LEATHER, head=m.BRONZE, binding=m.ROPE),
    "harpoon_1": partial(harpoon, grade=1, shaft=m.BLUE_CLOTH, head=m.SILVER, binding=m.LINEN),
    "harpoon_2": partial(harpoon, grade=2, shaft=m.RED, head=m.GOLD, binding=m.GOLD),
    "cannonball": plain_ball, "cannonball_elite": elite_ball, "cannonball_xmas": festive_ball,
    "cannonball_snow": snow_ball, "cannonball_ice": ice_ball,
    "item_armor": armour, "item_powder": powder, "item_wind": wind_stone, "item_scout": scout,
    "item_eagle": eagle, "item_teleport": teleport, "item_candle": candle,
    "item_key": partial(key, bow=around(ring(0, -12, 9, 6.5), 4), material=m.GOLD, gem=m.RUBY),
    "item_icekey": partial(key, bow=moved(motifs.SNOWFLAKE, scale=.6) + ring(0, 0, 10, 7), material=m.ICE,
                           gem=m.SAPPHIRE),
    "mojo_bottle": mojo, "blood_mojo": blood_mojo, "gold_pouch": pouch, "vip": vip,
}

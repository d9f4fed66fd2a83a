"""Tiles and buttons of the action bar, the top bar and the minimap."""
from functools import partial

import materials as m
import motifs
from shapes import around, both, box, disc, hole, line, moved, oval, path, ring, star, sym


def tile(p, ground):
    p.plate(box(-49.5, -49.5, 49.5, 49.5, 7), m.BRASS, 2.5)
    p.inset(box(-44.5, -44.5, 44.5, 44.5, 4), ground, 4)
    p.stain(ring(0, 0, 62, 30), ground.dark, .85, 8)
    p.stain(disc(0, -3, 22), ground.light, .5, 12)


def round_button(p, ground):
    p.blob(disc(0, 0, 44), ground, .35)
    p.stain(ring(0, 0, 44, 14), ground.dark, .8, 4)
    p.blob(ring(0, 0, 44.5, 7), m.BRASS)


def attack(p):
    tile(p, m.RED_CLOTH)
    p.stain(star(0, -2, 42, 17, 10), "#ffb030", .8, 1.5)
    with p.at(0, 1, scale=.92):
        motifs.crossed_sabres(p)


def stop(p):
    tile(p, m.BLUE_CLOTH)
    p.blob(path("M-22-31C-4-42 10-20 36-30L29-10 38 9C12 20 0-2-16 10Z"), m.LINEN, .6)
    p.stain(line("M6-30Q4-10 10 14", 7), "#6f7c9c", .45, 3)
    p.blob(line("M-25-33-15 37", 6), m.WOOD)
    p.blob(disc(-25, -34, 5), m.GOLD)
    p.plate(moved(line("M0-13V13M-13 0H13", 9), 20, 22, 45), m.RED, 3)


def capture(p):
    tile(p, m.TEAL_CLOTH)
    p.blob(line("M-19 21C-44 14-36 40-14 36S20 26 34 35", 5), m.ROPE)
    with p.at(2, -3, 40):
        p.blob(ring(0, 31, 6, 4), m.GOLD)
        p.blob(both(path("M0-26C8-44 36-38 31-8L36-9 24 8 20-11 24-9C26-28 8-30 4-16Z")), m.SILVER)
        p.blob(line("M0 23V-30", 8.5), m.SILVER)
        p.facet(sym("M0-46 8-27 0-20Z"), m.SILVER)
        p.blob(line("M-4 16H4M-4 10H4", 5), m.GOLD)


def items(p):
    tile(p, m.PURPLE_CLOTH)
    with p.at(-15, -13, -14, .52):
        motifs.flask(p, disc(0, 13, 31), m.EMERALD, -4)
    with p.at(16, -12, -62, .55):
        motifs.spyglass(p)
    p.blob(box(-33, -4, 33, 37, 10), m.LEATHER, .6)
    p.blob(sym("M0-6H35V6Q32 19 0 21Z"), m.LEATHER, .6)
    p.stain(both(line("M30 5Q27 15 0 17", 1)), "#ffdca0", .7)
    p.plate(box(-5, -6, 5, 32, 2), m.DARK_WOOD, 1)
    p.blob(box(-9, 11, 9, 27, 3) + hole(box(-4.5, 15, 4.5, 23)), m.GOLD)


def repair(p):
    tile(p, m.GREEN_CLOTH)
    with p.at(turn=-45):
        p.plate(path("M-9 16-5-44H5" + "l4 3-3 3" * 10 + "Z"), m.SILVER, 1)
        p.blob(box(-11, 14, 15, 40, 7) + hole(box(-4, 24, 8, 33, 4)), m.RED_WOOD)
    with p.at(turn=42):
        p.blob(line("M0-28V42", 9), m.WOOD._replace(mid="#c88a44"))
        p.plate(path("M-22-35H-12V-33H8Q22-32 26-16Q16-22 8-19H-12V-16H-22Z"), m.SILVER, 3.5)


def repair_cancel(p):
    p.ink(disc(0, 0, 41), "#100404", .45, 1)
    p.blob(ring(0, 0, 39, 12) + line("M-26-26 26 26", 12), m.RED)


def centre(p):
    p.blob(ring(0, 0, 33, 7), m.GOLD)
    p.facet(around(sym("M0-47H9L0-23Z"), 4), m.GOLD)
    with p.at(scale=.52):
        ship(p)


def fold_tab(p):
    p.plate(box(-49, -182, 49, 182, 20), m.BRASS, 8)
    p.inset(box(-36, -168, 36, 168, 10), m.DARK_WOOD._replace(mid="#6a3a1c"), 8)
    p.facet(path("M20-76-24-42 20-8Z") + path("M-20 8 24 42-20 76Z"), m.GOLD)
    p.blob(disc(0, -136, 13) + disc(0, 136, 13), m.GOLD)


def open_lock(p):
    p.blob(line("M2 8V-20C2-46-39-46-39-20V-14", 12), m.SILVER)
    lock_body(p, 12, m.GREEN)


def closed_lock(p):
    p.blob(line("M-20 8V-20C-20-46 20-46 20-20V8", 12), m.SILVER)
    lock_body(p, 0, m.GOLD)


def lock_body(p, x, material):
    with p.at(x):
        p.plate(box(-35, -4, 35, 46, 9), material, 6)
        p.stain(disc(0, 15, 8) + sym("M0 15H3L6 35H0Z"), "#1c0c04")


def cart(p):
    p.blob(disc(17, -22, 15), m.SHOT)
    motifs.small_coins(p, ((-20, -14), (-4, -15), (-12, -24), (4, -26), (-5, -34)), 11)
    p.blob(line("M-45-27-37-25-27 6", 6), m.DARK_WOOD)
    p.plate(path("M-34-12H43L35 24H-25Z"), m.DARK_WOOD._replace(mid="#6e3a1a"))
    p.stain(line("M-34 1H43M-34 12H43", 1.2), "#140804")
    p.blob(line("M-34-11H43M-25 23H35", 6), m.SILVER)
    for x in (-14, 24):
        p.blob(disc(x, 33, 12.5), m.SHOT)
        p.blob(disc(x, 33, 6), m.GOLD)


def crew(p):
    with p.at(-22, -10, scale=.68, flip=True):
        motifs.sailor(p, m.GREEN_CLOTH, m.DARK_SKIN)
    with p.at(9, 1, scale=.98):
        motifs.sailor(p)


def quests(p):
    p.plate(path("M-31-34H31Q26 0 33 34H-29Q-36 0-31-34Z"), m.PARCHMENT)
    p.stain(line("M-20-18H18M-21-7H12M-21 4H2M-20 15H-6", 3.5), "#6a3c16", .85)
    p.blob(box(-39, -45, 37, -29, 8) + box(-37, 29, 39, 45, 8), m.PARCHMENT)
    p.blob(path("M14 20 8 46 16 42 21 47 23 26 31 45 34 38 42 39 26 16Z"), m.RED_CLOTH)
    p.plate(moved(disc(0, 0, 14) + around(disc(0, -11, 5), 9), 20, 15), m.RED, 3)
    p.facet(star(20, 15.5, 10, 4.5), m.GOLD)


def options(p):
    with p.at(-8, -8, 10, .87):
        motifs.gear(p, m.SILVER)
    with p.at(24, 24, scale=.52):
        motifs.gear(p, m.GOLD)


def autopilot(p):
    motifs.wheel(p, m.WOOD._replace(mid="#c07a34"))
    p.blob(disc(0, 0, 6), m.EMERALD)


def fleet(p):
    for flip in (False, True):
        with p.at(flip=flip):
            p.blob(path("M22-38Q36-42 47-32L41-20 47-6Q32-14 14-8Z"), m.RED_CLOTH)
            p.blob(line("M24-42-24 44", 4), m.GOLD)
    p.plate(moved(motifs.SHIELD, 0, 6, scale=.86), m.GOLD, 3)
    p.inset(moved(motifs.SHIELD, 0, 6, scale=.72), m.OCEAN)
    with p.at(0, 5, scale=.54):
        motifs.anchor(p, m.SILVER)


def ship(p):
    p.blob(line("M-14 20V-45M16 20V-34M30 19 47 8", 3), m.WOOD)
    p.blob(path("M-13-47 4-44-13-39Z"), m.RED)
    p.blob(path("M22-28 45 6 26 8Z") + path("M5-27H25Q34-8 26 12H5Q12-8 5-27Z"), m.PARCHMENT, .7)
    p.blob(path("M-26-37H-2Q4-28 0-19H-27Q-22-28-26-37Z") + path("M-31-15H2Q11-1 3 13H-31Q-24-1-31-15Z"), m.LINEN, .7)
    p.blob(path("M-45 8H-27L-24 19H20L40 13Q34 36 20 40H-32Q-42 30-45 8Z"), m.WOOD, .7)
    p.decal(line("M-44 21Q0 30 38 21", 4), m.GOLD)
    p.blob(path("M-44 40Q-34 31-23 38Q-12 31 0 38Q12 31 22 38Q32 32 40 40Q0 52-44 40Z"), m.OCEAN)


def chat(p):
    p.plate(oval(15, 13, 31, 23) + path("M20 30 43 44 36 22Z"), m.GOLD, 5)
    p.plate(oval(-8, -12, 38, 28) + path("M-32 2-41 30-10 12Z"), m.LINEN, 6)
    p.blob(disc(-25, -12, 5.5) + disc(-8, -12, 5.5) + disc(9, -12, 5.5), m.BLUE_CLOTH)


def framed(p, ground, motif, turn=0, scale=.72):
    round_button(p, ground)
    with p.at(turn=turn, scale=scale):
        motif(p)


def globe(p):
    p.blob(disc(0, 0, 42), m.OCEAN)
    p.decal(path("M-34-24Q-20-38-6-32L-2-22-12-16-10-8-19-6-14 2Q0 0 0 12L-10 24-14 38Q-22 24-22 10L-26 0-36-10Z"
                 "M10-32Q28-34 40-14L32-10 38 2 28 24Q20 26 20 8Q6 6 8-6L18-12 9-19Z"), m.GREEN_CLOTH._replace(mid="#7db848"))
    p.stain(line("M-42 0Q0 12 42 0M-36-22Q0-14 36-22M-36 22Q0 32 36 22M0-42Q-36 0 0 42Q36 0 0-42", .9), "#fff4d0", .45)
    p.blob(ring(0, 0, 44.5, 7), m.BRASS)


def logbook(p):
    with p.at(0, -1, -8, .95):
        p.plate(box(-33, -36, 39, 44, 5), m.RED_WOOD)
        p.plate(box(-30, -36, 36, 40, 2), m.PARCHMENT)
        p.stain(line("M-30 37H33V-36", .8), "#8a5a28")
        p.blob(path("M-16 34H-6V50L-11 46-16 50Z"), m.BLUE_CLOTH)
        p.plate(box(-37, -44, 33, 34, 4), m.RED_CLOTH._replace(mid="#861c1c", mottle=.1), 3)
        p.stain(box(-22, -38, 27, 28) + hole(box(-21, -37, 26, 27)), "#f0b840")
        p.blob(box(-39, -44, -27, 42, 5), m.LEATHER)
        p.blob(line("M-38-30H-28M-38-4H-28M-38 24H-28", 3.5), m.GOLD)
        p.plate(path("M18-45H34V-29ZM18 35H34V19Z") + box(27, -11, 41, 1, 3), m.GOLD, 1.5)
        with p.at(2, -5):
            p.blob(ring(0, 0, 15, 2.5), m.GOLD)
            p.facet(moved(star(0, 0, 16, 5, 4), turn=45), m.SILVER)
            p.facet(star(0, 0, 24, 6, 4), m.GOLD)


PICTURES = {
    "hud_attack": attack, "hud_stop": stop, "hud_capture": capture, "hud_items": items, "hud_repair": repair,
    "hud_repair_cancel": repair_cancel, "center": centre, "mojo_btn": motifs.cauldron,
    "lock_closed": closed_lock, "lock_open": open_lock,
    "menu_market": cart, "menu_crew": crew, "menu_quests": quests, "menu_options": options,
    "menu_autopilot": autopilot, "menu_fleet": fleet, "menu_ship": ship, "menu_chat": chat,
    "chest_btn": partial(framed, ground=m.TEAL_CLOTH, motif=motifs.chest, scale=.68),
    "spy": partial(framed, ground=m.BLUE_CLOTH, motif=motifs.spyglass, turn=-38, scale=.8),
    "globe": globe,
}

"""Every ship of the game, as a choice of hull, rig, livery, sail paint and ornaments."""
from typing import NamedTuple

from kit.palette import BONE, BRASS, CANVAS, CRIMSON, DARK_WOOD, GOLD, PALE_WOOD, SILVER, WOOD

from .hull import Hull
from .rig import Mast

LAMPLIGHT = "#ffb347"
BLACK = "#25232b"
WHITE = "#fbf8f0"
STEEL = "#8d98a6"


class Livery(NamedTuple):
    planks: str
    band: str  # the gun decks and castles
    trim: str
    sail: str
    accent: str  # the sails' pattern
    emblem: str  # shines when it is the colour of `glow`
    flag: str
    deck: str = PALE_WOOD
    glow: str = LAMPLIGHT
    foot: str = None  # what the sails fade to
    spar: str = DARK_WOOD
    roof: str = "#1f7a62"

    @property
    def trim_finish(self):
        return "metal" if self.trim in (BRASS, GOLD, SILVER, STEEL) else "matte"


class Ship(NamedTuple):
    hull: Hull
    rig: tuple  # from the bow aft
    livery: Livery
    pattern: str = "plain"
    emblem: str = None
    ornaments: str = ""
    size: float = 1
    tatter: float = 0
    jib: bool = True


SKIFF = Hull(7, 2.7, .75, (.2, .5), .6, gun_rows=0, guns=2)
SLOOP = Hull(7.6, 2.9, 1, (.25, .4), aft=((.24, .5),), guns=3)
COG = Hull(7.2, 3.6, 1.2, (.5, .7), .62, fullness=3, aft=((.25, .8),), fore=((.8, .6),), gun_rows=0, guns=2)
LONGSHIP = Hull(8.6, 2.7, .7, (1, 1), .06, fullness=2.2, gun_rows=0, guns=0)
GALLEY = Hull(9, 2.6, .95, (.9, .25), .5, fullness=2.2, gun_rows=0, guns=4)
XEBEC = Hull(9, 2.7, 1, (.7, .45), .55, fullness=1.8, aft=((.24, .5),), guns=5)
CARAVEL = Hull(8, 3.1, 1.15, (.5, .6), aft=((.32, .7),), guns=3)
JUNK = Hull(9, 3.4, 1.15, (.9, .75), .78, .36, aft=((.27, .65),), guns=4)
BRIG = Hull(8.5, 3.1, 1.2, (.3, .4), .72, aft=((.26, .6),), guns=5)
FRIGATE = Hull(9, 3.1, 1.35, (.3, .4), .72, aft=((.3, .62),), fore=((.82, .35),), guns=6)
GALLEON = Hull(9, 3.4, 1.4, (.55, .45), .64, aft=((.34, .65), (.18, .65)), fore=((.8, .55),), guns=5)
MAN_OF_WAR = Hull(9, 3.7, 1.75, (.35, .3), .74, fullness=3.1, aft=((.33, .62), (.18, .62)), fore=((.82, .5),),
                  gun_rows=2, guns=5)
IRONCLAD = Hull(9, 3.7, 1.25, (.1, .1), .8, fullness=2, aft=((.28, .7),), guns=6)

ONE_SQUARE = (Mast("square", .52, 5.8, 4.4),)
TALL_SQUARE = (Mast("square", .52, 7, 4.4, 2),)
ONE_LATEEN = (Mast("lateen", .55, 5, 5.6),)
CUTTER = (Mast("gaff", .62, 6, 3.9),)
ONE_JUNK = (Mast("junk", .58, 5.6, 4.2),)
TWO_LATEEN = (Mast("lateen", .68, 5.6, 5), Mast("lateen", .3, 4.4, 4))
THREE_LATEEN = (Mast("lateen", .8, 4.6, 3.8), Mast("lateen", .5, 6.2, 5), Mast("lateen", .16, 3.8, 3.2))
SCHOONER = (Mast("gaff", .72, 5.8, 2.9), Mast("gaff", .36, 6.6, 3.7))
KETCH = (Mast("square", .62, 6.8, 4.2, 2), Mast("lateen", .22, 3.8, 3.4))
BRIGANTINE = (Mast("square", .68, 6.8, 4.2, 2), Mast("gaff", .36, 6.4, 3.6))
TWO_SQUARE = (Mast("square", .72, 6.2, 3.9, 2), Mast("square", .38, 7.3, 4.5, 2))
TWO_JUNK = (Mast("junk", .76, 4.8, 3.2), Mast("junk", .45, 6.6, 4.2))
THREE_JUNK = (Mast("junk", .9, 4, 2), Mast("junk", .67, 7.4, 3.5), Mast("junk", .35, 5.8, 2.3))
CARRACK = (Mast("square", .77, 6.3, 3.9, 2), Mast("square", .47, 7.9, 4.8, 2), Mast("lateen", .16, 3.8, 3.3))
FULL_RIG = (Mast("square", .77, 6.9, 4, 2), Mast("square", .48, 8.8, 4.9, 3), Mast("gaff", .22, 4.8, 2.7))
GRAND_RIG = (Mast("square", .78, 7.4, 4.3, 3), Mast("square", .49, 9, 5.2, 3), Mast("square", .2, 5.6, 3.6, 2))
TWO_WINGS = (Mast("wing", .72, 5.4, 4.2), Mast("wing", .38, 7, 5.2))
WINGS_AND_SQUARE = (Mast("square", .76, 6.6, 4.2, 2), Mast("wing", .42, 8, 6))

# The player's ships, by design index. Those with a sprite key are drawn flat, the others as models.
DESIGN_SPRITES = {0: "somurge", **{4 + tier: f"elite_{tier}" for tier in range(1, 11)}, 19: "frost_bite",
                  20: "ghost_rider"}
DESIGNS = [
    Ship(FRIGATE, CARRACK, Livery(WOOD, "#c98f3c", DARK_WOOD, CANVAS, CANVAS, CANVAS, CRIMSON), size=.95),
    Ship(JUNK, THREE_JUNK, Livery("#4a1c16", "#b0201c", GOLD, "#cf2418", GOLD, "#ffe070", "#1f9a72", foot="#ec6a1c"),
         emblem="dragon", ornaments="dragon pagoda lanterns", jib=False),
    Ship(GALLEON, CARRACK, Livery("#3d3946", "#4a3566", "#8a8497", "#b9b1c9", BLACK, BLACK, "#7a3fc4", "#4f4852",
                                  "#b45cff", "#66528c"), ornaments="skull weed ribs", tatter=.75),
    Ship(FRIGATE, FULL_RIG, Livery("#123c36", "#137a5c", "#63d6a8", "#8fe8c6", BLACK, "#0b3d33", "#19c48a", "#234a40",
                                   "#2dffb0", "#0e8f6c", "#10302b"), emblem="sabres", ornaments="maiden lanterns",
         tatter=.25),
    Ship(GALLEON, WINGS_AND_SQUARE, Livery("#1b1f1a", "#26361a", "#79c21c", "#232b20", BLACK, "#8cff1a", "#8cff1a",
                                           "#4a5240", "#8cff1a", "#4f8f12", "#79c21c"), emblem="skull",
         ornaments="demon seams spikes"),
    Ship(SLOOP, KETCH, Livery(WOOD, "#2468b4", BRASS, WHITE, "#2468b4", "#2468b4", "#2468b4"), "hems", "anchor"),
    Ship(BRIG, BRIGANTINE, Livery("#7a4422", "#1f7d49", BRASS, WHITE, "#249455", GOLD, "#249455"), "stripes",
         ornaments="maiden", size=.95),
    Ship(BRIG, TWO_SQUARE, Livery("#5d3a24", "#a3262a", STEEL, WHITE, CRIMSON, CRIMSON, CRIMSON), emblem="cross",
         ornaments="armour"),
    Ship(IRONCLAD, TWO_SQUARE, Livery("#4b5460", "#2b323c", STEEL, "#4a4f5c", "#f0a020", WHITE, "#f0a020"), "chevron",
         ornaments="armour ram battlements", size=.96),
    Ship(FRIGATE, FULL_RIG, Livery(BLACK, "#e3ad2c", BRASS, "#f7cf4a", BLACK, BLACK, "#f7cf4a"), "flanks", "bolt",
         "maiden"),
    Ship(XEBEC._replace(beam=3.1), THREE_LATEEN, Livery("#f0e6d0", "#12909c", GOLD, "#17aab4", WHITE, WHITE, GOLD),
         "hems", "trident", "eagle shields awning", 1.05),
    Ship(MAN_OF_WAR, CARRACK, Livery("#56301c", "#d2621a", BRASS, "#f07d1e", CANVAS, "#3a1c10", CANVAS), "flanks",
         "flame", "mortar battlements"),
    Ship(GALLEON, GRAND_RIG, Livery("#2a2030", "#5d2a94", SILVER, "#6d34b0", SILVER, WHITE, SILVER), "hems", "kraken",
         "spikes ram lanterns", 1.03),
    Ship(MAN_OF_WAR, GRAND_RIG, Livery("#1a2748", "#1f48b0", GOLD, "#2350c4", WHITE, GOLD, WHITE), "flanks", "lily",
         "eagle towers", 1.06),
    Ship(MAN_OF_WAR, GRAND_RIG, Livery("#f3ecdc", "#a5141f", GOLD, "#bd1626", GOLD, GOLD, GOLD), "hems", "crown",
         "dragon wings towers", 1.1, jib=False),
    Ship(GALLEON, GRAND_RIG, Livery("#332e2f", "#221f24", BRASS, "#34323c", BLACK, BONE, BLACK, "#806a52"),
         emblem="crossbones", ornaments="maiden", tatter=.12),
    Ship(GALLEON, CARRACK, Livery("#fff3da", "#f0b42c", GOLD, "#fffaea", GOLD, "#f09a12", "#ff8a24", "#b9803e",
                                  "#ffd866", "#ffd257", "#c48a2c"), emblem="sun", ornaments="eagle sun wings"),
    Ship(XEBEC._replace(beam=3.1, depth=1.25), THREE_LATEEN,
         Livery("#211619", "#6e0f18", "#c2252c", "#d0141f", BLACK, "#16090b", BLACK, "#3e2b28", "#ff3820", "#5c0710"),
         emblem="horned skull", ornaments="demon spikes"),
    Ship(MAN_OF_WAR, GRAND_RIG, Livery("#1c2033", "#222c5e", SILVER, "#232c66", SILVER, "#e6ecff", "#8fa6ff", "#5c607a",
                                       "#9db8ff", "#0e1230", "#1a1c2a"), emblem="moon", ornaments="towers ram"),
    Ship(GALLEON, WINGS_AND_SQUARE, Livery("#1b3f78", "#2168b8", "#bfeaff", "#3d9df0", WHITE, "#d8f8ff", "#7fe0ff",
                                           "#8db8d8", "#4fd8ff", "#c4f2ff", "#d6f1ff"), emblem="diamond",
         ornaments="ice dragon seams", jib=False),
    Ship(FRIGATE, FULL_RIG, Livery("#59636b", "#2b343c", BONE, "#e1e9ea", BLACK, "#26323a", "#56e0ff", "#8b9496",
                                   "#56e0ff", "#5b7f8c", "#39424a"), emblem="horned skull",
         ornaments="demon ribs fires", size=1.05, tatter=.5),
    Ship(GALLEON, CARRACK, Livery("#7fbfe0", "#3c95d0", "#f4faff", "#eefaff", WHITE, "#1f86d6", "#3fe6ff", "#6fa3c8",
                                  "#3fe6ff", "#8fd6f7", "#5b93b8"), emblem="snowflake", ornaments="ice snow"),
]


def _coaster(band, sail, accent, planks=WOOD):
    """The first tier: bare wood and homespun."""
    return Livery(planks, band, "#c79a5c", sail, accent, accent, accent)


def _privateer(planks, band, sail, accent, emblem):
    """The second: paint and brass."""
    return Livery(planks, band, BRASS, sail, accent, emblem, band)


def _reaver(band, sail, accent, emblem, trim=STEEL):
    """The third: tarred hulls and iron."""
    return Livery("#3a2a24", band, trim, sail, accent, emblem, accent, "#96744e")


def _horror(band, trim, sail, foot, glow):
    """The fourth: black ships with a light of their own."""
    return Livery("#1f1b22", band, trim, sail, foot, glow, foot, "#574c4c", glow, foot, "#211a1c", band)


NUMBERED = [
    Ship(SKIFF, ONE_LATEEN, _coaster("#4f8fa8", "#e6d6ae", "#a8845a"), "patches", None, "cargo", .92),
    Ship(SKIFF, CUTTER, _coaster("#3f7d4c", "#c8693a", CANVAS), "plain", "fish", size=.92),
    Ship(SKIFF, ONE_SQUARE, _coaster("#a8502c", CANVAS, "#3f79ad"), "hoops", None, "oars", .95),
    Ship(JUNK._replace(length=7.2, beam=2.8, depth=.8, aft=(), gun_rows=0, guns=2), ONE_JUNK,
         _coaster("#7c3f22", "#dba64e", "#58703a"), ornaments="awning cargo", jib=False),
    Ship(COG, ONE_SQUARE, _coaster("#b58a3c", CANVAS, "#3d8a4a"), "quarters", None, "battlements", .92),
    Ship(LONGSHIP, ONE_SQUARE, _coaster("#6a3a1e", CANVAS, "#c0352b"), "stripes", None, "dragon tail shields", .82,
         jib=False),
    Ship(SLOOP, CUTTER, _coaster("#2f6ea0", WHITE, "#2f6ea0", "#b07c45"), "hems", "star", size=.95),
    Ship(GALLEY, ONE_LATEEN, _coaster("#c7762a", "#f3dc8a", "#c7562a"), "stripes", None, "oars awning", .88),
    Ship(CARAVEL, TWO_LATEEN, _coaster("#8a2f28", CANVAS, "#b02a24"), "plain", "cross", "cargo", .92),
    Ship(COG._replace(gun_rows=1, guns=3), KETCH, _coaster("#39424e", "#b9ad98", "#38343a", "#6d4426"), "plain",
         "sabres", "shields"),

    Ship(SLOOP, SCHOONER, _privateer("#e6dcc4", "#1b8a8a", WHITE, "#1b9a9a", WHITE), "sash"),
    Ship(CARAVEL, KETCH, _privateer(WOOD, "#d8a21e", "#f2c63c", "#a8281f", "#a8281f"), "saltire", None, "maiden"),
    Ship(XEBEC, TWO_LATEEN, _privateer("#5a3320", "#1f7a3c", "#58a832", CANVAS, CANVAS), "hems", "diamond",
         "awning", .95),
    Ship(JUNK, TWO_JUNK, _privateer("#5a2c1a", "#23588f", "#f2ead6", GOLD, "#d8401e"), "plain", "fish", "pagoda", .95,
         jib=False),
    Ship(GALLEY, TWO_SQUARE, _privateer("#7a4422", "#7a2a7e", CANVAS, "#8a2f8f", "#8a2f8f"), "flanks", "eye",
         "oars ram tail", .92, jib=False),
    Ship(BRIG, BRIGANTINE, _privateer("#33302f", "#d06a1c", "#ee8a2c", CANVAS, "#33201a"), "hems", "compass"),
    Ship(FRIGATE, FULL_RIG, _privateer("#1d2b52", "#f0e8d4", WHITE, "#1f3c8c", "#d9a020"), "flanks", "eagle",
         "eagle lanterns"),
    Ship(LONGSHIP._replace(beam=3.1, guns=4), TALL_SQUARE, _privateer("#40281a", "#b8861c", "#2b2a30", GOLD, GOLD),
         "flanks", "dragon", "dragon tail shields oars", .98, jib=False),
    Ship(BRIG, TWO_SQUARE, _privateer("#6a3a20", "#9c1f26", WHITE, "#b52229", BLACK), "quarters", None, "mortar"),
    Ship(GALLEON, CARRACK, _privateer("#6a3a20", "#17603c", "#1c7448", CANVAS, GOLD), "hems", "crown", "maiden", .97),

    Ship(XEBEC, THREE_LATEEN, _reaver("#8e1a1e", "#2f2c33", "#c02228", BONE), "teeth", None, "ram spikes"),
    Ship(BRIG, TWO_SQUARE, _reaver("#55602a", "#7b8440", "#33381c", BONE, BONE), "plain", "skull", "tusks weed", 1.03,
         .3),
    Ship(IRONCLAD, (Mast("square", .62, 7, 4.6, 2),), _reaver("#9a4a1c", "#b7612a", BLACK, BLACK), "hems", "bolt",
         "paddles armour ram", jib=False),
    Ship(JUNK, THREE_JUNK, _reaver("#26242c", "#34313a", "#c02228", "#e8b030", BRASS), "plain", "dragon",
         "pagoda spikes demon", 1.03, jib=False),
    Ship(GALLEY._replace(beam=3.1, aft=((.22, .7),)), TWO_LATEEN, _reaver("#b8901c", "#e0b428", BLACK, BLACK), "hoops",
         None, "oars ram spikes", 1.05),
    Ship(FRIGATE, FULL_RIG, _reaver("#16555c", "#d6d2bc", "#0f4a52", "#0f4a52"), "teeth", "trident",
         "spikes skull", 1.03),
    Ship(GALLEON, CARRACK, _reaver("#5c2470", "#4a2160", "#b99ad0", BONE), "plain", "eye", "towers maiden", 1.03, .2),
    Ship(IRONCLAD, TWO_SQUARE, _reaver("#39424e", "#8f979f", "#b01e24", "#1c1c22"), "flanks", "sabres",
         "armour mortar battlements spikes", 1.05),
    Ship(GALLEON, FULL_RIG, _reaver("#8e1a1e", "#a81c22", BLACK, BONE, BONE), "plain", "crossbones", "ribs skull", 1.05,
         .2),
    Ship(MAN_OF_WAR, GRAND_RIG, _reaver("#2a2830", "#2c2a32", "#d8a52c", "#e8b838", BRASS), "hems", "scales",
         "eagle spikes", 1.05),

    Ship(XEBEC._replace(beam=3.1), TWO_WINGS, _horror("#6e1218", STEEL, "#38161c", "#b0161c", "#ff3a1e"),
         ornaments="demon spikes seams", size=1.08, jib=False),
    Ship(GALLEON, CARRACK, _horror("#14484a", "#4f9c94", "#15373c", "#1f8a80", "#3cffd8"), "plain", "kraken",
         "tentacles skull weed", 1.08, .4),
    Ship(IRONCLAD, TWO_SQUARE, _horror("#4a2410", BRASS, "#2b2220", "#c2480e", "#ff7a14"), "teeth", "flame",
         "paddles ram fires seams", 1.1),
    Ship(JUNK._replace(beam=3.7, depth=1.4), THREE_JUNK, _horror("#1d5a22", GOLD, "#16301a", "#3c9a22", "#a4ff2e"),
         "plain", "dragon", "dragon pagoda spikes lanterns", 1.08, jib=False),
    Ship(FRIGATE, FULL_RIG, _horror("#cfc6ae", BONE, "#cfc6b0", "#5a1a1a", "#e0180e"), "plain", "horned skull",
         "ribs tusks demon", 1.1, .6),
    Ship(MAN_OF_WAR, CARRACK, _horror("#1c3f70", "#a9d8f0", "#16233f", "#3a7fc4", "#7fe4ff"), "teeth", "snowflake",
         "ice seams", 1.1, .2),
    Ship(GALLEON, TWO_WINGS, _horror("#43186a", SILVER, "#24133a", "#7a2cc0", "#d45cff"),
         ornaments="dragon towers seams tail", size=1.12, jib=False),
    Ship(MAN_OF_WAR, GRAND_RIG, _horror("#2a3040", STEEL, "#272c3a", "#4c5878", "#ffe83a"), "plain", "bolt",
         "armour ram spikes fires", 1.12),
    Ship(MAN_OF_WAR, FULL_RIG, _horror("#661040", BONE, "#3a0e2a", "#a81c68", "#ff5ab0"), "plain", "eye",
         "tentacles demon towers", 1.14, .35),
    Ship(MAN_OF_WAR, GRAND_RIG, _horror("#1f1b22", GOLD, "#1d1a20", "#9c7418", "#ffc030"), "teeth", "skull",
         "demon wings towers spikes", 1.15),
    Ship(MAN_OF_WAR, WINGS_AND_SQUARE, _horror("#7a0e12", GOLD, "#4a0a0e", "#e02a10", "#ff9a1e"), "plain",
         "horned skull", "dragon tusks towers fires seams spikes", 1.2, jib=False),
]

RACKHAM = Ship(SLOOP, BRIGANTINE, Livery("#4a2c1c", "#b3541e", BRASS, "#2e2b31", "#c9622a", BONE, CRIMSON), "hems",
               "sabres", "cargo", .72)

NPC_MODEL_LENGTH = 11
NPC_MODELS = {
    "NpcKorsanGemisi": Ship(BRIG, TWO_SQUARE, Livery("#5a3620", "#8e1f1f", BRASS, "#dccba4", BLACK, "#221c1c", BLACK),
                            emblem="crossbones", ornaments="skull", tatter=.15),
    "NpcHaydutTeknesi": Ship(SKIFF._replace(length=9, beam=3, depth=.9, guns=4), TWO_LATEEN,
                             _coaster("#55683a", "#efe2bf", "#4f7a34", "#7a5030"), "stripes", None, "cargo oars",
                             tatter=.15),
    "NpcCalicoMike": Ship(FRIGATE, CARRACK, Livery("#4a2c1c", "#d9781e", BRASS, CANVAS, "#e07a1e", BLACK, "#e07a1e"),
                          "flanks", "sabres", "eagle shields"),
    "NpcKaptanSparrow": Ship(GALLEON, FULL_RIG, Livery("#2c2420", "#14606e", GOLD, "#8f1c26", GOLD, CANVAS, "#1c9aa8"),
                             "hems", "eagle", "eagle lanterns"),
    "NpcSiyahInci": DESIGNS[15]._replace(hull=MAN_OF_WAR, ornaments="skull", tatter=.25),
}

SPRITES = {**{key: DESIGNS[index] for index, key in DESIGN_SPRITES.items()},
           **{f"npc_{number}": ship for number, ship in enumerate(NUMBERED, 1)}}

# Stands for any ship on the world map and the window's icon.
EMBLEMATIC = Ship(GALLEON, CARRACK, Livery(WOOD, "#a3262a", GOLD, WHITE, CRIMSON, CRIMSON, CRIMSON), "hems", "compass",
                  "maiden")

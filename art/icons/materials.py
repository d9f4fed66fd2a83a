"""What the icons are made of: three tones each, and a finish that spreads them over a curved surface."""
from typing import NamedTuple

# Tone (0 dark, 1 light) from a surface facing the light, through flat, to one facing away.
MATT = (.86, .92, .84, .70, .54, .38, .24, .13, .10)
METAL = (.62, .92, 1.0, .80, .58, .30, .08, .46, .22)
GLASS = (.22, .36, .46, .42, .46, .58, .80, .98, .50)


class Material(NamedTuple):
    dark: str
    mid: str
    light: str
    finish: tuple = MATT
    gloss: float = .12
    mottle: float = .05
    grain: float = 0


def metal(dark, mid, light):
    return Material(dark, mid, light, METAL, .75, .035)


def glass(dark, mid, light):
    return Material(dark, mid, light, GLASS, 1, .03)


def enamel(dark, mid, light):
    return Material(dark, mid, light, MATT, .7, .025)


GOLD = metal("#6b2c04", "#eba51c", "#fff3a8")
BRASS = metal("#46280a", "#b98a33", "#f7e2a0")
BRONZE = metal("#3a1508", "#b0622c", "#ffc58e")
SILVER = metal("#28334a", "#a4b4c8", "#ffffff")
IRON = Material("#121622", "#65708a", "#d0daea", METAL, .6, .05)
BLUED = metal("#0a1240", "#2f56bd", "#a5d2ff")
SHOT = Material("#0d1019", "#555f77", "#c0cbe0", MATT, .7, .06)

WOOD = Material("#3a1a0a", "#96572a", "#dda25e", grain=.11)
DARK_WOOD = Material("#180a05", "#4d2914", "#8d5730", grain=.11)
RED_WOOD = Material("#2a0508", "#8a1c1c", "#d6553c", gloss=.4, grain=.07)
PALE_WOOD = Material("#27405e", "#7fa5c4", "#e2f4ff", grain=.1)
LEATHER = Material("#3b1709", "#a05a28", "#e5a560", mottle=.07)
ROPE = Material("#54371a", "#c7a062", "#f6e3ae", mottle=.12)
PARCHMENT = Material("#8a5a28", "#ecd29a", "#fff8dc")
CANVAS = Material("#66482a", "#c9ad7c", "#f3e4bd", mottle=.08)
LINEN = Material("#6f7c9c", "#e9e6e0", "#ffffff", mottle=.02)
BONE = Material("#6b5236", "#e6d8b4", "#fffdf0", gloss=.3)
SKIN = Material("#7a3520", "#e09a68", "#ffd9ae", mottle=.02)
ASHEN_SKIN = Material("#1c2438", "#6a7c94", "#bcd0d4")
DARK_SKIN = Material("#26100a", "#7c4428", "#c98650", mottle=.03)
BISCUIT = Material("#5e2608", "#c4742a", "#f2b566", mottle=.09)
SNOW = Material("#5f86c4", "#dfedfc", "#ffffff", mottle=.09)
STONE = Material("#18242e", "#5a7480", "#b3ccd0", mottle=.12)
NIGHT_STONE = Material("#0a0c18", "#2b2f47", "#5d6280", mottle=.14)
PEARL = Material("#6a4c96", "#e2cce6", "#ffffff", (.7, .92, 1, .85, .6, .34, .16, .5, .85), 1, .01)
SOOT = Material("#040308", "#16121c", "#3a3444")

RED_CLOTH = Material("#40060e", "#b81f26", "#f7684c")
BLACK_CLOTH = Material("#08070f", "#2c2b40", "#6d6d8e")
PURPLE_CLOTH = Material("#170828", "#4c2274", "#9a5cc4")
BLUE_CLOTH = Material("#081840", "#1f4fa0", "#62a4ee")
GREEN_CLOTH = Material("#08301a", "#2a8a3c", "#9be070")
TEAL_CLOTH = Material("#04262e", "#13757f", "#52d2c6")

RED = enamel("#4a040c", "#d42024", "#ff8a66")
GREEN = enamel("#06361a", "#25a544", "#b0f57e")
PINK = enamel("#7a1e48", "#ea7c98", "#ffd6d6")
CORAL = Material("#0c3c96", "#38b4f2", "#d2fbff", gloss=.5, mottle=.08)
OCEAN = enamel("#051c52", "#1580c4", "#7fe8f0")

RUBY = glass("#38020c", "#cf1028", "#ff8f78")
EMERALD = glass("#02301a", "#18b845", "#dcff7a")
SAPPHIRE = glass("#071456", "#1f6ae6", "#9cecff")
AMETHYST = glass("#1e0650", "#8434e0", "#f7b4ff")
AMBER = glass("#6e2402", "#f29a12", "#fff28c")
ICE = Material("#1656b0", "#6fd0f7", "#f4ffff", METAL, .9, .06)
CLEAR = glass("#28485c", "#7fb2c2", "#e8ffff")

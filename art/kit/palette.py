"""The game's colours (sRGB) and the finishes that surfaces can have."""
from typing import NamedTuple

import numpy as np

DEEP_SEA = "#14507e"
SEA = "#1c6f9c"
SHALLOWS = "#3fc1c0"
FOAM = "#eaf8f6"
SAND = "#e8d096"
PALE_WOOD = "#d2a266"
WOOD = "#96592b"
DARK_WOOD = "#4d2b17"
ROPE = "#a98a58"
CANVAS = "#f4e7c8"
PARCHMENT = "#ecd9a8"
BRASS = "#d9a441"
GOLD = "#ffc53a"
SILVER = "#d5dde6"
IRON = "#3a3e47"
STONE = "#a39c8e"
BONE = "#f1e9d2"
CRIMSON = "#b81f26"
ICE = "#a9e2f7"
EMBER = "#ff8a24"
INK = "#17100e"


class Finish(NamedTuple):
    """How a surface takes light; its colour comes from the mesh's vertices."""
    roughness: float
    metallic: float = 0.0
    glow: float = 0.0  # emission, in the surface's own colour
    mottle: float = 0.0  # strength of the brushed variation in brightness


FINISHES = {
    "matte": Finish(0.8, mottle=0.22),
    "cloth": Finish(1.0, glow=0.1, mottle=0.1),
    "sail": Finish(1.0, glow=0.24, mottle=0.07),  # the glow stands in for sun shining through
    "gloss": Finish(0.25, mottle=0.1),
    "wet": Finish(0.4),
    "lit": Finish(0.3, glow=0.45),
    "metal": Finish(0.34, metallic=0.7),
    "ice": Finish(0.15, glow=0.2, mottle=0.2),
    "glow": Finish(1.0, glow=1.5),
}


def srgb(colour):
    """"#rrggbb" as three bytes."""
    return tuple(bytes.fromhex(colour[1:]))


def linear(colour):
    """"#rrggbb" as linear RGB; numbers are taken to be linear already."""
    if not isinstance(colour, str):
        return np.asarray(colour, float)
    value = np.array(srgb(colour)) / 255
    return np.where(value <= 0.04045, value / 12.92, ((value + 0.055) / 1.055) ** 2.4)


def mix(first, second, amount):
    """Linear RGB between two colours; an array of amounts gives an array of colours."""
    amount = np.clip(amount, 0, 1)[..., None]
    return linear(first) * (1 - amount) + linear(second) * amount

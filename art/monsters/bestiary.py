"""The monsters' pictures: which model, how large in the game, how many frames and seen from where."""
from typing import Callable, NamedTuple

import numpy as np

import crawlers
import flotsam
import reptiles
import swimmers

# Degrees anticlockwise from east. None looks away from the player: the face is the best of a monster.
SIDE_ON = (-32, -148, -8, -172)
HEAD_ON = (-62, -118, -40, -140)


class Take(NamedTuple):
    """Pictures that share a frame and a pivot."""
    names: list
    poses: list  # what the model is given for each picture
    heading: float


class Species(NamedTuple):
    file: str
    model: Callable
    size: float  # the longer side of the picture in the game, in world units
    takes: list
    draught: float = 0  # how far the model is let down into the water
    flying: bool = False
    pivot_height: float = 0


def loop(prefix, frames, heading):
    return Take([f"{prefix}_f{i}" for i in range(frames)], [2 * np.pi * i / frames for i in range(frames)], heading)


def directional(file, model, size, frames=10, headings=SIDE_ON, draught=0.22):
    return Species(file, model, size, [loop(f"{file}_d{d}", frames, heading) for d, heading in enumerate(headings)], draught)


def variants(file, model, size, headings):
    return Species(file, model, size, [Take([f"{file}_{v}"], [v], heading) for v, heading in enumerate(headings)])


def flier(file, model, size, frames, heading, pivot_height=0):
    return Species(file, model, size, [loop(file, frames, heading)], flying=True, pivot_height=pivot_height)


ALL = [
    directional("iguana", reptiles.iguana, 8.1, draught=0.14),
    directional("trankus", crawlers.trankus, 6.84, headings=HEAD_ON, draught=0.4),
    directional("serena", reptiles.serena, 10.26, frames=15),
    directional("mobydick", swimmers.mobydick, 7.2, draught=0.15),
    directional("gigantur", reptiles.gigantur, 7.2),
    directional("azurenos", swimmers.azurenos, 6.3, headings=HEAD_ON, draught=0),
    directional("elmato", swimmers.elmato, 6.75),
    directional("azzlann", swimmers.azzlann, 9.72, headings=(-42, -138, -25, -155)),
    directional("octalus", crawlers.octalus, 8.64, frames=15, headings=HEAD_ON),
    directional("raskvarik", reptiles.raskvarik, 13.5, draught=0.1, headings=(-62, -118, -40, -140)),
    directional("glasciadon", swimmers.glasciadon, 7.56),
    variants("derin_denizlerin_disli_canavari", swimmers.angler, 5.85, (-48, -135)),
    variants("turkuaz_derinlik_leviathani", reptiles.leviathan, 5.85, (-50, -130)),
    flier("uyuz_sivrisinek", crawlers.mosquito, 7.2, 9, -145),
    variants("wreck", flotsam.wreck, 6, (-20, -150)),
    flier("dragon", reptiles.dragon, 24, 24, -108, reptiles.DRAGON_HEIGHT * 0.8),
    Species("ice_chest", flotsam.ice_chest, 5.25, [Take([f"ice_chest_{i}" for i in range(3)], [0, 1, 2], -72)]),
]

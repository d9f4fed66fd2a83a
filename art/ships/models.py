"""The ships that the game draws in three dimensions, and the places on them where effects sit."""
import numpy as np

from kit import paths

from . import fleet, gltf, props, shipwright
from .hull import stern_lights
from .ornaments import hanging_lights

MAST_STRETCH = 1.28  # makes up for the steep camera, as leaning does for the sprites

# The game chars these for good, by putting a dark tint in place of their base colour. Black paint would leave a blot,
# so they are painted pale, and a grey base colour keeps them dark for players who have turned the fire off.
CHARRED = ("Design15", "NpcSiyahInci")
CHARRED_PAINT = dict(planks="#b4b0bc", band="#84849c", sail="#98a6d0", emblem="#ffffff", flag="#8890b0", deck="#ffe6c8",
                     spar="#d8b090")
CHARRED_BASE = 0.16


def _lamps(ship):
    return stern_lights(ship.hull) + (hanging_lights(ship.hull) if "lanterns" in ship.ornaments else [])


def _deck_fires(ship):
    return [ship.hull.deck(t, across) for t, across in ((.7, .15), (.42, -.2), (.24, .1))]


def _windows(ship):
    return [ship.hull.at(t, ship.hull.depth + .55, side, .1) for t in (.05, .2) for side in (-1, 1)]


def _mastheads(ship):
    return [ship.hull.deck(mast.t) + (0, 0, mast.height + .5) for mast in ship.rig]


def _waterline(ship):
    return [ship.hull.at(t, .3, side, .2) for t in (.1, .45, .8) for side in (-1, 1)]


# By model: the node that names its look, and its numbered points.
EFFECTS = {
    "Design1": (None, {"lantern": _lamps}),
    "Design3": ("ghost", {"centre": _deck_fires, "glow": _windows}),
    "Design4": ("phosphor", {"centre": _deck_fires, "glow": _windows}),
    "Design15": ("pearl", {"centre": _deck_fires, "glow": _windows}),
    "Design21": ("frost", {"centre": _mastheads, "mist": _waterline}),
}


def _anchors(name, ship):
    look, points = EFFECTS.get(name, (None, {}))
    anchors = {f"{kind}_{i}": at * ship.size for kind, find in points.items() for i, at in enumerate(find(ship))}
    return {**anchors, look: np.zeros(3)} if look else anchors


def make():
    designs = [index for index in range(len(fleet.DESIGNS)) if index not in fleet.DESIGN_SPRITES]
    ships = {**{f"Design{index}": fleet.DESIGNS[index] for index in designs},
             **{name: ship._replace(size=fleet.NPC_MODEL_LENGTH / ship.hull.length)
                for name, ship in fleet.NPC_MODELS.items()}}
    for name, ship in ships.items():
        tall = ship._replace(rig=[mast._replace(height=mast.height * MAST_STRETCH) for mast in ship.rig])
        if name in CHARRED:
            tall = tall._replace(livery=tall.livery._replace(**CHARRED_PAINT))
        gltf.save(name, shipwright.build(name, tall, fine=False), _anchors(name, tall),
                  CHARRED_BASE if name in CHARRED else 1)
    gltf.save("Harpoon", props.harpoon(), {})
    # Hulls are built about the origin; saying so keeps a bowsprit from pulling the measured centre forward.
    paths.asset("design_centers", "txt").write_text("".join(f"{index} 0 0\n" for index in designs))

#!/usr/bin/python3
"""Makes the ships' sprites, models and pictures. Arguments go to studio.py, to remake only some."""
import sys

from kit import paths, picture, run

TIERS = {"tier1": range(1, 11), "tier2": range(11, 21), "tier3": range(21, 31), "tier4": range(31, 42)}
PLAYER_KEYS = ["somurge", *[f"elite_{tier}" for tier in range(1, 11)], "frost_bite", "ghost_rider"]


def sprite_names(keys):
    return [f"Ships/{key}_{heading}{state}" for key in keys for state in ("", "_x")
            for heading in ("ne", "se", "sw", "nw")]


def contact_sheets():
    sheets = {
        "designs": [*[f"UI/design_{index}" for index in range(22)], "UI/worldmap_ship", "UI/window_icon"],
        "player": sprite_names(PLAYER_KEYS),
        "events": sprite_names(["snowman"]) + [f"NPC/rackham_{heading}" for heading in ("se", "ne", "sw", "nw")],
        "npcs": [f"Ships/npc_{number}_se" for numbers in TIERS.values() for number in numbers],
        **{tier: sprite_names(f"npc_{number}" for number in numbers) for tier, numbers in TIERS.items()},
    }
    for title, names in sheets.items():
        if made := [name for name in names if paths.asset(name).exists()]:
            picture.contact_sheet(f"ships-{title}", made)


run.blender(paths.ART / "ships" / "studio.py", *sys.argv[1:])
contact_sheets()

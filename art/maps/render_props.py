"""Runs in Blender: renders every climate's props into the scratch folder, with a list of their pivots."""
import json
import zlib

import numpy as np

from kit import paths, picture, stage
from maps import props
from maps.climates import CLIMATES


def main():
    stage.reset(samples=10)
    listing = []
    for tier, climate in CLIMATES.items():
        for kind, variant in props.wanted(climate):
            name = f"{climate.name}_{kind}_{variant}"
            stage.clear()
            stage.add(props.KINDS[kind][0](np.random.default_rng(zlib.crc32(name.encode())), climate))
            sprite = picture.trimmed(stage.sprite(1 / props.PIXELS_PER_UNIT, edge=0.45))
            sprite.image.save(paths.writable(props.RENDERS / f"{name}.png"))
            listing.append({"name": name, "tier": tier, "kind": kind, "pivot": sprite.origin})
    (props.RENDERS / "list.json").write_text(json.dumps(listing))


main()

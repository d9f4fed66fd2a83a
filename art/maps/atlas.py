"""Packs the rendered props into one picture."""
import json
from collections import defaultdict

import numpy as np
from PIL import Image
from scipy import ndimage

from maps.props import RENDERS
from maps.scatter import Sprite

WIDTH = 2048
GUTTER = 8  # keeps neighbours apart in the smaller mipmaps


def pack():
    """The atlas, and its sprites as sprites[tier][kind][variant]."""
    entries = [(entry, Image.open(RENDERS / f"{entry['name']}.png")) for entry in json.loads((RENDERS / "list.json").read_text())]
    atlas, sprites = Image.new("RGBA", (WIDTH, WIDTH)), defaultdict(lambda: defaultdict(list))
    x = y = bottom = GUTTER
    for entry, image in sorted(entries, key=lambda pair: -pair[1].height):
        if x + image.width + GUTTER > WIDTH:
            x, y = GUTTER, bottom
        atlas.paste(image, (x, y))
        sprites[entry["tier"]][entry["kind"]].append(Sprite((x, y, x + image.width, y + image.height), tuple(entry["pivot"])))
        x, bottom = x + image.width + GUTTER, max(bottom, y + image.height + GUTTER)
    return bled(atlas.crop((0, 0, WIDTH, bottom + -bottom % 64))), sprites


def bled(image):
    """Clear pixels take the nearest visible colour, so that filtering draws no fringe."""
    pixels = np.array(image)
    nearest = ndimage.distance_transform_edt(pixels[..., 3] == 0, return_distances=False, return_indices=True)
    pixels[..., :3] = pixels[tuple(nearest)][..., :3]
    return Image.fromarray(pixels)

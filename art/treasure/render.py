"""Runs in Blender: renders the pickups, the gifts and the candle."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))

import numpy as np
from PIL import Image

import models
from kit import picture, stage
from kit.sculpt import Figure

# The resource, its model and how steeply it is seen. The chests serve as icons too, and show more front than the camera would.
PICKUPS = [
    ("UI/chest_1", models.plain_chest, 34),
    ("UI/chest_2", models.rich_chest, 34),
    ("UI/chest_5", models.ice_box, 34),
    ("UI/candy_cane", models.candy_cane, stage.GAME_PITCH),
    ("UI/gingerbread", models.gingerbread, stage.GAME_PITCH),
]
GIFT_PITCH, GIFT_PIXEL, GIFT_WINDOW = 40, 0.052, (-2, -1.5, 2, 3.2)
CANDLE_FRAMES, CANDLE_PITCH, CANDLE_PIXEL = 12, 20, 1 / 32
# 64 x 112 pixels, with the dish at the game's pivot (0.46, 0.06).
CANDLE_WINDOW = tuple(pixels * CANDLE_PIXEL for pixels in (-29, -9, 35, 103))
HALO_CENTRE, HALO_RADIUS, HALO_COLOUR = (29, 36), 29, "#ffc050"


def show(model, *arguments):
    figure = Figure()
    model(figure, *arguments)
    stage.clear()
    stage.add(figure.mesh())


def phases(frames):
    return np.linspace(0, 2 * np.pi, frames, endpoint=False)


def make_gift(kind, look):
    frames = []
    for t in phases(look.frames):
        show(models.gift, look, t)
        frames.append(stage.sprite(GIFT_PIXEL, GIFT_PITCH, GIFT_WINDOW, oversampling=3))
    for index, frame in enumerate(picture.trimmed_alike(frames)):
        picture.save(frame.image, f"Gifts/gift_{kind}_f{index}")


def with_halo(image, strength):
    y, x = np.mgrid[:image.height, :image.width]
    closeness = np.clip(1 - np.hypot(x - HALO_CENTRE[0], y - HALO_CENTRE[1]) / HALO_RADIUS, 0, 1)
    halo = Image.new("RGBA", image.size, HALO_COLOUR)
    halo.putalpha(Image.fromarray((255 * strength * closeness ** 1.3).astype(np.uint8)))
    return Image.alpha_composite(halo, image)


def make_candle():
    for index, t in enumerate(phases(CANDLE_FRAMES)):
        show(models.candle, t)
        image = stage.sprite(CANDLE_PIXEL, CANDLE_PITCH, CANDLE_WINDOW, edge=0.25).image
        picture.save(with_halo(image, 0.85 + 0.12 * np.sin(2 * t + 1)), f"FX/candle_f{index}", quantise=False)


stage.reset(samples=24)
for name, model, pitch in PICKUPS:
    show(model)
    picture.save(stage.icon(pitch=pitch), name, quantise=False)
for kind, look in enumerate(models.GIFTS):
    make_gift(kind, look)
make_candle()

"""Paints the interface's icons, rank badges and side pictures into assets/UI/."""
from multiprocessing import Pool

from PIL import Image

import controls
import goods
import ranks
import rigging
import scenes
from kit import picture
from relief import Painter

WORKERS = 2
BROWN_PANEL, NAVY_PANEL = "#2a1810", "#101c30"
SMALLEST_SIZES = (40, 20)

# Width, height and oversampling; then the pictures of that format.
ICONS = (128, 128, 3), goods.PICTURES | rigging.PICTURES | controls.PICTURES
BADGES = (256, 256, 2), ranks.PICTURES
OTHERS = (
    ((220, 220, 2), {"logbook_book": controls.logbook}),
    ((45, 165, 4), {"hud_minimize": controls.fold_tab}),
    ((460, 920, 2), {"karaborsa": scenes.black_market}),
    ((400, 717, 2), {"mojo_window": scenes.mojo_window}),
)


def paint(name, draw, canvas):
    painter = Painter(*canvas)
    draw(painter)
    # Gradients and glows band in 256 colours.
    picture.save(painter.picture(), f"UI/{name}", quantise=False)


def resources(*formats):
    return [f"UI/{name}" for _, pictures in formats for name in pictures]


def contact_sheets():
    picture.contact_sheet("icons", resources(ICONS), BROWN_PANEL)
    picture.contact_sheet("icons-ranks", resources(BADGES), NAVY_PANEL)
    picture.contact_sheet("icons-panels", resources(*OTHERS), BROWN_PANEL, width=1250)
    small = [("", picture.load(name).resize((size, size), Image.LANCZOS))
             for size in SMALLEST_SIZES for name in resources(ICONS, BADGES)]
    picture.contact_sheet("icons-small", small, NAVY_PANEL, width=1000)


def main():
    jobs = [(name, draw, canvas) for canvas, pictures in (*OTHERS, BADGES, ICONS) for name, draw in pictures.items()]
    with Pool(WORKERS) as pool:
        pool.starmap(paint, jobs, chunksize=1)
    contact_sheets()


if __name__ == "__main__":
    main()

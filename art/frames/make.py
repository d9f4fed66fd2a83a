"""Makes the minimap's frame, the world map's chart, and the frame and backdrop of the framed view."""
from PIL import Image

from frames import border, chart, minimap
from kit import paths, picture


def framed_view(backdrop, pieces, left=322, top=72, right=957, bottom=510):
    """The pieces as the game puts them together on 1280 x 720."""
    screen = backdrop.resize((1280, 720), Image.LANCZOS).convert("RGBA")
    screen.paste("#14709f", (left, top, right, bottom))
    for name, y in (("top", top - 18), ("bottom", bottom - 5)):
        for x in range(left + 92, right - 91, border.TILE):
            screen.alpha_composite(pieces[name], (x, y), (0, 0, min(border.TILE, right - 91 - x), border.RAIL))
        screen.alpha_composite(pieces["mid_" + name], ((left + right) // 2 - 25, y))
    for name, x in (("left", left - 14), ("right", right - 5)):
        for y in range(top + 92, bottom - 90, border.TILE):
            screen.alpha_composite(pieces[name], (x, y), (0, 0, border.POST, min(border.TILE, bottom - 90 - y)))
    for name, place in (("tl", (left - 18, top - 18)), ("tr", (right - 91, top - 18)),
                        ("bl", (left - 18, bottom - 91)), ("br", (right - 91, bottom - 90))):
        screen.alpha_composite(pieces[name], place)
    return screen


def main():
    frame, silhouette = minimap.frame()
    picture.save(frame, "UI/minimap_frame2", quantise=False)
    paths.asset("UI/minimap_frame2_mask", "bin").write_bytes(minimap.mask_bytes(silhouette))
    shapes = ["UI/minimap_shape_fill", "UI/minimap_shape_outline"]
    for name, shape in zip(shapes, minimap.shapes(silhouette)):
        picture.save(shape, name, quantise=False)

    sea_chart = chart.sea_chart()
    backdrop, pieces = border.table(sea_chart), border.pieces()
    for name, image in (("UI/worldmap_bg", sea_chart), ("UI/frame_bg", backdrop)):
        image.save(paths.asset(name, "jpg"), quality=90, subsampling=0, optimize=True)
    for name, piece in pieces.items():
        picture.save(piece, f"UI/Frame/{name}", quantise=False)

    picture.contact_sheet("frames", [
        ("minimap", frame.reduce(2)), ("in the game", frame.resize((273, 252), Image.LANCZOS)), *shapes,
        ("framed view", framed_view(backdrop, pieces)), ("world map", sea_chart.resize((860, 480), Image.LANCZOS))], width=2170)


if __name__ == "__main__":
    main()

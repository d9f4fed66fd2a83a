"""The wooden frame of the framed view, and the captain's table that it lies on."""
import numpy as np
from PIL import Image

from frames.relief import BRASS, ENAMEL, GRAIN_SIZE, OAK, RUBY, WALNUT, Relief, grain, scroll
from kit.fields import blur, smooth, to_image

ZOOM = 4  # the pieces are painted this much larger
CORNER = 110
TILE = GRAIN_SIZE // ZOOM
RAIL, POST = 24, 19  # thickness of the level and of the upright beams
# Where each corner's rail and post begin, as the game places the pieces round the view.
CORNERS = {"tl": (0, 4), "tr": (0, 86), "bl": (86, 4), "br": (85, 86)}


def beam(canvas, along, across, thickness):
    """A beam from `across` 0 to `thickness`, with a rope laid into it between brass beads."""
    half = thickness * ZOOM / 2
    middle = across - half
    canvas.lay(half - abs(middle), OAK, 14, grain(along, across), shadow=0)
    canvas.darken(0.6 * smooth(22, 12, abs(middle)))
    canvas.rope(along, middle, 13, GRAIN_SIZE / 20)
    canvas.lay(5 - abs(abs(middle) - half + 6), BRASS, 5, shadow=0)


def reduced(canvas, box=None):
    picture = canvas.image().reduce(ZOOM)
    return picture.crop(box) if box else picture


def rail():
    canvas = Relief(3 * GRAIN_SIZE, RAIL * ZOOM)
    beam(canvas, canvas.x, canvas.y, RAIL)
    return reduced(canvas, (TILE, 0, 2 * TILE, RAIL))


def post():
    canvas = Relief(POST * ZOOM, 3 * GRAIN_SIZE)
    beam(canvas, canvas.y, canvas.x, POST)
    return reduced(canvas, (0, TILE, POST, 2 * TILE))


def corner(name):
    canvas = Relief(CORNER * ZOOM, CORNER * ZOOM)
    rail_at, post_at = (ZOOM * value for value in CORNERS[name])
    x, y = post_at + POST * ZOOM / 2, rail_at + RAIL * ZOOM / 2
    inwards = np.array([1 if name[1] == "l" else -1, 1 if name[0] == "t" else -1])
    u, v = (canvas.x - x) * inwards[0], (canvas.y - y) * inwards[1]

    knee = np.min([u, v, 215 - u, 215 - v, np.hypot(u - 230, v - 230) - 182], 0)
    canvas.lay(knee, WALNUT, 10, 1.3 * grain(u - v, u + v))
    curl = scroll(0, 0, 42, -2.2, 1.5) + (150, 76)
    for points in (curl, curl[:, ::-1]):
        canvas.brass(canvas.stroke(points * inwards + (x, y), np.linspace(10, 6, len(points))), 8)
    beam(canvas, canvas.y, np.where(v > 0, canvas.x - post_at, -ZOOM), POST)
    beam(canvas, canvas.x, np.where(u > 0, canvas.y - rail_at, -ZOOM), RAIL)

    # Straps hide the joints with the tiling pieces.
    end_x, end_y = (CORNER * ZOOM - 16 if way > 0 else 16 for way in inwards)
    canvas.brass(np.maximum(canvas.box(end_x - 16, y - 48, end_x + 16, y + 48, 4),
                            canvas.box(x - 42, end_y - 16, x + 42, end_y + 16, 4)), 8, shadow=0)
    canvas.studs([(end_x, y - 24), (end_x, y + 24), (x - 20, end_y), (x + 20, end_y)], 8)
    x, y = x + 12 * inwards[0], y + 16 * inwards[1]
    canvas.brass(canvas.box(x - 64, y - 64, x + 64, y + 64, 14), 12)
    canvas.lay(canvas.disc(x, y, 48), ENAMEL, 6, shadow=0)
    canvas.compass_star(x, y, 56, "#fff0bc", "#b9822a")
    return reduced(canvas)


def ornament():
    canvas = Relief(50 * ZOOM, RAIL * ZOOM)
    canvas.brass(canvas.polygon([(2, 48), (40, 8), (100, 0), (160, 8), (198, 48), (160, 88), (100, 96), (40, 88)]), 12)
    canvas.studs([(38, 48), (162, 48)], 11)
    canvas.brass(canvas.disc(100, 48, 40), 8)
    canvas.lay(canvas.disc(100, 48, 29), RUBY, 29, shadow=0)
    return reduced(canvas)


def pieces():
    level, upright, middle = rail(), post(), ornament()
    return {"top": level, "bottom": level, "left": upright, "right": upright, "mid_top": middle, "mid_bottom": middle,
            **{name: corner(name) for name in CORNERS}}


def table(chart):
    """Dim, so that the interface reads on it; its middle lies under the view."""
    canvas = Relief(1920, 1080)
    plank = canvas.y // 135
    shape = np.minimum(66 - abs(canvas.y % 135 - 67.5), abs((canvas.x + plank * 530) % 1400 - 700) - 1.5)
    canvas.paint("#0a0503", np.ones_like(shape))
    canvas.lay(shape, WALNUT, 5, grain(canvas.x * 0.5 + plank * 170, canvas.y) * (1.15 + 0.12 * np.sin(plank * 2.3)), shadow=0)

    sheet = Image.new("RGBA", (1920, 1080))
    turned = chart.convert("RGBA").rotate(7, Image.BICUBIC, expand=True)
    sheet.paste(turned, ((1920 - turned.width) // 2, (1080 - turned.height) // 2))
    pixels = np.asarray(sheet, np.float32) / 255
    canvas.darken(0.7 * blur(np.roll(pixels[..., 3], 10, 0), 10))
    canvas.paint(pixels[..., :3] * (0.8, 0.68, 0.52), pixels[..., 3])

    for ring in range(70, 240, 33):
        canvas.rope_ring(70, 990, ring, 17)
    for x, y in np.random.default_rng(5).normal((1800, 900), (55, 75), (13, 2)):
        coin = canvas.disc(x, y, 30)
        canvas.lay(coin, BRASS, 5, bumps=2 * smooth(8, 5, coin) + 2 * smooth(5, 2, np.minimum(abs(canvas.x - x), abs(canvas.y - y))) * smooth(10, 13, coin))
    canvas.darken(0.05 + 0.48 * smooth(350, 1200, canvas.polar(900, 480)[0]))
    return to_image(canvas.colour)

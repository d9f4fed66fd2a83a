"""Paints the login picture: ships at golden hour on either side of a calm centre."""
import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage

from kit import paths, picture, stage
from kit.palette import linear, mix

from . import fleet, shipwright

WIDTH, HEIGHT, HORIZON = 1920, 1080, 640
FOCAL_LENGTH, EYE_HEIGHT = 1400, 6
SUN = (720, 545)
HAZE = "#f7c58c"
SKY = [(0, "#ffcf8a"), (.1, "#fbb877"), (.28, "#d9b49c"), (.52, "#5fa3bd"), (1, "#174a85")]  # from the horizon up
SHIP_PITCH = 5
# From far to near: ship, heading, where it floats in the picture, pixels a unit, haze.
SHIPS = [
    (fleet.DESIGNS[17], 200, (1235, 664), 10, .5),
    (fleet.DESIGNS[0], -20, (830, 658), 8, .55),
    (fleet.DESIGNS[1], 205, (1830, 690), 16, .25),
    (fleet.DESIGNS[15], 218, (1530, 810), 46, .015),
    (fleet.EMBLEMATIC._replace(rig=fleet.FULL_RIG, ornaments="eagle lanterns"), -36, (335, 915), 65, 0),
]
ISLANDS = [(20, 330, 210, .5), (1420, 230, 60, .68), (1830, 380, 190, .52)]  # x, half width, height, haze
GULLS = [(700, 250, 17), (760, 205, 13), (655, 180, 10), (1290, 330, 11), (1335, 300, 8)]  # x, y, half span

Y, X = np.mgrid[:HEIGHT, :WIDTH].astype(np.float32)


def _sample(image, y, x, mode="nearest"):
    return ndimage.map_coordinates(image, [y, x], order=1, mode=mode)


def _noise(x, y, octaves, seed, falloff=.5):
    """Fractal noise about 0, with features about one unit across."""
    tile = ndimage.gaussian_filter(np.random.default_rng(seed).normal(size=(512, 512)), 4, mode="wrap")
    tile = (tile / tile.std()).astype(np.float32)
    return sum(_sample(tile, y * 12 * 2.03 ** i + 37 * i, x * 12 * 2.03 ** i, "grid-wrap") * falloff ** i
               for i in range(octaves))


def _over(ground, colour, alpha):
    alpha = np.clip(alpha, 0, 1)[..., None]
    return ground * (1 - alpha) + colour * alpha


def _sky():
    up = np.clip(1 - Y / HORIZON, 0, 1)
    heights, colours = zip(*SKY)
    sky = np.dstack([np.interp(up, heights, channel) for channel in np.array([linear(c) for c in colours]).T])
    from_sun = np.hypot(X - SUN[0], (Y - SUN[1]) * 1.5)
    across, away = (X - WIDTH / 2) / 520 / (up + .42), 3.4 / (up + .42)
    density, sunward = (_noise(across, away + shift, 6, 3) for shift in (0, .09))
    density += np.abs(X / WIDTH - .5) * 2.4 - 1.05
    lit = mix("#ffe9c4", "#ffb070", from_sun / 1100 - up * .5)
    cloud = _over(mix("#b98682", "#5a6890", up * 1.4), lit,
                  .62 + (_noise(across, away, 4, 3) - sunward) * .7 - density * .16)
    sky = _over(sky, cloud, np.clip(density * 1.1, 0, .92) * np.clip(up * 7, 0, 1))
    glare = .5 * np.exp(-from_sun / 210) + 1.5 * np.exp(-(np.hypot(X - SUN[0], Y - SUN[1]) / 38) ** 2)
    return sky + linear("#ffd9a0") * glare[..., None]


def _with_islands(sky):
    for seed, (x, half_width, height, haze) in enumerate(ISLANDS):
        crags = 1 + .17 * _noise(X / 90, 0 * Y, 5, seed)
        ridge = height * np.clip(1 - np.abs(X - x) / half_width, 0, 1) ** 1.2 * crags
        rock = mix("#12343c", "#4c6a48", .4 + .25 * _noise(X / 40, Y / 55, 4, seed))
        sky = _over(sky, _over(rock, linear("#a8949a"), haze * .7 - (HORIZON - Y) / 1100), ridge - (HORIZON - Y))
    return sky


def _ship_layer(ship, heading, place, scale, haze):
    """The ship on a transparent picture, in linear colour and warmed by the low sun."""
    stage.clear()
    mesh = shipwright.build("login", ship, brace=14).turned(x=3)
    stage.add(mesh.scaled(1, -1 if heading < 0 else 1, 1).turned(z=heading))
    stage.add_waterline()
    sprite, canvas = stage.sprite(1 / scale, SHIP_PITCH, edge=0), Image.new("RGBA", (WIDTH, HEIGHT))
    canvas.paste(sprite.image, tuple(np.subtract(place, sprite.origin).astype(int)))
    layer = np.asarray(canvas, np.float32) / 255
    warmth = mix((.8, .76, .8), (1.45, 1.15, .85), (place[1] - Y) / scale / 7 + .25)
    return _over(layer[..., :3] ** 2.2 * warmth, linear(HAZE) * .8, np.float32(haze)), layer[..., 3]


def _keel_line(alpha, fallback):
    """For each column, the row at which the hull meets the water."""
    lowest = HEIGHT - 1 - np.argmax(alpha[::-1] > .5, 0)
    afloat = (alpha > .5).any(0) & (lowest > fallback)
    return np.interp(X[0], X[0][afloat], lowest[afloat]), afloat


def _wave_slopes():
    distance = EYE_HEIGHT * FOCAL_LENGTH / np.maximum(Y - HORIZON + 14, 1)
    x, y = (X - WIDTH / 2) * distance / FOCAL_LENGTH / 2.6, distance / 2.2
    height = _noise(x, y, 4, 11, .42)
    return [(_noise(x + dx, y + dy, 4, 11, .42) - height) * 3 for dx, dy in ((.08, 0), (0, .08))]


def _sea(sky, slope_x, slope_y):
    near = np.clip((Y - HORIZON) / (HEIGHT - HORIZON), 0, 1)
    row = HORIZON - np.abs((Y - HORIZON) * 1.05 + slope_y * (25 + 130 * near))
    mirror = np.dstack([_sample(sky[..., c], row, X + slope_x * 90 * near) for c in range(3)])
    water = mix("#062f55", "#12939c", .38 + slope_y * .24)
    sea = _over(water, mirror, .1 + .72 * np.exp(-near * 3.6) - slope_y * .11)
    path = np.exp(-((X - SUN[0]) / (45 + 250 * near)) ** 2) * (1 - near * .7)
    return sea + linear("#ffd08a") * (np.clip(-slope_y - 1.25 + path * 1.2, 0, 1) * path * 1.1)[..., None]


def _with_ship(scene, entry, slope_x, slope_y):
    colour, alpha = _ship_layer(*entry)
    _, _, (_, water_row), scale, _ = entry
    keel, afloat = _keel_line(alpha, water_row - scale * .45)
    below = Y - keel
    row, column = keel - below * 1.1 + slope_y * scale * .2, X + slope_x * scale * .25
    reflection = np.dstack([_sample(colour[..., c], row, column) for c in range(3)]) * (.32, .45, .5)
    fade = (below > 0) * .85 * np.exp(-np.abs(below) / scale / 5)
    scene = _over(scene, reflection, _sample(alpha, row, column) * fade)
    scene = _over(scene, colour, alpha)
    beside = ndimage.gaussian_filter1d(afloat.astype(float), scale * .3)
    froth = np.exp(-((below - scale * .03) / (scale * .13)) ** 2) * beside * 1.5 - .65
    lace = _noise(X / scale * 3, Y / scale * 13, 3, 5) * .3
    return _over(scene, linear("#f4ead8"), np.clip(froth + lace, 0, .8) * (froth > -.62))


def _with_gulls(image):
    factor, wing = 3, np.array([(0, .12), (.42, -.36), (1, -.1), (.45, -.2), (0, .3)])
    mask = Image.new("L", (WIDTH * factor, HEIGHT * factor))
    for x, y, span in GULLS:
        for side in (-1, 1):
            ImageDraw.Draw(mask).polygon(((wing * (side * span, span) + (x, y)) * factor).ravel().tolist(), 230)
    image.paste("#fff1dc", mask=mask.resize(image.size, Image.LANCZOS))
    return image


def make():
    stage.reset(samples=10)
    sky, slopes = _with_islands(_sky()), _wave_slopes()
    scene = _over(sky, _sea(sky, *slopes), Y - HORIZON + 1)
    for entry in SHIPS:
        scene = _with_ship(scene, entry, *slopes)
    vignette = 1 - .55 * ((X / WIDTH - .5) ** 2 + (Y / HEIGHT - .5) ** 2)
    image = Image.fromarray((np.clip(scene * vignette[..., None], 0, 1) ** (1 / 2.2) * 255).astype(np.uint8))
    _with_gulls(image).save(paths.asset("UI/login_bg", "jpg"), quality=90)
    picture.contact_sheet("ships-login", [("login_bg", image)], width=WIDTH + 16)

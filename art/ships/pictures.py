"""Renders the ships' sprites, thumbnails and icons."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageEnhance, ImageFilter

from kit import palette, paths, picture, stage
from kit.mesh import rotation

from . import fleet, props, shipwright

UNITS_PER_PIXEL = 0.06
SPRITE_SHIP_SCALE = .82  # about what the game scales models by, so that both kinds sail at one size
KEY_SCALES = {"snowman": .34, "frost_bite": .75, "ghost_rider": .75}
# Degrees from east, and whether the ship is mirrored there so that its sails face the camera.
HEADINGS = {"ne": (37, False), "se": (-37, True), "sw": (217, False), "nw": (143, True)}
BRACE = 14
LEAN = .34  # sprites lean away from the camera; from straight above their sails would be slivers
SPRITE_SAMPLES, PORTRAIT_SAMPLES = 4, 10

RACKHAM_UNITS_PER_PIXEL = 6 / 117
# The game fixes these pivots, and shows "se" for north-east and "ne" for south-east.
RACKHAM = {"se": ("ne", (.455, .392)), "ne": ("se", (.428, .487)), "sw": ("sw", (.642, .474)),
           "nw": ("nw", (.602, .411))}

THUMBNAIL_SIZE, PORTRAIT_PITCH, PORTRAIT_HEADING = 240, 20, -32
PORTRAIT_BRIGHTNESS = 1.15  # from so low, the ship shows its shaded side
WATER_MARGIN = 1.5
# Painted round the hull: colour, opacity, scale about the origin, shift right and down, and blur (both in units).
WATER_MARKS = [("#04182c", .42, 1.1, (.45, .25), .24), (palette.FOAM, .42, 1.05, (0, .03), .08)]


def _waterline(ship):
    side = ship.hull.at(np.linspace(0, 1, 16), 0, out=.1) * ship.size
    return np.concatenate([side, side[::-1] * (1, -1, 1)])


def _afloat(sprite, waterline, units_per_pixel):
    """The sprite over its shadow and a line of foam."""
    margin = round(WATER_MARGIN / units_per_pixel)
    size = (sprite.image.width + 2 * margin, sprite.image.height + 2 * margin)
    origin, canvas = np.add(sprite.origin, margin), Image.new("RGBA", size)
    seen = waterline[:, :2] * (1, -math.sin(math.radians(stage.GAME_PITCH)))
    for colour, opacity, scale, shift, blur in WATER_MARKS:
        mask, layer = Image.new("L", size), Image.new("RGBA", size, colour)
        outline = (seen * scale + shift) / units_per_pixel + origin
        ImageDraw.Draw(mask).polygon(outline.ravel().tolist(), int(255 * opacity))
        layer.putalpha(mask.filter(ImageFilter.GaussianBlur(blur / units_per_pixel)))
        canvas.alpha_composite(layer)
    canvas.alpha_composite(sprite.image, (margin, margin))
    return picture.trimmed(picture.Sprite(canvas, tuple(origin)))


def _show(mesh):
    stage.clear()
    stage.add(mesh)
    stage.add_waterline()


def _sprite(mesh, waterline, heading, units_per_pixel):
    angle, mirrored = HEADINGS[heading]
    placed = mesh.scaled(1, -1 if mirrored else 1, 1).turned(z=angle)
    _show(placed.replaced(points=placed.points + np.outer(placed.points[:, 2], (0, LEAN, 0))))
    return _afloat(stage.sprite(units_per_pixel), waterline @ rotation(z=angle).T, units_per_pixel)


def _subject(key, damaged):
    if key == "snowman":
        angles = np.linspace(0, 2 * np.pi, 20)
        return props.snowman(damaged), np.stack([3 * np.cos(angles), 2.1 * np.sin(angles), 0 * angles], 1)
    ship = fleet.SPRITES[key]._replace(size=fleet.SPRITES[key].size * SPRITE_SHIP_SCALE)
    return shipwright.build(key, ship, damaged, brace=BRACE), _waterline(ship)


def _record_pivots(pivots):
    """Merges with the lines already there, so that a few ships can be remade alone."""
    path = paths.asset("Ships/pivots", "txt")
    lines = dict(line.split(" ", 1) for line in path.read_text().splitlines()) if path.exists() else {}
    lines.update({name: f"{x:.4f} {y:.4f}" for name, (x, y) in pivots.items()})
    path.write_text("".join(f"{name} {pivot}\n" for name, pivot in sorted(lines.items())))


def sprites(*keys):
    stage.reset(SPRITE_SAMPLES)
    pivots = {}
    for key in keys or [*fleet.SPRITES, "snowman"]:
        for suffix in ("", "_x"):
            subject = _subject(key, damaged=bool(suffix))
            for heading in HEADINGS:
                name = f"{key}_{heading}{suffix}"
                sprite = _sprite(*subject, heading, UNITS_PER_PIXEL * KEY_SCALES.get(key, 1))
                picture.save(sprite.image, f"Ships/{name}")
                pivots[name] = sprite.pivot
    _record_pivots(pivots)


def _padded_to_pivot(sprite, pivot):
    """On the smallest canvas that has the sprite's origin at `pivot`."""
    share, origin = np.array([pivot[0], 1 - pivot[1]]), np.array(sprite.origin)
    size = np.ceil(np.maximum(origin / share, (sprite.image.size - origin) / (1 - share))).astype(int)
    canvas = Image.new("RGBA", tuple(size))
    canvas.paste(sprite.image, tuple(np.round(size * share - origin).astype(int)))
    return canvas


def rackham():
    stage.reset(SPRITE_SAMPLES)
    mesh = shipwright.build("rackham", fleet.RACKHAM, brace=BRACE)
    for name, (heading, pivot) in RACKHAM.items():
        sprite = _sprite(mesh, _waterline(fleet.RACKHAM), heading, RACKHAM_UNITS_PER_PIXEL)
        picture.save(_padded_to_pivot(sprite, pivot), f"NPC/rackham_{name}")


def _portrait(name, ship, size, pitch=PORTRAIT_PITCH):
    _show(shipwright.build(name, ship, brace=BRACE).scaled(1, -1, 1).turned(z=PORTRAIT_HEADING))
    return ImageEnhance.Brightness(stage.icon(size, pitch, edge=.6)).enhance(PORTRAIT_BRIGHTNESS)


def thumbnails():
    stage.reset(PORTRAIT_SAMPLES)
    for index, ship in enumerate(fleet.DESIGNS):
        name = fleet.DESIGN_SPRITES.get(index, f"Design{index}")
        picture.save(_portrait(name, ship, THUMBNAIL_SIZE), f"UI/design_{index}")


def _medallion(size):
    """A brass ring round a disc of sea and sky."""
    y, x = np.mgrid[-1:1:size * 1j, -1:1:size * 1j]
    radius = np.hypot(x, y)[..., None]
    view = np.where(y[..., None] < .3, palette.mix("#2f8fd0", "#ffe2a0", (y + .9) / 1.3),
                    palette.mix(palette.SHALLOWS, palette.DEEP_SEA, (y - .3) * 2))
    ring = palette.mix("#ffe08a", "#8a5514", (x + y + 1.4) / 2.8) * (1.1 - 90 * (radius - .91) ** 2)
    colour = np.clip(view + (ring - view) * np.clip((radius - .83) * size / 2, 0, 1), 0, 1) ** (1 / 2.2)
    return Image.fromarray((np.dstack([colour, np.clip((.99 - radius) * size / 2, 0, 1)]) * 255).astype(np.uint8))


def icons():
    stage.reset(PORTRAIT_SAMPLES)
    picture.save(_portrait("worldmap", fleet.EMBLEMATIC, 128), "UI/worldmap_ship")
    icon = _medallion(256)
    icon.alpha_composite(_portrait("icon", fleet.EMBLEMATIC, 196, pitch=10), (36, 14))
    picture.save(icon, "UI/window_icon", quantise=False)

"""Paints a map's base picture, its control picture and its minimap."""
import numpy as np
from PIL import Image, ImageDraw

from kit.fields import blur, mix, ramp, resize, rgb, smooth, to_image
from maps.terrain import SIZE, STEP, broad_noise

SEA_STOPS = (0, 2.2, 6.5, 14, 30)  # units of depth at which the climate's sea colours stand
CONTROL_SIZE = 1024
SHORE_RANGE = (-10.0, 2.75)  # units inland at the control picture's red 0 and 255
MINIMAP_SIZE = (274, 303)


def base_picture(terrain, climate, props, rng):
    land = land_colour(terrain, climate, rng)
    colour = mix(sea_colour(terrain, climate, rng), land, smooth(-0.9, 0.1, terrain.inland))
    light = terrain.light * (1 - 0.55 * prop_shadows(props))
    colour = mix(colour * rgb(climate.shade) * 0.72, colour, light.clip(0, 1.25))
    return to_image(add_lava(colour, terrain, rng) if climate.lava else colour)


def sea_colour(terrain, climate, rng):
    offshore = (-terrain.inland).clip(0)
    offshore = offshore + (blur(offshore, 14) - offshore) * smooth(2, 9, offshore)
    shelf = np.exp(0.3 * broad_noise(rng, 7, 50) + 0.35 * terrain.cliff_coast)
    banks = 27 - 4.6 * broad_noise(rng, 3, 60, 1.15)
    depth = -7 * np.log(np.exp(-offshore * shelf / 7) + np.exp(-banks.clip(12) / 7))
    colour = ramp(depth, list(zip(SEA_STOPS, climate.sea)))
    beds = broad_noise(rng, 70, 330, 0.5) + 0.9 * broad_noise(rng, 12, 40)
    reef = smooth(0.9, 1.4, beds) * smooth(1.2, 3.5, depth) * smooth(17, 5, depth)
    return mix(colour, rgb(climate.reef), 0.55 * reef)


def land_colour(terrain, climate, rng):
    patches = broad_noise(rng, 22, 300, 0.6)
    sand = ramp(terrain.inland + 0.25 * patches, list(zip((0.3, 1.7), climate.sand)))
    cover = ramp(patches + 0.13 * terrain.height - 0.3, list(zip((-2, 0, 2), climate.cover)))
    strata = 0.5 * np.sin(terrain.height * 5.5 + patches) + 0.5 * broad_noise(rng, 90, 400, 0.2)
    rock = ramp(strata, list(zip((-2.6, 0.9), climate.rock)))
    rim = 1 - 0.9 * terrain.cover * (1 - terrain.cover)
    return mix(mix(sand, cover, terrain.cover) * rim[..., None], rock, terrain.rock)


def add_lava(colour, terrain, rng):
    heat = np.exp(-(broad_noise(rng, 22, 110) / 0.13) ** 2) * smooth(3, 7, terrain.inland) * smooth(6, 9, terrain.from_tower)
    colour = colour + rgb("#ff4a10") * 0.6 * blur(heat, 5)[..., None]
    return mix(colour, ramp(heat, [(0.2, "#7a1408"), (0.65, "#f2540e"), (1, "#ffc23c")]), smooth(0.15, 0.45, heat))


def prop_shadows(props):
    """Each prop darkens the ground at its foot and throws a shadow to the south-east."""
    picture = Image.new("L", (SIZE, SIZE))
    draw = ImageDraw.Draw(picture)
    for prop in props:
        _, _, width, height = prop.quad()
        for reach, share in ((0.02, 0.2), (0.15, 0.3), (0.27, 0.24)):
            x, y, radius = prop.east + height * reach, prop.south + 0.45 * height * reach, width * share
            draw.ellipse([value / STEP for value in (x - radius, y - radius, x + radius, y + radius)], 255)
    return blur(np.asarray(picture) / 255, 1.4)


def control_picture(terrain):
    shore = (terrain.inland - SHORE_RANGE[0]) / (SHORE_RANGE[1] - SHORE_RANGE[0])
    return to_image(np.stack([resize(field, CONTROL_SIZE) for field in (shore, terrain.cover, terrain.rock)], -1))


def minimap(base, terrain, props, atlas):
    surf = to_image(0.6 * smooth(1.1, 0.3, abs(terrain.inland + 0.6)))
    picture = Image.composite(Image.new("RGB", base.size, "white"), base, surf)
    for prop in props:
        left, top, width, height = (round(value / STEP) for value in prop.quad())
        sprite = atlas.crop(prop.sprite.box).resize((width, height), Image.BILINEAR)
        picture.paste(sprite, (left, top), sprite)
    # The game lays a dark veil over the minimap.
    return picture.resize(MINIMAP_SIZE, Image.LANCZOS).point(lambda value: min(255, round(value * 1.15)))

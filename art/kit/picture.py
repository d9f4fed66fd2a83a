"""From a raw render to a file in assets/: scaling down, the dark edge, trimming, packing, contact sheets."""
import subprocess
from typing import NamedTuple

from PIL import Image, ImageDraw, ImageFilter

from . import palette, paths

FAINTEST_ALPHA = 6


class Sprite(NamedTuple):
    image: Image.Image
    origin: tuple  # where the scene's origin lies, in pixels from the top left

    @property
    def pivot(self):
        """The origin as fractions of the size, from the bottom left."""
        return self.origin[0] / self.image.width, 1 - self.origin[1] / self.image.height


def edged(image, width, opacity=0.6, colour=palette.INK):
    """The picture on a dark rim `width` pixels wide, which sets it off from the water."""
    rim = Image.new("RGBA", image.size, colour)
    spread = image.getchannel("A").filter(ImageFilter.MaxFilter(2 * width + 1))
    rim.putalpha(spread.point(lambda alpha: int(alpha * opacity)))
    return Image.alpha_composite(rim, image)


def shrunk(image, factor):
    """Scaled down, with the crispness that scaling costs put back."""
    small = image.resize((round(image.width / factor), round(image.height / factor)), Image.LANCZOS)
    crisp = small.convert("RGB").filter(ImageFilter.UnsharpMask(0.8, 35, 2))
    crisp.putalpha(small.getchannel("A"))
    return crisp


def visible_box(image):
    return image.getchannel("A").point(lambda alpha: 255 * (alpha >= FAINTEST_ALPHA)).getbbox()


def trimmed_alike(sprites, margin=1):
    """Frames of one size cut to the one box that holds them all, so that they share a pivot."""
    lefts, tops, rights, bottoms = zip(*(visible_box(sprite.image) for sprite in sprites))
    box = min(lefts) - margin, min(tops) - margin, max(rights) + margin, max(bottoms) + margin
    return [Sprite(image.crop(box), (x - box[0], y - box[1])) for image, (x, y) in sprites]


def trimmed(sprite, margin=1):
    return trimmed_alike([sprite], margin)[0]


def fitted(image, width, height=None, margin=2):
    """What is visible of the picture, scaled to fill a canvas and centred on it."""
    height = height or width
    image = image.crop(visible_box(image))
    image = shrunk(image, max(image.width / (width - 2 * margin), image.height / (height - 2 * margin)))
    canvas = Image.new("RGBA", (width, height))
    canvas.paste(image, ((width - image.width) // 2, (height - image.height) // 2))
    return canvas


def save(image, name, quantise=True):
    """Writes the resource `name`; quantising to 256 colours leaves about a third of the bytes."""
    path = paths.asset(name)
    image.save(path, optimize=not quantise)
    if quantise:
        subprocess.run(["pngquant", "--force", "--strip", "--speed", "3", "--output", path, path], check=True)


def load(name):
    return Image.open(paths.asset(name)).convert("RGBA")


def contact_sheet(title, pictures, background=palette.SEA, width=1800):
    """Writes build/gallery/art-<title>.png from resource names or (label, image) pairs, at their own size."""
    gap, label_height, letter_width = 8, 12, 6
    placed, x, y, bottom = [], gap, gap, 0
    for entry in pictures:
        label, image = (entry.split("/")[-1], load(entry)) if isinstance(entry, str) else entry
        cell = max(image.width, letter_width * len(label))
        if x + cell > width and x > gap:
            x, y = gap, bottom
        placed.append((label, image.convert("RGBA"), x, y))
        x, bottom = x + cell + gap, max(bottom, y + label_height + image.height + gap)
    sheet = Image.new("RGBA", (width, bottom), background)
    for label, image, x, y in placed:
        sheet.alpha_composite(image, (x, y + label_height))
        ImageDraw.Draw(sheet).text((x, y), label, fill=palette.FOAM)
    sheet.convert("RGB").save(paths.writable(paths.GALLERY / f"art-{title}.png"))

"""Small tools for pictures held as arrays: tiling noise, ramps, blends and distances."""
import numpy as np
from PIL import Image
from scipy import fft, ndimage


def rgb(text):
    """'#rrggbb' as three floats in 0..1."""
    return np.array([int(text[i:i + 2], 16) for i in (1, 3, 5)], np.float32) / 255


def smooth(low, high, value):
    t = np.clip((value - low) / (high - low), 0, 1)
    return t * t * (3 - 2 * t)


def mix(under, over, weight):
    """Blends two colours or colour pictures by a grey picture."""
    return under + (over - under) * np.asarray(weight, np.float32)[..., None]


def ramp(value, stops):
    """Colours a grey picture by (value, '#rrggbb') stops."""
    places = [place for place, _ in stops]
    colours = np.array([rgb(colour) for _, colour in stops])
    return np.stack([np.interp(value, places, colours[:, c]).astype(np.float32) for c in range(3)], -1)


def resize(field, width, height=None):
    picture = Image.fromarray(np.asarray(field, np.float32))
    return np.array(picture.resize((width, height or width), Image.BICUBIC))


def blur(field, sigma, mode="nearest"):
    return ndimage.gaussian_filter(np.asarray(field, np.float32), sigma, mode=mode)


def noise(rng, size, coarsest, finest, roughness=1.0, stretch=1.0):
    """Tiling noise of deviation 1, with features between `coarsest` and `finest` cycles a picture."""
    across = fft.rfftfreq(size, 1 / size).astype(np.float32)[None, :] * stretch
    down = fft.fftfreq(size, 1 / size).astype(np.float32)[:, None]
    cycles = np.maximum(np.hypot(across, down), 1e-3)
    gain = (1 - np.exp(-(cycles / coarsest) ** 4)) * np.exp(-(cycles / finest) ** 2) / cycles ** (1 + roughness)
    field = fft.irfft2(fft.rfft2(rng.standard_normal((size, size), np.float32)) * gain)
    return (field / field.std()).astype(np.float32)


def signed_distance(inside):
    """Pixels from the outline of a shape: positive inside, negative outside."""
    depth = ndimage.distance_transform_edt(inside) - ndimage.distance_transform_edt(~inside)
    return (depth - 0.5 * np.sign(depth)).astype(np.float32)


def to_image(field):
    return Image.fromarray((np.clip(field, 0, 1) * 255 + 0.5).astype(np.uint8))

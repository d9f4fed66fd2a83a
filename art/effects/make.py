"""Makes the particle pictures, the glints of treasure and the selection ring."""
import numpy as np

from kit import picture
from kit.fields import blur, mix, noise, rgb, smooth, to_image

OVERSAMPLING = 4


def plane(size):
    """x and y from -1 to 1 over a picture painted OVERSAMPLING times as large as `size`."""
    y, x = (np.mgrid[:size * OVERSAMPLING, :size * OVERSAMPLING] + 0.5) / (size * OVERSAMPLING) * 2 - 1
    return x, y


def finished(alpha, colour=(1, 1, 1)):
    """Colour and alpha are scaled down apart, so that clear pixels keep their colour."""
    image = to_image(np.broadcast_to(colour, (*alpha.shape, 3))).reduce(OVERSAMPLING)
    image.putalpha(to_image(alpha).reduce(OVERSAMPLING))
    return image


def soft_dot():
    radius = np.hypot(*plane(128))
    return finished(np.exp(-2.6 * radius ** 2) * smooth(1, 0.55, radius))


def soft_smoke():
    rng, (x, y) = np.random.default_rng(7), plane(128)
    size = len(x)
    x, y = x + 0.035 * noise(rng, size, 4, 16), y + 0.035 * noise(rng, size, 4, 16)
    billows = [(0, 0, 0.6)] + [(0.42 * np.cos(a), 0.42 * np.sin(a), rng.uniform(0.3, 0.46)) for a in np.arange(7) * 0.9]
    thickness = sum((1 - ((x - u) ** 2 + (y - v) ** 2) / reach ** 2).clip(0) ** 1.3 for u, v, reach in billows)
    density = blur(thickness, 22) * np.exp(0.28 * noise(rng, size, 4, 18, 0.9))
    return finished((1 - np.exp(-1.9 * density)) * smooth(1, 0.7, np.hypot(*plane(128))))


def rays(x, y, length, width):
    """Two crossed needles."""
    def needle(along, across):
        taper = (1 - abs(along) / length).clip(0)
        return np.exp(-(across / (width * taper ** 1.6 + 0.008)) ** 2) * smooth(0, 0.3, taper)
    return np.maximum(needle(x, y), needle(y, x))


def star(x, y):
    radius = np.hypot(x, y)
    slanted = rays((x + y) * 0.707, (x - y) * 0.707, 0.6, 0.12)
    glow = np.exp(-(radius / 0.36) ** 2) * 0.7 * smooth(1, 0.6, radius)
    return 1 - (1 - rays(x, y, 1, 0.2)) * (1 - 0.8 * slanted) * (1 - glow)


def glint(tint):
    alpha = star(*plane(64))
    return finished(alpha, mix(rgb(tint), rgb("#ffffff"), smooth(0.55, 1, alpha)))


def treasure():
    """Three glints, as floating treasure shows."""
    x, y = plane(100)
    alpha = np.max([star((x - u) / size, (y - v) / size) for u, v, size in ((-0.15, 0.1, 0.8), (0.5, -0.45, 0.46), (0.5, 0.55, 0.36))], 0)
    return finished(alpha, mix(rgb("#ffa81f"), rgb("#fffbe0"), smooth(0.55, 1, alpha)))


def selection_ring():
    """Four arcs with darts between them that point at the target, round a circle of dashes."""
    x, y = plane(256)
    radius, angle = np.hypot(x, y), np.arctan2(y, x)
    local = (angle + np.pi / 4) % (np.pi / 2) - np.pi / 4
    along, across = radius * np.cos(local), abs(radius * np.sin(local))
    arcs = (abs(radius - 0.85) < 0.018 + 0.022 * smooth(0.15, 0.78, abs(local))) & (abs(local) > 0.17)
    darts = (across < (along - 0.7) * 0.4) & (along < 0.91 + across * 0.55)
    dashes = (abs(radius - 0.745) < 0.012) & (np.cos(angle * 36) < 0.3) & (abs(local) > 0.12)
    marks = (arcs | darts | dashes).astype(float)
    glow = 0.5 * blur(marks, 14) + 0.14 * smooth(0.5, 0.85, radius) * (radius < 0.85)
    return finished(np.maximum(marks, glow) * smooth(1, 0.97, radius))


def main():
    pictures = {
        "FX/soft_dot": soft_dot(),
        "FX/soft_smoke": soft_smoke(),
        "FX/sparkle_star": finished(star(*plane(128))),
        "FX/selection_ring": selection_ring(),
        "FX/treasure": treasure(),
        "UI/icebox_sparkle": glint("#a8e6ff"),
        "UI/candy_sparkle": glint("#ffd0d8"),
        "Gifts/gift_glitter": glint("#ffd968"),
    }
    for name, image in pictures.items():
        picture.save(image, name, quantise=False)
    picture.contact_sheet("effects", pictures, width=1100)


if __name__ == "__main__":
    main()

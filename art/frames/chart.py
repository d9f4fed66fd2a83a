"""The world map's sea chart: the eight maps in ink and wash on the left, the unknown coast on the right."""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

from frames.relief import PAPER, RUBY, Relief, band
from kit.fields import blur, mix, noise, ramp, resize, rgb, signed_distance, smooth, to_image
from kit.mesh import spline
from maps import layout
from maps.climates import CLIMATES

WIDTH, HEIGHT = 1623, 905
CELL = (WIDTH * 0.23, HEIGHT * 0.225)
CELLS_AT = (WIDTH * 0.04, HEIGHT * 0.05)
ROSE = (1090, 590)
TITLE = (1190, 135)
INK = "#3a2410"
MARGIN = 24


def stains(rng, coarsest, finest, roughness=1.0):
    return resize(noise(rng, 1024, coarsest, finest, roughness), WIDTH)[:HEIGHT]


def line(distance, width=1.0):
    return (width / 2 + 0.5 - abs(distance)).clip(0, 1)


def known_maps(land, sea_colour, land_colour):
    """Each map's islands and colours go under its cell of the window."""
    for chart in layout.CHARTS:
        left, top = round(CELLS_AT[0] + chart.index % 2 * CELL[0]), round(CELLS_AT[1] + (4 - chart.tier) * CELL[1])
        width, height = int(CELL[0]) + 1, int(CELL[1]) + 1
        cell, climate = np.s_[top:top + height, left:left + width], CLIMATES[chart.tier]
        land[cell] = resize(layout.lay_out(chart).inland, width, height) > -2
        sea_colour[cell] = 0.45 * sea_colour[cell] + 0.55 * rgb(climate.sea[3])
        land_colour[cell] = rgb(climate.cover[2])


def wash(canvas, rng):
    """Paints sea and land, and returns the pixels inland."""
    shore = np.interp(canvas.y, (0, 200, 330, 480, 640, 800, 905), (1480, 1470, 1340, 1430, 1470, 1360, 1250))
    land = canvas.x - shore + 34 * stains(rng, 7, 160, 0.95) > 0
    sea_colour = ramp(stains(rng, 3, 80), [(-2.5, "#3f8f9f"), (2.5, "#7bbcb2")])
    land_colour = ramp(stains(rng, 8, 120), [(-1.5, "#a9b262"), (1, "#e6cc8c")])
    known_maps(land, sea_colour, land_colour)
    inland = blur(signed_distance(land), 0.8)
    canvas.paint(mix(sea_colour, rgb("#cfe6c6"), 0.75 * np.exp(inland.clip(None, 0) / 14)), np.ones_like(inland))
    for offset in (6, 13, 22):
        canvas.paint("#1f5866", line(inland + offset) * (0.5 - offset / 60))
    rhumb_lines(canvas)
    canvas.paint(land_colour * (0.78 + 0.22 * smooth(0, 12, inland))[..., None], inland.clip(0, 1))
    canvas.paint(INK, 0.9 * line(inland, 2))
    return inland


def rhumb_lines(canvas):
    distance, angle = canvas.polar(*ROSE)
    sector = np.pi / 16
    canvas.paint(INK, 0.28 * line(distance * ((angle + sector / 2) % sector - sector / 2)))


def engraved(canvas, draw):
    """Lays on what `draw(pen)` paints at twice the size."""
    picture = Image.new("RGBA", (2 * WIDTH, 2 * HEIGHT))
    draw(ImageDraw.Draw(picture))
    pixels = np.asarray(picture.reduce(2), np.float32) / 255
    canvas.paint(pixels[..., :3], pixels[..., 3])


def flat(points):
    return (2 * np.asarray(points)).ravel().tolist()


def mountains(pen, inland, rng):
    spots = rng.permutation(np.argwhere(inland[::26, ::30] > 46))[:70] * (26, 30)
    for y, x in sorted((spots + rng.uniform(-8, 8, spots.shape)).tolist()):
        size = rng.uniform(16, 30)
        west, summit, east = (x - size, y), (x + rng.uniform(-4, 4), y - 1.2 * size), (x + size, y)
        pen.polygon(flat([west, summit, east]), "#f0dfb0")
        pen.polygon(flat([summit, (x - 3, y - size / 2), (x + 4, y + 3), east]), "#97703c")
        pen.line(flat([west, summit, east]), INK, 3)


def wavelets(pen, inland, rng):
    t = np.linspace(0, 3, 31)
    for x, y in rng.uniform((840, 220), (1400, 860), (60, 2)):
        if inland[int(y), int(x)] < -55 and np.hypot(x - ROSE[0], y - ROSE[1]) > 230:
            pen.line(flat(np.column_stack([x + 11 * t, y + 4 * abs(np.sin(np.pi * t))])), "#24606e", 3)


def serpent(pen, x, y):
    humps = [[(-120, 0), (-138, -16), (-160, -44)], [(-95, 0), (-84, -32), (-58, -32), (-46, 0)],
             [(-22, 0), (-10, -42), (22, -42), (34, 0)], [(62, 0), (70, -40), (68, -72), (92, -86), (124, -74)]]
    girths = [(7, 1), (8, 9), (10, 11), (12, 11, 10, 15, 6)]
    for controls, girth in zip(humps, girths):
        points = spline(controls, 80) + (x, y)
        radii = np.interp(np.linspace(0, 1, 80), np.linspace(0, 1, len(girth)), girth)
        for point, ahead, radius in zip(points[4:62:7], points[10::7], radii[4::7]):
            outward = (ahead - point)[::-1] * (1, -1) / np.hypot(*(ahead - point))
            pen.polygon(flat([point, point + outward * (radius + 11), ahead + outward * radius * 0.6]), "#b0392a", INK, 2)
        for colour, share, extra in ((INK, 1, 1.6), ("#3e7448", 1, 0), ("#86ac5c", 0.4, 0)):
            for point, radius in zip(points, radii * share + extra):
                pen.ellipse(flat([point - radius, point + radius]), colour)
    pen.ellipse(flat([(x + 97, y - 92), (x + 105, y - 84)]), "#ffd650", INK, 3)
    pen.line(flat([(x + 102, y - 78), (x + 129, y - 72)]), INK, 4)
    t = np.linspace(0, 15, 200)
    pen.line(flat(np.column_stack([x - 140 + 15 * t, y + 3 + 6 * abs(np.sin(np.pi * t))])), "#e4efd8", 9)


def compass_rose(canvas):
    distance, angle = canvas.polar(*ROSE)
    canvas.paint("#f0dfb0", 0.9 * band(-distance, 118, 156).clip(0, 1) + 0.3 * (distance < 118))
    canvas.paint("#9c2c20", band(-distance, 142, 156).clip(0, 1) * (np.sin(angle * 32) * 3).clip(0, 1))
    for radius in (70, 118, 124, 142, 156):
        canvas.paint(INK, line(distance - radius, 1.6))
    canvas.compass_star(*ROSE, 205, "#f8ebc4", "#9c2c20")
    canvas.brass(canvas.disc(*ROSE, 20), 7, shadow=2)
    canvas.lay(canvas.disc(*ROSE, 11), RUBY, 11, shadow=0)


def cartouche(canvas):
    x, y = TITLE
    sheet = canvas.box(x - 230, y - 50, x + 230, y + 50)
    canvas.lay(sheet, PAPER, 4, 0.85 + 0.15 * smooth(0, 30, sheet))
    canvas.paint(INK, 0.8 * line(sheet - 11, 1.5))
    for edge in (x - 236, x + 236):
        canvas.lay(canvas.box(edge - 16, y - 60, edge + 16, y + 60, 6), PAPER, 16, 0.93)
    font = ImageFont.truetype("LiberationSerif-BoldItalic.ttf", 170)
    engraved(canvas, lambda pen: pen.text((2 * x, 2 * y), "Saltmere", "#5a1c12", font, "mm"))


def margin(canvas, rng):
    inside = canvas.box(MARGIN, MARGIN, WIDTH - MARGIN, HEIGHT - MARGIN)
    canvas.paint("#e6cf98", (0.5 - inside).clip(0, 1))
    canvas.paint(INK, 0.85 * band(inside, 0, 7).clip(0, 1) * ((canvas.x // 45 + canvas.y // 45) % 2))
    canvas.paint(INK, np.maximum(line(inside, 2), line(inside + 7, 1.5)))
    age = 0.025 * stains(rng, 5, 500, 0.25) + 0.3 * smooth(70, -50, inside + 14 * stains(rng, 9, 90))
    folds = np.maximum(np.exp(-abs(canvas.x % (WIDTH / 2) - WIDTH / 4) / 4), np.exp(-abs(canvas.y - HEIGHT / 2) / 4))
    canvas.colour *= 1 - (age + 0.08 * folds)[..., None] * (0.7, 1, 1.4)


def sea_chart():
    canvas, rng = Relief(WIDTH, HEIGHT), np.random.default_rng(4)
    inland = wash(canvas, rng)
    engraved(canvas, lambda pen: mountains(pen, inland, rng))
    engraved(canvas, lambda pen: wavelets(pen, inland, rng))
    engraved(canvas, lambda pen: serpent(pen, 1030, 335))
    compass_rose(canvas)
    cartouche(canvas)
    margin(canvas, rng)
    return to_image(canvas.colour)

"""The minimap's frame: a chart set into a ship's wheel."""
import struct

import numpy as np
from PIL import Image

from frames.relief import ENAMEL, OAK, PAPER, RUBY, WALNUT, Relief, band, grain, scroll
from kit.fields import signed_distance, smooth, to_image
from kit.mesh import spline

SIZE = (1305, 1206)
WINDOW = (379, 254, 927, 860)
BANNER = (330, 105, 980, 205)
SOCKETS = [(257, 363, 86), (218, 579, 88), (380, 986, 91)]
BOXES = [(504, 890, 649, 1005), (670, 890, 811, 1005)]
HUB = (653, 600)
RIM = (440, 516)
COMPASS = (1088, 579)
# (distance from the hub, radius) along a handle.
HANDLE_PROFILE = [(500, 36), (528, 36), (538, 21), (552, 22), (578, 32), (596, 35), (611, 31), (622, 23), (629, 12), (633, -9)]


def wheel(canvas):
    distance, angle = canvas.polar(*HUB)
    sector = np.pi / 4
    local = angle % sector - sector / 2
    along, across = distance * np.cos(local), distance * np.sin(local)
    girth = np.interp(np.arange(700), *zip(*HANDLE_PROFILE))
    girth = np.interp(along, np.arange(700), np.convolve(girth, np.ones(9) / 9, "same"))
    handles = np.minimum(girth - abs(across), along - RIM[0])
    canvas.lay(handles, OAK, 30, grain(along, across))
    canvas.brass(np.minimum(41 - abs(across), 11 - abs(along - 524)), 10)

    seams = smooth(0, 5, abs(canvas.x % 74 - 37))
    canvas.lay(RIM[0] + 9 - distance, WALNUT, 4, grain(canvas.y + canvas.x // 74 * 90, canvas.x) * (0.5 + 0.5 * seams))
    rim = band(-distance, *RIM)
    canvas.lay(rim, OAK, 34, grain(angle * 3 * 512 / np.pi, distance), shadow=12)
    canvas.brass(band(-distance, RIM[1] - 8, RIM[1] + 5), 7)
    canvas.brass(np.minimum(rim + 4, 25 - abs(across)), 8)
    canvas.brass(14 - np.hypot(along - sum(RIM) / 2, across), 14, shadow=3)
    canvas.rope_ring(*HUB, RIM[0] - 4, 15)


def window(canvas):
    left, top, right, bottom = WINDOW
    shape = canvas.box(*WINDOW)
    canvas.lay(shape + 36, OAK, 14, grain(canvas.x, canvas.y, 1), shadow=10)
    canvas.brass(band(shape, -3, 17), 10)
    canvas.studs([(x, y) for x in (left - 19, right + 19) for y in (top - 19, bottom + 19)], 19)


def coordinate_boxes(canvas):
    plate = canvas.box(BOXES[0][0] - 22, BOXES[0][1] - 14, BOXES[1][2] + 22, BOXES[1][3] + 22, 22)
    for x, start, turns in ((574, -0.3, 1.6), (741, np.pi + 0.3, -1.6)):
        canvas.brass(canvas.stroke(scroll(x, 1060, 62, start, turns), np.linspace(14, 9, 400)), 12)
    canvas.brass(plate, 12, shadow=9)
    for box in BOXES:
        canvas.paint("#17120d", (canvas.box(*box) + 3).clip(0, 1))
    jewel(canvas, 657, 1052, 24)


def jewel(canvas, x, y, radius):
    canvas.brass(canvas.disc(x, y, radius + 10), 9)
    canvas.lay(canvas.disc(x, y, radius), RUBY, radius, shadow=0)


def socket(canvas, x, y, radius):
    shape = canvas.disc(x, y, radius - 2)
    canvas.lay(shape + 10, ENAMEL, 4, 1.15 - 0.5 * smooth(50, 0, shape), shadow=11)
    canvas.brass(band(shape, 0, 19), 10)


def anchor(canvas, x, y):
    def limb(points, radii):
        turned = (spline(points, 300) @ np.array([[0.85, -0.53], [0.53, 0.85]])) + (x, y)
        return canvas.stroke(turned, np.interp(np.linspace(0, 1, 300), np.linspace(0, 1, len(radii)), radii))
    ring = [(26 * np.sin(a), -112 - 26 * np.cos(a)) for a in np.linspace(0, 2 * np.pi, 12)]
    parts = [limb([(0, -85), (0, 120)], (13, 16, 18, 5)), limb([(-52, -58), (52, -58)], (15, 10, 12, 10, 15)), limb(ring, (9, 9)),
             limb([(-98, 8), (-68, 70), (0, 98), (68, 70), (98, 8)], (2, 23, 12, 14, 17, 14, 12, 23, 2))]
    canvas.brass(np.max(parts, 0), 16, shadow=10)


def banner(canvas):
    left, top, right, bottom = BANNER
    for edge, side in ((left, -1), (right, 1)):
        tail = [(edge - 30 * side, top + 22), (edge + 140 * side, top + 44), (edge + 98 * side, top + 92),
                (edge + 132 * side, bottom + 52), (edge - 30 * side, bottom + 34)]
        shape = canvas.polygon(tail)
        canvas.brass(shape + 6, 6)
        canvas.lay(shape - 2, RUBY, 5, bumps=4 * np.sin(canvas.x / 14), shadow=0)
    sheet = canvas.box(left - 10, top - 12, right + 10, bottom + 12)
    canvas.lay(sheet, PAPER, 7, (0.84 + 0.16 * smooth(0, 30, sheet)) * grain(canvas.x, canvas.y, 2) ** 0.2, shadow=11)
    for x in (left - 20, right + 20):
        canvas.studs([(x, top - 30), (x, bottom + 30)], 17)
        canvas.lay(canvas.box(x - 24, top - 24, x + 24, bottom + 24, 8), PAPER, 24, 0.94)


def frame():
    canvas = Relief(*SIZE)
    wheel(canvas)
    window(canvas)
    coordinate_boxes(canvas)
    for place in [*SOCKETS, (*COMPASS, 98)]:
        socket(canvas, *place)
    canvas.compass_star(*COMPASS, 108, "#fff0bc", "#b9822a")
    jewel(canvas, *COMPASS, 10)
    anchor(canvas, 975, 975)
    banner(canvas)
    silhouette = canvas.alpha > 0.5
    canvas.cut(canvas.box(*WINDOW) - 1)
    return canvas.image(), silhouette


def mask_bytes(silhouette, step=3):
    cells = silhouette[step // 2::step, step // 2::step]
    return struct.pack("<ii", *cells.shape[::-1]) + (cells * np.uint8(255)).tobytes()


def shapes(silhouette, line=12):
    """The silhouette filled and outlined, in white."""
    depth = signed_distance(silhouette)
    for alpha in (depth, np.minimum(depth, line - depth)):
        picture = Image.new("RGBA", SIZE, "white")
        picture.putalpha(to_image(alpha))
        yield picture.resize((SIZE[0] // 3, SIZE[1] // 3), Image.BOX)

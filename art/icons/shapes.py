"""Outlines as SVG fragments. Adding two of them gives their union; y points down."""
import math


def path(d):
    # The hairline hides the seam where two mirrored halves meet.
    return f'<path d="{d}" fill="currentColor" stroke="currentColor" stroke-width=".3"/>'


def line(d, width):
    return (f'<path d="{d}" fill="none" stroke="currentColor" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def oval(x, y, rx, ry):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="currentColor"/>'


def disc(x, y, r):
    return oval(x, y, r, r)


def ring(x, y, r, width):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="none" stroke="currentColor" stroke-width="{width}"/>'


def box(left, top, right, bottom, corner=1):
    return (f'<rect x="{left}" y="{top}" width="{right - left}" height="{bottom - top}" rx="{corner}" '
            'fill="currentColor"/>')


def star(x, y, outer, inner, points=5):
    corners = []
    for i in range(2 * points):
        r, angle = (inner if i % 2 else outer), math.pi * i / points
        corners.append(f"{x + r * math.sin(angle):.2f} {y - r * math.cos(angle):.2f}")
    return path("M" + " ".join(corners) + "Z")


def letters(text, x, baseline, size):
    return (f'<text x="{x}" y="{baseline}" font-size="{size}" font-family="DejaVu Serif" font-weight="bold" '
            f'text-anchor="middle" fill="currentColor">{text}</text>')


def moved(shape, x=0, y=0, turn=0, scale=1):
    return f'<g transform="translate({x} {y}) rotate({turn}) scale({scale})">{shape}</g>'


def both(shape):
    """The shape and its mirror image about x = 0."""
    return f'{shape}<g transform="scale(-1 1)">{shape}</g>'


def sym(d):
    return both(path(d))


def around(shape, count, start=0):
    return "".join(moved(shape, turn=start + 360 * i / count) for i in range(count))


def hole(shape):
    """Cuts the shape out of whatever was added before it."""
    return f'<g color="black">{shape}</g>'

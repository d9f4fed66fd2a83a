"""Meshes with a colour per vertex and a finish per face, and the shapes to build them from.

Plain numpy: x is east, y north, z up, angles are degrees. A colour is "#rrggbb" or linear RGB.
"""
import numpy as np

from .palette import linear


def rotation(x=0, y=0, z=0):
    """The matrix that turns about x, then y, then z."""
    (cx, cy, cz), (sx, sy, sz) = np.cos(np.radians([x, y, z])), np.sin(np.radians([x, y, z]))
    return (np.array([[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]) @ np.array([[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]])
            @ np.array([[1, 0, 0], [0, cx, -sx], [0, sx, cx]]))


def unit(vectors):
    return vectors / np.maximum(np.linalg.norm(vectors, axis=-1, keepdims=True), 1e-9)


class Mesh:
    """Every method returns a new mesh; `a + b` and `join` combine them."""

    def __init__(self, points=(), faces=(), colour="#ffffff", finish="matte", smooth=True):
        self.points = np.asarray(points, float).reshape(-1, 3)
        self.faces = [tuple(face) for face in faces]
        self.colours = np.broadcast_to(linear(colour).reshape(-1, 3), self.points.shape).copy()
        self.finishes = [finish] * len(self.faces)
        self.smooth = [smooth] * len(self.faces)

    def __add__(self, other):
        return join([self, other])

    def replaced(self, **fields):
        copy = Mesh()
        copy.__dict__.update(self.__dict__, **fields)
        return copy

    def moved(self, x=0, y=0, z=0):
        return self.replaced(points=self.points + (x, y, z))

    def turned(self, x=0, y=0, z=0):
        return self.replaced(points=self.points @ rotation(x, y, z).T)

    def scaled(self, x, y=None, z=None):
        factors = (x, x, x) if y is None else (x, y, z)
        faces = self.faces if np.prod(factors) > 0 else [face[::-1] for face in self.faces]
        return self.replaced(points=self.points * factors, faces=faces)

    def mirrored(self, axis=0):
        """This mesh together with its mirror image."""
        return self + self.scaled(*np.where(np.arange(3) == axis, -1, 1))

    def painted(self, paint):
        """Recoloured with a colour, or with `paint(points, colours)`."""
        colours = paint(self.points, self.colours) if callable(paint) else linear(paint)
        return self.replaced(colours=np.broadcast_to(colours, self.points.shape).copy())

    def finished(self, finish):
        return self.replaced(finishes=[finish] * len(self.faces))

    def faceted(self):
        return self.replaced(smooth=[False] * len(self.faces))

    def kept(self, keep):
        """Only the faces for which `keep`, one truth value a face, holds."""
        return self.replaced(**{field: [item for item, wanted in zip(getattr(self, field), keep) if wanted]
                                for field in ("faces", "finishes", "smooth")})


def join(meshes):
    meshes = [Mesh(), *meshes]
    starts = np.cumsum([0] + [len(mesh.points) for mesh in meshes]).tolist()
    return Mesh().replaced(
        points=np.concatenate([mesh.points for mesh in meshes]),
        colours=np.concatenate([mesh.colours for mesh in meshes]),
        faces=[tuple(i + start for i in face) for mesh, start in zip(meshes, starts) for face in mesh.faces],
        finishes=[finish for mesh in meshes for finish in mesh.finishes],
        smooth=[smooth for mesh in meshes for smooth in mesh.smooth])


def grid(points, colour, finish="matte", closed=False):
    """A sheet through points[row][column]; `closed` joins the last column to the first."""
    rows, columns = np.shape(points)[:2]
    faces = [(r * columns + c, r * columns + (c + 1) % columns,
              (r + 1) * columns + (c + 1) % columns, (r + 1) * columns + c)
             for r in range(rows - 1) for c in range(columns if closed else columns - 1)]
    return Mesh(points, faces, colour, finish)


def spline(controls, count):
    """`count` points of a smooth curve through the controls (numbers or vectors)."""
    controls = np.asarray(controls, float)
    padded = np.concatenate([[2 * controls[0] - controls[1]], controls, [2 * controls[-1] - controls[-2]]])
    at = np.linspace(0, len(controls) - 1, count)
    span = np.minimum(at.astype(int), len(controls) - 2)
    t = (at - span).reshape((-1,) + (1,) * (controls.ndim - 1))
    a, b, c, d = (padded[span + i] for i in range(4))
    return b + 0.5 * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)))


def tube(path, radius, colour, finish="matte", sides=8):
    """An open pipe along a path; several radii are spread evenly along it, and a radius of 0 closes an end."""
    path, radius = np.asarray(path, float), np.atleast_1d(radius)
    radii = np.interp(np.linspace(0, 1, len(path)), np.linspace(0, 1, len(radius)), radius)
    tangents = unit(np.gradient(path, axis=0))
    across = np.eye(3)[np.argmin(np.abs(tangents[0]))]
    angles = np.linspace(0, 2 * np.pi, sides, endpoint=False)[:, None]
    rings = []
    for centre, tangent, size in zip(path, tangents, radii):
        across = unit(across - tangent * (across @ tangent))
        rings.append(centre + size * (np.cos(angles) * across + np.sin(angles) * np.cross(tangent, across)))
    return grid(rings, colour, finish, closed=True)


def lathe(profile, colour, finish="matte", sides=16):
    """(radius, z) pairs, from the bottom up, turned about the z axis."""
    angles = np.linspace(0, 2 * np.pi, sides, endpoint=False)
    rings = [np.stack([r * np.cos(angles), r * np.sin(angles), np.full(sides, z)], 1) for r, z in profile]
    return grid(rings, colour, finish, closed=True)


def sphere(radius, colour, finish="matte", sides=16):
    angles = np.linspace(0, np.pi, max(sides // 2, 2) + 1)
    return lathe(zip(radius * np.sin(angles), -radius * np.cos(angles)), colour, finish, sides)


def prism(outline, height, colour, finish="matte"):
    """An anticlockwise (x, y) outline raised from z = 0."""
    count = len(outline)
    points = [(x, y, z) for z in (0, height) for x, y in outline]
    walls = [(i, (i + 1) % count, (i + 1) % count + count, i + count) for i in range(count)]
    return Mesh(points, [*walls, range(count - 1, -1, -1), range(count, 2 * count)], colour, finish, smooth=False)


def box(x, y, z, colour, finish="matte"):
    """A box of that size about the origin."""
    outline = [(-x / 2, -y / 2), (x / 2, -y / 2), (x / 2, y / 2), (-x / 2, y / 2)]
    return prism(outline, z, colour, finish).moved(z=-z / 2)

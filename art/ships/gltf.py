"""Writes a mesh as a binary glTF model with its shadows baked into the vertex colours."""
import json
import struct

import numpy as np
from mathutils.bvhtree import BVHTree
from mathutils.geometry import tessellate_polygon

from kit import palette, paths
from kit.mesh import unit

TO_GLTF_AXES = [1, 2, 0]  # the bow goes from +x to +z, and up from +z to +y
MOST_TRIANGLES = 6000
MOST_METALLIC = 0.35  # the game has no surroundings for metal to mirror
OCCLUSION_RAYS, OCCLUSION_REACH, DEEPEST_SHADE = 24, 1.6, 0.5
SAIL_BRIGHTNESS = 1.2  # upright cloth catches little of a high sun
MERGED_FINISHES = {"gloss": "matte", "cloth": "sail"}
FLOAT, UNSIGNED_SHORT = 5126, 5123
VERTEX_BUFFER, INDEX_BUFFER = 34962, 34963


def _triangles(mesh):
    """The source vertex of each output vertex, the triangles and their finishes; a flat face gets its own vertices."""
    sources, triangles, finishes = list(range(len(mesh.points))), [], []
    for face, finish, smooth in zip(mesh.faces, mesh.finishes, mesh.smooth):
        corners = face
        if not smooth:
            corners = range(len(sources), len(sources) + len(face))
            sources += face
        cuts = ([(0, i, i + 1) for i in range(1, len(face) - 1)] if len(face) <= 4
                else tessellate_polygon([mesh.points[list(face)].tolist()]))
        triangles += [[corners[i] for i in cut] for cut in cuts]
        finishes += [MERGED_FINISHES.get(finish, finish)] * len(cuts)
    return np.array(sources), np.array(triangles), np.array(finishes)


def _face_normals(points, triangles):
    a, b, c = points[triangles].transpose(1, 0, 2)
    return np.cross(b - a, c - a)


def _vertex_normals(points, triangles):
    normals = np.zeros_like(points) + (0, 0, 1e-8)
    np.add.at(normals, triangles, _face_normals(points, triangles)[:, None])
    return unit(normals)


def _openness(points, normals, triangles):
    """How much sky each vertex sees, on the more open of its two sides."""
    tree = BVHTree.FromPolygons(points.tolist(), triangles.tolist())
    rays = unit(np.random.default_rng(0).normal(size=(OCCLUSION_RAYS, 3)))

    def seen(point, normal):
        start = (point + normal * .06).tolist()
        return np.mean([tree.ray_cast(start, ray, OCCLUSION_REACH)[0] is None
                        for ray in unit(rays * .95 + normal).tolist()])
    return np.array([max(seen(point, normal), seen(point, -normal)) for point, normal in zip(points, normals)])


def _material(name, colours, base):
    finish = palette.FINISHES[name]
    # One emission serves the whole material; for cloth it is that of the darkest dye, lest it wash out the emblems.
    emission = np.median(colours, 0) if name == "glow" else np.percentile(colours, 3, axis=0) * finish.glow * base
    return {"name": name, "doubleSided": True, "emissiveFactor": emission.tolist(),
            "pbrMetallicRoughness": {"baseColorFactor": [base, base, base, 1], "roughnessFactor": finish.roughness,
                                     "metallicFactor": min(finish.metallic, MOST_METALLIC)}}


class _File:
    def __init__(self):
        self.data, self.views, self.accessors = b"", [], []

    def add(self, values):
        """Stores indices or 3-vectors and returns their accessor."""
        indices = values.ndim == 1
        values = values.astype("<u2" if indices else "<f4")
        self.views.append({"buffer": 0, "byteOffset": len(self.data), "byteLength": values.nbytes,
                           "target": INDEX_BUFFER if indices else VERTEX_BUFFER})
        bounds = {} if indices else {"min": values.min(0).tolist(), "max": values.max(0).tolist()}
        self.accessors.append({"bufferView": len(self.views) - 1, "count": len(values), **bounds,
                               "componentType": UNSIGNED_SHORT if indices else FLOAT,
                               "type": "SCALAR" if indices else "VEC3"})
        self.data += values.tobytes() + bytes(-values.nbytes % 4)
        return len(self.accessors) - 1

    def packed(self, document):
        text = json.dumps({"asset": {"version": "2.0"}, **document, "accessors": self.accessors,
                           "bufferViews": self.views, "buffers": [{"byteLength": len(self.data)}]}).encode()
        text += b" " * (-len(text) % 4)
        chunks = b"".join(struct.pack("<I4s", len(body), kind) + body
                          for kind, body in ((b"JSON", text), (b"BIN", self.data)))
        return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


def save(name, mesh, anchors, base=1):
    """Writes "Models/<name>"; `anchors` maps the names of empty nodes to their places, and `base` dims its colours."""
    sources, triangles, finishes = _triangles(mesh)
    points = mesh.points[sources]
    has_area = np.linalg.norm(_face_normals(points, triangles), axis=1) > 1e-7
    triangles, finishes = triangles[has_area], finishes[has_area]
    if len(triangles) > MOST_TRIANGLES:
        print(f"{name} has {len(triangles)} triangles, too many for software rendering")
    normals = _vertex_normals(points, triangles)
    shade = DEEPEST_SHADE + (1 - DEEPEST_SHADE) * _openness(points, normals, triangles)
    shade[triangles[finishes == "sail"]] = SAIL_BRIGHTNESS
    colours = np.clip(mesh.colours[sources] * shade[:, None], 0, 1)
    file, primitives, materials = _File(), [], []
    for finish in sorted(set(finishes)):
        used, indices = np.unique(triangles[finishes == finish].ravel(), return_inverse=True)
        attributes = {"POSITION": points[used][:, TO_GLTF_AXES], "NORMAL": normals[used][:, TO_GLTF_AXES],
                      "COLOR_0": colours[used]}
        primitives.append({"attributes": {key: file.add(values) for key, values in attributes.items()},
                           "indices": file.add(indices), "material": len(materials)})
        materials.append(_material(finish, mesh.colours[sources][used], base))
    nodes = [{"name": name, "mesh": 0},
             *[{"name": key, "translation": np.round(at, 3)[TO_GLTF_AXES].tolist()} for key, at in anchors.items()]]
    paths.asset(f"Models/{name}", "glb").write_bytes(file.packed({
        "scene": 0, "scenes": [{"nodes": list(range(len(nodes)))}], "nodes": nodes, "materials": materials,
        "meshes": [{"name": name, "primitives": primitives}]}))

"""The sea around a monster, painted under its render: foam, ripples, a shadow and the dark edge."""
import numpy as np
from PIL import Image
from scipy import ndimage

from kit import palette, stage
from kit.sculpt import ramp

SUBMERGED_ALPHA = 0.55  # what is under water is at most this opaque, which is how it is told from what is above
FOAM_REACH = 0.75
SHADOW = "#06203c"
GROUND_SINE = np.sin(np.radians(stage.GAME_PITCH))


def submerge(material):
    """Below z = 0 the material turns to a blue-green shape that fades with depth."""
    nodes, link = material.node_tree.nodes, material.node_tree.links.new
    place, split, below, fade, paint, tint, shape, hole, murk, surface = (nodes.new("ShaderNode" + kind) for kind in (
        "NewGeometry", "SeparateXYZ", "Math", "MapRange", "VertexColor", "MixRGB", "Emission", "Holdout", "MixShader", "MixShader"))
    below.operation, below.inputs[1].default_value, paint.layer_name = "LESS_THAN", 0, "colour"
    for key, value in (("From Min", -1.2), ("From Max", 0), ("To Max", SUBMERGED_ALPHA)):
        fade.inputs[key].default_value = value
    tint.inputs[0].default_value, tint.inputs[2].default_value = 0.78, (*palette.linear("#0a4468"), 1)
    for source, target in (
            (place.outputs["Position"], split.inputs[0]), (split.outputs["Z"], below.inputs[0]), (split.outputs["Z"], fade.inputs[0]),
            (paint.outputs[0], tint.inputs[1]), (tint.outputs[0], shape.inputs[0]),
            (fade.outputs[0], murk.inputs[0]), (hole.outputs[0], murk.inputs[1]), (shape.outputs[0], murk.inputs[2]),
            (below.outputs[0], surface.inputs[0]), (nodes["Principled BSDF"].outputs[0], surface.inputs[1]),
            (murk.outputs[0], surface.inputs[2]), (surface.outputs[0], nodes["Material Output"].inputs[0])):
        link(source, target)


def waterline(mesh):
    """Points where the mesh's edges pass through the surface."""
    quads = np.array(mesh.faces)
    start, end = mesh.points[quads.ravel()], mesh.points[np.roll(quads, 1, 1).ravel()]
    crossing = start[:, 2] * end[:, 2] < 0
    start, end = start[crossing], end[crossing]
    return start + (end - start) * (start[:, 2:] / (start[:, 2:] - end[:, 2:]))


def layer(colour, alpha):
    image = Image.new("RGBA", alpha.shape[::-1], colour)
    image.putalpha(Image.fromarray((np.clip(alpha, 0, 1) * 255).astype(np.uint8)))
    return image


def foam(shape, origin, pixel, shore, t):
    """How white the water is: a broken collar at the waterline, and a ring that spreads from it once a loop."""
    open_water = np.ones(shape, bool)
    open_water[(origin[1] - shore[:, 1] * GROUND_SINE / pixel).astype(int), (origin[0] + shore[:, 0] / pixel).astype(int)] = False
    distance = ndimage.distance_transform_edt(open_water, (pixel / GROUND_SINE, pixel))
    first, second = ndimage.gaussian_filter(np.random.default_rng(1).normal(size=(2, *shape)), (0, 0.07 / pixel, 0.11 / pixel))
    churn = (first * np.cos(t) + second * np.sin(t)) / first.std()
    white = 0.9 * ramp(distance - 0.055 * churn, 0.27, 0.14) + 0.2 * ramp(distance, FOAM_REACH, 0)
    for lag in (0.25, 0.75):
        age = (t / (2 * np.pi) + lag) % 1
        ring = ramp(np.abs(distance + 0.02 * churn - 0.22 - age * (FOAM_REACH - 0.25)), 0.06, 0.01)
        white += ring * (1 - age) * 0.75 * ramp(churn, -1, 0.5)
    return np.minimum(white, 0.92)


def _solid(image):
    return ramp(np.asarray(image.getchannel("A")) / 255, SUBMERGED_ALPHA + 0.03, 1)


def _on_top(image, solid, *layers):
    above = image.copy()
    above.putalpha(Image.fromarray((solid * 255).astype(np.uint8)))
    result, *rest = *layers, layer(palette.INK, 0.62 * ndimage.maximum_filter(solid, 4)), above
    for upper in rest:
        result = Image.alpha_composite(result, upper)
    return result


def afloat(sprite, pixel, shore, t):
    solid = _solid(sprite.image)
    shadow = ndimage.gaussian_filter(np.roll(solid, (round(0.16 / pixel), round(0.2 / pixel)), (0, 1)), 0.09 / pixel)
    white = foam(solid.shape, sprite.origin, pixel, shore, t)
    return _on_top(sprite.image, solid, sprite.image, layer(SHADOW, 0.3 * shadow), layer(palette.FOAM, white))


def aloft(sprite, pixel):
    """A flier over its shadow: its own outline, flattened about the origin."""
    solid, flatness = _solid(sprite.image), 0.55
    middle = ndimage.center_of_mass(solid)[0]
    shadow = ndimage.affine_transform(solid, np.diag([1 / flatness, 1.15]), (middle - sprite.origin[1] / flatness, -0.15 * sprite.origin[0]), order=0)
    return _on_top(sprite.image, solid, layer(SHADOW, 0.34 * ndimage.gaussian_filter(shadow, 0.12 / pixel)))

"""The Blender scene that everything is rendered in: the one light, the game's camera, the materials."""
import math
import tempfile

import bpy
import numpy as np
from mathutils import Vector
from PIL import Image

from . import palette, picture
from .mesh import rotation

GAME_PITCH = 56
OVERSAMPLING = 2
CAMERA_DISTANCE = 200

# Direction towards the light as the camera sees it from the south, colour, strength, softness in degrees.
SUNS = [
    ((-0.58, 0.22, 0.78), "#fff0d6", 3.3, 8),
    ((-0.25, -0.85, 0.45), "#ffe9d2", 1.25, 35),  # keeps the faces turned to the player out of the dark
]
SKY = [(0.0, "#1d4a63"), (0.45, "#56808f"), (0.55, "#c2b49e"), (1.0, "#93b0d6")]  # from straight down to straight up
SKY_STRENGTH = 0.85


def reset(samples=12):
    """An empty, lit scene. Call it once, then `clear` between subjects."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.render.film_transparent = scene.render.use_persistent_data = True
    scene.render.image_settings.color_mode, scene.render.image_settings.compression = "RGBA", 0
    scene.view_settings.view_transform = "Standard"
    cycles = scene.cycles
    cycles.samples, cycles.use_denoising, cycles.use_adaptive_sampling = samples, False, False
    cycles.max_bounces, cycles.diffuse_bounces, cycles.glossy_bounces = 4, 1, 2
    cycles.caustics_reflective = cycles.caustics_refractive = False
    cycles.sample_clamp_indirect, cycles.filter_width = 2, 1.2
    scene.world = _sky()
    scene.camera = _link("camera", bpy.data.cameras.new("camera"))
    scene.camera.data.type = "ORTHO"
    for sun in SUNS:
        _add_sun(*sun)


def _link(name, data):
    thing = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(thing)
    return thing


def _add_sun(towards, colour, strength, softness):
    light = bpy.data.lights.new("sun", "SUN")
    light.color, light.energy, light.angle = palette.linear(colour), strength, math.radians(softness)
    _link("sun", light).rotation_euler = Vector(towards).to_track_quat("Z", "Y").to_euler()


def _sky():
    world = bpy.data.worlds.new("sky")
    world.use_nodes, world.cycles.sampling_method = True, "NONE"
    nodes, link = world.node_tree.nodes, world.node_tree.links.new
    direction, split, height, ramp = (nodes.new("ShaderNode" + kind)
                                      for kind in ("TexCoord", "SeparateXYZ", "MapRange", "ValToRGB"))
    height.inputs["From Min"].default_value = -1
    stops = ramp.color_ramp.elements
    for position, _ in SKY[1:-1]:
        stops.new(position)
    for stop, (_, colour) in zip(stops, SKY):
        stop.color = (*palette.linear(colour), 1)
    link(direction.outputs["Generated"], split.inputs[0])
    link(split.outputs["Z"], height.inputs["Value"])
    link(height.outputs[0], ramp.inputs[0])
    link(ramp.outputs[0], nodes["Background"].inputs["Color"])
    nodes["Background"].inputs["Strength"].default_value = SKY_STRENGTH
    return world


def material(name):
    """The material of a finish in `palette.FINISHES`; a Blender material of that name, if there is one, wins."""
    if name in bpy.data.materials:
        return bpy.data.materials[name]
    finish, made = palette.FINISHES[name], bpy.data.materials.new(name)
    made.use_nodes, made.cycles.sample_as_light = True, False
    shader, colour = made.node_tree.nodes["Principled BSDF"], _vertex_colour(made.node_tree, finish.mottle)
    made.node_tree.links.new(colour, shader.inputs["Base Color"])
    made.node_tree.links.new(colour, shader.inputs["Emission"])
    for key, value in (("Roughness", finish.roughness), ("Metallic", finish.metallic),
                       ("Emission Strength", finish.glow), ("Specular", 0.6 * (1 - finish.roughness))):
        shader.inputs[key].default_value = value
    return made


def _vertex_colour(tree, mottle):
    paint = tree.nodes.new("ShaderNodeVertexColor")
    paint.layer_name = "colour"
    if not mottle:
        return paint.outputs["Color"]
    place, noise, spread, scale = (tree.nodes.new("ShaderNode" + kind)
                                   for kind in ("TexCoord", "TexNoise", "MapRange", "VectorMath"))
    noise.inputs["Scale"].default_value, scale.operation = 2.5, "SCALE"
    for key, value in (("From Min", 0.25), ("From Max", 0.75), ("To Min", 1 - mottle), ("To Max", 1 + mottle)):
        spread.inputs[key].default_value = value
    tree.links.new(place.outputs["Object"], noise.inputs["Vector"])
    tree.links.new(noise.outputs["Fac"], spread.inputs["Value"])
    tree.links.new(paint.outputs["Color"], scale.inputs[0])
    tree.links.new(spread.outputs[0], scale.inputs["Scale"])
    return scale.outputs["Vector"]


def add(mesh, name="subject"):
    """Puts a `kit.mesh.Mesh` on the stage and returns its Blender object."""
    data = bpy.data.meshes.new(name)
    data.from_pydata(mesh.points.tolist(), [], mesh.faces)
    finishes = sorted(set(mesh.finishes))
    for finish in finishes:
        data.materials.append(material(finish))
    data.polygons.foreach_set("material_index", [finishes.index(finish) for finish in mesh.finishes])
    data.polygons.foreach_set("use_smooth", mesh.smooth)
    rgba = np.concatenate([mesh.colours, np.ones((len(mesh.colours), 1))], 1)
    data.attributes.new("colour", "FLOAT_COLOR", "POINT").data.foreach_set("color", rgba.ravel())
    return _link(name, data)


def add_waterline(size=150):
    """Hides whatever lies under z = 0."""
    data = bpy.data.meshes.new("waterline")
    data.from_pydata([(-size, -size, 0), (size, -size, 0), (size, size, 0), (-size, size, 0)], [], [(0, 1, 2, 3)])
    water = _link("waterline", data)
    water.is_holdout = True
    water.visible_diffuse = water.visible_glossy = water.visible_shadow = False
    return water


def clear():
    """Removes everything but the camera and the suns."""
    for thing in [thing for thing in bpy.data.objects if thing.type != "CAMERA" and not thing.name.startswith("sun")]:
        bpy.data.objects.remove(thing)
    for data in [data for data in bpy.data.meshes if not data.users]:
        bpy.data.meshes.remove(data)


def _view_bounds(view):
    """The least and greatest (right, up) of the subjects as a camera with those axes sees them."""
    bpy.context.view_layer.update()
    seen = []
    for thing in bpy.context.evaluated_depsgraph_get().objects:
        if thing.type == "MESH" and not (thing.original.is_holdout or thing.hide_render):
            points, matrix = np.empty(3 * len(thing.data.vertices), np.float32), np.array(thing.matrix_world)
            thing.data.vertices.foreach_get("co", points)
            seen.append((points.reshape(-1, 3) @ matrix[:3, :3].T + matrix[:3, 3]) @ view[:, :2])
    seen = np.concatenate(seen)
    return seen.min(0), seen.max(0)


def render(width, height):
    """The raw picture from wherever the scene's camera stands."""
    settings = bpy.context.scene.render
    settings.resolution_x, settings.resolution_y = int(width), int(height)
    with tempfile.TemporaryDirectory() as folder:
        settings.filepath = f"{folder}/render.png"
        bpy.ops.render.render(write_still=True)
        return Image.open(settings.filepath).convert("RGBA")


def sprite(units_per_pixel, pitch=GAME_PITCH, window=None, edge=0.6, oversampling=OVERSAMPLING):
    """The stage as a `picture.Sprite`, seen from the south and `pitch` degrees down.

    The frame fits the subject, unless `window` gives (left, bottom, right, top) in units from the origin, as the
    frames of an animation need. To see another side, turn the subject: the light stays at the upper left.
    """
    view, margin = rotation(x=90 - pitch), 0 if window else 2
    low, high = np.reshape(window, (2, 2)) if window else _view_bounds(view)
    low, high = np.floor(low / units_per_pixel) - margin, np.ceil(high / units_per_pixel) + margin
    camera = bpy.context.scene.camera
    camera.rotation_euler = (math.radians(90 - pitch), 0, 0)
    camera.location = view @ (*((low + high) / 2 * units_per_pixel), CAMERA_DISTANCE)
    camera.data.ortho_scale = max(high - low) * units_per_pixel
    image = render(*((high - low) * oversampling))
    if edge:
        image = picture.edged(image, max(oversampling // 2, 1), edge)
    return picture.Sprite(picture.shrunk(image, oversampling), (-low[0], high[1]))


def icon(size=128, pitch=25, edge=0.8, margin=3):
    """The stage as a square picture that the subject fills."""
    low, high = _view_bounds(rotation(x=90 - pitch))
    large = sprite(max(high - low) / (size * OVERSAMPLING), pitch, edge=0, oversampling=1).image
    return picture.fitted(picture.edged(large, OVERSAMPLING, edge), size, margin=margin)

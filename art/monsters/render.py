"""Runs in Blender: renders the species named in the arguments and notes their pivots."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))

import numpy as np

import bestiary
import water
from kit import palette, paths, picture, run, stage
from kit.mesh import rotation
from kit.sculpt import Figure

PIXELS_PER_UNIT = 25
LONGEST_SIDE = 520
SAMPLES = 5
MARGIN = 0.85
VIEW = rotation(x=90 - stage.GAME_PITCH)[:, :2]


def posed(kind, pose):
    figure = Figure()
    kind.model(figure, pose)
    return figure.mesh().moved(z=-kind.draught)


def window(kind, take, meshes):
    """(left, bottom, right, top) around every pose of a take, with room for the foam or the shadow."""
    points = np.concatenate([meshes[pose].points[::3] for pose in take.poses]) @ rotation(z=take.heading).T
    if kind.flying:
        points = np.concatenate([points, points * (1, 0.7, 0)])
    seen = points @ VIEW
    return (*(seen.min(0) - MARGIN), *(seen.max(0) + MARGIN))


def shoot(kind, shore, thing, heading, frame, pixel, t):
    thing.rotation_euler.z = np.radians(heading)
    fine = pixel / stage.OVERSAMPLING
    raw = stage.sprite(fine, window=frame, edge=0, oversampling=1)
    image = water.aloft(raw, fine) if kind.flying else water.afloat(raw, fine, shore @ rotation(z=heading).T, t)
    origin = np.array(raw.origin) - (0, kind.pivot_height * VIEW[2, 1] / fine)
    return picture.Sprite(picture.shrunk(image, stage.OVERSAMPLING), origin / stage.OVERSAMPLING)


def render(kind):
    """Every picture of a species by name; a pose is built once and turned for each take that shows it."""
    meshes = {pose: posed(kind, pose) for pose in {pose for take in kind.takes for pose in take.poses}}
    frames = [window(kind, take, meshes) for take in kind.takes]
    left, bottom, right, top = frames[0]
    pixel = max(right - left, top - bottom) / min(kind.size * PIXELS_PER_UNIT + 10, LONGEST_SIDE)
    sprites = {}
    for pose, mesh in meshes.items():
        stage.clear()
        thing, shore = stage.add(mesh), water.waterline(mesh)
        for take, frame in zip(kind.takes, frames):
            if pose in take.poses:
                sprites[take.names[take.poses.index(pose)]] = shoot(kind, shore, thing, take.heading, frame, pixel, pose)
    return sprites


def pivot_line(name, sprite):
    """The label hangs under the lowest thing that is more than foam or shadow."""
    alpha = np.asarray(sprite.image.getchannel("A"))
    lowest = 1 - np.flatnonzero(alpha.max(1) > 240)[-1] / len(alpha)
    return "{} {:.4f} {:.4f} {:.4f}\n".format(name, *sprite.pivot, lowest)


def save(kind, sprites):
    lines = []
    for take in kind.takes:
        frames = picture.trimmed_alike([sprites[name] for name in take.names])
        for name, sprite in zip(take.names, frames):
            picture.save(sprite.image, f"Monsters/{name}")
            lines.append(pivot_line(name, sprite))
    return lines


def main(files):
    stage.reset(SAMPLES)
    for finish in palette.FINISHES:
        water.submerge(stage.material(finish))
    pivots = paths.asset("Monsters/pivots", "txt")
    for kind in bestiary.ALL:
        if kind.file in files:
            kept = pivots.read_text().splitlines(True) if pivots.exists() else []
            lines = [line for line in kept if not line.startswith(kind.file + "_")] + save(kind, render(kind))
            pivots.write_text("".join(sorted(lines)))


main(run.script_arguments())

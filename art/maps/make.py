"""Makes the masks, grounds, props, minimaps and tower places of the eight maps."""
import json
from pathlib import Path

import numpy as np

from kit import paths, picture, run
from kit.fields import to_image
from maps import atlas, layout, paint, tiles
from maps.climates import CLIMATES
from maps.preview import Preview
from maps.scatter import scatter
from maps.terrain import raise_terrain

RECIPE = paths.ART.parent / "src" / "client" / "sea" / "ground_shader.cpp"
CLOSE_ZOOM, FAR_ZOOM = 15, 6.25  # pixels a unit at the camera's limits on 1280 x 720


def make_ground(plan, props_picture, sprites):
    chart = plan.chart
    climate, rng = CLIMATES[chart.tier], np.random.default_rng(200 + chart.index)
    terrain = raise_terrain(plan, climate, rng)
    props = scatter(terrain, climate, sprites[chart.tier], rng)
    base = paint.base_picture(terrain, climate, props, rng)
    base.save(paths.asset(f"Ground/base{chart.art}", "jpg"), quality=94, subsampling=0, optimize=True)
    picture.save(paint.control_picture(terrain), f"Ground/control{chart.art}", quantise=False)
    paths.asset(f"Ground/props{chart.art}", "txt").write_text("".join(prop.line() for prop in props))
    picture.save(paint.minimap(base, terrain, props, props_picture), f"UI/Minimap{chart.suffix}", quantise=False)


def write_places(plans):
    for plan in plans:
        paths.asset(f"MapMask{plan.chart.suffix}", "bin").write_bytes(layout.mask_bytes(plan))
    entries = [json.dumps(entry) for plan in plans for entry in layout.tower_entries(plan)]
    paths.asset("towers", "json").write_text('{"towers": [\n' + ",\n".join(entries) + "\n]}\n")


def write_sheets(plans):
    preview = Preview(RECIPE, paths.ASSETS / "Ground")
    for plan in plans:
        preview.load(plan.chart.art)
        fort, other = (np.array(island[:2]) for island in plan.islands[:2])
        views = [("close", preview.view(other + (12, 4), CLOSE_ZOOM)), ("far", preview.view(fort, FAR_ZOOM))]
        picture.contact_sheet(f"map{plan.chart.index}", views, width=1296)
    minimaps = [f"UI/Minimap{plan.chart.suffix}" for plan in plans]
    picture.contact_sheet("maps", [*minimaps, "Ground/props"], width=2300)


def main():
    plans = [layout.lay_out(chart) for chart in layout.CHARTS]
    write_places(plans)
    run.blender(Path(__file__).with_name("render_props.py"))
    props_picture, sprites = atlas.pack()
    picture.save(props_picture, "Ground/props", quantise=False)
    picture.save(to_image(tiles.waves()), "Ground/waves", quantise=False)
    picture.save(to_image(tiles.detail()), "Ground/detail", quantise=False)
    for plan in plans:
        make_ground(plan, props_picture, sprites)
    write_sheets(plans)


if __name__ == "__main__":
    main()

"""Makes the chests and sweets under UI/, Gifts/gift_*_f* and FX/candle_f*."""
from pathlib import Path

from kit import paths, picture, run

PATTERNS = ("UI/chest_[0-9].png", "UI/candy_cane.png", "UI/gingerbread.png", "Gifts/gift_*_f*.png", "FX/candle_f*.png")

run.blender(Path(__file__).with_name("render.py"))
picture.contact_sheet("treasure", [f"{path.parent.name}/{path.stem}" for pattern in PATTERNS
                                   for path in sorted(paths.ASSETS.glob(pattern))], width=1000)

"""Makes Towers/*."""
from pathlib import Path

from kit import palette, picture, run

run.blender(Path(__file__).with_name("render.py"))
picture.contact_sheet("towers", [f"Towers/tower_{level}{state}" for state in ("", "_x") for level in range(1, 6)],
                      palette.SAND, width=1010)

"""Makes Monsters/*; with file names of species as arguments, only those."""
import sys
from pathlib import Path

import bestiary
from kit import picture, run


def main(files):
    run.blender(Path(__file__).with_name("render.py"), *(files or [kind.file for kind in bestiary.ALL]))
    picture.contact_sheet("monsters", [f"Monsters/{name}" for kind in bestiary.ALL for take in kind.takes
                                       for name in (take.names if len(take.names) <= 3 else take.names[:1])])
    picture.contact_sheet("monsters-motion", [f"Monsters/{name}" for kind in bestiary.ALL
                                              for name in kind.takes[0].names[::2]])


main(sys.argv[1:])

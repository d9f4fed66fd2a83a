#!/usr/bin/python3
"""Remakes assets/ and the contact sheets in build/gallery/: `art/make.py [group ...]`.

A group is a folder with a make.py, which is run with art/ on its import path.
"""
import sys
import time

from kit import paths, run


def main(wanted):
    groups = sorted(script.parent.name for script in paths.ART.glob("*/make.py"))
    unknown = [name for name in wanted if name not in groups]
    if unknown:
        sys.exit(f"no such group: {', '.join(unknown)} (there are: {', '.join(groups)})")
    for group in wanted or groups:
        start = time.monotonic()
        run.python(paths.ART / group / "make.py")
        print(f"{group}: {time.monotonic() - start:.0f} s", flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])

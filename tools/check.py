#!/usr/bin/env python3
"""Checks the sources' format, that no folder includes a higher floor, and clang-tidy on changed files."""
import argparse
import concurrent.futures
import json
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = ROOT / "build/release"

# A folder may include the folders before it in its own list.
FLOORS = {
    "platform": "core net scene input audio gfx particles gui".split(),
    "game": "world data account ship social population trade progress autopilot admin ecoedit host".split(),
    "client": "ui fx sea social trade progress autopilot admin ecoedit hud login app".split(),
}
HEADLESS_PLATFORM = ("core", "net", "scene")


def may_include(source, header):
    """Both are (building, floor), such as ("game", "ship")."""
    if source[0] == header[0]:
        floors = FLOORS[source[0]]
        return floors.index(header[1]) <= floors.index(source[1])
    if source[0] == "game":
        return header[0] == "platform" and header[1] in HEADLESS_PLATFORM
    return source[0] == "client" and header != ("game", "host")


def git(*arguments):
    return subprocess.run(["git", *arguments], cwd=ROOT, capture_output=True, text=True).stdout.split()


def sources():
    found = (path for folder in ("src", "tests", "tools") for path in (ROOT / folder).rglob("*"))
    return sorted(path for path in found if path.suffix in (".h", ".cpp"))


def changed_files():
    """What differs from the last commit, or the last commit itself when nothing does."""
    names = git("diff", "--name-only", "HEAD") + git("ls-files", "--others", "--exclude-standard")
    return {ROOT / name for name in names or git("diff", "--name-only", "HEAD~1")}


def check_floors():
    faults = []
    for path in sources():
        parts = path.relative_to(ROOT).parts
        if parts[0] != "src" or len(parts) < 4:
            continue
        if parts[2] not in FLOORS.get(parts[1], ()):
            faults.append(f"{path.relative_to(ROOT)}: not on any floor")
            continue
        for include in re.findall(r'^#include "([^"]+)"', path.read_text(), re.M):
            header = tuple(include.split("/")[:2])
            if header[-1] not in FLOORS.get(header[0], ()) or not may_include(parts[1:3], header):
                faults.append(f"{path.relative_to(ROOT)}: may not include {include}")
    for fault in faults:
        print(fault)
    return not faults


def run_all(commands):
    """Runs the commands side by side and prints what the failing ones say."""
    def run(command):
        result = subprocess.run(command, cwd=ROOT, capture_output=True, text=True)
        if result.returncode:
            print(result.stdout + result.stderr, flush=True)
        return result.returncode == 0

    with concurrent.futures.ThreadPoolExecutor(int(os.environ.get("JOBS", os.cpu_count()))) as pool:
        return all(list(pool.map(run, commands)))


def check_format(fix):
    files = sources()
    mode = ["-i"] if fix else ["--dry-run", "--Werror"]
    return run_all(["clang-format-16", *mode, *files[i:i + 25]] for i in range(0, len(files), 25))


def check_tidy(everything):
    compiled = {pathlib.Path(row["file"]) for row in json.loads((BUILD / "compile_commands.json").read_text())}
    files = compiled if everything else compiled & changed_files()
    return run_all(["clang-tidy-16", "--quiet", "--extra-arg=-w", "-p", BUILD, file]
                   for file in sorted(files) if file.is_relative_to(ROOT / "src"))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--all", action="store_true", help="run clang-tidy on every source file")
    parser.add_argument("--fix-format", action="store_true", help="format in place and check only the floors")
    args = parser.parse_args()

    passed = [check_format(args.fix_format), check_floors(), args.fix_format or check_tidy(args.all)]
    sys.exit(0 if all(passed) else "check: failed")


if __name__ == "__main__":
    main()

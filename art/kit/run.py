"""Starts scripts, in plain Python or inside Blender, with the kit on their import path."""
import os
import subprocess
import sys

from . import paths

BLENDER_THREADS = os.environ.get("ART_THREADS", "2")
BLENDER_CHATTER = ("Fra:", "Saved:", " Time:", "Blender ", "Color management")


def _environment():
    # Debian's Blender borrows the first Python on the PATH, and needs the system's.
    return {**os.environ, "PATH": "/usr/bin:" + os.environ["PATH"], "PYTHONPATH": str(paths.ART)}


def python(script, *arguments):
    subprocess.run(["/usr/bin/python3", str(script), *arguments], env=_environment(), check=True)


def blender(script, *arguments):
    """Runs a script in Blender; it reads its arguments with `script_arguments`."""
    command = ["blender", "-b", "--factory-startup", "--python-use-system-env", "-noaudio", "-t", BLENDER_THREADS,
               "--python-exit-code", "1", "-P", str(script), "--", *arguments]
    with subprocess.Popen(command, env=_environment(), stdout=subprocess.PIPE, text=True) as process:
        for line in process.stdout:
            if line.strip() and not line.startswith(BLENDER_CHATTER):
                print(line, end="", flush=True)
    if process.returncode:
        sys.exit(f"{script} failed")


def script_arguments():
    return sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []

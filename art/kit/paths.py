"""Where the art is read from and written to."""
from pathlib import Path

ART = Path(__file__).resolve().parent.parent
ASSETS = ART.parent / "assets"
GALLERY = ART.parent / "build" / "gallery"
SCRATCH = ART.parent / "build" / "art"


def writable(path):
    """The path, with its folder made."""
    path.parent.mkdir(parents=True, exist_ok=True)
    return path


def asset(name, extension="png"):
    """The file of a resource such as "UI/coin"."""
    return writable(ASSETS / f"{name}.{extension}")

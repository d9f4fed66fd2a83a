#!/usr/bin/env python3
"""Makes the game folder that players get, and the files of the update endpoint."""
import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
DATA_HOME = pathlib.Path(os.environ.get("XDG_DATA_HOME") or pathlib.Path.home() / ".local/share")
ZIP_NAME = "Saltmere_Linux.zip"
# As much as the login window's server row shows.
MAX_NAME = 32


def parse_arguments():
    parser = argparse.ArgumentParser(prog="./run package", description=__doc__)
    add, path = parser.add_argument, pathlib.Path
    add("--address", default="localhost", help="the server that players join (default: localhost)")
    add("--name", help="what players see it called (default: its address)")
    add("--port", type=int, default=7450, help="its port (default: 7450)")
    add("--fingerprint", help="of its key, as it logs at start (default: that of ./run server on this machine)")
    add("--update-url", help="an https:// address to ask for updates before https://ADDRESS:8080/")
    add("--build-number", type=int, help="default: assets/game_version.txt")
    add("--key", type=path, default=DATA_HOME / "Saltmere/update-key.pem",
        help="the private key that signs updates; made when it is missing (default: %(default)s)")
    add("--out", type=path, default=ROOT / "build/package", help="default: build/package")
    add("--assets", type=path, default=ROOT / "assets", help=argparse.SUPPRESS)
    add("--programs", type=path, default=ROOT / "build/release", help=argparse.SUPPRESS)
    options = parser.parse_args()

    if options.name is None and utf16_length(options.address) > MAX_NAME:
        parser.error(f"the address is longer than {MAX_NAME} characters: give --name a shorter name to show")
    options.name = options.address if options.name is None else options.name.strip()
    if not options.name.isprintable() or not 0 < utf16_length(options.name) <= MAX_NAME:
        parser.error(f"give --name one line of 1 to {MAX_NAME} characters")
    options.fingerprint = (options.fingerprint or local_fingerprint()).lower()
    if not re.fullmatch("[0-9a-f]{64}", options.fingerprint):
        parser.error("give --fingerprint the 64 hexadecimal digits that the server logs at start")
    if options.update_url and not options.update_url.startswith("https://"):
        parser.error("--update-url must begin with https://")
    if any(options.key.resolve().is_relative_to(folder.resolve()) for folder in (ROOT, options.out)):
        parser.error("keep --key outside the repository and the package")
    if options.build_number is None:
        options.build_number = int((options.assets / "game_version.txt").read_text())
    return options


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def local_fingerprint():
    keys = DATA_HOME / "Saltmere/Saves/server-keys.json"
    found = re.search(r'"fingerprint":\s*"(\w+)"', keys.read_text()) if keys.exists() else None
    return found[1] if found else ""


def run(*command):
    return subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout


def ensure_key(key):
    if key.exists():
        return
    key.parent.mkdir(parents=True, exist_ok=True)
    pem = run("openssl", "genpkey", "-algorithm", "ed25519")
    key.touch(mode=0o600)
    key.write_bytes(pem)
    print(f"Made the update key {key}. Back it up: players' games accept only updates that it has signed.")


def packages_to_play():
    group = re.search(r"^\[play\]\n(.*?)(\n\n|\Z)", (ROOT / "tools/packages.txt").read_text(), re.M | re.S)
    return "\n".join(group[1].split())


def make_game(game, options):
    shutil.copytree(options.assets, game / "assets")
    run("strip", "-o", game / "saltmere", options.programs / "saltmere")
    texts = {
        "packages.txt": packages_to_play(),
        "assets/game_version.txt": options.build_number,
        "assets/server_address.txt": options.address,
        "assets/server_name.txt": options.name,
        "assets/server_port.txt": options.port,
        "assets/server_key_fp.txt": options.fingerprint,
        "assets/update_key.txt": run("openssl", "pkey", "-in", options.key, "-pubout").decode().strip(),
    }
    if options.update_url:
        texts["assets/update_url.txt"] = options.update_url
    for name, text in texts.items():
        (game / name).write_text(f"{text}\n", encoding="utf-8")
    manifest = run(options.programs / "make_manifest", str(options.build_number), game)
    (game / "saltmere_manifest.txt").write_bytes(manifest)


def make_endpoint(endpoint, game, options):
    shutil.copytree(game, endpoint / "files")
    manifest = (endpoint / "files/saltmere_manifest.txt").rename(endpoint / "manifest.txt")
    run("openssl", "pkeyutl", "-sign", "-rawin", "-inkey", options.key, "-in", manifest,
        "-out", endpoint / "manifest.sig")
    with zipfile.ZipFile(endpoint / ZIP_NAME, "w", zipfile.ZIP_DEFLATED, strict_timestamps=False) as package:
        for file in sorted(game.rglob("*")):
            if file.is_file():
                package.write(file, file.relative_to(game))
    (endpoint / "version.txt").write_text(f"{options.build_number}\n{ZIP_NAME}\n")


def main():
    options = parse_arguments()
    ensure_key(options.key)
    game, endpoint = options.out / "Saltmere", options.out / "update"
    for folder in (game, endpoint):
        shutil.rmtree(folder, ignore_errors=True)
    make_game(game, options)
    make_endpoint(endpoint, game, options)
    print(f"Build {options.build_number} for {options.name} at {options.address}:{options.port}")
    print(f"  the game:        {game}")
    print(f"  for players:     {endpoint / ZIP_NAME}")
    print(f"  update endpoint: {endpoint}, to be served at https://{options.address}:8080/")


if __name__ == "__main__":
    try:
        main()
    except (OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"package: {error}")

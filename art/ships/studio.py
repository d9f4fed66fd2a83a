"""Runs inside Blender: `studio.py [job [key ...]]` does one job, or all of them."""
from kit import run
from ships import login, models, pictures

JOBS = {"models": models.make, "thumbnails": pictures.thumbnails, "icons": pictures.icons,
        "rackham": pictures.rackham, "sprites": pictures.sprites, "login": login.make}

arguments = run.script_arguments()
for job in arguments[:1] or JOBS:
    JOBS[job](*arguments[1:])

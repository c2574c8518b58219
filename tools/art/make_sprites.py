#!/usr/bin/env python3
"""Draws every picture of the game and writes the sprite sheets and clip
libraries under assets/sprites/. Run by hand after changing a drawing:

    python3 tools/art/make_sprites.py

Standard library only. The outputs are committed; the game never runs this.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")

import character_clips  # noqa: E402
import hud  # noqa: E402
import mechanisms  # noqa: E402
import menus  # noqa: E402
import worlds  # noqa: E402


def character_half_heights():
    """Each form's transform sits at its collider's centre, its feet at the
    child "Offset": the frames are placed from that."""
    with open(os.path.join(ROOT, "assets", "resources", "Characters.json"), encoding="utf-8") as f:
        doc = json.load(f)
    out = {}
    for form in doc["objects"][0]["children"]:
        for child in form.get("children", []):
            if child.get("name") == "Offset":
                out[form["name"]] = -float(child["transform"]["position"][1])
    return out


def main(only=None):
    made = []
    halves = character_half_heights()
    for name in character_clips.FORMS:
        character_clips.add_form(name, halves[name], made)
    for sheet in hud.make() + worlds.make() + mechanisms.make() + menus.make():
        made.append((sheet, None))
    for sheet, lib in made:
        if only and sheet.name not in only:
            continue
        sheet.write(SPRITES)
        if lib is not None:
            lib.write(SPRITES)
        print("%-14s %3d frames%s" % (sheet.name, len(sheet.frames), "" if lib is None else ", %d clips" % len(lib.clips)))


if __name__ == "__main__":
    main(set(sys.argv[1:]) or None)

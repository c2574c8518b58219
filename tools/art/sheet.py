"""Sprite sheets (collections) and clip libraries as the engine reads them.

A sheet is assets/sprites/<name>.json with one SVG per frame in
assets/sprites/<name>/; a clip library is assets/sprites/animations/<name>.json.
"""

import json
import math
import os
import re

from svgkit import fmt


def picture_units(text):
    """The picture's size in whole units as the engine measures it (its root's
    width and height, rounded half away from zero, at least 1), so that the
    game need not open the picture before it is drawn."""
    root = text[text.index("<svg"):text.index(">", text.index("<svg"))]
    def whole(attr):
        v = float(re.search(r'\s%s="([^"]+)"' % attr, root).group(1))
        return max(1, int(math.floor(v + 0.5)))
    return [whole("width"), whole("height")]


class Sheet:
    def __init__(self, name):
        self.name = name
        self.frames = []  # (entry, svg text)
        self.names = set()

    def add(self, name, canvas, origin=(0.0, 0.0), box=None, border=None, margin=1.0):
        """Adds a frame drawn on `canvas`; `origin` (world units, y up) is the
        point placed at the sprite's transform. `border`: nine-patch borders
        (left, right, top, bottom) in world units."""
        if name in self.names:
            raise ValueError("%s: frame %s twice" % (self.name, name))
        self.names.add(name)
        text, (x0, y0, x1, y1) = canvas.svg(box=box, margin=margin)
        w, h = x1 - x0, y1 - y0
        entry = {"name": name, "file": "%s/%s.svg" % (self.name, name), "picture": picture_units(text)}
        px, py = (origin[0] - x0) / w, (origin[1] - y0) / h
        if abs(px - 0.5) > 1e-6 or abs(py - 0.5) > 1e-6:
            entry["pivot"] = [float(fmt(px)), float(fmt(py))]
        if border:
            l, r, t, b = border
            entry["border"] = {"left": l, "right": r, "top": t, "bottom": b}
        self.frames.append((entry, text))
        return name

    def write(self, sprites_dir):
        folder = os.path.join(sprites_dir, self.name)
        os.makedirs(folder, exist_ok=True)
        keep = set()
        for entry, text in self.frames:
            fn = os.path.basename(entry["file"])
            keep.add(fn)
            write_if_changed(os.path.join(folder, fn), text)
        for fn in os.listdir(folder):
            if fn.endswith(".svg") and fn not in keep:
                os.remove(os.path.join(folder, fn))
        doc = {"frames": [e for e, _ in self.frames]}
        write_if_changed(os.path.join(sprites_dir, self.name + ".json"), dumps(doc))


class Library:
    def __init__(self, name):
        self.name = name
        self.clips = []

    def clip(self, name, frames, fps, wrap="Loop", events=None):
        """`frames`: sprite names; `events`: {frame index: event text}; an
        event is raised to the states that wait for it (no operation called)."""
        if any(c["name"] == name for c in self.clips):
            raise ValueError("%s: clip %s twice" % (self.name, name))
        out = []
        for i, f in enumerate(frames):
            if events and i in events:
                out.append({"spriteName": f, "triggerEvent": True, "eventText": events[i]})
            else:
                out.append(f)
        self.clips.append({"name": name, "fps": fps, "wrapMode": wrap, "frames": out})

    def write(self, sprites_dir):
        folder = os.path.join(sprites_dir, "animations")
        os.makedirs(folder, exist_ok=True)
        write_if_changed(os.path.join(folder, self.name + ".json"), dumps({"clips": self.clips}))


def dumps(doc):
    """JSON with one frame or clip a line, so that diffs stay readable."""
    key = "frames" if "frames" in doc else "clips"
    lines = ["{", '  "%s": [' % key]
    items = doc[key]
    for i, it in enumerate(items):
        lines.append("    " + json.dumps(it, ensure_ascii=False) + ("," if i + 1 < len(items) else ""))
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)

#!/usr/bin/env python3
"""Sets the picture and clip fields of the shared prefabs to the sheets that
make_sprites.py writes, leaving every other field as it is:

    python3 tools/art/dress.py

Characters.json: each form's "Sprite" child draws its own sheet (plain
frames placed by their pivots) and plays its own clip library; the
selection arrow and the skill buttons draw from the HUD sheet.
"""

import glob
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def load(rel):
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        return json.load(f)


def dumps_inline(o, depth=0):
    """Two-space indents with lists of plain values on one line."""
    pad = "  " * depth
    if isinstance(o, dict):
        if not o:
            return "{}"
        return "{\n" + ",\n".join(pad + "  " + json.dumps(k, ensure_ascii=False) + ": " + dumps_inline(v, depth + 1)
                                   for k, v in o.items()) + "\n" + pad + "}"
    if isinstance(o, list):
        if not o:
            return "[]"
        if all(not isinstance(v, (dict, list)) for v in o):
            return "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in o) + "]"
        return "[\n" + ",\n".join(pad + "  " + dumps_inline(v, depth + 1) for v in o) + "\n" + pad + "]"
    return json.dumps(o, ensure_ascii=False)


def save(rel, doc, inline=False):
    text = (dumps_inline(doc) if inline else json.dumps(doc, indent=2, ensure_ascii=False)) + "\n"
    path = os.path.join(ROOT, rel)
    with open(path, encoding="utf-8") as f:
        if f.read() == text:
            return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print("dressed", rel)


def component(obj, type_name):
    for c in obj.get("components", []):
        if c.get("type") == type_name:
            return c.setdefault("fields", {})
    return None


def child(obj, name):
    for c in obj.get("children", []):
        if c.get("name") == name:
            return c
    return None


def plain(fields, collection, sprite=None):
    """A sprite drawn at its frame's own size and pivot."""
    for k in ("dimensions", "anchor", "color"):
        fields.pop(k, None)
    fields["collection"] = collection
    fields["kind"] = "Plain"
    if sprite:
        fields["spriteName"] = sprite


def dress_characters():
    rel = "assets/resources/Characters.json"
    doc = load(rel)
    for form in doc["objects"][0]["children"]:
        name = form["name"]
        sprite_obj = child(form, "Sprite")
        fields = component(sprite_obj, "Sprite")
        plain(fields, name, name + "_Parado01")
        anim = component(sprite_obj, "SpriteAnimator")
        anim.pop("clips", None)
        anim["library"] = name
        anim["defaultClip"] = "Parado"
        arrow = child(child(form, "Particulas"), "Seta")
        plain(component(arrow, "Sprite"), "HUD", "Seta")
        for button in child(form, "Buttons").get("children", []):
            f = component(button, "Sprite")
            if f is not None:
                keep = f.get("dimensions")
                f["collection"] = "HUD"
                f.pop("color", None)
                if keep:
                    f["dimensions"] = keep
    save(rel, doc)


# Placeholder names that earlier files used, and the picture that replaces them.
ALIASES = {
    "TopBar": "BarraTopo",
    "Floor": "Lab_Chao",
    "LeftWall": "Lab_Parede",
    "RightWall": "Lab_Parede",
    "Step": "Lab_Degrau",
    "CartaoFase": "Cartao",
    "JanelaPopUp": "PainelPopup",
    "CadeadoMundo": "Cadeado",
    "EtiquetaPreco": "Preco",
    "LuzMundo": "Luz",
    "GlowMundo": "GlowTras",
}
# Sheets searched for a picture named without a sheet, first match wins.
SEARCH = ["HUD", "Doces", "Menus", "Mecanismos", "Lab", "Esgoto", "Aero"]
SPRITE_TYPES = {"Sprite", "SlicedSprite", "ClippedSprite", "TiledSprite"}
# Pictures whose sprites were tinted only to tell the stand-ins apart: the
# picture has its own colours, so the tint goes too.
TINTED_STAND_INS = {"Mundo1", "Mundo2", "Mundo3", "FundoMenu", "FundoMundos", "FundoFilme", "CadeadoCartao",
                    "PainelRateUs", "GavetaConfig", "TelaLoading", "VideoIntroCena1", "VideoIntroCena2",
                    "VideoIntroCena3", "VideoIntroCena4", "CreditosCena1", "CreditosCena2", "CreditosCena3"}


def sheet_names():
    out = {}
    for name in SEARCH:
        path = os.path.join(ROOT, "assets", "sprites", name + ".json")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                out[name] = {fr["name"] for fr in json.load(f)["frames"]}
    return out


def find_sheet(sheets, picture):
    for name in SEARCH:
        if picture in sheets.get(name, ()):
            return name
    return None


def dress_fields(fields, sheets):
    """Names the sheet of a sprite that names a picture without one; its
    flat placeholder colour goes (tints given as [r, g, b, a] stay)."""
    pic = fields.get("spriteName")
    if not isinstance(pic, str) or not pic:
        return False
    changed = False
    stand_in = pic in TINTED_STAND_INS
    if pic in ALIASES:
        fields["spriteName"] = pic = ALIASES[pic]
        changed = True
    if fields.get("collection"):
        return changed
    sheet = find_sheet(sheets, pic)
    if not sheet:
        return changed
    fields["collection"] = sheet
    if isinstance(fields.get("color"), str) or (stand_in and "color" in fields):
        del fields["color"]
    return True


def walk(node, sheets):
    changed = False
    if isinstance(node, dict):
        if node.get("type") in SPRITE_TYPES and isinstance(node.get("fields"), dict):
            changed |= dress_fields(node["fields"], sheets)
        for v in node.values():
            changed |= walk(v, sheets)
    elif isinstance(node, list):
        for v in node:
            changed |= walk(v, sheets)
    return changed


def dress_compact(rel, text, sheets):
    """Files written by hand with one component a line keep their layout:
    only the sprite lines change."""
    out = []
    pattern = re.compile(r'(\{ "type": "(?:%s)", "fields": \{ )(.*?"spriteName": "([^"]+)".*?)( \} \})' % "|".join(SPRITE_TYPES))
    # A sprite's fields on a line of their own, its type on the line above.
    fields_line = re.compile(r'("fields": \{ ?)(.*?"spriteName": "([^"]+)".*?)( ?\})')
    type_line = re.compile(r'"type": "(?:%s)"' % "|".join(SPRITE_TYPES))
    previous = ""
    for line in text.splitlines(keepends=True):
        m = pattern.search(line)
        if not m and type_line.search(previous) and '"type"' not in line:
            m = fields_line.search(line)
        previous = line
        if m and '"collection"' not in m.group(2):
            pic = ALIASES.get(m.group(3), m.group(3))
            sheet = find_sheet(sheets, pic)
            if sheet:
                body = m.group(2).replace('"spriteName": "%s"' % m.group(3), '"spriteName": "%s"' % pic)
                body = re.sub(r',?\s*"color": "#[0-9a-fA-F]{6}"', "", body)
                line = line[:m.start()] + m.group(1) + '"collection": "%s", ' % sheet + body + m.group(4) + line[m.end():]
        out.append(line)
    return "".join(out)


def dress_files():
    sheets = sheet_names()
    files = sorted(glob.glob(os.path.join(ROOT, "assets", "resources", "**", "*.json"), recursive=True))
    files += sorted(glob.glob(os.path.join(ROOT, "assets", "scenes", "*.json")))
    for path in files:
        rel = os.path.relpath(path, ROOT)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        doc = json.loads(text)
        if json.dumps(doc, indent=2, ensure_ascii=False) + "\n" == text:
            if walk(doc, sheets):
                save(rel, doc)
        elif dumps_inline(doc) + "\n" == text:
            if walk(doc, sheets):
                save(rel, doc, inline=True)
        else:
            new = dress_compact(rel, text, sheets)
            if new != text:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(new)
                print("dressed", rel)


if __name__ == "__main__":
    dress_characters()
    dress_files()

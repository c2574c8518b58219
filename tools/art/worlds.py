"""The three worlds' sheets: "Lab", "Esgoto" and "Aero".

Each has the same kinds of piece under its own prefix, so that a level
names them the same way in every world:
  <W>_Chao        ground block (sliced: its lip and edges keep their size)
  <W>_Parede      wall block (sliced)
  <W>_Plataforma  a thin platform (sliced)
  <W>_Degrau      a step or crate-high block (sliced)
  <W>_ParedeFundo the back wall (tiled behind a level, 240 x 240 a tile)
  <W>_FundoLonge  far parallax layer (tiled sideways, 960 x 540)
  <W>_FundoPerto  near parallax layer (tiled sideways, 960 x 360)
  and decorations of the world (plain sprites).
"""

import math

import style
from sheet import Sheet
from svgkit import Canvas, mix

OB = style.OUTLINE_BIG


def block(sheet, name, pal, w=160, h=80, lip=14, r=10, pattern="tiles"):
    c = Canvas()
    line = pal["floor_line"]
    c.rect(-w / 2, -h / 2, w, h, r=r, fill=pal["floor"], stroke=line, width=OB)
    c.rect(-w / 2 + OB / 2, h / 2 - lip, w - OB, lip - OB / 2, r=r * 0.6, fill=pal["floor_top"])
    c.line([(-w / 2 + r, h / 2 - lip), (w / 2 - r, h / 2 - lip)], line, 2)
    b = max(lip, r) + OB + 2
    return sheet.add(name, c, box=(-w / 2 - OB / 2, -h / 2 - OB / 2, w / 2 + OB / 2, h / 2 + OB / 2),
                     border=(r + OB, r + OB, b, r + OB))


def wall_block(sheet, name, pal, w=80, h=160):
    c = Canvas()
    c.rect(-w / 2, -h / 2, w, h, r=8, fill=pal["wall_dark"], stroke=pal["floor_line"], width=OB)
    c.rect(-w / 2 + 6, -h / 2 + 6, 8, h - 12, r=4, fill=mix(pal["wall_dark"], "#ffffff", 0.25))
    return sheet.add(name, c, box=(-w / 2 - OB / 2, -h / 2 - OB / 2, w / 2 + OB / 2, h / 2 + OB / 2),
                     border=(20, 12, 14, 14))


def shelf(sheet, name, pal, w=160, h=240):
    """A block hanging from above with a board under it: the low ceiling of
    a nook only the smallest fits under."""
    c = Canvas()
    line = pal["floor_line"]
    c.rect(-w / 2, -h / 2, w, h, r=8, fill=pal["wall_dark"], stroke=line, width=OB)
    c.rect(-w / 2 + 6, -h / 2 + 26, 8, h - 36, r=4, fill=mix(pal["wall_dark"], "#ffffff", 0.25))
    c.rect(-w / 2 - 2, -h / 2, w + 4, 20, r=5, fill=pal["floor_top"], stroke=line, width=OB)
    c.rect(-w / 2 + 6, -h / 2 + 11, w - 12, 4, r=2, fill=mix(pal["floor_top"], "#ffffff", 0.5))
    return sheet.add(name, c, box=(-w / 2 - OB / 2 - 2, -h / 2 - OB / 2, w / 2 + OB / 2 + 2, h / 2 + OB / 2),
                     border=(20, 20, 14, 28))


def platform(sheet, name, pal, metal=True):
    w, h = 160, 24
    c = Canvas()
    c.rect(-w / 2, -h / 2, w, h, r=6, fill=pal["metal"], stroke=pal["metal_line"], width=OB)
    c.rect(-w / 2 + 4, 2, w - 8, 5, r=2.5, fill=mix(pal["metal"], "#ffffff", 0.45))
    for x in (-w / 2 + 12, w / 2 - 12):
        c.circle(x, -3, 2.6, fill=pal["metal_dark"])
    return sheet.add(name, c, box=(-w / 2 - OB / 2, -h / 2 - OB / 2, w / 2 + OB / 2, h / 2 + OB / 2),
                     border=(18, 18, 10, 10))


def back_wall(sheet, name, pal, kind):
    s = 240
    c = Canvas()
    c.rect(0, 0, s, s, fill=pal["wall"])
    if kind == "lab":
        for i in range(0, s, 60):
            c.line([(i, 0), (i, s)], pal["tile_line"], 2, opacity=0.6)
            c.line([(0, i), (s, i)], pal["tile_line"], 2, opacity=0.6)
        c.rect(0, 0, s, 40, fill=pal["wall_dark"])
        c.rect(0, 38, s, 4, fill=pal["accent"], opacity=0.8)
    elif kind == "sewer":
        for row in range(0, s, 40):
            off = 0 if (row // 40) % 2 == 0 else 40
            for col in range(-80, s + 80, 80):
                c.rect(col + off + 2, row + 2, 76, 36, r=6, fill=mix(pal["wall"], pal["wall_dark"], ((col + row) % 3) / 3),
                       stroke=pal["tile_line"], width=2)
        c.rect(0, 0, s, 24, fill=pal["slime"], opacity=0.35)
    else:
        # A terminal's glass wall: tiled, the panes run on in every direction
        # (separate windows repeated looked like the floors of an office block).
        frame = pal["wall_dark"]
        c.rect(0, 0, s, s, fill=frame)
        for x in (0, 120):
            c.rect(x + 6, 6, 108, 228, fill=pal["glass"])
            c.poly([(x + 20, 224), (x + 58, 224), (x + 26, 150), (x + 20, 150)], fill=style.WHITE, opacity=0.28)
        c.rect(0, 116, s, 8, fill=pal["tile_line"], opacity=0.9)
        for x in (0, 120, 240):
            c.rect(x - 3, 0, 6, s, fill=pal["tile_line"])
    return sheet.add(name, c, box=(0, 0, s, s), origin=(0, 0))


def far_layer(sheet, name, pal, kind):
    w, h = 960, 540
    c = Canvas()
    c.rect(0, 0, w, h, fill=pal["sky"])
    if kind == "lab":
        for i, x in enumerate(range(0, w, 160)):
            hh = 220 + (i * 53) % 140
            c.rect(x + 10, 0, 140, hh, r=8, fill=pal["far"])
            for wy in range(40, hh - 40, 60):
                c.rect(x + 35, wy, 90, 30, r=6, fill=mix(pal["far"], "#ffffff", 0.45))
    elif kind == "sewer":
        for x in range(-60, w + 60, 240):
            c.smooth([(x, 0), (x, 300), (x + 120, 420), (x + 240, 300), (x + 240, 0)], fill=pal["far"])
            c.smooth([(x + 40, 0), (x + 40, 280), (x + 120, 360), (x + 200, 280), (x + 200, 0)], fill=pal["sky"])
    else:
        for i, x in enumerate(range(0, w, 120)):
            c.ellipse(x + 60, 380 + (i % 3) * 30, 90, 30, fill=style.WHITE, opacity=0.7)
        c.rect(0, 0, w, 120, fill=pal["far"])
        c.poly([(200, 150), (330, 190), (460, 150), (330, 170)], fill=style.WHITE, opacity=0.9)
    return sheet.add(name, c, box=(0, 0, w, h), origin=(0, 0))


def near_layer(sheet, name, pal, kind):
    w, h = 960, 360
    c = Canvas()
    if kind == "lab":
        for x in range(0, w, 320):
            c.rect(x + 20, 0, 200, 150, r=10, fill=pal["mid"])
            c.rect(x + 40, 150, 30, 120, fill=pal["mid"])
            c.circle(x + 55, 290, 28, fill=pal["mid"])
            c.rect(x + 240, 0, 50, 250, r=6, fill=pal["mid"])
    elif kind == "sewer":
        c.rect(0, 260, w, 30, fill=pal["mid"])
        for x in range(0, w, 240):
            c.rect(x + 100, 0, 36, 260, fill=pal["mid"])
            c.circle(x + 118, 275, 30, fill=pal["mid"])
    else:
        c.rect(0, 0, w, 60, fill=pal["mid"])
        for x in range(0, w, 240):
            c.rect(x + 30, 60, 16, 200, fill=pal["mid"])
            c.rect(x, 250, 120, 50, r=12, fill=pal["mid"])
    return sheet.add(name, c, box=(0, 0, w, h), origin=(0, 0))


# --- decorations ------------------------------------------------------------------

def lab_decor(s, pal):
    line = pal["metal_line"]
    c = Canvas()  # a lab bench with flasks
    c.rect(-90, 0, 180, 70, r=6, fill=pal["metal"], stroke=line, width=OB)
    c.rect(-96, 66, 192, 12, r=4, fill=pal["metal_dark"], stroke=line, width=OB)
    for x, col, hgt in ((-50, "#7fe0a0", 30), (-10, "#ff8fb0", 40), (40, "#8fc8ff", 26)):
        c.rect(x - 6, 78, 12, hgt, r=3, fill=pal["glass"], stroke=line, width=2)
        c.rect(x - 5, 79, 10, hgt * 0.5, r=2, fill=col)
    s.add("Lab_Bancada", c, origin=(0, 0))
    c = Canvas()  # a window
    c.rect(-80, -60, 160, 120, r=8, fill=pal["glass"], stroke=line, width=OB * 1.5)
    c.line([(0, -60), (0, 60)], line, 4)
    c.line([(-80, 0), (80, 0)], line, 4)
    c.poly([(-70, -40), (-40, -50), (-65, 30)], fill=style.WHITE, opacity=0.6)
    s.add("Lab_Janela", c)
    c = Canvas()  # a pipe run
    c.rect(-12, -120, 24, 240, r=4, fill=pal["metal"], stroke=line, width=OB)
    for y in (-90, 0, 90):
        c.rect(-16, y - 6, 32, 12, r=3, fill=pal["metal_dark"], stroke=line, width=2)
    s.add("Lab_Tubo", c)
    c = Canvas()  # a monitor
    c.rect(-40, 10, 80, 56, r=6, fill="#263140", stroke=line, width=OB)
    c.rect(-34, 16, 68, 44, r=3, fill="#34e0c0", opacity=0.85)
    c.line([(-28, 30), (-14, 44), (0, 26), (14, 50), (28, 34)], "#e8fffa", 3)
    c.rect(-8, 0, 16, 12, fill=pal["metal_dark"], stroke=line, width=2)
    c.rect(-26, -4, 52, 6, r=3, fill=pal["metal_dark"], stroke=line, width=2)
    s.add("Lab_Monitor", c, origin=(0, -4))
    c = Canvas()  # a warning sign
    c.poly([(0, 34), (38, -30), (-38, -30)], fill=pal["warn"], stroke=pal["warn_dark"], width=OB * 1.5)
    c.rect(-3.5, -8, 7, 26, r=3, fill=pal["warn_dark"])
    c.circle(0, -18, 4, fill=pal["warn_dark"])
    s.add("Lab_Placa", c)
    c = Canvas()  # a ceiling lamp
    c.line([(0, 0), (0, -60)], line, 3)
    c.smooth([(-40, -60), (0, -44), (40, -60), (26, -80), (-26, -80)], fill=pal["metal"], stroke=line, width=OB)
    c.ellipse(0, -82, 22, 7, fill="#fff6c0")
    s.add("Lab_Luminaria", c, origin=(0, 0))
    c = Canvas()  # a tank with a bubbling liquid
    c.rect(-40, 0, 80, 150, r=30, fill=pal["glass"], stroke=line, width=OB)
    c.rect(-36, 4, 72, 90, r=26, fill=pal["accent"], opacity=0.7)
    for x, y, r in ((-10, 40, 6), (12, 70, 4), (0, 110, 5)):
        c.circle(x, y, r, fill=style.WHITE, opacity=0.7)
    c.rect(-46, -8, 92, 16, r=5, fill=pal["metal_dark"], stroke=line, width=OB)
    c.rect(-30, 146, 60, 14, r=5, fill=pal["metal_dark"], stroke=line, width=OB)
    s.add("Lab_Tanque", c, origin=(0, -8))


def sewer_decor(s, pal):
    line = pal["metal_line"]
    c = Canvas()  # a round outflow pipe
    c.circle(0, 0, 56, fill=pal["metal"], stroke=line, width=OB * 1.5)
    c.circle(0, 0, 40, fill="#1d241e", stroke=line, width=OB)
    c.smooth([(-20, -40), (0, -46), (20, -40), (12, -80), (-12, -80)], fill=pal["slime"], opacity=0.8)
    s.add("Esgoto_Boca", c)
    c = Canvas()  # a grate
    c.rect(-60, -40, 120, 80, r=8, fill="#2a2f2a", stroke=line, width=OB)
    for x in range(-45, 50, 15):
        c.line([(x, -34), (x, 34)], pal["metal"], 5)
    s.add("Esgoto_Grade", c)
    c = Canvas()  # a rat peeking
    c.ellipse(0, 12, 24, 14, fill="#8a7f8c", stroke="#2d2630", width=OB)
    c.circle(18, 20, 10, fill="#8a7f8c", stroke="#2d2630", width=OB)
    c.circle(14, 30, 5, fill="#f0a8b8", stroke="#2d2630", width=2)
    c.circle(22, 22, 2, fill="#1f1a22")
    c.curve([(-22, 8), (-40, 4), (-50, 14)], "#2d2630", 3)
    s.add("Esgoto_Rato", c, origin=(0, 0))
    c = Canvas()  # a valve wheel on the wall (decor)
    c.circle(0, 0, 30, fill=None, stroke=pal["accent"], width=8)
    c.line([(-30, 0), (30, 0)], pal["accent"], 6)
    c.line([(0, -30), (0, 30)], pal["accent"], 6)
    c.circle(0, 0, 8, fill=pal["metal_dark"], stroke=line, width=2)
    s.add("Esgoto_Roda", c)
    c = Canvas()  # slime drip
    c.smooth([(-30, 0), (30, 0), (20, -30), (8, -24), (4, -60), (-4, -60), (-8, -20), (-20, -26)], fill=pal["slime"],
             stroke=mix(pal["slime"], "#000000", 0.5), width=2)
    s.add("Esgoto_Lodo", c, origin=(0, 0))


def airport_decor(s, pal):
    line = pal["metal_line"]
    c = Canvas()  # departures board
    c.rect(-120, -60, 240, 120, r=10, fill="#1c2430", stroke=line, width=OB)
    for i, y in enumerate((30, 5, -20, -45)):
        c.rect(-104, y - 8, 150, 16, r=3, fill="#ffd24a" if i == 0 else "#e8eef6", opacity=0.85)
        c.rect(56, y - 8, 48, 16, r=3, fill="#5fd16b" if i % 2 == 0 else "#ef5a5a", opacity=0.85)
    s.add("Aero_Painel", c)
    c = Canvas()  # a row of seats
    for x in (-60, 0, 60):
        c.rect(x - 26, 30, 52, 50, r=10, fill=pal["accent"], stroke=line, width=OB)
        c.rect(x - 28, 20, 56, 16, r=6, fill=mix(pal["accent"], "#000000", 0.2), stroke=line, width=OB)
    c.rect(-92, 0, 184, 10, r=4, fill=pal["metal_dark"], stroke=line, width=2)
    for x in (-80, 80):
        c.rect(x - 4, 0, 8, 22, fill=pal["metal_dark"])
    s.add("Aero_Cadeiras", c, origin=(0, 0))
    c = Canvas()  # a suitcase
    c.rect(-30, 0, 60, 44, r=8, fill="#e05a4a", stroke=line, width=OB)
    c.rect(-12, 44, 24, 10, r=4, fill=None, stroke=line, width=OB)
    c.rect(-30, 18, 60, 6, fill="#ffd24a")
    s.add("Aero_Mala", c, origin=(0, 0))
    c = Canvas()  # a palm in a pot
    c.rect(-20, 0, 40, 40, r=6, fill="#b8724a", stroke=line, width=OB)
    c.line([(0, 40), (4, 120)], "#7a5a30", 8)
    for a in (20, 60, 120, 160, 90):
        x = math.cos(math.radians(a)) * 50
        y = math.sin(math.radians(a)) * 30
        c.smooth([(4, 120), (4 + x * 0.5, 124 + y * 0.8 + 10), (4 + x, 120 + y - 20)], closed=False, fill=None,
                 stroke="#3f9a44", width=10)
    s.add("Aero_Planta", c, origin=(0, 0))
    c = Canvas()  # an exit sign
    c.rect(-60, -22, 120, 44, r=8, fill="#2fae5a", stroke="#10401f", width=OB)
    c.poly([(-40, -10), (-20, 0), (-40, 10)], fill=style.WHITE)
    c.rect(-12, -4, 50, 8, r=3, fill=style.WHITE)
    s.add("Aero_Saida", c)


WORLDS = (("Lab", style.LAB, "lab", lab_decor), ("Esgoto", style.SEWER, "sewer", sewer_decor),
          ("Aero", style.AIRPORT, "airport", airport_decor))


def make():
    sheets = []
    for prefix, pal, kind, decor in WORLDS:
        s = Sheet(prefix)
        block(s, prefix + "_Chao", pal)
        block(s, prefix + "_Degrau", pal, w=120, h=80, lip=12, r=12)
        wall_block(s, prefix + "_Parede", pal)
        platform(s, prefix + "_Plataforma", pal)
        shelf(s, prefix + "_Prateleira", pal)
        back_wall(s, prefix + "_ParedeFundo", pal, kind)
        far_layer(s, prefix + "_FundoLonge", pal, kind)
        near_layer(s, prefix + "_FundoPerto", pal, kind)
        decor(s, pal)
        sheets.append(s)
    return sheets

"""The HUD sheet: the selection arrow, the skill buttons (with their "Off"
pictures), the selector wheel, the top bar and pause menu, the minimap, the
trophies, the end-of-level panel and the flat pictures that are tinted in
code ("transparente", the fades). Also the candies' sheet ("Doces")."""

import math

import characters as ch
import style
from sheet import Sheet
from svgkit import Canvas, arc_points, mix

H = style.HUD
OB = style.OUTLINE_BIG


def panel(name, sheet, w, h, r, fill, line, light=None, width=OB):
    """A nine-patch panel: its corners keep their size however it is
    stretched."""
    c = Canvas()
    c.rect(-w / 2, -h / 2, w, h, r=r, fill=fill, stroke=line, width=width)
    if light:
        c.rect(-w / 2 + width * 1.5, h / 2 - r - width, w - width * 3, r * 0.55, r=r * 0.27, fill=light, opacity=0.5)
    b = r + width + 1
    return sheet.add(name, c, box=(-w / 2 - width, -h / 2 - width, w / 2 + width, h / 2 + width), border=(b, b, b, b))


def button_disc(c, r, enabled, fill=None, shade=None, line=None):
    fill = fill or (H["button"] if enabled else H["off"])
    shade = shade or (H["button_shade"] if enabled else H["off_shade"])
    line = line or (H["button_line"] if enabled else H["off_line"])
    c.circle(0, -r * 0.08, r, fill=shade, stroke=line, width=OB)
    c.circle(0, r * 0.04, r * 0.9, fill=fill)
    c.ellipse(-r * 0.3, r * 0.45, r * 0.38, r * 0.2, fill=style.WHITE, opacity=0.45 if enabled else 0.2)
    return line


def arrow(c, x0, y0, x1, y1, col, w):
    a = math.atan2(y1 - y0, x1 - x0)
    c.line([(x0, y0), (x1 - math.cos(a) * w, y1 - math.sin(a) * w)], col, w)
    hx, hy = math.cos(a), math.sin(a)
    px, py = -hy, hx
    s = w * 1.6
    c.poly([(x1 + hx * s * 0.4, y1 + hy * s * 0.4), (x1 - hx * s + px * s, y1 - hy * s + py * s),
            (x1 - hx * s - px * s, y1 - hy * s - py * s)], fill=col, stroke=col, width=w * 0.4)


# --- skill icons, drawn in a box of about 40 x 40 around (0, 0) -----------------

def icon_group(c, col):
    c.circle(0, -10, 10, fill=col)
    c.circle(0, 9, 6.5, fill=col)
    arrow(c, -15, -6, -8, 10, col, 3.5)


def icon_ungroup(c, col):
    c.circle(-6, -10, 9.5, fill=col)
    c.circle(11, -12, 6.5, fill=col)
    arrow(c, -2, 8, 13, 0, col, 3.5)
    c.curve([(-8, 3), (-2, 10), (6, 12)], col, 3)


def icon_swallow(c, col):
    c.smooth([(-16, 6), (0, 10), (16, 6), (10, -8), (0, -12), (-10, -8)], fill=col)
    c.ellipse(0, -1, 8, 5, fill=H["button"])
    arrow(c, 0, 19, 0, 4, col, 3.5)


def icon_spit(c, col):
    c.smooth([(-16, 2), (0, 6), (16, 2), (10, -12), (0, -16), (-10, -12)], fill=col)
    c.ellipse(0, -5, 8, 5, fill=H["button"])
    arrow(c, 0, -2, 0, 18, col, 3.5)


def icon_kick(c, col):
    c.smooth([(-8, 16), (2, 16), (2, 0), (14, -4), (16, -12), (-8, -12)], fill=col, tension=0.3)
    for i in range(3):
        c.line([(-18, 8 - i * 8), (-12, 10 - i * 8)], col, 2.5)


def icon_legup(c, col):
    c.smooth([(-16, -4), (-10, -14), (10, -14), (16, -4), (8, -8), (-8, -8)], fill=col, tension=0.3)
    arrow(c, 0, -4, 0, 18, col, 3.5)


SKILLS = {
    "BotaoAgrupar": icon_group,
    "BotaoDesagrupar": icon_ungroup,
    "BotaoEngolir": icon_swallow,
    "BotaoCuspir": icon_spit,
    "BotaoChutar": icon_kick,
    "BotaoPezinho": icon_legup,
}


def icon_pause(c, col):
    c.rect(-11, -13, 8, 26, r=2.5, fill=col)
    c.rect(3, -13, 8, 26, r=2.5, fill=col)


def icon_restart(c, col):
    pts = arc_points(0, 0, 15, 60, 330, 16)
    c.line(pts, col, 5.5)
    x, y = pts[-1]
    c.poly([(x + 9, y + 2), (x - 6, y + 7), (x - 2, y - 8)], fill=col, stroke=col, width=2)


def icon_checkpoint(c, col):
    c.line([(-9, -17), (-9, 17)], col, 4.5)
    c.poly([(-8, 17), (15, 10), (-8, 2)], fill=col, stroke=col, width=2)
    pts = arc_points(2, -8, 8, 200, 470, 10)
    c.line(pts, col, 3.2)


def icon_map(c, col):
    c.poly([(-18, -12), (-6, -16), (6, -12), (18, -16), (18, 12), (6, 16), (-6, 12), (-18, 16)], fill=None, stroke=col, width=3.5)
    c.line([(-6, -16), (-6, 12)], col, 3)
    c.line([(6, -12), (6, 16)], col, 3)
    c.circle(12, 4, 3.5, fill=col)


def icon_exit(c, col):
    c.rect(-16, -16, 18, 32, r=3, fill=None, stroke=col, width=3.5)
    arrow(c, -4, 0, 18, 0, col, 4)


def icon_continue(c, col):
    c.poly([(-10, -16), (16, 0), (-10, 16)], fill=col, stroke=col, width=4)


def round_button(sheet, name, icon, r=30, enabled=True, fill=None, shade=None, line=None):
    c = Canvas()
    line = button_disc(c, r, enabled, fill, shade, line)
    icon(c, H["icon"] if enabled else H["off_line"])
    if not enabled:
        c.line([(-r * 0.62, -r * 0.62), (r * 0.62, r * 0.62)], H["off_line"], 4.5, opacity=0.8)
    return sheet.add(name, c, box=(-r - 3, -r - 5, r + 3, r + 3), origin=(0, -1))


# --- the selector wheel ------------------------------------------------------------

def face_badge(sheet, name, fig, col, highlighted):
    c = Canvas()
    r = 56
    if highlighted:
        c.circle(0, 0, r + 3, fill=style.WHITE, stroke=H["button"], width=8)
    else:
        c.circle(0, 0, r, fill=style.WHITE, stroke=col["line"], width=OB * 1.5)
    c.circle(0, 0, r - 8, fill=mix(col["body"], "#ffffff", 0.55))
    # the character, front on, cut at the badge's edge by being small enough
    scale = {"Tuxa": 1.3, "Druv": 1.12, "Qub": 1.4}[fig.name]
    with c.at(0, -40, sx=scale):
        fig.draw(c, fig.pose(view=0.0))
    return sheet.add(name, c, box=(-r - 8, -r - 8, r + 8, r + 8))


def line_tile(sheet, name, col):
    c = Canvas()
    c.rect(-8, -8, 16, 16, fill=col["line"])
    c.rect(-5, -8, 10, 16, fill=col["body"])
    c.circle(0, 0, 2.2, fill=style.WHITE, opacity=0.8)
    return sheet.add(name, c, box=(-8, -8, 8, 8))


def flat(sheet, name, w, h, fill="#ffffff", opacity=1.0):
    c = Canvas()
    c.rect(-w / 2, -h / 2, w, h, fill=fill, opacity=opacity)
    return sheet.add(name, c, box=(-w / 2, -h / 2, w / 2, h / 2))


# --- the candies -----------------------------------------------------------------

def draw_candy(c, kind):
    main, light = style.CANDY[kind]
    line = mix(main, "#000000", 0.55)
    w = 2.4
    if kind == "Lollypop":
        c.rect(-2, -30, 4, 26, r=2, fill="#fff8f0", stroke=line, width=w)
        c.circle(0, 6, 17, fill=main, stroke=line, width=w)
        pts = [(0, 6)]
        for i in range(40):
            a = i * 0.45
            rr = 1.2 + i * 0.36
            pts.append((math.cos(a) * rr, 6 + math.sin(a) * rr))
        c.curve(pts, light, 3.2)
    elif kind == "GummyBear":
        c.circle(-9, 18, 6, fill=main, stroke=line, width=w)
        c.circle(9, 18, 6, fill=main, stroke=line, width=w)
        c.ellipse(0, -10, 14, 17, fill=main, stroke=line, width=w)
        c.circle(0, 8, 12, fill=main, stroke=line, width=w)
        c.ellipse(0, -10, 8, 10, fill=light, opacity=0.6)
        c.circle(-4, 10, 1.8, fill=line)
        c.circle(4, 10, 1.8, fill=line)
    elif kind == "Banana":
        c.smooth([(-20, 14), (-8, -10), (14, -16), (22, -8), (10, -6), (-6, 2), (-14, 16)], fill=main, stroke=line, width=w)
        c.curve([(-12, 10), (-2, -6), (14, -11)], light, 3)
        c.rect(-23, 13, 6, 6, r=2, fill="#6b4a1f", stroke=line, width=w * 0.7)
    elif kind == "CupCake":
        c.poly([(-15, -4), (15, -4), (11, -24), (-11, -24)], fill="#ffd27a", stroke=line, width=w)
        for x in (-6, 0, 6):
            c.line([(x, -6), (x * 0.8, -22)], "#e0a840", 1.6)
        c.smooth([(-18, -4), (-16, 8), (-6, 16), (0, 22), (6, 16), (16, 8), (18, -4)], fill=main, stroke=line, width=w)
        c.circle(0, 23, 4.5, fill="#e8283c", stroke=line, width=w * 0.7)
        for x, y in ((-8, 4), (6, 8), (0, 0), (10, 0)):
            c.rect(x - 1.5, y - 0.7, 3, 1.4, fill=light)
    elif kind == "Strawberry":
        c.smooth([(0, -22), (-15, -2), (-15, 10), (0, 14), (15, 10), (15, -2)], fill=main, stroke=line, width=w)
        for x, y in ((-7, 2), (0, -6), (7, 2), (-4, -12), (4, -12), (0, 6)):
            c.ellipse(x, y, 1.2, 1.8, fill=light)
        c.poly([(-10, 14), (-4, 20), (0, 15), (4, 20), (10, 14), (0, 11)], fill="#4caf50", stroke=line, width=w * 0.8)
    elif kind == "Cake":
        c.rect(-18, -18, 36, 22, r=3, fill=main, stroke=line, width=w)
        c.rect(-18, -8, 36, 4, fill="#ffd0e0")
        c.smooth([(-19, 4), (19, 4), (19, 10), (10, 12), (0, 9), (-10, 12), (-19, 10)], fill=light, stroke=line, width=w)
        c.rect(-2, 10, 4, 10, r=1, fill="#7fd3f7", stroke=line, width=w * 0.7)
        c.ellipse(0, 23, 2.5, 4, fill="#ffcf40")


def candies():
    s = Sheet("Doces")
    for kind in style.CANDY:
        c = Canvas()
        draw_candy(c, kind)
        s.add(kind, c, box=(-32, -32, 32, 32))
    c = Canvas()
    for i, a in enumerate(range(0, 360, 30)):
        r0, r1 = 20, 34 if i % 2 == 0 else 28
        x0, y0 = math.cos(math.radians(a)) * r0, math.sin(math.radians(a)) * r0
        x1, y1 = math.cos(math.radians(a)) * r1, math.sin(math.radians(a)) * r1
        c.line([(x0, y0), (x1, y1)], "#fff6c0", 5, opacity=0.8)
    c.circle(0, 0, 22, fill="#fffbe0", opacity=0.45)
    s.add("CandyLuz", c, box=(-40, -40, 40, 40))
    return s


# --- the sheet -------------------------------------------------------------------

def make():
    s = Sheet("HUD")
    # the selection arrow, its tip at the origin
    c = Canvas()
    c.poly([(0, 0), (-13, 14), (-6, 14), (-6, 28), (6, 28), (6, 14), (13, 14)], fill=H["button"], stroke=H["button_line"], width=OB)
    c.poly([(-3, 16), (-3, 25), (1, 25), (1, 16)], fill=style.WHITE, opacity=0.6)
    s.add("Seta", c, origin=(0, 0))

    for name, icon in SKILLS.items():
        round_button(s, name, icon, enabled=True)
        round_button(s, name + "Off", icon, enabled=False)

    for fig, col in ((ch.TUXA, style.TUXA), (ch.DRUV, style.DRUV), (ch.QUB, style.QUB)):
        face_badge(s, fig.name + "Botao", fig, col, False)
        face_badge(s, fig.name + "BotaoMasc", fig, col, True)
        line_tile(s, "linha" + fig.name, col)
    flat(s, "transparente", 4, 4, opacity=0.0)

    # top bar and pause menu
    c = Canvas()
    w, h = 400, 80
    c.rect(-w / 2, -h / 2, w, h, fill=H["panel"])
    c.rect(-w / 2, -h / 2, w, 6, fill=H["panel_line"])
    c.rect(-w / 2, h / 2 - 10, w, 10, fill=H["panel_light"], opacity=0.6)
    s.add("BarraTopo", c, box=(-w / 2, -h / 2, w / 2, h / 2), border=(0, 0, 12, 8))
    panel("MenuPainel", s, 400, 300, 40, H["panel"], H["panel_line"], H["panel_light"], width=5)
    panel("PainelFinal", s, 400, 300, 40, H["panel"], H["panel_line"], H["panel_light"], width=5)
    panel("MinimapFundo", s, 120, 60, 22, mix(H["panel"], "#000000", 0.3), H["panel_line"])
    round_button(s, "BotaoPausa", icon_pause, r=28)
    round_button(s, "BotaoReiniciaLevel", icon_restart, r=30)
    round_button(s, "BotaoReiniciaCheck", icon_checkpoint, r=30)
    round_button(s, "BotaoMapaMundi", icon_map, r=30)
    round_button(s, "BotaoSai", icon_exit, r=30)
    round_button(s, "BotaoRestart", icon_restart, r=30)
    round_button(s, "BotaoContinue", icon_continue, r=30, fill=H["good"], shade="#3aa64a", line="#124a1c")
    panel("SliderTrilho", s, 60, 12, 6, "#161b27", "#0c0f16", width=2)
    c = Canvas()
    c.circle(0, -1, 22, fill=H["button_shade"], stroke=H["button_line"], width=OB)
    c.circle(0, 1, 18, fill=H["button"])
    c.ellipse(-6, 9, 7, 4, fill=style.WHITE, opacity=0.5)
    s.add("SliderBotao", c, box=(-25, -25, 25, 25))
    for name in ("TelaCinza", "TelaCinzaFinal", "PretoFade"):
        flat(s, name, 16, 16)

    # trophies and the record badge
    c = Canvas()
    c.circle(0, 0, 29, fill="#000000", opacity=0.25)
    c.line(arc_points(0, 0, 27, 0, 360, 24), style.WHITE, 3.5, opacity=0.9)
    s.add("TrofeuSlot", c, box=(-32, -32, 32, 32))
    c = Canvas()
    star = []
    for i in range(16):
        rr = 44 if i % 2 == 0 else 30
        a = math.radians(90 + i * 22.5)
        star.append((math.cos(a) * rr * 2.2, math.sin(a) * rr * 0.9))
    c.poly(star, fill="#ffd84d", stroke="#8a5a00", width=OB)
    s.add("NewRecord", c)
    c = Canvas()
    for i in range(12):
        a = math.radians(i * 30)
        c.poly([(0, 0), (math.cos(a - 0.12) * 120, math.sin(a - 0.12) * 120), (math.cos(a + 0.12) * 120, math.sin(a + 0.12) * 120)],
               fill="#fff2a8", opacity=0.75)
    c.circle(0, 0, 48, fill="#ffd84d", stroke="#8a5a00", width=OB)
    s.add("Comemoracao", c, box=(-124, -124, 124, 124))

    # the minimap
    c = Canvas()
    c.rect(-30, -20, 60, 40, r=6, fill=None, stroke=style.WHITE, width=4)
    s.add("MinimapCamera", c, box=(-33, -23, 33, 23), border=(9, 9, 9, 9))
    panel("MinimapSecao", s, 60, 40, 8, "#7a86a0", "#2a3142", width=2.5)
    panel("MinimapCaminho", s, 40, 10, 4, "#a5aec2", "#2a3142", width=2)
    flat(s, "MinimapVazio", 4, 4, opacity=0.0)
    cols = {1: style.TUXA, 2: style.DRUV, 4: style.QUB}
    forms = {"Tuxa": [1], "Druv": [2], "Qub": [4], "TuxaDruv": [2, 1], "TuxaQub": [4, 1], "DruvQub": [4, 2],
             "TuxaDruvQub": [4, 2, 1], "FatQub": [4]}
    for name, members in forms.items():
        c = Canvas()
        n = len(members)
        r = 10 if n == 1 else 8 if n == 2 else 6.5
        if name == "FatQub":
            r = 12
        for i, m in enumerate(members):
            y = (i - (n - 1) / 2) * r * 1.6
            c.circle(0, y, r, fill=cols[m]["body"], stroke=cols[m]["line"], width=2.2)
            c.circle(r * 0.35, y + r * 0.2, r * 0.28, fill=style.WHITE)
        s.add("Minimap" + name, c, box=(-14, -14, 14, 14))
    for mark, col in (("MinimapInicio", "#5fd16b"), ("MinimapFim", "#ffd84d")):
        c = Canvas()
        c.line([(-5, -12), (-5, 12)], "#1f2430", 3)
        c.poly([(-4, 12), (10, 7), (-4, 2)], fill=col, stroke="#1f2430", width=1.8)
        s.add(mark, c, box=(-14, -14, 14, 14))
    return [s, candies()]

"""The "Menus" sheet: the studio splash, the selector's backgrounds and
buttons, the world buttons, the level cards with their trophies and locks,
the settings drawer and its flags, the sugar meter, the pop-ups, and the
pictures of the intro movie and the credits. Buttons carry an icon, never a
word: their labels are texts of the language tables."""

import math

import characters as ch
import style
from sheet import Sheet
from svgkit import Canvas, arc_points, mix

H = style.HUD
OB = style.OUTLINE_BIG
CREAM, CREAM_D, BROWN = "#fff6e2", "#f0ddb4", "#5a3b14"


def add(s, name, c, w, h, border=None):
    return s.add(name, c, box=(-w / 2, -h / 2, w / 2, h / 2), border=border)


def pill(s, name, w, h, fill, shade, line, icon=None):
    c = Canvas()
    r = h / 2 - 4
    c.rect(-w / 2 + 3, -h / 2 + 2, w - 6, h - 6, r=r, fill=shade, stroke=line, width=OB * 1.3)
    c.rect(-w / 2 + 7, -h / 2 + 9, w - 14, h - 18, r=r - 4, fill=fill)
    c.rect(-w / 2 + 16, h / 2 - 26, w - 32, 10, r=5, fill=style.WHITE, opacity=0.4)
    if icon:
        icon(c)
    b = r + 8
    return add(s, name, c, w, h, border=(b, b, b, b))


def round_icon_button(s, name, size, icon, fill=H["button"], shade=H["button_shade"], line=H["button_line"]):
    c = Canvas()
    r = size / 2 - 4
    c.circle(0, -2, r, fill=shade, stroke=line, width=OB * 1.3)
    c.circle(0, 1, r * 0.88, fill=fill)
    c.ellipse(-r * 0.3, r * 0.45, r * 0.36, r * 0.18, fill=style.WHITE, opacity=0.45)
    icon(c, r)
    return add(s, name, c, size, size)


def panel(s, name, w, h, r, fill, line, band=None):
    c = Canvas()
    c.rect(-w / 2 + 3, -h / 2 + 3, w - 6, h - 6, r=r, fill=fill, stroke=line, width=OB * 1.6)
    if band:
        c.rect(-w / 2 + 16, h / 2 - r - 12, w - 32, r * 0.7, r=r * 0.35, fill=band)
    b = r + 10
    return add(s, name, c, w, h, border=(b, b, b, b))


# --- icons, drawn for a button of radius r --------------------------------------

def i_speaker(c, r):
    k = r / 40
    c.poly([(-22 * k, -9 * k), (-10 * k, -9 * k), (4 * k, -22 * k), (4 * k, 22 * k), (-10 * k, 9 * k), (-22 * k, 9 * k)], fill=H["icon"])
    for rr in (12, 22):
        c.line(arc_points(4 * k, 0, rr * k, -45, 45, 8), H["icon"], 4.5 * k)


def i_note(c, r):
    k = r / 40
    c.ellipse(-10 * k, -16 * k, 9 * k, 7 * k, fill=H["icon"])
    c.ellipse(16 * k, -10 * k, 9 * k, 7 * k, fill=H["icon"])
    c.poly([(-3 * k, -16 * k), (-3 * k, 22 * k), (23 * k, 28 * k), (23 * k, -10 * k), (19 * k, -10 * k), (19 * k, 20 * k),
            (1 * k, 15 * k), (1 * k, -16 * k)], fill=H["icon"])


def i_pad(c, r):
    k = r / 40
    c.rect(-26 * k, -13 * k, 52 * k, 26 * k, r=12 * k, fill=H["icon"])
    c.rect(-18 * k, -2 * k, 14 * k, 4 * k, fill=H["button"])
    c.rect(-13 * k, -7 * k, 4 * k, 14 * k, fill=H["button"])
    c.circle(12 * k, 3 * k, 3.5 * k, fill=H["button"])
    c.circle(19 * k, -4 * k, 3.5 * k, fill=H["button"])


def i_globe(c, r):
    k = r / 40
    c.circle(0, 0, 24 * k, fill=None, stroke=H["icon"], width=4.5 * k)
    c.ellipse(0, 0, 10 * k, 24 * k, fill=None, stroke=H["icon"], width=3.5 * k)
    c.line([(-24 * k, 0), (24 * k, 0)], H["icon"], 3.5 * k)


def i_back(c, r):
    k = r / 40
    c.poly([(-24 * k, 0), (0, 22 * k), (0, 9 * k), (22 * k, 9 * k), (22 * k, -9 * k), (0, -9 * k), (0, -22 * k)], fill=H["icon"])


def i_cross(c, r):
    k = r / 40
    c.line([(-15 * k, -15 * k), (15 * k, 15 * k)], H["icon"], 9 * k)
    c.line([(-15 * k, 15 * k), (15 * k, -15 * k)], H["icon"], 9 * k)


def i_cup(c, r):
    k = r / 40
    c.smooth([(-16 * k, 20 * k), (16 * k, 20 * k), (12 * k, 0), (0, -6 * k), (-12 * k, 0)], fill=H["icon"], tension=0.3)
    c.rect(-4 * k, -18 * k, 8 * k, 14 * k, fill=H["icon"])
    c.rect(-13 * k, -24 * k, 26 * k, 7 * k, r=2 * k, fill=H["icon"])
    for side in (-1, 1):
        c.line(arc_points(side * 16 * k, 10 * k, 8 * k, 90 - side * 90 - 60, 90 - side * 90 + 60, 6), H["icon"], 3.5 * k)


def i_heart(c, r):
    k = r / 40
    c.smooth([(0, -22 * k), (-22 * k, 0), (-20 * k, 14 * k), (-9 * k, 20 * k), (0, 10 * k), (9 * k, 20 * k), (20 * k, 14 * k),
              (22 * k, 0)], fill="#e8405a")


def i_gear(c, r):
    k = r / 40
    pts = []
    for i in range(32):
        a = math.radians(i * 11.25)
        rr = (24 if (i // 2) % 2 == 0 else 18) * k
        pts.append((math.cos(a) * rr, math.sin(a) * rr))
    c.poly(pts, fill=H["icon"])
    c.circle(0, 0, 8 * k, fill=H["button"])


def i_play(c, w):
    c.poly([(-22, -30), (32, 0), (-22, 30)], fill=style.WHITE, stroke="#124a1c", width=4)


# --- pictures ------------------------------------------------------------------

def flags(s):
    w, h = 80, 56
    def frame(c):
        c.rect(-w / 2 + 1, -h / 2 + 1, w - 2, h - 2, r=6, fill=None, stroke="#1f2430", width=3)

    c = Canvas()  # English: the crosses of a union flag
    c.rect(-40, -28, 80, 56, r=6, fill="#1f3f8f")
    for a in (1, -1):
        c.line([(-38, -26 * a), (38, 26 * a)], style.WHITE, 11)
        c.line([(-38, -26 * a), (38, 26 * a)], "#d7263d", 4)
    c.rect(-40, -8, 80, 16, fill=style.WHITE)
    c.rect(-9, -28, 18, 56, fill=style.WHITE)
    c.rect(-40, -5, 80, 10, fill="#d7263d")
    c.rect(-6, -28, 12, 56, fill="#d7263d")
    frame(c)
    add(s, "Flag-en", c, w, h)
    c = Canvas()  # Spanish
    c.rect(-40, -28, 80, 56, r=6, fill="#c8102e")
    c.rect(-40, -14, 80, 28, fill="#ffc400")
    frame(c)
    add(s, "Flag-es", c, w, h)
    c = Canvas()  # French
    c.rect(-40, -28, 80, 56, r=6, fill="#ef4135")
    c.rect(-40, -28, 27, 56, fill="#0055a4")
    c.rect(-13, -28, 26, 56, fill=style.WHITE)
    frame(c)
    add(s, "Flag-fr", c, w, h)
    c = Canvas()  # Portuguese
    c.rect(-40, -28, 80, 56, r=6, fill="#009c3b")
    c.poly([(0, 23), (34, 0), (0, -23), (-34, 0)], fill="#ffdf00")
    c.circle(0, 0, 12, fill="#002776")
    c.curve([(-12, -2), (0, 2), (12, -1)], style.WHITE, 2.5)
    frame(c)
    add(s, "Flag-pt", c, w, h)
    c = Canvas()  # Chinese
    c.rect(-40, -28, 80, 56, r=6, fill="#de2910")

    def star(cx, cy, r):
        pts = []
        for i in range(10):
            a = math.radians(90 + i * 36)
            rr = r if i % 2 == 0 else r * 0.4
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        c.poly(pts, fill="#ffde00")
    star(-24, 12, 9)
    for x, y in ((-10, 22), (-5, 15), (-5, 6), (-10, -1)):
        star(x, y, 3)
    frame(c)
    add(s, "Flag-zh", c, w, h)


def characters_group(c, x, y, k, poses=None):
    """The three friends side by side, feet on y."""
    poses = poses or {}
    for fig, dx in ((ch.QUB, -70), (ch.DRUV, 0), (ch.TUXA, 62)):
        with c.at(x + dx * k, y, sx=k):
            fig.draw(c, fig.pose(**poses.get(fig.name, {"view": 0.0})))


def backdrops(s):
    W, Hh = 1920, 1080
    c = Canvas()  # the cover: the lab floor and the three friends
    c.rect(-W / 2, -Hh / 2, W, Hh, fill="#bfe6f8")
    for i, x in enumerate(range(-960, 960, 240)):
        c.rect(x + 20, -200, 200, 300 + (i * 97) % 220, r=16, fill="#a6d4ec")
    c.rect(-W / 2, -Hh / 2, W, 300, fill=style.LAB["floor"])
    c.rect(-W / 2, -Hh / 2 + 280, W, 24, fill=style.LAB["floor_top"])
    characters_group(c, -520, -250, 5.0, {"Tuxa": {"view": 0.3, "arms": (-150, 150)}, "Qub": {"view": 0.2, "mouth": 0.6},
                                           "Druv": {"view": 0.2}})
    add(s, "CapaMenu", c, W, Hh)
    for name, top, bottom in (("FundoMenu", "#ffffff", "#f0e6cc"), ("FundoMundos", "#ffffff", "#d8e8f5"),
                              ("FundoFilme", "#3a3f4a", "#1a1d24")):
        c = Canvas()
        g = c.linear(0, Hh / 2, 0, -Hh / 2, [(0, top), (1, bottom)])
        c.rect(-W / 2, -Hh / 2, W, Hh, gradient=g)
        for i in range(14):
            x = -W / 2 + (i * 311) % W
            y = -Hh / 2 + (i * 173) % Hh
            c.circle(x, y, 40 + (i * 37) % 90, fill=style.WHITE, opacity=0.18)
        add(s, name, c, W, Hh)
    c = Canvas()  # the studio splash: our studio's lantern above its name (the name is a text)
    c.rect(-W / 2, -Hh / 2, W, Hh, fill="#fffdf6")
    with c.at(0, 230):
        c.rect(-70, -90, 140, 170, r=40, fill="#ffd24a", stroke="#5a3b0a", width=8)
        c.rect(-44, -60, 88, 110, r=30, fill="#fff6c0")
        c.smooth([(0, -40), (18, 0), (0, 30), (-18, 0)], fill="#ff8a3a")
        c.rect(-80, 74, 160, 22, r=11, fill="#5a3b0a")
        c.line(arc_points(0, 96, 40, 0, 180, 12), "#5a3b0a", 8)
        c.rect(-80, -104, 160, 22, r=11, fill="#5a3b0a")
    add(s, "SplashFundo", c, W, Hh)


def intro(s):
    w, h = 1800, 1000

    def frame(c, bg):
        c.rect(-w / 2, -h / 2, w, h, r=40, fill=bg)

    c = Canvas()  # once upon a time: the friends at home in the lab
    frame(c, "#cfe9f7")
    c.rect(-w / 2, -h / 2, w, 260, r=40, fill=style.LAB["floor"])
    characters_group(c, -60, -240, 5.0, {"Tuxa": {"view": 0.0}, "Qub": {"view": 0.0}, "Druv": {"view": 0.0}})
    add(s, "VideoIntroCena1", c, w, h)
    c = Canvas()  # the three of them
    frame(c, "#ffe7b8")
    for k, (fig, x) in enumerate(((ch.TUXA, -520), (ch.DRUV, 0), (ch.QUB, 520))):
        c.circle(x, 40, 230, fill=mix(({"Tuxa": style.TUXA, "Druv": style.DRUV, "Qub": style.QUB}[fig.name])["body"], "#ffffff", 0.6))
        with c.at(x, -170, sx=4.2 if fig is ch.TUXA else 3.6 if fig is ch.DRUV else 4.4):
            fig.draw(c, fig.pose(view=0.0, arms=(-150, 150)))
    add(s, "VideoIntroCena2", c, w, h)
    c = Canvas()  # caught
    frame(c, "#3d4660")
    characters_group(c, -120, -300, 4.6, {"Tuxa": {"view": 0.0, "eyes": "wide", "mouth": 0.7}, "Qub": {"view": 0.0, "eyes": "wide"},
                                          "Druv": {"view": 0.0, "eyes": "wide"}})
    for x in range(-600, 420, 60):
        c.line([(x, -420), (x, 300)], "#9aa6bf", 14)
    c.rect(-640, 280, 1080, 50, r=12, fill="#6f7c96")
    c.rect(-640, -440, 1080, 40, r=12, fill="#6f7c96")
    add(s, "VideoIntroCena3", c, w, h)
    c = Canvas()  # help them out: the way out
    frame(c, "#d9f2c8")
    c.rect(200, -400, 400, 640, r=30, fill="#2fae5a", stroke="#124a1c", width=12)
    c.poly([(300, -80), (500, 0), (300, 80)], fill=style.WHITE)
    characters_group(c, -420, -300, 4.6, {"Tuxa": {"view": 1.0, "arms": (-150, 150)}, "Qub": {"view": 1.0},
                                          "Druv": {"view": 1.0, "arms": (-30, 40)}})
    add(s, "VideoIntroCena4", c, w, h)
    for i, bg in enumerate(("#ffe7b8", "#d8e8f5", "#fce0ec")):
        c = Canvas()
        frame(c, bg)
        for n in range(12):
            a = n * 0.52 + i
            c.circle(math.cos(a) * 700, math.sin(a) * 380, 30 + (n * 13) % 40, fill=style.WHITE, opacity=0.5)
        characters_group(c, -40, -440, 3.6, {"Tuxa": {"view": 0.0, "arms": (-150, 150)}, "Qub": {"view": 0.0, "mouth": 0.5},
                                             "Druv": {"view": 0.0, "arms": (-150, 150)}})
        add(s, "CreditosCena%d" % (i + 1), c, w, h)


WORLDS = ((style.LAB, "lab", "Lab"), (style.SEWER, "sewer", "Esgoto"), (style.AIRPORT, "airport", "Aero"))


def world_window(c, pal, kind, w, h):
    """A world's button: a window on a corner of that world."""
    c.rect(-w / 2 + 4, -h / 2 + 4, w - 8, h - 8, r=30, fill=pal["sky"], stroke="#1f2430", width=OB * 2)
    c.rect(-w / 2 + 8, -h / 2 + 8, w - 16, 40, r=22, fill=pal["floor"])
    k = min(w / 400, h / 180)
    with c.at(0, 0, sx=k):
        if kind == "lab":
            for x in (-140, -60, 100):
                c.rect(x, -42, 40, 70, r=8, fill=pal["far"])
            c.rect(40, -42, 40, 30, r=6, fill=pal["glass"], stroke=pal["metal_line"], width=3)
        elif kind == "sewer":
            c.circle(-100, 10, 50, fill=pal["metal"], stroke=pal["metal_line"], width=4)
            c.circle(-100, 10, 34, fill="#1d241e")
        else:
            c.poly([(-120, 40), (60, 60), (140, 50), (60, 30)], fill=style.WHITE, stroke=pal["metal_line"], width=3)
            c.poly([(0, 52), (-40, 80), (-20, 80), (40, 56)], fill=style.WHITE, stroke=pal["metal_line"], width=3)
    if kind == "sewer":
        c.rect(-w / 2 + 8, -h / 2 + 8, w - 16, 24, r=12, fill=pal["water"])
    c.rect(-w / 2 + 20, h / 2 - 40, w - 40, 14, r=7, fill=style.WHITE, opacity=0.45)


def worlds_and_cards(s):
    for i, (pal, kind, prefix) in enumerate(WORLDS):
        c = Canvas()
        world_window(c, pal, kind, 400, 180)
        add(s, "Mundo%d" % (i + 1), c, 400, 180, border=(40, 40, 40, 40))
        c = Canvas()  # the square button of the world selector
        world_window(c, pal, kind, 280, 280)
        fig, k = ((ch.TUXA, 2.4), (ch.DRUV, 2.0), (ch.QUB, 1.6))[i]
        with c.at(50, -96, sx=k):
            fig.draw(c, fig.pose(view=0.0))
        add(s, "BotaoMundo" + prefix, c, 280, 280)
    c = Canvas()  # the padlock
    c.line(arc_points(0, 10, 24, 0, 180, 12), "#3a3f4a", 11)
    c.rect(-34, -40, 68, 56, r=10, fill="#ffc83a", stroke="#5a3b0a", width=OB * 1.3)
    c.circle(0, -8, 7, fill="#5a3b0a")
    c.rect(-3, -26, 6, 16, fill="#5a3b0a")
    add(s, "Cadeado", c, 80, 90)
    add(s, "CadeadoCartao", c, 80, 90)
    c = Canvas()  # the price tag
    c.rect(-53, -18, 106, 36, r=18, fill="#fff4f8", stroke="#8a3a5a", width=OB)
    c.rect(-42, -8, 18, 16, r=4, fill="#ffffff", stroke="#8a3a5a", width=2)
    add(s, "Preco", c, 110, 40, border=(20, 20, 18, 18))
    for name, w, h in (("Luz", 460, 240), ("GlowTras", 480, 260)):
        c = Canvas()
        for k, o in ((1.0, 0.2), (0.8, 0.3), (0.6, 0.4), (0.4, 0.55)):
            c.ellipse(0, 0, w / 2 * k, h / 2 * k, fill=style.WHITE, opacity=o)
        add(s, name, c, w, h)
    c = Canvas()  # the level card
    c.rect(-146, -126, 292, 252, r=34, fill=CREAM, stroke=BROWN, width=OB * 2)
    c.rect(-130, -110, 260, 140, r=24, fill=CREAM_D)
    c.rect(-124, 88, 248, 16, r=8, fill=style.WHITE, opacity=0.6)
    add(s, "Cartao", c, 300, 260, border=(44, 44, 44, 44))
    c = Canvas()  # a candy earned on a card (shown when it is)
    c.circle(0, 0, 26, fill="#ffd84d", stroke="#8a5a00", width=OB)
    c.poly([(0, 16), (5, 5), (16, 5), (7, -3), (10, -15), (0, -8), (-10, -15), (-7, -3), (-16, 5), (-5, 5)], fill=style.WHITE)
    add(s, "TrofeuCartao", c, 60, 60)


def buttons(s):
    round_icon_button(s, "BotaoSFX", 100, i_speaker)
    round_icon_button(s, "BotaoMusica", 100, i_note)
    round_icon_button(s, "BotaoServicos", 100, i_pad)
    round_icon_button(s, "BotaoIdioma", 100, i_globe)
    round_icon_button(s, "BotaoConfig", 120, i_gear)
    round_icon_button(s, "BotaoAchievements", 120, i_cup)
    round_icon_button(s, "BotaoSocial", 120, i_heart, fill="#ffffff", shade="#e6e6ee", line="#5a3a4a")
    round_icon_button(s, "BotaoVolta", 120, i_back)
    round_icon_button(s, "BotaoSair", 120, i_cross, fill="#ef5a5a", shade="#c03c3c", line="#5a1010")
    c = Canvas()  # the "off" mark over a settings button (tinted red by the drawer)
    c.circle(0, 0, 40, fill=None, stroke=style.WHITE, width=9)
    c.line([(-28, -28), (28, 28)], style.WHITE, 9)
    add(s, "Off", c, 90, 90)
    pill(s, "BotaoPlay", 380, 170, H["good"], "#3aa64a", "#124a1c")
    pill(s, "BotaoMovie", 220, 120, "#5fb8ef", "#3a8cc6", "#0f3a5a")
    pill(s, "BotaoCredito", 220, 120, "#b38cf0", "#8a62c8", "#35205a")
    pill(s, "ButtonYes", 240, 110, H["good"], "#3aa64a", "#124a1c")
    pill(s, "ButtonNotNow", 240, 110, "#5fb8ef", "#3a8cc6", "#0f3a5a")
    pill(s, "BotaoFecha", 240, 110, "#ef5a5a", "#c03c3c", "#5a1010")
    pill(s, "Unlock", 200, 70, H["button"], H["button_shade"], H["button_line"])
    pill(s, "Reset", 200, 70, "#ef5a5a", "#c03c3c", "#5a1010")
    pill(s, "BotaoComprar", 240, 110, H["button"], H["button_shade"], H["button_line"])
    pill(s, "BotaoVideo", 240, 110, "#5fb8ef", "#3a8cc6", "#0f3a5a")
    panel(s, "PainelRateUs", 900, 560, 48, CREAM, BROWN, CREAM_D)
    panel(s, "PainelPopup", 900, 560, 48, CREAM, BROWN, CREAM_D)
    c = Canvas()  # the strip behind the world buttons: white, the prefab tints it
    c.rect(-398, -98, 796, 196, r=60, fill=style.WHITE)
    add(s, "FundoBotoesMundos", c, 800, 200, border=(64, 64, 64, 64))
    # The pop-ups' buttons carry a text of the language tables, so they are
    # plain pills drawn at the size the pop-ups use.
    pill(s, "BotaoVerde", 220, 90, H["good"], "#3aa64a", "#124a1c")
    pill(s, "BotaoVermelho", 220, 90, "#ef5a5a", "#c03c3c", "#5a1010")
    c = Canvas()  # the round close button of a pop-up, its cross a text
    c.circle(0, -2, 36, fill="#c03c3c", stroke="#5a1010", width=OB * 1.3)
    c.circle(0, 1, 31, fill="#ef5a5a")
    c.ellipse(-11, 16, 13, 6, fill=style.WHITE, opacity=0.45)
    add(s, "BotaoFechar", c, 80, 80)
    c = Canvas()  # "leave the game": an open door and an arrow out of it
    c.rect(-56, -62, 80, 124, r=8, fill="#8a5a2e", stroke=BROWN, width=OB * 1.3)
    c.rect(-46, -52, 60, 104, r=4, fill="#2a1c10")
    c.poly([(-46, -52), (-6, -62), (-6, 62), (-46, 52)], fill="#c98d4f", stroke=BROWN, width=OB)
    c.circle(-14, 0, 5, fill="#ffd45c")
    c.line([(0, 0), (48, 0)], "#ef5a5a", 14)
    c.poly([(40, -22), (66, 0), (40, 22)], fill="#ef5a5a", stroke="#5a1010", width=2)
    add(s, "IconeSair", c, 140, 140)
    c = Canvas()  # "no video yet": a screen with a play sign and a clock
    c.rect(-62, -40, 110, 84, r=12, fill="#5fb8ef", stroke="#0f3a5a", width=OB * 1.3)
    c.poly([(-22, -18), (14, 2), (-22, 22)], fill=style.WHITE)
    c.circle(40, -36, 28, fill=style.WHITE, stroke="#3a2a10", width=OB * 1.3)
    c.line([(40, -36), (40, -20)], "#3a2a10", 5)
    c.line([(40, -36), (52, -40)], "#3a2a10", 5)
    add(s, "IconeVideoEspera", c, 140, 140)
    c = Canvas()  # "watch a video": the play sign, white on the video pill
    c.poly([(-14, -20), (22, 0), (-14, 20)], fill=style.WHITE, stroke="#0f3a5a", width=OB)
    add(s, "IconeVideo", c, 56, 56)
    c = Canvas()  # a heap of sugar cubes
    for x, y, a in ((-34, -32, -6), (30, -32, 8), (-2, 14, -3)):
        with c.at(x, y, rot=a):
            c.rect(-30, -30, 60, 60, r=10, fill=style.WHITE, stroke="#9ab0c8", width=OB * 1.2)
            c.rect(-22, 10, 44, 12, r=6, fill="#e8f1fb")
            for px, py in ((-12, -10), (8, -14), (-2, 2), (12, 4)):
                c.circle(px, py, 2.5, fill="#c7d7e8")
    c.poly([(50, 40), (56, 54), (70, 58), (56, 62), (50, 76), (44, 62), (30, 58), (44, 54)], fill="#ffd45c")
    add(s, "IconeAcucar", c, 160, 160)
    panel(s, "GavetaConfig", 130, 460, 40, "#3a4258", "#151a26")
    panel(s, "TelaLoading", 360, 120, 40, "#22262e", "#0b0d10")
    c = Canvas()  # the sugar meter: a jar of sugar cubes and the amount beside it
    c.rect(-117, -42, 234, 84, r=40, fill="#fff4f8", stroke="#8a3a5a", width=OB * 1.4)
    with c.at(-76, 0):
        c.rect(-26, -30, 52, 56, r=12, fill="#e8f6ff", stroke="#3a5a7a", width=OB)
        c.rect(-20, 26, 40, 10, r=4, fill="#ff9fba", stroke="#8a3a5a", width=2)
        for x, y in ((-10, -16), (8, -16), (-1, -1), (-12, 12), (10, 10)):
            c.rect(x - 7, y - 7, 14, 14, r=3, fill=style.WHITE, stroke="#9ab0c8", width=1.5)
    add(s, "SugarMeter", c, 240, 90, border=(44, 44, 40, 40))


def make():
    s = Sheet("Menus")
    backdrops(s)
    intro(s)
    worlds_and_cards(s)
    buttons(s)
    flags(s)
    return [s]

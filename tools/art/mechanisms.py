"""The "Mecanismos" sheet: every switch, door, elevator, crate, jail, belt,
claw, scale and water piece the levels use. Pictures are drawn at the size
the prefabs show them (their sprites' dimensions), so sliced and tiled ones
keep their edges; a name with a world prefix is that world's skin."""

import math

import style
from sheet import Sheet
from svgkit import Canvas, arc_points, mix

OB = style.OUTLINE_BIG
L = style.LAB
S = style.SEWER
A = style.AIRPORT
W = style.WOOD
METAL, METAL_D, METAL_L = L["metal"], L["metal_dark"], L["metal_line"]
RED, RED_D = "#ef4a3a", "#7a1410"
GREEN, GREEN_D = "#4fd865", "#135a20"
YELLOW = "#ffd24a"


def box(w, h, anchor="MiddleCenter"):
    """The picture box of a w x h sprite placed by an anchor, as (x0, y0, x1, y1)."""
    ax = {"Left": 0.0, "Center": 0.5, "Right": 1.0}
    ay = {"Lower": 0.0, "Middle": 0.5, "Upper": 1.0}
    for k in ("Lower", "Middle", "Upper"):
        if anchor.startswith(k):
            fy = ay[k]
            fx = ax[anchor[len(k):]]
    return (-fx * w, -fy * h, (1 - fx) * w, (1 - fy) * h)


def add(s, name, c, w, h, anchor="MiddleCenter", border=None):
    b = box(w, h, anchor)
    return s.add(name, c, box=b, origin=(0, 0), border=border)


def lamp(s, name, col, dark, w=16, h=16):
    c = Canvas()
    r = min(w, h) / 2 - 1
    c.ellipse(0, 0, w / 2 - 1, h / 2 - 1, fill=col, stroke=dark, width=1.6)
    c.ellipse(-r * 0.3, r * 0.3, r * 0.35, r * 0.25, fill=style.WHITE, opacity=0.7)
    add(s, name, c, w, h)


def glow(s, name, size=40):
    c = Canvas()
    for i, (r, o) in enumerate(((20, 0.25), (15, 0.35), (10, 0.5), (6, 0.7))):
        c.circle(0, 0, r * size / 40, fill=style.WHITE, opacity=o)
    add(s, name, c, size, size)


def switches(s):
    # the crank lever: a post with a slot, the handle, the lamps and glow
    c = Canvas()
    c.rect(-22, 0, 44, 26, r=6, fill=METAL_D, stroke=METAL_L, width=OB)
    c.rect(-14, 22, 28, 70, r=8, fill=METAL, stroke=METAL_L, width=OB)
    c.rect(-4, 30, 8, 56, r=4, fill=METAL_L)
    c.rect(-18, 4, 36, 6, r=3, fill=YELLOW)
    add(s, "Lab_ManivelaBase", c, 50, 100, "LowerCenter")
    for name, col in (("Lab_ManivelaManoplaAtiva", GREEN), ("Lab_ManivelaManoplaDes", RED)):
        c = Canvas()
        c.rect(-3.5, 0, 7, 58, r=3.5, fill="#d6dae2", stroke=METAL_L, width=2)
        c.circle(0, 61, 7.5, fill=col, stroke=mix(col, "#000000", 0.6), width=2)
        c.circle(-2.5, 63.5, 2.2, fill=style.WHITE, opacity=0.7)
        add(s, name, c, 18, 70, "LowerCenter")
    lamp(s, "manivelaElevador_LuzVerde", GREEN, GREEN_D)
    lamp(s, "manivelaElevador_LuzVerm", RED, RED_D)
    lamp(s, "manivelaLuzVerde", GREEN, GREEN_D, 14, 14)
    lamp(s, "manivelaLuzVermelha", RED, RED_D, 14, 14)
    lamp(s, "luzVerde", GREEN, GREEN_D, 14, 14)
    lamp(s, "luzVermelha", RED, RED_D, 14, 14)
    glow(s, "LuzAura")
    # the airport lever
    c = Canvas()
    c.rect(-22, 0, 44, 86, r=10, fill=A["metal"], stroke=A["metal_line"], width=OB)
    c.rect(-12, 30, 24, 46, r=6, fill=A["metal_dark"])
    c.rect(-3, 34, 6, 38, r=3, fill=A["metal_line"])
    add(s, "Aero_AlavancaBase", c, 50, 90, "LowerCenter")
    c = Canvas()
    c.rect(-25, 0, 50, 28, r=8, fill=A["accent"], stroke=A["metal_line"], width=OB)
    c.rect(-20, 18, 40, 5, r=2.5, fill=style.WHITE, opacity=0.5)
    add(s, "Aero_AlavancaFrente", c, 54, 30, "LowerCenter")
    for name, col in (("manivelaAlavancaVerdeOn", GREEN), ("manivelaAlavancaVermelhaOn", RED)):
        c = Canvas()
        c.rect(-3.5, 0, 7, 56, r=3.5, fill="#e8ecf2", stroke=A["metal_line"], width=2)
        c.rect(-7, 54, 14, 14, r=5, fill=col, stroke=mix(col, "#000000", 0.6), width=2)
        add(s, name, c, 16, 70, "LowerCenter")
    # the floor button: a plate with lamps, the red top that goes down
    c = Canvas()
    c.rect(-45, 0, 90, 8, r=3, fill=METAL_D, stroke=METAL_L, width=2)
    add(s, "Lab_BotaoFundo", c, 90, 8, "LowerCenter", border=(6, 6, 3, 3))
    c = Canvas()
    c.rect(-30, 0, 60, 4, r=2, fill=RED, stroke=RED_D, width=1.5)
    add(s, "Lab_BotaoBase", c, 60, 4, "LowerCenter", border=(4, 4, 1.5, 1.5))
    lamp(s, "Lab_BotaoLuzVermelha", RED, RED_D, 10, 6)
    lamp(s, "Lab_BotaoLuzVerde", GREEN, GREEN_D, 10, 6)
    c = Canvas()
    c.poly([(0, -7), (-7, 2), (-3, 2), (-3, 7), (3, 7), (3, 2), (7, 2)], fill=YELLOW, stroke="#6a4a00", width=1.5)
    add(s, "Lab_BotaoIndicador", c, 16, 16)
    # the pressure switch
    c = Canvas()
    c.rect(-50, 0, 100, 10, r=4, fill=METAL, stroke=METAL_L, width=2)
    for x in range(-40, 41, 10):
        c.line([(x, 3), (x + 4, 7)], METAL_D, 1.5)
    add(s, "Lab_PressaoBase", c, 100, 10, "LowerCenter", border=(8, 8, 4, 4))
    c = Canvas()
    c.rect(-9, -4, 18, 8, r=3, fill="#3a3020")
    add(s, "Lab_PressaoFundoLuz", c, 18, 8)
    lamp(s, "Lab_PressaoLuz", YELLOW, "#6a4a00", 10, 6)
    # the hand switch: a wall box with a crank
    c = Canvas()
    c.rect(-18, -25, 36, 50, r=6, fill=METAL, stroke=METAL_L, width=OB)
    c.circle(0, 2, 11, fill=METAL_D, stroke=METAL_L, width=2)
    c.line([(0, 2), (9, 12)], METAL_L, 4)
    c.circle(9, 12, 4, fill=YELLOW, stroke="#6a4a00", width=1.5)
    c.rect(-12, -20, 24, 6, r=3, fill=YELLOW)
    add(s, "Lab_Interruptor", c, 36, 50)
    # the tap and the valve (sewer pipes)
    pipe = S["metal"]
    for name in ("Esgoto_TorneiraCano", "Esgoto_RegistroCano"):
        c = Canvas()
        c.rect(-10, 0, 20, 80, r=3, fill=pipe, stroke=S["metal_line"], width=OB)
        c.rect(-12, 66, 24, 10, r=3, fill=S["metal_dark"], stroke=S["metal_line"], width=2)
        c.rect(-12, 2, 24, 8, r=3, fill=S["metal_dark"], stroke=S["metal_line"], width=2)
        add(s, name, c, 24, 80, "LowerCenter", border=(6, 6, 12, 12))
    for i, a in enumerate((0, 45, 90)):
        c = Canvas()
        with c.around(0, 0, rot=-a):
            c.rect(-23, -5, 46, 10, r=5, fill=RED, stroke=RED_D, width=2)
        c.circle(0, 0, 6, fill=S["metal_dark"], stroke=S["metal_line"], width=2)
        add(s, "Esgoto_TorneiraManopla%02d" % (i + 1), c, 50, 50)
    c = Canvas()
    c.circle(0, 0, 26, fill=None, stroke=RED_D, width=9)
    c.circle(0, 0, 26, fill=None, stroke=RED, width=5.5)
    for a in (0, 60, 120):
        x, y = math.cos(math.radians(a)) * 26, math.sin(math.radians(a)) * 26
        c.line([(-x, -y), (x, y)], RED_D, 6)
        c.line([(-x, -y), (x, y)], RED, 3)
    c.circle(0, 0, 7, fill=S["metal_dark"], stroke=S["metal_line"], width=2)
    add(s, "Esgoto_Registro", c, 60, 60)


def doors(s):
    stone, stone_d, stone_l = "#a39584", "#7d6f60", "#3e342a"
    c = Canvas()  # the stone door, a slab with blocks
    c.rect(-20, -100, 40, 200, r=5, fill=stone, stroke=stone_l, width=OB)
    for y in range(-80, 100, 40):
        c.line([(-18, y), (18, y)], stone_d, 2.5)
        c.line([(0 if (y // 40) % 2 else -8, y), (0 if (y // 40) % 2 else -8, y + 40)], stone_d, 2)
    add(s, "PortaPedra", c, 40, 200, border=(8, 8, 10, 10))
    # the sliding door (lab)
    c = Canvas()
    c.rect(-35, 0, 70, 220, r=6, fill=METAL_D, stroke=METAL_L, width=OB)
    c.rect(-27, 0, 54, 200, r=3, fill="#2a313b")
    for y in (40, 100, 160):
        c.rect(-31, y, 4, 12, fill=YELLOW)
    add(s, "Lab_PortaCorrerBatente", c, 70, 220, "LowerCenter", border=(14, 14, 24, 6))
    for name, h in (("Lab_PortaCorrer", 150), ("Lab_PortaCorrerBaixo", 100)):
        c = Canvas()
        c.rect(-25, 0, 50, h, r=4, fill=METAL, stroke=METAL_L, width=OB)
        c.rect(-17, h * 0.55, 34, h * 0.3, r=4, fill=L["glass"], stroke=METAL_L, width=2)
        for i in range(5):
            y = h * 0.08 + i * 8
            c.poly([(-22, y), (-12, y), (-2, y + 6), (-12, y + 6)], fill=YELLOW if i % 2 == 0 else "#2b2b2b")
        add(s, name, c, 50, h, "LowerCenter", border=(8, 8, 10, 10))
    # the gate (sluice): planks tiled sideways, its edge and its cover
    wood = W
    c = Canvas()
    c.rect(0, -15, 40, 30, fill=wood["fill"])
    c.rect(0, 9, 40, 4, fill=wood["light"])
    c.rect(0, -15, 40, 3, fill=wood["line"])
    c.rect(0, 12, 40, 3, fill=wood["line"])
    c.line([(39, -15), (39, 15)], wood["shade"], 2)
    c.circle(20, 0, 2.5, fill=wood["line"])
    s.add("Comporta", c, box=(0, -15, 40, 15), origin=(0, 0))
    c = Canvas()
    c.rect(0, -17, 30, 34, r=6, fill=wood["shade"], stroke=wood["line"], width=OB)
    c.rect(4, -10, 6, 20, r=3, fill=METAL_D)
    add(s, "ComportaPonta", c, 30, 34, "MiddleLeft")
    c = Canvas()
    c.rect(-40, -22, 40, 44, r=6, fill=S["metal"], stroke=S["metal_line"], width=OB)
    c.circle(-20, 0, 7, fill=S["metal_dark"], stroke=S["metal_line"], width=2)
    add(s, "ComportaTampa", c, 40, 44, "MiddleRight")
    # the drawbridge: planks and the tip
    c = Canvas()
    c.rect(0, -15, 30, 30, fill=wood["fill"])
    c.rect(0, -15, 30, 4, fill=wood["line"])
    c.rect(0, 11, 30, 4, fill=wood["line"])
    c.line([(29, -13), (29, 13)], wood["shade"], 2.5)
    c.rect(0, 6, 30, 4, fill=wood["light"], opacity=0.7)
    s.add("PonteTiled", c, box=(0, -15, 30, 15), origin=(0, 0))
    c = Canvas()
    c.rect(-20, -15, 20, 30, r=5, fill=wood["shade"], stroke=wood["line"], width=OB)
    c.circle(-10, 0, 3, fill=METAL_D)
    add(s, "PontePonta", c, 20, 30, "MiddleRight")
    # the gear
    c = Canvas()
    pts = []
    for i in range(40):
        a = math.radians(i * 9)
        r = 23 if (i // 2) % 2 == 0 else 18
        pts.append((math.cos(a) * r, math.sin(a) * r))
    c.poly(pts, fill="#b59a62", stroke="#4f3d18", width=2.2)
    c.circle(0, 0, 11, fill="#8c7440", stroke="#4f3d18", width=2)
    c.circle(0, 0, 4, fill="#4f3d18")
    add(s, "Engrenagem", c, 48, 48)


def elevators(s):
    c = Canvas()
    c.rect(-80, -10, 160, 20, r=5, fill=METAL, stroke=METAL_L, width=OB)
    c.rect(-74, 1, 148, 4, r=2, fill=YELLOW)
    add(s, "ElevadorBase", c, 160, 20, border=(12, 12, 8, 8))
    c = Canvas()  # one chain link, tiled downwards
    c.rect(-4, -14, 8, 14, r=4, fill=None, stroke=METAL_L, width=3)
    c.rect(-1.2, -18, 2.4, 8, fill=METAL_D)
    s.add("Corrente", c, box=(-5, -16, 5, 0), origin=(0, 0))
    for i in range(3):
        c = Canvas()
        c.rect(-85, -10, 170, 20, r=6, fill=METAL_D, stroke=METAL_L, width=OB)
        for x in (-70, 70):
            c.circle(x, 0, 17, fill=METAL, stroke=METAL_L, width=OB)
            for k in range(3):
                a = math.radians(i * 40 + k * 120)
                c.line([(x, 0), (x + math.cos(a) * 14, math.sin(a) * 14)], METAL_L, 3)
            c.circle(x, 0, 4, fill=METAL_L)
        add(s, "Roldana%02d" % (i + 1), c, 170, 40)
    # the cargo lift (airport)
    c = Canvas()
    c.rect(-10, 0, 20, 20, fill=None, stroke=A["metal_dark"], width=2.5)
    c.line([(-10, 0), (10, 20)], A["metal_dark"], 2)
    s.add("Aero_Grade", c, box=(-10, 0, 10, 20), origin=(0, 0))
    c = Canvas()
    c.rect(-90, -6, 180, 12, r=4, fill=A["metal_dark"], stroke=A["metal_line"], width=2)
    add(s, "Aero_GradeTopo", c, 180, 12, border=(8, 8, 4, 4))
    c = Canvas()
    c.rect(-13, 0, 26, 14, fill=A["metal"])
    c.rect(-13, 10, 26, 4, fill=A["warn"])
    c.line([(-13, 0), (13, 0)], A["metal_line"], 2)
    s.add("Aero_PlataformaMeio", c, box=(-13, 0, 13, 14), origin=(0, 0))
    for name, anchor, side in (("Aero_PlataformaEsquerda", "LowerRight", -1), ("Aero_PlataformaDireita", "LowerLeft", 1)):
        c = Canvas()
        x0 = -53 if side < 0 else 0
        c.rect(x0, 0, 53, 14, r=4, fill=A["metal"], stroke=A["metal_line"], width=2)
        c.rect(x0 + 2, 10, 49, 3, fill=A["warn"])
        add(s, name, c, 53, 14, anchor, border=(8, 8, 4, 4))
    c = Canvas()
    c.rect(-70, -9.5, 140, 19, r=4, fill="#24272c")
    add(s, "Aero_BuracoChao", c, 140, 19, border=(6, 6, 6, 6))
    c = Canvas()
    c.rect(-70, -3.5, 140, 7, r=2, fill=A["floor_top"], stroke=A["floor_line"], width=1.5)
    add(s, "Aero_BuracoChaoFrente", c, 140, 7, border=(4, 4, 3, 3))


def crates_and_jail(s):
    # the crate and barrel: clipped in halves when they break
    c = Canvas()
    c.rect(-24, -24, 48, 48, r=4, fill=W["fill"], stroke=W["line"], width=OB)
    c.rect(-19, -19, 38, 38, r=2, fill=None, stroke=W["shade"], width=3)
    c.line([(-17, -17), (17, 17)], W["shade"], 5)
    c.line([(-17, 15), (15, -17)], W["light"], 2, opacity=0.6)
    s.add("Caixa", c, box=(-26, -26, 26, 26))
    c = Canvas()
    c.rect(-20, -24, 40, 48, r=12, fill="#b8743a", stroke=W["line"], width=OB)
    for y in (-14, 14):
        c.rect(-21, y - 3, 42, 6, r=2, fill=METAL_D, stroke=W["line"], width=1.5)
    c.rect(-12, -20, 5, 40, r=2.5, fill=W["light"], opacity=0.5)
    s.add("Barril", c, box=(-26, -26, 26, 26))
    for name in ("CaixaSombra", "BarrilSombra"):
        c = Canvas()
        c.ellipse(0, 0, 26, 6, fill="#000000")
        s.add(name, c, box=(-28, -8, 28, 8))
    c = Canvas()
    c.rect(-20, -20, 40, 40, r=3, fill=W["shade"], stroke=W["line"], width=OB)
    c.line([(-16, 0), (16, 0)], W["line"], 2)
    c.line([(0, -16), (0, 16)], W["line"], 2)
    add(s, "Caixote", c, 40, 40)
    # the cage: bars in front, a roof and a floor
    for name, open_ in (("Lab_GaiolaFechada", False), ("Lab_GaiolaAberta", True)):
        c = Canvas()
        c.rect(-60, 0, 120, 10, r=3, fill=METAL_D, stroke=METAL_L, width=2)
        c.rect(-60, 128, 120, 12, r=4, fill=METAL_D, stroke=METAL_L, width=2)
        c.line([(0, 140), (0, 150)], METAL_L, 3)
        for i, x in enumerate(range(-52, 53, 13)):
            top = 128 if not open_ else 128
            bottom = 10 if not open_ else 100
            c.line([(x, bottom), (x, top)], METAL_L, 4.5)
            c.line([(x, bottom), (x, top)], METAL, 2.2)
        add(s, name, c, 120, 150, "LowerCenter")


def belts_and_claw(s):
    c = Canvas()
    c.rect(0, -10, 400, 20, r=8, fill="#3b3e45", stroke="#17191d", width=OB)
    for x in range(20, 400, 40):
        c.circle(x, 0, 5, fill="#6b6f78")
    s.add("Aero_EsteiraBase", c, box=(0, -10, 400, 10), origin=(0, 0), border=(14, 14, 8, 8))
    c = Canvas()
    c.rect(0, -5, 20, 10, fill="#2a2c31")
    c.poly([(4, -4), (12, 0), (4, 4)], fill=YELLOW)
    s.add("Aero_EsteiraSetas", c, box=(0, -5, 20, 5), origin=(0, 0))
    c = Canvas()
    c.rect(-20, 0, 40, 40, r=6, fill=A["metal_dark"], stroke=A["metal_line"], width=OB)
    c.rect(-13, 8, 26, 16, r=3, fill="#1c2430")
    add(s, "Aero_EsteiraAparelho", c, 40, 40, "LowerCenter")
    c = Canvas()
    c.circle(0, 0, 9, fill=A["metal"], stroke=A["metal_line"], width=2)
    c.line([(-6, 0), (6, 0)], A["metal_line"], 2.5)
    c.line([(0, -6), (0, 6)], A["metal_line"], 2.5)
    add(s, "Aero_EsteiraParafuso", c, 20, 20)
    c = Canvas()  # the suitcase that rides the belt
    c.rect(-19, -16, 38, 32, r=6, fill="#c0563c", stroke="#4a1a10", width=OB)
    c.rect(-7, 15, 14, 5, r=2, fill=None, stroke="#4a1a10", width=2.5)
    c.rect(-19, -2, 38, 5, fill=YELLOW)
    add(s, "Aero_MalaCarga", c, 40, 40)
    # the claw
    c = Canvas()
    c.rect(0, -8, 40, 16, fill=A["metal_dark"])
    c.rect(0, -8, 40, 3, fill=A["metal_line"])
    c.rect(0, 5, 40, 3, fill=A["metal_line"])
    c.circle(20, 0, 2.5, fill=A["metal_line"])
    s.add("Aero_GarraTrilho", c, box=(0, -8, 40, 8), origin=(0, 0))
    c = Canvas()
    c.rect(-45, -18, 90, 36, r=8, fill=A["accent"], stroke=A["metal_line"], width=OB)
    for x in (-28, 28):
        c.circle(x, 14, 8, fill=A["metal_dark"], stroke=A["metal_line"], width=2)
    add(s, "Aero_GarraCarro", c, 90, 36, border=(12, 12, 12, 12))
    c = Canvas()
    c.rect(-30, -20, 60, 40, r=12, fill=YELLOW, stroke="#6a4a00", width=OB)
    c.rect(-20, 4, 40, 8, r=4, fill=style.WHITE, opacity=0.4)
    c.circle(0, -8, 6, fill="#6a4a00")
    add(s, "Aero_GarraCorpo", c, 60, 40, border=(14, 14, 14, 14))
    for name, col in (("Aero_GarraDedo", "#d9b040"), ("Aero_GarraDedoFundo", "#a88424")):
        c = Canvas()
        c.smooth([(-4, 34), (4, 34), (5, 10), (1, 0), (-5, 4), (-3, 12)], fill=col, stroke="#5a4008", width=2)
        add(s, name, c, 10, 34, "LowerCenter")


def level_parts(s):
    for name, sx in (("SetaEsquerda", -1), ("SetaDireita", 1)):
        c = Canvas()
        c.circle(0, 0, 56, fill=YELLOW, stroke="#6a4a00", width=OB * 1.4)
        c.poly([(sx * 34, 0), (-sx * 4, 30), (-sx * 4, 12), (-sx * 30, 12), (-sx * 30, -12), (-sx * 4, -12), (-sx * 4, -30)],
               fill="#3a2a10")
        add(s, name, c, 120, 120)
    c = Canvas()  # the title board: planks hanging from two ropes
    c.line([(-260, 90), (-300, 200)], "#5a4020", 5)
    c.line([(260, 90), (300, 200)], "#5a4020", 5)
    c.rect(-360, -90, 720, 180, r=22, fill=W["fill"], stroke=W["line"], width=OB * 1.6)
    for y in (-30, 30):
        c.line([(-350, y), (350, y)], W["shade"], 3)
    for x, y in ((-330, 60), (330, 60), (-330, -60), (330, -60)):
        c.circle(x, y, 6, fill=METAL_D, stroke=W["line"], width=1.5)
    add(s, "PlacaTitulo", c, 720, 180, border=(40, 40, 40, 40))
    c = Canvas()
    c.circle(0, 0, 50, fill=YELLOW, stroke="#6a4a00", width=OB * 1.4)
    c.smooth([(-16, 14), (-14, 30), (0, 36), (14, 30), (16, 14), (6, 4), (5, -6), (-5, -6), (-6, 4)], fill="#3a2a10")
    c.circle(0, -20, 7, fill="#3a2a10")
    add(s, "BotaoDica", c, 110, 110)
    c = Canvas()
    c.rect(-450, -250, 900, 500, r=40, fill="#fbf3e0", stroke="#6a4a20", width=OB * 2)
    c.rect(-430, 190, 860, 36, r=18, fill="#f2e2bc")
    add(s, "PainelTutorial", c, 900, 500, border=(48, 48, 48, 48))
    c = Canvas()
    c.circle(0, 0, 36, fill=RED, stroke=RED_D, width=OB * 1.4)
    c.line([(-14, -14), (14, 14)], style.WHITE, 7)
    c.line([(-14, 14), (14, -14)], style.WHITE, 7)
    add(s, "BotaoFechaX", c, 80, 80)


def water(s):
    wa = style.WATER
    c = Canvas()  # the water edge wave
    pts = [(-40, 0)]
    for i in range(9):
        x = -40 + i * 10
        pts.append((x + 5, 6 if i % 2 == 0 else 3))
    pts.append((40, 0))
    c.smooth(pts + [(40, -6), (-40, -6)], fill=wa["foam"])
    s.add("BordaAgua", c, box=(-40, -8, 40, 8))
    c = Canvas()  # a splash drop
    c.smooth([(0, 14), (8, 0), (6, -8), (0, -11), (-6, -8), (-8, 0)], fill=wa["light"], stroke=wa["line"], width=1.5)
    c.ellipse(-2, -2, 2, 3, fill=style.WHITE, opacity=0.8)
    s.add("Gota", c, box=(-12, -14, 12, 16))
    c = Canvas()  # the water body: tiled, its surface at the top
    c.rect(0, 0, 80, 80, fill=wa["fill"], opacity=0.85)
    c.rect(0, 72, 80, 8, fill=wa["light"], opacity=0.9)
    c.ellipse(20, 40, 10, 3, fill=wa["light"], opacity=0.4)
    s.add("Agua", c, box=(0, 0, 80, 80), origin=(0, 0), border=(0, 0, 12, 0))
    c = Canvas()  # a jet column, tiled upwards
    c.rect(-14, 0, 28, 40, fill=wa["fill"], opacity=0.8)
    c.rect(-8, 0, 6, 40, fill=wa["foam"], opacity=0.7)
    c.rect(4, 0, 3, 40, fill=wa["light"], opacity=0.8)
    s.add("Jato", c, box=(-14, 0, 14, 40), origin=(0, 0))
    c = Canvas()  # the jet's foam top
    for x, y, r in ((-12, 6, 9), (0, 12, 12), (12, 6, 9), (-6, 0, 8), (6, 0, 8)):
        c.circle(x, y, r, fill=wa["foam"], stroke=wa["line"], width=1.5)
    s.add("JatoTopo", c, box=(-24, -10, 24, 26), origin=(0, 0))
    c = Canvas()  # the tank
    c.rect(-60, 0, 120, 140, r=12, fill=wa["light"], stroke=METAL_L, width=OB, opacity=0.5)
    c.rect(-60, 0, 120, 140, r=12, fill=None, stroke=METAL_L, width=OB)
    for y in (30, 70, 110):
        c.line([(-60, y), (-48, y)], METAL_L, 3)
    add(s, "TanqueAgua", c, 120, 140, "LowerCenter", border=(16, 16, 16, 16))
    c = Canvas()  # swamp water
    c.rect(0, 0, 80, 80, fill="#5f7f3a", opacity=0.9)
    c.rect(0, 70, 80, 10, fill="#8fb050")
    c.circle(24, 76, 5, fill="#a8c860")
    s.add("Pantano", c, box=(0, 0, 80, 80), origin=(0, 0), border=(0, 0, 12, 0))
    c = Canvas()  # the jet's nozzle in the floor
    c.rect(-24, 0, 48, 14, r=4, fill=S["metal"], stroke=S["metal_line"], width=OB)
    c.rect(-10, 12, 20, 6, r=2, fill=S["metal_dark"], stroke=S["metal_line"], width=2)
    add(s, "JatoBase", c, 48, 20, "LowerCenter")


def sewer_water(s):
    """The sewer's water pieces; the prefabs tint the water, so it is drawn
    light and the tint gives it its colour and its see-through."""
    line = S["metal_line"]
    c = Canvas()  # the flood's water: a light body under a bright surface
    c.rect(-50, -100, 100, 100, fill="#e6f2f0")
    c.rect(-50, -14, 100, 14, fill=style.WHITE)
    for x in (-30, 6, 32):
        c.line([(x - 8, -40 + x * 0.3), (x + 8, -40 + x * 0.3)], "#c8dcd8", 3)
    add(s, "Esgoto_Agua", c, 100, 100, "UpperCenter", border=(0, 0, 18, 0))
    add(s, "Esgoto_Pantano", c, 100, 100, "UpperCenter", border=(0, 0, 18, 0))
    c = Canvas()
    c.rect(-25, 0, 50, 50, fill="#e6f2f0")
    c.rect(-25, 42, 50, 8, fill=style.WHITE)
    s.add("Esgoto_TanqueAgua", c, box=(-25, 0, 25, 50), origin=(0, 0))
    for name, w, h in (("Esgoto_SombraJato", 80, 20), ("Esgoto_SombraJatoTampa", 140, 10)):
        c = Canvas()
        c.ellipse(0, 0, w / 2 - 1, h / 2 - 1, fill=style.WHITE, opacity=0.8)
        c.ellipse(0, 0, w / 2 - 6, h / 2 - 3, fill=style.WHITE)
        add(s, name, c, w, h, border=(w / 3, w / 3, 0, 0))
    c = Canvas()  # the manhole cover that the jet lifts
    c.rect(-70, -10, 140, 20, r=8, fill=S["metal"], stroke=line, width=OB)
    for x in range(-55, 60, 15):
        c.line([(x, -5), (x, 5)], S["metal_dark"], 3)
    add(s, "Esgoto_TampaBueiro", c, 140, 20, border=(12, 12, 8, 8))
    c = Canvas()  # the blocking boards, tiled upwards
    c.rect(-63, 0, 126, 30, fill=W["fill"])
    c.rect(-63, 0, 126, 4, fill=W["line"])
    c.rect(-63, 22, 126, 4, fill=W["light"], opacity=0.7)
    for x in (-45, 45):
        c.circle(x, 14, 3, fill=METAL_D)
    s.add("Esgoto_Bloqueio", c, box=(-63, 0, 63, 30), origin=(0, 0))
    c = Canvas()  # the tank
    c.rect(-38, -43, 76, 86, r=10, fill=S["metal"], stroke=line, width=OB)
    c.rect(-28, -30, 56, 56, r=6, fill="#1d241e", stroke=line, width=2)
    for x in (-30, 30):
        for y in (-36, 36):
            c.circle(x, y, 2.5, fill=S["metal_dark"])
    add(s, "Esgoto_Tanque", c, 80, 90, border=(14, 14, 14, 14))
    c = Canvas()  # the pipe the jet comes out of
    c.rect(-40, -16, 72, 32, r=4, fill=S["metal"], stroke=line, width=OB)
    c.rect(28, -20, 12, 40, r=4, fill=S["metal_dark"], stroke=line, width=OB)
    c.rect(-36, 6, 60, 5, r=2.5, fill=style.WHITE, opacity=0.35)
    add(s, "Esgoto_Cano", c, 80, 40, border=(12, 14, 12, 12))
    c = Canvas()  # the exit sign
    c.rect(-78, -28, 156, 56, r=12, fill="#2fae5a", stroke="#10401f", width=OB * 1.3)
    c.poly([(-50, -14), (-28, 0), (-50, 14)], fill=style.WHITE)
    c.rect(-20, -5, 80, 10, r=4, fill=style.WHITE)
    c.poly([(60, -14), (76, 0), (60, 14)], fill=style.WHITE)
    add(s, "PlacaSaida", c, 160, 60, border=(18, 18, 18, 18))


def scale(s):
    """The lab's scale: a pan on a post; the tall kind reads the load on a
    dial whose face turns from white to green, the compact kind on a bar the
    code stretches and tints (so the bar is white)."""
    c = Canvas()  # the pan
    c.rect(-90, -6, 180, 12, r=5, fill=METAL, stroke=METAL_L, width=OB)
    c.rect(-84, 1, 168, 3, r=1.5, fill=style.WHITE, opacity=0.5)
    add(s, "Lab_BalancaPrato", c, 180, 12, border=(12, 12, 5, 5))
    c = Canvas()  # the load bar's track
    c.rect(-80, -3, 160, 6, r=3, fill="#2a2f3a")
    add(s, "Lab_BalancaBarra", c, 160, 6, border=(4, 4, 3, 3))
    c = Canvas()  # the load bar itself
    c.rect(-80, -3, 160, 6, r=3, fill=style.WHITE)
    add(s, "Lab_BalancaBarraCor", c, 160, 6, border=(4, 4, 3, 3))
    c = Canvas()  # the post the dial stands on
    c.rect(-8, 0, 16, 150, r=4, fill=METAL_D, stroke=METAL_L, width=OB)
    c.rect(-4, 6, 3, 138, r=1.5, fill=style.WHITE, opacity=0.35)
    add(s, "Lab_BalancaPoste", c, 16, 150, "LowerCenter", border=(6, 6, 10, 10))
    c = Canvas()  # the dial's housing
    c.rect(-45, -45, 90, 90, r=22, fill=METAL_D, stroke=METAL_L, width=OB * 1.4)
    c.rect(-37, 24, 74, 8, r=4, fill=style.WHITE, opacity=0.3)
    add(s, "Lab_BalancaFundo", c, 90, 90)
    for name, face in (("Branco", "#f8f6ee"), ("Vermelho", "#ff8a7a"), ("Amarelo", "#ffe27a"), ("Verde", "#8fe88a")):
        c = Canvas()  # a dial face; the needle stands on its centre
        c.circle(0, 0, 37, fill=face, stroke=METAL_L, width=OB)
        for i in range(9):
            a = math.radians(200 - i * 27.5)
            r0 = 27 if i % 2 == 0 else 30
            c.line([(math.cos(a) * r0, math.sin(a) * r0), (math.cos(a) * 34, math.sin(a) * 34)], METAL_L, 2.5)
        c.circle(0, 0, 5, fill=METAL_L)
        add(s, "Lab_BalancaMostrador" + name, c, 76, 76)
    c = Canvas()  # the needle, drawn from its foot up
    c.poly([(-2, -18), (0, 18), (2, -18)], fill=RED, stroke=RED_D, width=0.6)
    add(s, "Lab_BalancaAgulha", c, 4, 36)


def ladder(s):
    """A wooden ladder: its foot, rungs tiled upwards, its top."""
    rail = W["shade"]
    c = Canvas()
    for x in (-13, 13):
        c.rect(x - 3, -10, 6, 20, r=2, fill=W["fill"], stroke=W["line"], width=1.5)
    c.rect(-13, -2, 26, 5, r=2, fill=W["light"], stroke=W["line"], width=1.2)
    add(s, "EscadaBaixo", c, 30, 20)
    c = Canvas()
    for x in (-13, 13):
        c.rect(x - 3, -15, 6, 30, fill=W["fill"], stroke=W["line"], width=1.5)
    c.rect(-11, -2, 22, 5, r=2, fill=W["light"], stroke=rail, width=1.2)
    add(s, "EscadaMeio", c, 30, 30)
    c = Canvas()
    for x in (-13, 13):
        c.rect(x - 3, -5, 6, 10, r=3, fill=W["fill"], stroke=W["line"], width=1.5)
    add(s, "EscadaCima", c, 30, 10)


def make():
    s = Sheet("Mecanismos")
    switches(s)
    doors(s)
    elevators(s)
    crates_and_jail(s)
    belts_and_claw(s)
    level_parts(s)
    water(s)
    sewer_water(s)
    scale(s)
    ladder(s)
    return [s]

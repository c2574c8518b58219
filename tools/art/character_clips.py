"""The clips of every character form, drawn frame by frame.

Each form's frames go to its own sheet (Tuxa_Anda01 ...) and its clips to a
clip library of the same name. The origin of every frame is the centre of
the form's collider (the character's transform); the feet stand half the
collider's height below it.

Timings follow what plays them:
- a walk cycle covers 4 strides (a foot slides 2 x stride on the ground per
  half cycle), so its rate is frames x speed / (4 x stride) and the feet do
  not slide at the game's walking speed;
- clips played once hold their last frame until the state moves on (a jump
  holds its landing pose until it lands);
- the kick raises "Hit" on the frame where the boot meets FatQub.
"""

import math

import characters as ch
from sheet import Library, Sheet
from svgkit import Canvas, lerp

WALK_SPEED = 100.0  # the characters' Speed in Characters.json
WALK_FRAMES = 8

# Bottom member first.
FORMS = {
    "Tuxa": [ch.TUXA],
    "Druv": [ch.DRUV],
    "Qub": [ch.QUB],
    "FatQub": [ch.FATQUB],
    "TuxaDruv": [ch.DRUV, ch.TUXA],
    "TuxaQub": [ch.QUB, ch.TUXA],
    "DruvQub": [ch.QUB, ch.DRUV],
    "TuxaDruvQub": [ch.QUB, ch.DRUV, ch.TUXA],
}

# How far the leaving member lands from the form (the forms' ungroup tables).
SPLIT_OFFSET = {"TuxaDruv": 50.0, "TuxaQub": 55.0, "DruvQub": 60.0, "TuxaDruvQub": 55.0}


def ease(t):
    return t * t * (3 - 2 * t)


class FormDrawer:
    def __init__(self, name, half_height):
        self.name = name
        self.members = FORMS[name]
        self.half = half_height

    def heights(self):
        """Feet height of each member when stacked."""
        hs = [0.0]
        for below in self.members[:-1]:
            hs.append(hs[-1] + ch.STAND_ON[below.name])
        return hs

    def frame(self, poses, offsets=None, rot=None, lift=None):
        """Draws the members with their poses; `offsets` moves members (dx,
        dy); `rot` turns a member about its middle; the bob of a member is
        carried to the ones above it."""
        c = Canvas()
        hs = self.heights()
        carry = 0.0
        offsets = offsets or [(0.0, 0.0)] * len(self.members)
        rot = rot or [0.0] * len(self.members)
        for i, (fig, pose) in enumerate(zip(self.members, poses)):
            dx, dy = offsets[i]
            y = hs[i] + carry + dy
            with c.at(dx, y):
                with c.around(0, fig.height * 0.5, rot=rot[i]):
                    fig.draw(c, pose)
            sq = pose.get("squash", 1.0)
            carry += pose.get("bob", 0.0) + (sq - 1.0) * (ch.STAND_ON.get(fig.name, 0.0))
        return c

    @property
    def bottom(self):
        return self.members[0]


def rider_pose(fig, phase=0.0, **kw):
    """An upper member keeping its balance."""
    a = 2 * math.pi * phase
    p = fig.pose(feet=[(-2.5, 0.0), (2.5, 0.0)], arms=(-55 + 8 * math.sin(a), 55 - 8 * math.sin(a)),
                 bob=0.6 * math.sin(a))
    p.update(kw)
    return p


def idle_pose(fig, i, n):
    a = 2 * math.pi * i / n
    return fig.pose(squash=1.0 + 0.025 * math.sin(a), eyes="closed" if i == n - 2 else "open",
                    sprout=3 * math.sin(a), arms=(-8 + 4 * math.sin(a), 8 - 4 * math.sin(a)))


def add_form(name, half_height, sheets):
    f = FormDrawer(name, half_height)
    sheet = Sheet(name)
    lib = Library(name)
    origin = (0.0, half_height)
    n_members = len(f.members)

    def put(clip, frames):
        names = []
        for i, c in enumerate(frames):
            names.append(sheet.add("%s_%s%02d" % (name, clip, i + 1), c, origin))
        return names

    def others(pose_fn):
        """Poses for the upper members built by pose_fn(member, index)."""
        return [pose_fn(m, k) for k, m in enumerate(f.members[1:], start=1)]

    # Parado: breathing, a blink.
    n = 6
    frames = []
    for i in range(n):
        poses = [idle_pose(f.bottom, i, n)] + others(lambda m, k: rider_pose(m, (i + k) / n, eyes="closed" if i == n - 2 else "open")
                                                   if n_members > 1 else None)
        frames.append(f.frame(poses))
    lib.clip("Parado", put("Parado", frames), fps=6)

    # Anda.
    b = f.bottom
    fps = round(WALK_FRAMES * WALK_SPEED / (4 * b.stride), 1)
    frames = []
    for i in range(WALK_FRAMES):
        ph = i / WALK_FRAMES
        bp = b.pose(**b.walk(ph))
        if b is ch.FATQUB or b is ch.QUB:
            bp["lean"] = 3 * math.sin(2 * math.pi * ph)
            bp["sprout"] = -6 * math.cos(2 * math.pi * ph)
        poses = [bp] + others(lambda m, k: rider_pose(m, ph * 2 + k * 0.25))
        frames.append(f.frame(poses))
    lib.clip("Anda", put("Anda", frames), fps=fps)

    # ViraFrenteLado: from facing the player to the side.
    frames = []
    for v in (0.0, 0.35, 0.7, 1.0):
        poses = [f.bottom.pose(view=v)] + others(lambda m, k: rider_pose(m, view=v))
        frames.append(f.frame(poses))
    lib.clip("ViraFrenteLado", put("ViraFrenteLado", frames), fps=16, wrap="Once")

    # Cai: arms up, legs apart, eyes wide.
    frames = []
    for i in range(4):
        s = 1 if i % 2 == 0 else -1
        def fall(m, k=0):
            return m.pose(arms=(-150 + 12 * s, 150 - 12 * s), feet=[(-m.stance - 2, 3 + s), (m.stance + 2, 3 - s)],
                          eyes="wide", mouth=0.35, ears=-20, sprout=12 * s, squash=1.04)
        frames.append(f.frame([fall(f.bottom)] + others(fall)))
    lib.clip("Cai", put("Cai", frames), fps=10)

    if n_members > 1:
        add_group_clips(f, name, lib, put)
    if name == "Tuxa":
        add_tuxa_clips(f, lib, put)
    elif name == "Druv":
        add_druv_clips(f, lib, put)
    elif name == "Qub":
        add_qub_clips(f, lib, put)
    elif name == "FatQub":
        add_fatqub_clips(f, lib, put)
    sheets.append((sheet, lib))


def add_group_clips(f, name, lib, put):
    n = len(f.members)
    hs = f.heights()

    def landing(top_from):
        """The members from index `top_from` up land on the one below."""
        frames = []
        steps = [(16.0, 1.0, 0.98, "wide"), (5.0, 1.1, 0.97, "wide"), (0.0, 0.82, 0.9, "closed"), (0.0, 1.06, 1.03, "open"),
                 (0.0, 1.0, 1.0, "open"), (0.0, 1.0, 1.0, "open")]
        for j, (dy, top_sq, bottom_sq, eyes) in enumerate(steps):
            poses, offs = [], []
            for k, m in enumerate(f.members):
                if k < top_from:
                    poses.append(m.pose(squash=bottom_sq) if k == 0 else rider_pose(m, squash=bottom_sq))
                    offs.append((0.0, 0.0))
                else:
                    arms = (-150, 150) if j == 4 else (-60, 60)
                    poses.append(rider_pose(m, squash=top_sq, eyes=eyes, arms=arms))
                    offs.append((-6.0 * dy / 16, dy))
            frames.append(f.frame(poses, offs))
        return frames

    if name == "TuxaDruvQub":
        lib.clip("AgrupaTuxa_DruvQub", put("AgrupaTuxa_DruvQub", landing(2)), fps=14, wrap="Once")
        lib.clip("AgrupaTuxaDruv_Qub", put("AgrupaTuxaDruv_Qub", landing(1)), fps=14, wrap="Once")
    else:
        lib.clip("Agrupa", put("Agrupa", landing(1)), fps=14, wrap="Once")

    ux = SPLIT_OFFSET[name]

    def hop(top_from, down, arc):
        """The members from `top_from` up hop forward by ux, ending `down`
        units lower (their feet on the ground for a split on the ground)."""
        frames = []
        ts = [None, 0.0, 0.2, 0.45, 0.7, 1.0, 1.0]
        for j, t in enumerate(ts):
            poses, offs, rots = [], [], []
            for k, m in enumerate(f.members):
                if k < top_from:
                    poses.append(m.pose(squash=0.96 if j == 1 else 1.0) if k == 0 else rider_pose(m))
                    offs.append((0.0, 0.0))
                    rots.append(0.0)
                    continue
                if t is None:
                    poses.append(rider_pose(m, squash=0.85, arms=(-30, -40)))
                    offs.append((0.0, 0.0))
                elif j == len(ts) - 1:
                    poses.append(m.pose(squash=0.92))
                    offs.append((ux, -down))
                else:
                    e = ease(t)
                    y = -down * e + arc * 4 * t * (1 - t)
                    up = j <= 2
                    poses.append(m.pose(arms=(-140, 150) if up else (-70, 90), eyes="wide" if up else "open",
                                        feet=[(-4, 4), (4, 2)] if up else [(-3, 0), (5, 0)], squash=1.06 if j == 1 else 1.0))
                    offs.append((ux * e, y))
                rots.append(-8.0 if t is not None and 0 < t < 1 else 0.0)
            frames.append(f.frame(poses, offs, rots))
        return frames

    top_height = hs[-1]
    if name == "TuxaDruvQub":
        lib.clip("DesagrupaChao", put("DesagrupaChao", hop(2, top_height, 22)), fps=14, wrap="Once")
        lib.clip("DesagrupaPlataforma", put("DesagrupaPlataforma", hop(2, 0, 18)), fps=14, wrap="Once")
        lib.clip("DesagrupaPlataformaTuxa_DruvQub", put("DesagrupaPlataformaTuxa_DruvQub", hop(2, 0, 18)), fps=14,
                 wrap="Once")
        lib.clip("DesagrupaPlataformaTuxaDruv_Qub", put("DesagrupaPlataformaTuxaDruv_Qub", hop(1, 0, 18)), fps=14,
                 wrap="Once")
    else:
        lib.clip("DesagrupaChao", put("DesagrupaChao", hop(1, top_height, 20)), fps=14, wrap="Once")
        lib.clip("DesagrupaPlataforma", put("DesagrupaPlataforma", hop(1, 0, 16)), fps=14, wrap="Once")


def add_tuxa_clips(f, lib, put):
    t = ch.TUXA
    # Lanca: shot out by a kick, rolled up, opening for the landing.
    frames = []
    for a in (0, -90, -180, -270):
        frames.append(f.frame([t.pose(squash=0.72, arms=(-200, 160), feet=[(-3, 5), (3, 6)], eyes="closed", ears=-40)],
                              [(0, 10)], [a]))
    frames.append(f.frame([t.pose(arms=(-120, 100), feet=[(-2, 3), (6, 4)], eyes="wide", mouth=0.5, ears=-30)], [(0, 6)], [-10]))
    frames.append(f.frame([t.pose(arms=(-150, 140), feet=[(-3, 0), (7, 1)], eyes="open", mouth=0.3, ears=-25)]))
    lib.clip("Lanca", put("Lanca", frames), fps=12, wrap="Once")

    # Escada: climbing, seen from behind.
    frames = []
    for i in range(4):
        s = 1 if i < 2 else -1
        k = 1.0 if i % 2 == 0 else 0.6
        frames.append(f.frame([t.pose(view=0.0, back=True, arms=(-165 * (k if s > 0 else 0.6), 165 * (k if s < 0 else 0.6)),
                                      feet=[(-4, 4 if s > 0 else 0), (4, 0 if s > 0 else 4)], bob=1.0 * k)]))
    lib.clip("Escada", put("Escada", frames), fps=8)

    # UsaManivela: turning a crank with both hands, leaning into it.
    frames = []
    for i in range(8):
        a = 360 * i / 8
        frames.append(f.frame([t.pose(arms=(60 + 40 * math.sin(math.radians(a)), 80 + 50 * math.cos(math.radians(a))),
                                      lean=4 + 3 * math.sin(math.radians(a)), eyes="squint" if i in (2, 3) else "open",
                                      feet=[(-6, 0), (4, 0)])]))
    lib.clip("UsaManivela", put("UsaManivela", frames), fps=10, wrap="Once")

    # Engolido: startled, then rolled up small as she is swallowed.
    frames = []
    for i, sq in enumerate((1.0, 0.95, 0.8, 0.66, 0.55)):
        frames.append(f.frame([t.pose(squash=sq, eyes="wide" if i < 3 else "closed", arms=(-150, 150) if i < 2 else (-200, 170),
                                      mouth=0.6 if i < 2 else 0.0, ears=-30 * i / 4, feet=[(-3, i), (3, i)])]))
    lib.clip("Engolido", put("Engolido", frames), fps=12, wrap="Once")

    # Pezinho: crouches, hands cupped low, and boosts.
    frames = []
    for sq, arms, eyes in ((0.9, (40, 55), "open"), (0.8, (60, 70), "squint"), (0.95, (120, 130), "squint"), (1.04, (150, 160), "open")):
        frames.append(f.frame([t.pose(squash=sq, arms=arms, eyes=eyes, feet=[(-6, 0), (5, 0)])]))
    lib.clip("Pezinho", put("Pezinho", frames), fps=12, wrap="Once")

    # Levanta: spat out flat on her back, up again with a shake.
    frames = []
    for rot, sq, eyes in ((80, 0.9, "closed"), (45, 0.85, "closed"), (15, 0.85, "open"), (0, 1.06, "open"), (0, 1.0, "open")):
        frames.append(f.frame([t.pose(squash=sq, eyes=eyes, arms=(-40, 40) if rot else (-10, 10))], rot=[rot]))
    lib.clip("Levanta", put("Levanta", frames), fps=10, wrap="Once")


def add_druv_clips(f, lib, put):
    d = ch.DRUV

    def jump_frames():
        return [
            f.frame([d.pose(squash=0.84, arms=(-40, -30), eyes="squint")]),
            f.frame([d.pose(squash=1.12, arms=(-150, -120), feet=[(-6, 1), (6, 0)])], [(0, 4)]),
            f.frame([d.pose(arms=(-160, 150), feet=[(-6, 8), (6, 9)], eyes="wide")], [(0, 8)]),
            f.frame([d.pose(squash=0.95, arms=(-120, 120), feet=[(-5, 10), (7, 10)], eyes="open")], [(0, 8)]),
            f.frame([d.pose(arms=(-80, 100), feet=[(-6, 4), (9, 3)], eyes="open")], [(0, 4)]),
            f.frame([d.pose(arms=(-60, 80), feet=[(-6, 1), (10, 0)], eyes="open")]),
        ]

    lib.clip("Pula01", put("Pula01", jump_frames()), fps=12, wrap="Once")
    # Chuta: wind-up, the boot meets FatQub (Hit), follow-through.
    kick = [((-6, 0), (6, 0), 0, "open"), ((-6, 0), (-8, 4), -6, "squint"), ((-6, 0), (-14, 9), -10, "squint"),
            ((-6, 0), (22, 14), 8, "wide"), ((-6, 0), (20, 18), 10, "open"), ((-6, 0), (10, 5), 4, "open"),
            ((-6, 0), (6, 0), 0, "open"), ((-6, 0), (6, 0), 0, "squint")]
    frames = [f.frame([d.pose(feet=[b, fr], lean=lean, eyes=eyes, arms=(-40 - lean * 3, 30 + lean * 3))])
              for b, fr, lean, eyes in kick]
    lib.clip("Chuta", put("Chuta", frames), fps=14, wrap="Once", events={3: "Hit"})
    # Engolido: caught by Qub's mouth, rolled up small.
    frames = []
    for i, sq in enumerate((1.0, 0.92, 0.78, 0.62, 0.52)):
        frames.append(f.frame([d.pose(squash=sq, eyes="wide" if i < 3 else "closed", arms=(-150, 150) if i < 2 else (-200, 170),
                                      mouth=0.6 if i < 2 else 0.0, feet=[(-6, i), (6, i)])]))
    lib.clip("Engolido", put("Engolido", frames), fps=12, wrap="Once")
    # Levanta: spat out on his back, up again.
    frames = []
    for rot, sq, eyes in ((80, 0.9, "closed"), (45, 0.85, "closed"), (15, 0.85, "open"), (0, 1.05, "open"), (0, 1.0, "open")):
        frames.append(f.frame([d.pose(squash=sq, eyes=eyes, arms=(-40, 40) if rot else (-10, 10))], rot=[rot]))
    lib.clip("Levanta", put("Levanta", frames), fps=10, wrap="Once")
    # PulaPezinho: a step onto Tuxa's hands and a high jump.
    frames = jump_frames()
    frames.insert(0, f.frame([d.pose(feet=[(-6, 0), (8, 5)], arms=(-30, 40))]))
    lib.clip("PulaPezinho", put("PulaPezinho", frames), fps=10, wrap="Once")


def add_qub_clips(f, lib, put):
    q = ch.QUB

    def swallow():
        steps = [(0.3, 1.0, 0, "open", False), (0.7, 1.03, 4, "open", False), (1.0, 1.06, 7, "wide", False),
                 (1.0, 1.06, 7, "wide", False), (0.5, 1.0, 3, "open", True), (0.0, 1.08, 0, "closed", True),
                 (0.0, 0.94, 0, "closed", True), (0.0, 1.0, 0, "open", False)]
        return [f.frame([q.pose(mouth=m, squash=sq, lean=lean, eyes=e, cheeks=cheeks)]) for m, sq, lean, e, cheeks in steps]

    lib.clip("EngoleTuxa", put("EngoleTuxa", swallow()), fps=12, wrap="Once")
    lib.clip("EngoleCaixa", put("EngoleCaixa", swallow()), fps=12, wrap="Once")
    steps = [(0.0, 1.06, -4, "closed", True), (1.0, 0.95, 8, "wide", False), (0.8, 0.98, 6, "open", False),
             (0.4, 1.0, 3, "open", False), (0.0, 1.0, 0, "closed", False), (0.0, 1.0, 0, "open", False)]
    frames = [f.frame([q.pose(mouth=m, squash=sq, lean=lean, eyes=e, cheeks=cheeks)]) for m, sq, lean, e, cheeks in steps]
    lib.clip("Cospe", put("Cospe", frames), fps=12, wrap="Once")


def add_fatqub_clips(f, lib, put):
    q = ch.FATQUB
    steps = [(0.0, 1.0, 0, 0, "open"), (0.0, 1.04, 3, -2, "squint"), (0.0, 1.08, 7, -4, "squint"), (0.5, 1.02, 9, 4, "wide"),
             (1.0, 0.94, 9, 9, "wide"), (1.0, 0.96, 4, 7, "open"), (0.3, 1.0, 0, 2, "open")]
    frames = [f.frame([q.pose(mouth=m, squash=sq, bulge=bulge, lean=lean, eyes=e)]) for m, sq, bulge, lean, e in steps]
    lib.clip("Vomita", put("Vomita", frames), fps=12, wrap="Once")

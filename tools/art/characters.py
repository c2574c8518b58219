"""The characters, the grouped forms and FatQub, with their clips.

Every figure is drawn facing right (the game mirrors it), feet on y = 0.
A pose is a dict of small numbers; each clip is a list of poses. Tuxa is
small and light (a slim bean with long ears), Druv mid-sized and sturdy (a
block with horns and boots), Qub large and round (a ball with a wide mouth
and a sprout); a grouped form draws its members stacked, the lighter on the
heavier's head.
"""

import math

import style
from svgkit import Canvas, lerp, mix

O = style.OUTLINE


def limb(c, pts, col, line, w):
    """A limb: a thick dark stroke under a thinner coloured one."""
    c.curve(pts, line, w + O * 1.4)
    c.curve(pts, col, w)


def eye(c, x, y, rx, ry, look=1.0, state="open", line="#000"):
    if state == "closed":
        c.curve([(x - rx, y), (x, y - ry * 0.4), (x + rx, y)], line, 1.4)
        return
    if state == "squint":
        c.line([(x - rx, y + ry * 0.3), (x + rx, y - ry * 0.1), (x - rx, y - ry * 0.5)], line, 1.4)
        return
    c.ellipse(x, y, rx, ry, fill=style.WHITE, stroke=line, width=1.1)
    pr = min(rx, ry) * (0.45 if state != "wide" else 0.3)
    c.circle(x + (rx - pr) * 0.55 * look, y - ry * 0.1, pr, fill=line)
    c.circle(x + (rx - pr) * 0.55 * look - pr * 0.35, y - ry * 0.1 + pr * 0.4, pr * 0.35, fill=style.WHITE)


def eyes_for(view, spread, near_shift, far_shift):
    """(x, width factor) of the near and far eye between the front (0) and
    the side (1) views."""
    near = lerp(spread, near_shift, view)
    far = lerp(-spread, far_shift, view)
    return [(far, lerp(1.0, 0.55, view)), (near, 1.0)]


# --- Tuxa ------------------------------------------------------------------------

def body_pose(p, stance, arms):
    """What every figure reads from a pose: view (0 front, 1 side), bob,
    squash, lean, the feet and the arms (back, front: degrees from hanging
    down, forward positive)."""
    return (p.get("view", 1.0), p.get("bob", 0.0), p.get("squash", 1.0), p.get("lean", 0.0),
            p.get("feet", [(-stance, 0.0), (stance, 0.0)]), p.get("arms", arms))


def draw_tuxa(c, p):
    col = style.TUXA
    v, bob, sq, lean, feet, arms = body_pose(p, 3.5, (-20.0, 20.0))
    hips = [(-3.5 * (1 - v) - 1.5 * v, 9 + bob), (3.5 * (1 - v) + 1.5 * v, 9 + bob)]
    # legs behind the body
    for (hx, hy), (fx, fy) in zip(hips, feet):
        limb(c, [(hx, hy), ((hx + fx) / 2, (hy + fy) / 2 + 1), (fx, fy + 1.5)], col["shade"], col["line"], 2.6)
        c.ellipse(fx + 1.6 * v, fy + 1.4, 3.6, 1.9, fill=col["shade"], stroke=col["line"], width=O * 0.8)
    with c.around(0, bob + 6, rot=-lean, sx=1 / math.sqrt(sq), sy=sq):
        with c.at(0, bob):
            if v >= 0.5:
                back_arm(c, (-12 * (1 - v) - 2 * v, 24), side_angle(arms[0], v, -1), 9, col, v)
            # ears, the back one first
            ear_tilt = p.get("ears", 0.0)
            for side, dx in ((-1, -4.5), (1, 4.5)):
                ex = lerp(dx, -2.5 + 2.0 * side, v)
                tilt = lerp(side * 12, -14 + side * 4, v) + ear_tilt
                with c.around(ex, 42, rot=-tilt):
                    c.ellipse(ex, 51, 3.8, 10.5, fill=col["body"], stroke=col["line"], width=O)
                    c.ellipse(ex, 51.5, 1.8, 7.5, fill=col["accent"])
            # the bean
            c.smooth([(0, 6), (11.5, 9), (14, 22), (11.5, 37), (0, 43), (-11.5, 37), (-14, 22), (-11.5, 9)],
                     fill=col["body"], stroke=col["line"], width=O)
            if p.get("back"):
                c.circle(0, 11, 4.5, fill=col["belly"], stroke=col["line"], width=O * 0.8)
            else:
                c.ellipse(lerp(0, 3.5, v), 17, 8.5, 9, fill=col["belly"])
                face(c, p, v, y=30, spread=5.2, near=8.0, far=2.6, rx=3.4, ry=4.4, line=col["line"], mouth_y=22.5,
                     mouth_w=3.5, blush=col["accent"])
            if v < 0.5:
                front_arm(c, (-12 * (1 - v) - 2 * v, 24), side_angle(arms[0], v, -1), 9, col, v)
            front_arm(c, (12 * (1 - v) + 3 * v, 24), side_angle(arms[1], v, 1), 9, col, v)
    extra = p.get("extra")
    if extra:
        extra(c, p)


def side_angle(angle, v, side):
    """Seen from the front an arm swings out to its own side; from the side,
    forward and back."""
    if abs(angle) > 90:  # raised: up and out to its side
        return lerp(side * abs(angle), angle, v)
    return lerp(side * (18 + abs(angle) * 0.5), angle, v)


def back_arm(c, shoulder, angle, length, col, v):
    sx, sy = shoulder
    a = math.radians(angle)
    hand = (sx + math.sin(a) * length, sy - math.cos(a) * length)
    limb(c, [(sx, sy), ((sx + hand[0]) / 2, (sy + hand[1]) / 2), hand], col["shade"], col["line"], 2.4)
    c.circle(hand[0], hand[1], 2.2, fill=col["shade"], stroke=col["line"], width=O * 0.7)


def front_arm(c, shoulder, angle, length, col, v, hand_r=2.3, w=2.4, fill=None):
    sx, sy = shoulder
    a = math.radians(angle)
    hand = (sx + math.sin(a) * length, sy - math.cos(a) * length)
    limb(c, [(sx, sy), ((sx + hand[0]) / 2, (sy + hand[1]) / 2), hand], fill or col["body"], col["line"], w)
    c.circle(hand[0], hand[1], hand_r, fill=fill or col["body"], stroke=col["line"], width=O * 0.7)


def face(c, p, v, y, spread, near, far, rx, ry, line, mouth_y, mouth_w, blush=None):
    state = p.get("eyes", "open")
    for x, k in eyes_for(v, spread, near, far):
        eye(c, x, y, rx * k, ry, look=lerp(0.0, 1.0, v), state=state, line=line)
    mx = lerp(0, near - 1.0, v)
    m = p.get("mouth", 0.0)
    if m > 0.05:
        c.ellipse(mx, mouth_y - m * 1.5, mouth_w * (0.7 + 0.3 * m), 1.2 + 2.8 * m, fill="#7a1f2b", stroke=line, width=1.0)
    else:
        c.curve([(mx - mouth_w, mouth_y + 0.6), (mx, mouth_y - 1.0), (mx + mouth_w, mouth_y + 0.6)], line, 1.2)
    if blush:
        bx = lerp(spread + 3, near + 3.5, v)
        c.ellipse(bx, y - ry - 0.6, 2.2, 1.2, fill=blush, opacity=0.7)


# --- Druv ------------------------------------------------------------------------

def draw_druv(c, p):
    col = style.DRUV
    v, bob, sq, lean, feet, arms = body_pose(p, 6.0, (-15.0, 15.0))
    hipy = 15 + bob
    hips = [(-7 * (1 - v) - 3 * v, hipy), (7 * (1 - v) + 3 * v, hipy)]
    for (hx, hy), (fx, fy) in zip(hips, feet):
        limb(c, [(hx, hy), ((hx + fx) / 2 + 1, (hy + fy) / 2), (fx, fy + 4)], col["shade"], col["line"], 5.0)
        # boots
        c.rect(fx - 6 + 2.5 * v, fy, 12 + 2 * v, 6.5, r=3, fill=col["boot"], stroke=col["line"], width=O)
        c.rect(fx - 5 + 2.5 * v, fy + 4.2, 10 + 2 * v, 1.6, r=0.8, fill="#6a5252")
    with c.around(0, hipy, rot=-lean, sx=1 / math.sqrt(sq), sy=sq):
        if v >= 0.5:
            back_arm(c, (-18 * (1 - v) - 4 * v, 29 + bob), side_angle(arms[0], v, -1), 13, col, v)
        with c.at(0, bob):
            # horns
            for side in (-1, 1):
                hx = lerp(side * 10, -3 + side * 6, v)
                c.poly([(hx - 4, 58), (hx + side * 1.5, 70), (hx + 4, 58)], fill=col["accent"], stroke=col["line"], width=O)
            c.rect(-18.5, 12, 37, 50, r=13, fill=col["body"], stroke=col["line"], width=O)
            c.rect(lerp(-11, -7, v), 16, lerp(22, 22, v), 20, r=9, fill=col["belly"])
            # the brow band
            c.rect(-18.5 + 1.2, 49, 37 - 2.4, 6, r=3, fill=col["shade"])
            face(c, p, v, y=44, spread=7.0, near=11.0, far=3.5, rx=4.2, ry=4.6, line=col["line"], mouth_y=34,
                 mouth_w=4.5)
            # brows
            state = p.get("eyes", "open")
            for x, k in eyes_for(v, 7.0, 11.0, 3.5):
                tilt = 1.5 if state in ("open", "wide") else 2.2
                c.line([(x - 4 * k, 50.5 + tilt), (x + 4 * k, 50.0 - tilt * 0.5)], col["line"], 2.0)
        if v < 0.5:
            front_arm(c, (-18 * (1 - v) - 4 * v, 29 + bob), side_angle(arms[0], v, -1), 13, col, v, hand_r=4.0, w=4.5)
        front_arm(c, (18 * (1 - v) + 4 * v, 29 + bob), side_angle(arms[1], v, 1), 13, col, v, hand_r=4.0, w=4.5)
    extra = p.get("extra")
    if extra:
        extra(c, p)


# --- Qub -------------------------------------------------------------------------

def draw_qub(c, p, fat=False):
    col = style.QUB
    v = p.get("view", 1.0)
    bob = p.get("bob", 0.0)
    sq = p.get("squash", 1.0)
    lean = p.get("lean", 0.0)
    rx, ry = (39.0, 28.5) if fat else (29.0, 23.5)
    cy = ry + 2.0
    feet = p.get("feet", [(-11.0, 0.0), (11.0, 0.0)] if not fat else [(-16.0, 0.0), (16.0, 0.0)])
    for fx, fy in feet:
        c.ellipse(fx + 2 * v, fy + 2.6, 6.5, 3.2, fill=col["shade"], stroke=col["line"], width=O)
    with c.around(0, 0, rot=-lean, sx=1 / math.sqrt(sq), sy=sq):
        with c.at(0, bob):
            # sprout
            sway = p.get("sprout", 0.0)
            top = cy + ry
            with c.around(lerp(0, -4, v), top - 1, rot=-10 - sway):
                sx0 = lerp(0, -4, v)
                c.line([(sx0, top - 2), (sx0 + 1, top + 6)], col["line"], 3.2)
                c.line([(sx0, top - 2), (sx0 + 1, top + 6)], col["accent"], 1.6)
                c.smooth([(sx0 + 1, top + 6), (sx0 + 6, top + 11), (sx0 + 12, top + 9), (sx0 + 6, top + 5)],
                         fill=col["accent"], stroke=col["line"], width=O * 0.8)
                c.smooth([(sx0 + 1, top + 6), (sx0 - 4, top + 10), (sx0 - 8, top + 7), (sx0 - 3, top + 4)],
                         fill=col["accent"], stroke=col["line"], width=O * 0.8)
            c.ellipse(0, cy, rx, ry, fill=col["body"], stroke=col["line"], width=O)
            c.ellipse(lerp(0, 5, v), cy - ry * 0.42, rx * 0.62, ry * 0.45, fill=col["belly"])
            if fat:
                # what was swallowed shows as a round bulge
                c.ellipse(lerp(0, 4, v), cy - 4 + p.get("bulge", 0.0), 13, 11, fill=mix(col["belly"], col["body"], 0.35))
                for side in (-1, 1):
                    c.ellipse(lerp(side * 22, 20 + side * 6, v), cy + 2, 5, 3, fill="#ff9f8a", opacity=0.55)
            eyes_y = cy + ry * 0.45
            face_qub(c, p, v, cy, rx, ry, eyes_y, fat)
    extra = p.get("extra")
    if extra:
        extra(c, p)


def face_qub(c, p, v, cy, rx, ry, eyes_y, fat):
    col = style.QUB
    state = p.get("eyes", "open")
    spread, near, far = (10.0, 19.0, 8.0) if not fat else (12.0, 25.0, 11.0)
    for x, k in eyes_for(v, spread, near, far):
        eye(c, x, eyes_y, 4.6 * k, 5.4, look=lerp(0, 1, v), state=state, line=col["line"])
    m = p.get("mouth", 0.0)
    mx = lerp(0, rx * 0.55, v)
    my = cy - ry * 0.05
    mw = lerp(rx * 0.62, rx * 0.42, v)
    if m > 0.05:
        h = 2 + m * ry * 0.85
        c.smooth([(mx - mw, my + 1), (mx, my + 2.5), (mx + mw, my + 1), (mx + mw * 0.6, my - h * 0.8), (mx, my - h),
                  (mx - mw * 0.6, my - h * 0.8)], fill=col["mouth"], stroke=col["line"], width=O)
        c.ellipse(mx, my - h * 0.75, mw * 0.55, h * 0.28, fill=col["tongue"])
    else:
        c.curve([(mx - mw, my + 2), (mx - mw * 0.4, my - 2.2), (mx + mw * 0.4, my - 2.2), (mx + mw, my + 2)], col["line"], 1.8)
        if p.get("cheeks"):
            for side in (-1, 1):
                c.ellipse(mx + side * mw * 1.05, my + 1.5, 4.5, 3.5, fill=col["body"], stroke=col["line"], width=O * 0.8)


# --- poses -----------------------------------------------------------------------

def walk_pose(phase, stride, lift, bob_amp, arm_amp, feet_x=(0.0, 0.0)):
    a = 2 * math.pi * phase
    f1 = (feet_x[1] + stride * math.cos(a), lift * max(0.0, -math.sin(a)))
    f0 = (feet_x[0] - stride * math.cos(a), lift * max(0.0, math.sin(a)))
    return {
        "feet": [f0, f1],
        "bob": bob_amp * abs(math.sin(a)) - bob_amp * 0.3,
        "arms": (arm_amp * math.cos(a), -arm_amp * math.cos(a)),
    }


class Figure:
    """One character as the clips see it: its drawing, its gait and where the
    feet stand."""

    def __init__(self, name, draw, stride, lift, bob, arm, stance, height):
        self.name, self.draw, self.stride, self.lift = name, draw, stride, lift
        self.bob, self.arm, self.stance, self.height = bob, arm, stance, height

    def pose(self, **kw):
        p = {"feet": [(-self.stance, 0.0), (self.stance, 0.0)]}
        p.update(kw)
        return p

    def walk(self, phase):
        return walk_pose(phase, self.stride, self.lift, self.bob, self.arm, (-self.stance * 0.3, self.stance * 0.3))


TUXA = Figure("Tuxa", draw_tuxa, stride=7.0, lift=4.0, bob=1.6, arm=30, stance=3.5, height=43)
DRUV = Figure("Druv", draw_druv, stride=8.0, lift=5.0, bob=1.8, arm=28, stance=6.0, height=62)
QUB = Figure("Qub", lambda c, p: draw_qub(c, p), stride=6.0, lift=3.5, bob=1.6, arm=0, stance=11.0, height=50)
FATQUB = Figure("FatQub", lambda c, p: draw_qub(c, p, fat=True), stride=5.0, lift=2.5, bob=1.2, arm=0, stance=16.0,
                height=59)

# Where a member stands on the one below it (its feet's height).
STAND_ON = {"Druv": 61.0, "Qub": 48.0}

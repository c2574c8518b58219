"""A tiny vector toolkit for the game's pictures.

Shapes are drawn in world units with y up, under a stack of affine
transforms, and written as plain SVG that the engine's rasteriser reads
(paths, fills, strokes and linear gradients only: no text, filters, masks or
references besides gradients). Curves are kept as cubic Bezier segments so
that a transform moves their control points and the bounding box is known.
"""

import math

KAPPA = 0.5522847498


class Matrix:
    """Affine map x' = a x + c y + e, y' = b x + d y + f."""

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, e=0.0, f=0.0):
        self.m = (a, b, c, d, e, f)

    def __mul__(self, o):
        a, b, c, d, e, f = self.m
        A, B, C, D, E, F = o.m
        return Matrix(a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e, b * E + d * F + f)

    def apply(self, p):
        a, b, c, d, e, f = self.m
        x, y = p
        return (a * x + c * y + e, b * x + d * y + f)

    def scale_factor(self):
        a, b, c, d, _, _ = self.m
        return math.sqrt(abs(a * d - b * c))

    @staticmethod
    def translate(x, y):
        return Matrix(e=x, f=y)

    @staticmethod
    def rotate(deg, cx=0.0, cy=0.0):
        r = math.radians(deg)
        co, si = math.cos(r), math.sin(r)
        return Matrix.translate(cx, cy) * Matrix(co, si, -si, co) * Matrix.translate(-cx, -cy)

    @staticmethod
    def scale(sx, sy=None, cx=0.0, cy=0.0):
        sy = sx if sy is None else sy
        return Matrix.translate(cx, cy) * Matrix(sx, 0, 0, sy) * Matrix.translate(-cx, -cy)


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    """Mixes two '#rrggbb' colours."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(lerp(x, y, t)) for x, y in zip(a, b))


class Path:
    """Segments in local units: ('M', p), ('L', p), ('C', p1, p2, p), ('Z',)."""

    def __init__(self):
        self.segs = []

    def move(self, x, y):
        self.segs.append(("M", (x, y)))
        return self

    def line(self, x, y):
        self.segs.append(("L", (x, y)))
        return self

    def curve(self, x1, y1, x2, y2, x, y):
        self.segs.append(("C", (x1, y1), (x2, y2), (x, y)))
        return self

    def quad(self, qx, qy, x, y):
        px, py = self.last()
        return self.curve(px + 2 / 3 * (qx - px), py + 2 / 3 * (qy - py), x + 2 / 3 * (qx - x), y + 2 / 3 * (qy - y), x, y)

    def close(self):
        self.segs.append(("Z",))
        return self

    def last(self):
        for s in reversed(self.segs):
            if s[0] != "Z":
                return s[-1]
        return (0.0, 0.0)

    def transformed(self, m):
        out = Path()
        for s in self.segs:
            out.segs.append((s[0],) + tuple(m.apply(p) for p in s[1:]))
        return out

    def points(self):
        for s in self.segs:
            for p in s[1:]:
                yield p


def ellipse_path(cx, cy, rx, ry):
    k = KAPPA
    p = Path().move(cx + rx, cy)
    p.curve(cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry)
    p.curve(cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy)
    p.curve(cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry)
    p.curve(cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy)
    return p.close()


def rect_path(x, y, w, h, r=0.0):
    r = max(0.0, min(r, w / 2, h / 2))
    p = Path()
    if r <= 0:
        return p.move(x, y).line(x + w, y).line(x + w, y + h).line(x, y + h).close()
    k = KAPPA * r
    p.move(x + r, y).line(x + w - r, y)
    p.curve(x + w - r + k, y, x + w, y + r - k, x + w, y + r).line(x + w, y + h - r)
    p.curve(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h).line(x + r, y + h)
    p.curve(x + r - k, y + h, x, y + h - r + k, x, y + h - r).line(x, y + r)
    p.curve(x, y + r - k, x + r - k, y, x + r, y)
    return p.close()


def poly_path(points, closed=True):
    p = Path().move(*points[0])
    for q in points[1:]:
        p.line(*q)
    return p.close() if closed else p


def smooth_path(points, closed=True, tension=0.5):
    """A Catmull-Rom curve through the points, as cubic segments."""
    n = len(points)
    p = Path().move(*points[0])
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else p2
        t = tension / 3 * 2
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 2, p1[1] + (p2[1] - p0[1]) * t / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 2, p2[1] - (p3[1] - p1[1]) * t / 2)
        p.curve(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    return p.close() if closed else p


def arc_points(cx, cy, r, a0, a1, steps=12, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(math.radians(lerp(a0, a1, i / steps))), cy + ry * math.sin(math.radians(lerp(a0, a1, i / steps))))
            for i in range(steps + 1)]


class Shape:
    def __init__(self, path, fill, stroke, width, opacity, cap, gradient):
        self.path, self.fill, self.stroke, self.width = path, fill, stroke, width
        self.opacity, self.cap, self.gradient = opacity, cap, gradient


class Canvas:
    """Collects shapes in world units (y up) and writes them as an SVG whose
    picture box is their bounds (or a fixed box)."""

    def __init__(self):
        self.shapes = []
        self.stack = [Matrix()]
        self.gradients = []

    # --- transforms ---------------------------------------------------------
    @property
    def m(self):
        return self.stack[-1]

    def push(self, m=None):
        self.stack.append(self.m * (m or Matrix()))
        return self

    def pop(self):
        self.stack.pop()
        return self

    class _Scope:
        def __init__(self, canvas, m):
            self.canvas, self.matrix = canvas, m

        def __enter__(self):
            self.canvas.push(self.matrix)
            return self.canvas

        def __exit__(self, *exc):
            self.canvas.pop()

    def at(self, x=0.0, y=0.0, rot=0.0, sx=1.0, sy=None):
        m = Matrix.translate(x, y)
        if rot:
            m = m * Matrix.rotate(rot)
        if sx != 1.0 or (sy is not None and sy != 1.0):
            m = m * Matrix.scale(sx, sy)
        return Canvas._Scope(self, m)

    def around(self, cx, cy, rot=0.0, sx=1.0, sy=None):
        """Rotates or scales about a point."""
        m = Matrix.translate(cx, cy)
        if rot:
            m = m * Matrix.rotate(rot)
        if sx != 1.0 or (sy is not None and sy != 1.0):
            m = m * Matrix.scale(sx, sy)
        return Canvas._Scope(self, m * Matrix.translate(-cx, -cy))

    # --- shapes -----------------------------------------------------------
    def draw(self, path, fill=None, stroke=None, width=0.0, opacity=1.0, cap="round", gradient=None):
        w = width * self.m.scale_factor()
        self.shapes.append(Shape(path.transformed(self.m), fill, stroke, w, opacity, cap, gradient))
        return self

    def ellipse(self, cx, cy, rx, ry, **kw):
        return self.draw(ellipse_path(cx, cy, rx, ry), **kw)

    def circle(self, cx, cy, r, **kw):
        return self.draw(ellipse_path(cx, cy, r, r), **kw)

    def rect(self, x, y, w, h, r=0.0, **kw):
        return self.draw(rect_path(x, y, w, h, r), **kw)

    def poly(self, points, closed=True, **kw):
        return self.draw(poly_path(points, closed), **kw)

    def smooth(self, points, closed=True, tension=0.5, **kw):
        return self.draw(smooth_path(points, closed, tension), **kw)

    def line(self, points, stroke, width, opacity=1.0, cap="round"):
        return self.draw(poly_path(points, closed=False), None, stroke, width, opacity, cap)

    def curve(self, points, stroke, width, opacity=1.0, cap="round", tension=0.5):
        return self.draw(smooth_path(points, closed=False, tension=tension), None, stroke, width, opacity, cap)

    def linear(self, x0, y0, x1, y1, stops):
        """A linear gradient in the current frame; returns its id for `gradient`."""
        gid = "g%d" % len(self.gradients)
        self.gradients.append((gid, self.m.apply((x0, y0)), self.m.apply((x1, y1)), stops))
        return gid

    # --- output -----------------------------------------------------------
    def bounds(self):
        xs, ys = [], []
        for s in self.shapes:
            pad = s.width / 2 if s.stroke else 0.0
            for x, y in s.path.points():
                xs += [x - pad, x + pad]
                ys += [y - pad, y + pad]
        if not xs:
            return (0.0, 0.0, 1.0, 1.0)
        return (min(xs), min(ys), max(xs), max(ys))

    def svg(self, box=None, margin=1.0):
        """The SVG text and the box (x0, y0, x1, y1) it shows, in world units.
        Without a box the bounds grown by `margin` and rounded out to whole
        units are used."""
        if box is None:
            x0, y0, x1, y1 = self.bounds()
            box = (math.floor(x0 - margin), math.floor(y0 - margin), math.ceil(x1 + margin), math.ceil(y1 + margin))
        x0, y0, x1, y1 = box
        w, h = x1 - x0, y1 - y0

        def pt(p):
            return "%s %s" % (fmt(p[0] - x0), fmt(y1 - p[1]))

        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">' % (fmt(w), fmt(h), fmt(w), fmt(h))]
        if self.gradients:
            out.append("<defs>")
            for gid, a, b, stops in self.gradients:
                out.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">' % (
                    gid, fmt(a[0] - x0), fmt(y1 - a[1]), fmt(b[0] - x0), fmt(y1 - b[1])))
                for off, col in stops:
                    out.append('<stop offset="%s" stop-color="%s"/>' % (fmt(off), col))
                out.append("</linearGradient>")
            out.append("</defs>")
        for s in self.shapes:
            d = []
            for seg in s.path.segs:
                if seg[0] == "Z":
                    d.append("Z")
                else:
                    d.append(seg[0] + " " + " ".join(pt(p) for p in seg[1:]))
            attrs = ['d="%s"' % " ".join(d)]
            if s.gradient:
                attrs.append('fill="url(#%s)"' % s.gradient)
            else:
                attrs.append('fill="%s"' % (s.fill or "none"))
            if s.stroke and s.width > 0:
                attrs.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="%s"' % (s.stroke, fmt(s.width), s.cap))
            if s.opacity < 1:
                attrs.append('opacity="%s"' % fmt(s.opacity))
            out.append("<path %s/>" % " ".join(attrs))
        out.append("</svg>")
        return "\n".join(out) + "\n", box


def fmt(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s

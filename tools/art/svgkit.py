"""Small SVG drawing kit for Lumera's art: shading, a three-quarter projection, soft shadows.

Everything it writes stays inside what SDL2_image's SVG reader draws: paths, strokes, linear and
radial gradients. No text, no clip paths, no filters.
"""

import math

OUTLINE = "#14202e"


def _hex(c):
    c = c.lstrip("#")
    return [int(c[i : i + 2], 16) for i in (0, 2, 4)]


def _css(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def light(c, f):
    """Mixes a colour towards white by f (0..1)."""
    r = _hex(c)
    return _css([v + (255 - v) * f for v in r])


def dark(c, f):
    """Darkens a colour by f (0..1)."""
    r = _hex(c)
    return _css([v * (1 - f) for v in r])


def mix(a, b, f):
    ra, rb = _hex(a), _hex(b)
    return _css([x + (y - x) * f for x, y in zip(ra, rb)])


def f2(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts(points):
    return " ".join("%s,%s" % (f2(x), f2(y)) for x, y in points)


class Svg:
    def __init__(self, w, h, sw=3.0, view=None):
        self.w, self.h = w, h
        self.view = view or (0, 0, w, h)
        self.sw = sw  # default outline width
        self.defs = []
        self.body = []
        self.n = 0

    # ----- plumbing -----
    def to_px(self, x, y):
        """Where a drawing coordinate lands in the picture's own pixels."""
        vx, vy, vw, vh = self.view
        return [round((x - vx) * self.w / vw, 2), round((y - vy) * self.h / vh, 2)]

    def _id(self, p):
        self.n += 1
        return "%s%d" % (p, self.n)

    def lin(self, stops, x1=0, y1=0, x2=1, y2=0, user=False):
        gid = self._id("l")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = "".join(
            '<stop offset="%s" stop-color="%s"%s/>'
            % (f2(o), c, "" if a >= 1 else ' stop-opacity="%s"' % f2(a))
            for o, c, a in [(st + (1,))[:3] for st in stops]
        )
        c = (lambda v: f2(v)) if user else (lambda v: f2(v * 100) + "%")
        self.defs.append(
            '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
            % (gid, c(x1), c(y1), c(x2), c(y2), units, s)
        )
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        s = "".join(
            '<stop offset="%s" stop-color="%s"%s/>'
            % (f2(o), c, "" if a >= 1 else ' stop-opacity="%s"' % f2(a))
            for o, c, a in [(st + (1,))[:3] for st in stops]
        )
        c = (lambda v: f2(v)) if user else (lambda v: f2(v * 100) + "%")
        self.defs.append(
            '<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s"%s>%s</radialGradient>'
            % (gid, c(cx), c(cy), c(r), c(fx), c(fy), units, s)
        )
        return "url(#%s)" % gid

    def _style(self, fill, stroke, sw, opacity, extra=""):
        a = ' fill="%s"' % (fill or "none")
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
                OUTLINE if stroke is True else stroke,
                f2(self.sw if sw is None else sw),
            )
        if opacity is not None and opacity < 1:
            a += ' opacity="%s"' % f2(opacity)
        return a + extra

    def raw(self, s):
        self.body.append(s)

    # ----- shapes -----
    def poly(self, p, fill, stroke=True, sw=None, opacity=None):
        self.body.append("<polygon points=\"%s\"%s/>" % (pts(p), self._style(fill, stroke, sw, opacity)))

    def line(self, p, stroke=True, sw=None, opacity=None):
        self.body.append("<polyline points=\"%s\"%s/>" % (pts(p), self._style(None, stroke, sw, opacity)))

    def path(self, d, fill, stroke=True, sw=None, opacity=None):
        self.body.append('<path d="%s"%s/>' % (d, self._style(fill, stroke, sw, opacity)))

    def rect(self, x, y, w, h, fill, stroke=True, r=0, sw=None, opacity=None):
        rr = ' rx="%s" ry="%s"' % (f2(r), f2(r)) if r else ""
        self.body.append(
            '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>'
            % (f2(x), f2(y), f2(w), f2(h), rr, self._style(fill, stroke, sw, opacity))
        )

    def ellipse(self, cx, cy, rx, ry, fill, stroke=True, sw=None, opacity=None):
        self.body.append(
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>'
            % (f2(cx), f2(cy), f2(rx), f2(ry), self._style(fill, stroke, sw, opacity))
        )

    def circle(self, cx, cy, r, fill, stroke=True, sw=None, opacity=None):
        self.ellipse(cx, cy, r, r, fill, stroke, sw, opacity)

    def shadow(self, cx, cy, rx, ry, strength=0.38):
        """A soft ground shadow: a radial gradient that fades to nothing, nudged to the lower right."""
        g = self.rad([(0, "#0b1320", strength), (0.55, "#0b1320", strength * 0.7), (1, "#0b1320", 0)])
        self.ellipse(cx + rx * 0.08, cy + ry * 0.1, rx, ry, g, stroke=False)

    def glow(self, cx, cy, r, color, strength=0.8):
        g = self.rad([(0, color, strength), (0.4, color, strength * 0.5), (1, color, 0)])
        self.circle(cx, cy, r, g, stroke=False)

    def shine(self, cx, cy, rx, ry, a=0.55):
        """A soft highlight from the upper-left light."""
        g = self.rad([(0, "#ffffff", a), (1, "#ffffff", 0)])
        self.ellipse(cx, cy, rx, ry, g, stroke=False)

    def group(self, transform=None, opacity=None):
        a = ""
        if transform:
            a += ' transform="%s"' % transform
        if opacity is not None:
            a += ' opacity="%s"' % f2(opacity)
        self.body.append("<g%s>" % a)

    def end(self):
        self.body.append("</g>")

    def text(self):
        d = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return (
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%g %g %g %g">%s%s</svg>\n'
            % (self.w, self.h, *[float(v) for v in self.view], d, "".join(self.body))
        )


class Iso:
    """The three-quarter projection of buildings and units: x right, y away from the viewer, z up.

    Depth is foreshortened and leans a little to the right, so a box shows its top, its front and
    its right side; the light comes from the upper left, so the top is brightest and the right side
    darkest.
    """

    def __init__(self, svg, ox, oy, depth=0.55, lean=0.32):
        self.s, self.ox, self.oy, self.depth, self.lean = svg, ox, oy, depth, lean

    def p(self, x, y, z=0.0):
        return (self.ox + x + self.lean * y, self.oy - self.depth * y - z)

    def box(self, x0, x1, y0, y1, z0, z1, color, top=None, sw=None, right=None, front=None):
        s, p = self.s, self.p
        rc = right or dark(color, 0.32)
        s.poly([p(x1, y0, z0), p(x1, y1, z0), p(x1, y1, z1), p(x1, y0, z1)], rc, sw=sw)
        fx0, fy0 = p(x0, y0, z1)
        fx1, fy1 = p(x1, y0, z0)
        fg = front or s.lin([(0, light(color, 0.12)), (1, dark(color, 0.06))])
        s.rect(fx0, fy0, fx1 - fx0, fy1 - fy0, fg, sw=sw)
        s.poly([p(x0, y0, z1), p(x1, y0, z1), p(x1, y1, z1), p(x0, y1, z1)], top or light(color, 0.3), sw=sw)
        return (fx0, fy0, fx1, fy1)

    def front_rect(self, x0, x1, y, z0, z1):
        """Screen rectangle of a patch on a front face (at depth y): x, y, w, h."""
        ax, ay = self.p(x0, y, z1)
        bx, by = self.p(x1, y, z0)
        return ax, ay, bx - ax, by - ay

    def windows(self, x0, x1, y, z0, z1, cols, rows, color="#9fe3ff", frame=None, sw=None):
        s = self.s
        gx = (x1 - x0) / cols
        gz = (z1 - z0) / rows
        for i in range(cols):
            for j in range(rows):
                wx, wy, ww, wh = self.front_rect(
                    x0 + gx * (i + 0.22), x0 + gx * (i + 0.78), y, z0 + gz * (j + 0.2), z0 + gz * (j + 0.8)
                )
                g = s.lin([(0, light(color, 0.5)), (1, color)], 0, 0, 1, 1)
                s.rect(wx, wy, ww, wh, g, sw=sw if sw is not None else s.sw * 0.6, r=1)

    def cyl(self, cx, cy, r, z0, z1, color, top=None, sw=None, ry=None):
        s = self.s
        ry = r * self.depth if ry is None else ry
        bx, by = self.p(cx, cy, z0)
        tx, ty = self.p(cx, cy, z1)
        g = s.lin([(0, light(color, 0.25)), (0.35, color), (1, dark(color, 0.38))])
        d = "M%s,%s L%s,%s A%s,%s 0 0 0 %s,%s L%s,%s A%s,%s 0 0 0 %s,%s Z" % (
            f2(tx - r), f2(ty), f2(bx - r), f2(by), f2(r), f2(ry), f2(bx + r), f2(by),
            f2(tx + r), f2(ty), f2(r), f2(ry), f2(tx - r), f2(ty),
        )
        s.path(d, g, sw=sw)
        s.ellipse(tx, ty, r, ry, top or light(color, 0.3), sw=sw)
        return tx, ty

    def dome(self, cx, cy, r, z, h, color, sw=None):
        s = self.s
        tx, ty = self.p(cx, cy, z)
        ry = r * self.depth
        g = s.rad([(0, light(color, 0.55)), (0.5, color), (1, dark(color, 0.35))], 0.35, 0.3, 0.8)
        d = "M%s,%s A%s,%s 0 0 1 %s,%s A%s,%s 0 0 1 %s,%s Z" % (
            f2(tx - r), f2(ty), f2(r), f2(h), f2(tx + r), f2(ty), f2(r), f2(ry), f2(tx - r), f2(ty),
        )
        s.path(d, g, sw=sw)
        return tx, ty - h

    def pyramid(self, x0, x1, y0, y1, z, h, color, sw=None):
        s, p = self.s, self.p
        ax, ay = p((x0 + x1) / 2, (y0 + y1) / 2, z + h)
        s.poly([p(x1, y0, z), p(x1, y1, z), (ax, ay)], dark(color, 0.3), sw=sw)
        s.poly([p(x0, y0, z), p(x1, y0, z), (ax, ay)], s.lin([(0, light(color, 0.25)), (1, color)]), sw=sw)
        return ax, ay

    def gable(self, x0, x1, y0, y1, z, h, color, sw=None):
        """A roof whose ridge runs left to right."""
        s, p = self.s, self.p
        ym = (y0 + y1) / 2
        s.poly([p(x1, y0, z), p(x1, y1, z), p(x1, ym, z + h)], dark(color, 0.25), sw=sw)
        s.poly([p(x0, y0, z), p(x1, y0, z), p(x1, ym, z + h), p(x0, ym, z + h)],
               s.lin([(0, light(color, 0.2)), (1, dark(color, 0.05))], 0, 0, 0, 1), sw=sw)

    def flag(self, x, y, z, h, color, sw=None, size=1.0):
        s = self.s
        bx, by = self.p(x, y, z)
        s.line([(bx, by), (bx, by - h)], sw=(sw or s.sw) * 1.6)
        s.line([(bx, by), (bx, by - h)], stroke="#dfe6ee", sw=(sw or s.sw) * 0.6)
        fw, fh = 22 * size, 14 * size
        d = "M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
            f2(bx), f2(by - h), f2(bx + fw * 0.4), f2(by - h - 4 * size), f2(bx + fw * 0.7),
            f2(by - h + 4 * size), f2(bx + fw), f2(by - h + 1 * size), f2(bx + fw), f2(by - h + fh),
            f2(bx + fw * 0.7), f2(by - h + fh + 3 * size), f2(bx + fw * 0.4), f2(by - h + fh - 4 * size),
            f2(bx), f2(by - h + fh),
        )
        s.path(d, s.lin([(0, light(color, 0.2)), (1, dark(color, 0.15))]), sw=sw)


def star_points(cx, cy, r1, r2, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180.0 / n)
        r = r1 if i % 2 == 0 else r2
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def gear_path(cx, cy, r1, r2, teeth=8):
    p = []
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4))
        r = r2 if (i % 4) in (1, 2) else r1
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return p

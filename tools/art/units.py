"""The six units as layered models: a few separate pictures that the animator moves.

Every layer is a full 128 x 128 picture of one part, so layers sit together at offset (0, 0); the
clips turn and move them about their pivots. Units face east (right); the map mirrors them.
"""

import math

from svgkit import Svg, light, dark, mix, f2, star_points

N = 128
GX, GY = 64, 108  # ground point under the unit's feet
GOLD = "#f6c445"
RED = "#e0503f"

# Looks per type and stage: main colour, trim colour, skin.
LOOK = {
    "ASoldier": [("#6f8f3e", "#4d6a2a"), ("#5e7f4f", "#3f5a35"), ("#4f6f5f", GOLD)],
    "BSwordman": [("#f29a2e", "#c2661a"), ("#f07a2a", "#b8481a"), ("#e8552e", GOLD)],
    "CTank": [("#6f8fb5", "#4b6a8f"), ("#5c7fb0", "#3d5f8f"), ("#4a6ea8", GOLD)],
    "DMech": [("#c9584a", "#8f3a30"), ("#b8483c", "#7f2f27"), ("#a23a34", GOLD)],
    "EPlane": [("#453f62", "#2a2440"), ("#3c3558", "#221d36"), ("#332b4e", GOLD)],
    "FFemaleSoldier": [("#2f4f7f", "#1f3558"), ("#28467a", "#182c4f"), ("#213d70", GOLD)],
}
SCALE = {"ASoldier": 1.0, "BSwordman": 0.95, "CTank": 1.15, "DMech": 1.22, "EPlane": 1.0, "FFemaleSoldier": 1.0}


def canvas(k):
    s = Svg(N, N, sw=2.6)
    s.group("translate(%s,%s) scale(%s) translate(%s,%s)" % (f2(GX), f2(GY), f2(k), f2(-GX), f2(-GY)))
    return s


def done(s):
    s.end()
    return s


def scaled(p, k):
    return [round(GX + k * (p[0] - GX), 2), round(GY + k * (p[1] - GY), 2)]


# ----- humanoids: soldier, hitman, general -----

def h_shadow(k):
    s = Svg(N, N)
    s.shadow(GX, GY - 1, 26 * k, 8 * k, 0.42)
    return s


def h_leg(k, col, front):
    s = canvas(k)
    x = GX + (4 if front else -4)
    c = col if front else dark(col, 0.22)
    s.rect(x - 6, GY - 24, 12, 19, s.lin([(0, light(c, 0.15)), (1, dark(c, 0.15))]), r=5)
    s.rect(x - 7, GY - 8, 17, 8, "#2a2f38", r=3.5)
    return done(s)


def h_body(k, kind, stage, col, trim):
    """Toy proportions: a big head on a short, broad body, so the figure reads at 48 px."""
    s = canvas(k)
    skin = "#f0c59a"
    s.rect(GX - 14, GY - 48, 28, 28, s.lin([(0, light(col, 0.28)), (1, dark(col, 0.15))]), r=10)
    if kind == "ASoldier":
        s.rect(GX - 12, GY - 44, 24, 16, dark(col, 0.25), r=5, sw=2.2)  # vest
        s.rect(GX - 3, GY - 42, 8, 6, light(col, 0.2), r=2, sw=1.6)  # pouch
        if stage >= 1:
            s.rect(GX - 17, GY - 48, 11, 9, trim, r=3.5, sw=2.2)  # shoulder pad
        s.rect(GX - 14, GY - 26, 28, 6, "#3a3226" if stage < 2 else GOLD, r=2.5, sw=2.2)
    elif kind == "EPlane":
        s.path("M%s,%s l7,16 l7,-16 z" % (f2(GX - 7), f2(GY - 48)), "#e6ebf0", sw=2)
        s.line([(GX, GY - 41), (GX, GY - 30)], stroke="#c77dff" if stage < 2 else GOLD, sw=3)
        s.path("M%s,%s q-12,18 -6,30 l10,0 z" % (f2(GX - 12), f2(GY - 46)), dark(col, 0.3), sw=2.2)  # coat tail
        if stage >= 1:
            s.rect(GX - 14, GY - 27, 28, 5, "#4a3a60", r=2, sw=2)
    else:  # general
        s.rect(GX - 14, GY - 28, 28, 6, GOLD, r=2.5, sw=2)
        s.line([(GX - 10, GY - 45), (GX + 8, GY - 30)], stroke=RED, sw=3.5)
        s.poly(star_points(GX + 6, GY - 42, 4.5, 2), GOLD, sw=1.2)
        if stage >= 1:
            s.rect(GX - 18, GY - 49, 12, 7, GOLD, r=2.5, sw=2)
        if stage >= 2:
            s.path("M%s,%s q-16,18 -12,38 l10,-6 z" % (f2(GX - 12), f2(GY - 48)), RED, sw=2.2)  # cape
    # head
    hx, hy, hr = GX + 1, GY - 62, 14
    s.circle(hx, hy, hr, s.rad([(0, light(skin, 0.4)), (1, dark(skin, 0.15))], 0.35, 0.3, 0.8))
    s.circle(hx + 7, hy, 2, "#14202e", stroke=False)
    s.line([(hx + 4, hy + 7), (hx + 9, hy + 6)], sw=1.8)
    if kind == "ASoldier":
        g = s.rad([(0, light(col, 0.45)), (1, dark(col, 0.25))], 0.35, 0.3, 0.8)
        s.path("M%s,%s a16,15 0 0 1 32,0 l3,4 l-38,0 z" % (f2(hx - 16), f2(hy - 2)), g)
        s.poly(star_points(hx - 2, hy - 9, 3.5, 1.5), GOLD if stage >= 1 else light(col, 0.5), sw=1)
        if stage >= 2:
            s.rect(hx + 2, hy - 6, 14, 5, "#7fe3ff", r=2.5, sw=1.6)  # visor
    elif kind == "EPlane":
        s.path("M%s,%s a14,13 0 0 1 28,0 l0,4 l-28,0 z" % (f2(hx - 14), f2(hy - 3)), "#1a1b24")  # hood
        s.rect(hx + 1, hy - 4, 15, 6, "#e0503f" if stage < 2 else GOLD, r=3, sw=1.6)  # goggles
        s.glow(hx + 10, hy - 1, 7, "#ff6a5a" if stage < 2 else "#ffe48a", 0.6)
    else:
        s.path("M%s,%s q-10,8 -7,20 l7,-4 z" % (f2(hx - 11), f2(hy - 4)), "#6b3f22", sw=1.8)  # hair
        s.path("M%s,%s l26,-2 l8,6 l-34,3 z" % (f2(hx - 14), f2(hy - 7)), dark(col, 0.2), sw=2.2)  # peak
        s.path("M%s,%s a14,9 0 0 1 28,-2 l0,-2 z" % (f2(hx - 13), f2(hy - 8)), col, sw=2.2)
        s.circle(hx + 2, hy - 13, 3, GOLD, sw=1.2)
    return done(s)


def h_arm(k, kind, stage, col):
    """Arm and weapon; pivot at the shoulder."""
    s = canvas(k)
    sx, sy = GX + 1, GY - 42
    if kind == "ASoldier":
        L = [32, 36, 40][stage]
        s.rect(sx - 2, sy + 3, L, 7, "#2f3640", r=2.5)
        s.rect(sx + 5, sy + 8, 9, 9, "#5a4636", r=2, sw=2)
        s.rect(sx + L - 5, sy + 2, 7, 5, "#2f3640", r=1, sw=2)
        if stage == 2:
            s.rect(sx + 9, sy - 1, 12, 5, GOLD, r=1.5, sw=1.6)
    elif kind == "EPlane":
        L = [48, 52, 58][stage]
        s.rect(sx - 4, sy + 3, L, 6, "#20242c", r=2.5)
        s.rect(sx + 10, sy - 4, 16, 7, "#3a4050", r=2.5, sw=2)  # scope
        s.circle(sx + 26, sy - 0.5, 2.8, "#c77dff" if stage < 2 else GOLD, sw=1.2)
        s.rect(sx - 6, sy + 6, 11, 9, "#20242c", r=2, sw=2)
    else:
        L = [32, 36, 40][stage]
        s.line([(sx + 6, sy + 9), (sx + 6 + L * 0.9, sy - L * 0.4)], sw=6.5)
        s.line([(sx + 6, sy + 9), (sx + 6 + L * 0.9, sy - L * 0.4)], stroke="#e8eef4", sw=3.5)
        s.rect(sx + 1, sy + 7, 11, 5, GOLD, r=2, sw=1.6)
    s.line([(sx - 2, sy), (sx + 7, sy + 9)], sw=11)
    s.line([(sx - 2, sy), (sx + 7, sy + 9)], stroke=light(col, 0.1), sw=7)
    s.circle(sx + 8, sy + 10, 4.5, "#f0c59a", sw=2)
    return done(s)


# ----- robots -----

def biter_parts(k, stage, col, trim):
    """Speed Biter: a low, fast robot on four legs with snapping jaws."""
    parts = {}
    for front in (False, True):
        s = canvas(k)
        c = "#3a4450" if front else "#2a323c"
        xo = 4 if front else -4
        for dx in (-14, 12):
            x = GX + dx + xo
            s.line([(x, GY - 24), (x + 6, GY - 12), (x + 2, GY - 2)], sw=6)
            s.line([(x, GY - 24), (x + 6, GY - 12), (x + 2, GY - 2)], stroke=c, sw=3)
        parts["legB" if not front else "legF"] = done(s)
    s = canvas(k)
    s.ellipse(GX - 2, GY - 30, 24, 14, s.rad([(0, light(col, 0.45)), (0.6, col), (1, dark(col, 0.3))], 0.35, 0.3, 0.8))
    s.rect(GX - 16, GY - 30, 26, 5, trim, r=2, sw=1.8)
    s.circle(GX + 12, GY - 34, 5, "#14202e", sw=1.5)
    s.circle(GX + 12, GY - 34, 2.6, "#ff4d3a" if stage < 2 else "#7fe3ff", stroke=False)
    s.line([(GX - 14, GY - 42), (GX - 20, GY - 54)], sw=2)
    s.circle(GX - 20, GY - 55, 2.5, RED if stage < 2 else GOLD, sw=1.4)
    if stage >= 1:
        s.path("M%s,%s l6,-8 l6,8 z" % (f2(GX - 8), f2(GY - 42)), trim, sw=1.8)
    parts["body"] = done(s)
    s = canvas(k)
    jx, jy = GX + 20, GY - 28
    s.path("M%s,%s l14,-6 l-3,5 l5,1 l-4,4 l4,2 l-16,2 z" % (f2(jx - 4), f2(jy - 4)), "#d5dce3", sw=2)
    s.path("M%s,%s l14,6 l-3,-5 l5,-1 z" % (f2(jx - 4), f2(jy + 2)), "#aab4be", sw=2)
    parts["arm"] = done(s)
    return parts, {"legB": (GX - 2, GY - 24), "legF": (GX + 2, GY - 24), "body": (GX, GY - 16),
                   "arm": (GX + 16, GY - 28)}


def mega_parts(k, stage, col, trim):
    """Mega Robot: a heavy box-bodied AI with big fists."""
    parts = {}
    for front in (False, True):
        s = canvas(k)
        c = dark(col, 0.35 if not front else 0.15)
        x = GX + (5 if front else -7)
        s.rect(x - 7, GY - 26, 14, 20, c, r=3)
        s.rect(x - 9, GY - 8, 20, 8, "#2a323c", r=3)
        parts["legF" if front else "legB"] = done(s)
    s = canvas(k)
    s.rect(GX - 20, GY - 62, 38, 38, s.lin([(0, light(col, 0.3)), (1, dark(col, 0.2))], 0, 0, 1, 1), r=8)
    s.rect(GX - 10, GY - 76, 24, 16, s.lin([(0, light(col, 0.4)), (1, col)], 0, 0, 1, 1), r=5)
    s.rect(GX - 4, GY - 72, 16, 6, "#14202e", r=3, sw=1.5)
    s.rect(GX - 2, GY - 71, 12, 4, "#7fe3ff" if stage < 2 else GOLD, r=2, stroke=False)
    s.circle(GX - 2, GY - 44, 8, "#2b3440", sw=2)
    s.circle(GX - 2, GY - 44, 4, "#7fe3ff", stroke=False)
    s.glow(GX - 2, GY - 44, 10, "#bff4ff", 0.5)
    if stage >= 1:
        s.rect(GX - 24, GY - 64, 14, 10, trim, r=3, sw=2)
    if stage >= 2:
        s.line([(GX + 4, GY - 76), (GX + 4, GY - 86)], sw=2.5)
        s.circle(GX + 4, GY - 88, 3, GOLD, sw=1.5)
    parts["body"] = done(s)
    s = canvas(k)
    sx, sy = GX + 10, GY - 54
    s.line([(sx, sy), (sx + 10, sy + 14)], sw=11)
    s.line([(sx, sy), (sx + 10, sy + 14)], stroke=dark(col, 0.1), sw=7)
    s.rect(sx + 4, sy + 12, 16, 14, s.lin([(0, "#c9d1da"), (1, "#7d8894")], 0, 0, 1, 1), r=4)
    parts["arm"] = done(s)
    return parts, {"legB": (GX - 7, GY - 26), "legF": (GX + 5, GY - 26), "body": (GX, GY - 24),
                   "arm": (GX + 10, GY - 54)}


def titan_parts(k, stage, col, trim):
    """Titan Mech: a manned walker with a cockpit and a shoulder cannon."""
    parts = {}
    for front in (False, True):
        s = canvas(k)
        c = "#59626e" if front else "#454d58"
        x = GX + (4 if front else -6)
        s.line([(x, GY - 36), (x - 7, GY - 19), (x + 2, GY - 5)], sw=15)
        s.line([(x, GY - 36), (x - 7, GY - 19), (x + 2, GY - 5)], stroke=c, sw=10)
        s.circle(x - 7, GY - 19, 4.5, light(c, 0.25), sw=2)
        s.circle(x, GY - 36, 6, light(c, 0.15), sw=2.2)
        s.rect(x - 9, GY - 7, 22, 7, "#2a323c", r=2.5)
        parts["legF" if front else "legB"] = done(s)
    s = canvas(k)
    s.path("M%s,%s l34,0 l6,14 l-8,14 l-30,0 l-6,-14 z" % (f2(GX - 18), f2(GY - 66)),
           s.lin([(0, light(col, 0.35)), (1, dark(col, 0.2))], 0, 0, 1, 1))
    s.path("M%s,%s l14,0 l4,9 l-18,0 z" % (f2(GX + 2), f2(GY - 62)), s.lin([(0, "#bff4ff"), (1, "#3fa3c8")], 0, 0, 1, 1), sw=2)
    s.rect(GX - 16, GY - 46, 30, 5, trim, r=2, sw=1.8)
    s.circle(GX - 4, GY - 38, 5, "#2b3440", sw=2)
    if stage >= 2:
        s.poly(star_points(GX - 8, GY - 56, 5, 2), GOLD, sw=1.2)
    parts["body"] = done(s)
    s = canvas(k)
    sx, sy = GX - 6, GY - 70
    n = 1 + stage
    for i in range(n):
        s.rect(sx, sy - 4 - i * 6, 36, 6, "#3a4450", r=2)
    s.rect(sx - 8, sy - 8 - n * 3, 16, 12 + n * 3, dark(col, 0.1), r=3)
    parts["arm"] = done(s)
    return parts, {"legB": (GX - 6, GY - 34), "legF": (GX + 4, GY - 34), "body": (GX, GY - 34),
                   "arm": (GX - 2, GY - 70)}


HUMAN = ("ASoldier", "EPlane", "FFemaleSoldier")
RANGED = ("ASoldier", "DMech", "EPlane")


def parts_for(t, stage):
    col, trim = LOOK[t][stage]
    k = SCALE[t] * (1 + 0.05 * stage)
    if t in HUMAN:
        parts = {
            "legB": h_leg(k, dark(col, 0.1), False),
            "legF": h_leg(k, dark(col, 0.1), True),
            "body": h_body(k, t, stage, col, trim),
            "arm": h_arm(k, t, stage, col),
        }
        piv = {"legB": (GX - 4, GY - 22), "legF": (GX + 4, GY - 22), "body": (GX, GY - 22),
               "arm": (GX - 1, GY - 42)}
    elif t == "BSwordman":
        parts, piv = biter_parts(k, stage, col, trim)
    elif t == "CTank":
        parts, piv = mega_parts(k, stage, col, trim)
    else:
        parts, piv = titan_parts(k, stage, col, trim)
    parts["shadow"] = h_shadow(k)
    piv = {n: scaled(p, k) for n, p in piv.items()}
    piv["shadow"] = [GX, GY]
    return parts, piv


ORDER = ["shadow", "legB", "body", "legF", "arm"]


def fall_keys(piv, name, angle_at):
    """Keyframes that turn a layer about the feet, so the whole figure topples as one."""
    px, py = piv[name]
    keys = []
    for t, a in angle_at:
        r = math.radians(a)
        dx, dy = px - GX, py - GY
        nx = dx * math.cos(r) - dy * math.sin(r)
        ny = dx * math.sin(r) + dy * math.cos(r)
        keys.append({"t": t, "pos": [round(nx - dx, 2), round(ny - dy, 2)], "rot": a})
    return keys


def clips(t, piv):
    melee = t not in RANGED
    legs_swing = 14 if t in ("CTank", "DMech") else 26
    run_len = {"BSwordman": 0.3, "CTank": 0.8, "DMech": 0.8}.get(t, 0.5)
    c = {}
    c["Idle"] = {"length": 1.6, "loop": True, "tracks": {
        "body": [{"t": 0, "pos": [0, 0]}, {"t": 0.8, "pos": [0, -1.5]}, {"t": 1.6, "pos": [0, 0]}],
        "arm": [{"t": 0, "pos": [0, 0], "rot": 0}, {"t": 0.8, "pos": [0, -1.5], "rot": -3},
                {"t": 1.6, "pos": [0, 0], "rot": 0}],
    }}
    q = run_len / 4
    c["Run"] = {"length": run_len, "loop": True, "tracks": {
        "legB": [{"t": 0, "rot": legs_swing}, {"t": 2 * q, "rot": -legs_swing}, {"t": run_len, "rot": legs_swing}],
        "legF": [{"t": 0, "rot": -legs_swing}, {"t": 2 * q, "rot": legs_swing}, {"t": run_len, "rot": -legs_swing}],
        "body": [{"t": 0, "pos": [0, 0]}, {"t": q, "pos": [0, -3]}, {"t": 2 * q, "pos": [0, 0]},
                 {"t": 3 * q, "pos": [0, -3]}, {"t": run_len, "pos": [0, 0]}],
        "arm": [{"t": 0, "pos": [0, 0], "rot": 0}, {"t": q, "pos": [0, -3], "rot": -4}, {"t": 2 * q, "pos": [0, 0], "rot": 0},
                {"t": 3 * q, "pos": [0, -3], "rot": -4}, {"t": run_len, "pos": [0, 0], "rot": 0}],
        "shadow": [{"t": 0, "scale": [1, 1]}, {"t": q, "scale": [0.92, 0.92]}, {"t": 2 * q, "scale": [1, 1]},
                   {"t": 3 * q, "scale": [0.92, 0.92]}, {"t": run_len, "scale": [1, 1]}],
    }}
    if melee:
        swing = {"BSwordman": 25, "CTank": 70, "FFemaleSoldier": 95}[t]
        c["Attack"] = {"length": 0.5, "loop": True, "tracks": {
            "arm": [{"t": 0, "rot": -swing * 0.6}, {"t": 0.15, "rot": -swing * 0.7}, {"t": 0.25, "rot": swing * 0.4},
                    {"t": 0.5, "rot": -swing * 0.6}],
            "body": [{"t": 0, "pos": [0, 0], "rot": 0}, {"t": 0.22, "pos": [3, 0], "rot": 4},
                     {"t": 0.5, "pos": [0, 0], "rot": 0}],
        }}
    else:
        c["Attack"] = {"length": 0.4, "loop": True, "tracks": {
            "arm": [{"t": 0, "pos": [0, 0], "rot": 0}, {"t": 0.05, "pos": [-4, 0], "rot": -6},
                    {"t": 0.2, "pos": [0, 0], "rot": 0}, {"t": 0.4, "pos": [0, 0], "rot": 0}],
            "body": [{"t": 0, "pos": [0, 0]}, {"t": 0.05, "pos": [-1.5, 0]}, {"t": 0.2, "pos": [0, 0]}],
        }}
    fall = [(0, 0), (0.25, -40), (0.5, -90), (0.6, -86), (0.7, -90)]
    death = {n: fall_keys(piv, n, fall) for n in ("legB", "legF", "body", "arm")}
    for n in death:
        death[n].append({"t": 2.0, "pos": death[n][-1]["pos"], "rot": -90, "alpha": 1})
    death["shadow"] = [{"t": 0, "scale": [1, 1]}, {"t": 0.5, "scale": [1.5, 1.1]}, {"t": 2.0, "scale": [1.5, 1.1]}]
    c["Death"] = {"length": 2.0, "loop": False, "tracks": death}
    return c


# Height of each figure in its canvas at the top stage, so the cards can frame it closely.
FIGURE = {"ASoldier": 88, "BSwordman": 66, "CTank": 104, "DMech": 112, "EPlane": 86, "FFemaleSoldier": 90}


def flatten(parts, t=None):
    """One picture of the whole unit, for the cards and buttons, framed close around the figure."""
    view = "0 0 %d %d" % (N, N)
    if t is not None:
        size = max(FIGURE[t] + 10, 72)
        view = "%s %s %s %s" % (f2(GX + 4 - size / 2), f2(GY + 6 - size), f2(size), f2(size))
    body = []
    defs = []
    for n in ORDER:
        s = parts[n]
        # give the ids of each part a prefix so they stay unique in one file
        txt_defs = "".join(s.defs).replace('id="', 'id="%s' % n).replace("url(#", "url(#%s" % n)
        txt_body = "".join(s.body).replace("url(#", "url(#%s" % n)
        defs.append(txt_defs)
        body.append(txt_body)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s"><defs>%s</defs>%s</svg>\n'
            % (N, N, view, "".join(defs), "".join(body)))


def make(index, write, write_json, types):
    images, models = {}, {}
    for t in types:
        slug = t.lower()
        imgs, mods = [], []
        for st in range(3):
            parts, piv = parts_for(t, st)
            layers = []
            for z, n in enumerate(ORDER):
                img = write("units/%s/stage%d_%s.svg" % (slug, st + 1, n), parts[n])
                layers.append({"name": n, "image": img, "offset": [0, 0], "pivot": list(piv[n]), "z": z})
            pic = write("units/%s/stage%d.svg" % (slug, st + 1), flatten(parts, t))
            imgs.append(pic)
            mods.append(write_json("units/%s/stage%d.model.json" % (slug, st + 1), {
                "size": [N, N], "anchor": [GX, GY], "worldWidth": 2.0, "facing": "east",
                "layers": layers, "clips": clips(t, piv)}))
        images[t] = imgs
        models[t] = mods
    index["unitImages"] = images
    index["unitModels"] = models
    index["unitSpawnImages"] = images

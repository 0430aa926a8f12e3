"""The thirteen buildings, one drawing per visual stage, and the city's wall, ground and markers."""

import math

from svgkit import Svg, Iso, light, dark, mix, star_points, f2, pts

W = 256
OX, OY = 128, 200  # ground centre of a building
NAVY = "#22384f"
GOLD = "#f6c445"
OIL = "#a070e0"
GEM = "#3fd6c6"
GO = "#3fb55b"
RED = "#e0503f"
CONCRETE = "#c9ced6"
STEEL = "#8d9bab"
TEAM = "#3d7fd1"  # the owner's blue: flags, roofs, trims


VIEW = (12, 6, 232, 232)  # crop the drawing so the building fills its picture


def px(x, y):
    """A drawing coordinate in the picture's pixels."""
    vx, vy, vw, vh = VIEW
    return [round((x - vx) * W / vw, 2), round((y - vy) * W / vh, 2)]


def new():
    s = Svg(W, W, sw=3.2, view=VIEW)
    return s, Iso(s, OX, OY)


def pad(s, iso, stage, hw=86, hd=60):
    """The ground plate a building stands on; later stages stand on grander plates."""
    s.shadow(OX + 6, OY - 4, hw * 1.22, hd * 0.72)
    if stage == 0:
        iso.box(-hw, hw, -hd, hd, 0, 5, "#b39a6c", top="#d2bd8c")
    elif stage == 1:
        iso.box(-hw, hw, -hd, hd, 0, 7, "#9aa3ad", top="#d5dae0")
        # paving joints
        for i in (-1, 0, 1):
            a = iso.p(i * hw / 2, -hd, 7)
            b = iso.p(i * hw / 2, hd, 7)
            s.line([a, b], stroke="#aab2bb", sw=1.5)
    else:
        iso.box(-hw, hw, -hd, hd, 0, 9, "#8c96a3", top="#e2e6ea")
        iso.box(-hw, hw, -hd, -hd + 6, 9, 11, GOLD, top=light(GOLD, 0.3))
        for i in (-1, 0, 1):
            a = iso.p(i * hw / 2, -hd + 6, 9)
            b = iso.p(i * hw / 2, hd, 9)
            s.line([a, b], stroke="#b8c0c8", sw=1.5)
    return [0, 5, 7, 9][min(stage, 2) + 1]


def town_hall(stage):
    s, iso = new()
    z = pad(s, iso, stage, 92, 64)
    if stage == 0:
        # a command bunker of sandbags and a canvas roof
        iso.box(-60, 60, -34, 34, z, z + 44, "#7d8a5a")
        iso.gable(-64, 64, -38, 38, z + 44, 30, "#5f7a3a")
        x, y, w, h = iso.front_rect(-14, 14, -34, z, z + 30)
        s.rect(x, y, w, h, "#3a2f22", r=3)
        iso.windows(-52, -22, -34, z + 16, z + 36, 1, 1)
        iso.windows(22, 52, -34, z + 16, z + 36, 1, 1)
        for i in range(7):
            cx, cy = iso.p(-66 + i * 22, -46, z)
            s.ellipse(cx, cy - 6, 12, 7, "#cdb98a")
        iso.flag(48, 20, z + 60, 56, TEAM)
    elif stage == 1:
        iso.box(-70, 70, -36, 36, z, z + 56, "#d9dde3")
        iso.box(-76, 76, -40, 40, z + 56, z + 64, TEAM)
        iso.box(-26, 26, -44, -36, z, z + 70, "#eef1f4")
        iso.pyramid(-30, 30, -48, -32, z + 70, 20, TEAM)
        x, y, w, h = iso.front_rect(-12, 12, -44, z, z + 30)
        s.rect(x, y, w, h, "#2b3c52", r=4)
        iso.windows(-66, -30, -36, z + 14, z + 50, 2, 2)
        iso.windows(30, 66, -36, z + 14, z + 50, 2, 2)
        iso.flag(0, -40, z + 90, 50, TEAM)
    elif stage == 2:
        iso.box(-78, 78, -40, 40, z, z + 58, "#e4e7eb")
        iso.box(-84, -46, -46, 46, z, z + 86, "#cfd5dc")
        iso.box(46, 84, -46, 46, z, z + 86, "#cfd5dc")
        iso.box(-88, -42, -50, 50, z + 86, z + 94, TEAM)
        iso.box(42, 88, -50, 50, z + 86, z + 94, TEAM)
        iso.box(-30, 30, -48, -40, z, z + 76, "#f4f6f8")
        iso.box(-34, 34, -52, -36, z + 76, z + 84, GOLD)
        x, y, w, h = iso.front_rect(-14, 14, -48, z, z + 34)
        s.rect(x, y, w, h, "#2b3c52", r=5)
        iso.windows(-80, -50, -46, z + 20, z + 78, 1, 3)
        iso.windows(50, 80, -46, z + 20, z + 78, 1, 3)
        # radar dish on the right tower
        cx, cy = iso.p(65, 0, z + 94)
        s.line([(cx, cy), (cx, cy - 18)], sw=4)
        s.ellipse(cx + 2, cy - 26, 16, 9, "#f2f6fa")
        s.ellipse(cx + 4, cy - 27, 9, 5, "#b9c6d3", sw=2)
        iso.flag(-65, 0, z + 94, 48, TEAM)
    else:
        # the citadel: white stone, a golden dome and banners
        iso.box(-84, 84, -44, 44, z, z + 60, "#eef0f3")
        iso.box(-90, 90, -48, 48, z + 60, z + 68, GOLD, top=light(GOLD, 0.35))
        for x0 in (-92, 62):
            iso.box(x0, x0 + 30, -54, -24, z, z + 104, "#e2e6ea")
            iso.pyramid(x0 - 3, x0 + 33, -57, -21, z + 104, 26, TEAM)
        iso.cyl(0, 4, 40, z + 68, z + 96, "#f6f7f9")
        iso.dome(0, 4, 40, z + 96, 40, GOLD)
        tx, ty = iso.p(0, 4, z + 136)
        s.line([(tx, ty + 2), (tx, ty - 18)], sw=4)
        s.poly(star_points(tx, ty - 24, 9, 4), GOLD, sw=2)
        x, y, w, h = iso.front_rect(-16, 16, -44, z, z + 38)
        s.rect(x, y, w, h, "#2b3c52", r=7)
        s.rect(x - 5, y - 7, w + 10, 8, GOLD, r=3)
        iso.windows(-58, -22, -44, z + 18, z + 54, 2, 2)
        iso.windows(22, 58, -44, z + 18, z + 54, 2, 2)
        for xb in (-46, 46):
            bx, by = iso.front_rect(xb - 7, xb + 7, -45, z + 4, z + 58)[:2]
        iso.flag(-77, -39, z + 130, 42, TEAM)
        iso.flag(77, -39, z + 130, 42, TEAM)
    return s


def gold_mine(stage):
    s, iso = new()
    z = pad(s, iso, stage)
    rock = ["#9a7b55", "#8a7160", "#7c6a60"][stage]
    # the hill with the mine mouth
    hx, hy = iso.p(-8, 6, z)
    g = s.rad([(0, light(rock, 0.35)), (0.6, rock), (1, dark(rock, 0.35))], 0.35, 0.3, 0.8)
    s.path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        f2(hx - 74), f2(hy + 8), f2(hx - 70), f2(hy - 70), f2(hx + 40), f2(hy - 96),
        f2(hx + 70), f2(hy + 8), f2(hx + 30), f2(hy + 16), f2(hx - 30), f2(hy + 16),
        f2(hx - 74), f2(hy + 8)), g)
    mx, my = hx - 6, hy - 4
    s.path("M%s,%s L%s,%s A20,20 0 0 1 %s,%s L%s,%s Z" % (
        f2(mx - 20), f2(my + 8), f2(mx - 20), f2(my - 18), f2(mx + 20), f2(my - 18), f2(mx + 20),
        f2(my + 8)), "#2a211a")
    beam = ["#8a5a2b", "#8a5a2b", "#5c6b7a"][stage]
    s.path("M%s,%s L%s,%s A23,23 0 0 1 %s,%s L%s,%s" % (
        f2(mx - 24), f2(my + 8), f2(mx - 24), f2(my - 18), f2(mx + 24), f2(my - 18), f2(mx + 24),
        f2(my + 8)), None, sw=8)
    s.path("M%s,%s L%s,%s A23,23 0 0 1 %s,%s L%s,%s" % (
        f2(mx - 24), f2(my + 8), f2(mx - 24), f2(my - 18), f2(mx + 24), f2(my - 18), f2(mx + 24),
        f2(my + 8)), None, stroke=beam, sw=4.5)
    # gold veins
    for vx, vy, r in [(-40, -30, 5), (24, -44, 6), (40, -16, 4), (-20, -52, 4)]:
        s.poly(star_points(hx + vx, hy + vy, r + 2, r * 0.5, 4), GOLD, sw=1.6)
    # rails and a cart of nuggets
    a, b = iso.p(-6, -6, z), iso.p(50, -52, z)
    s.line([(a[0] - 8, a[1]), (b[0] - 8, b[1])], stroke="#5a4636", sw=3)
    s.line([(a[0] + 8, a[1]), (b[0] + 8, b[1])], stroke="#5a4636", sw=3)
    iso.box(24, 58, -50, -30, z + 4, z + 20, "#6d7782")
    cx, cy = iso.p(41, -40, z + 20)
    for i, (dx, dy) in enumerate([(-10, 0), (0, -5), (10, 0), (-4, 3), (6, 3)]):
        s.circle(cx + dx, cy + dy, 6, s.rad([(0, "#fff3b0"), (0.5, GOLD), (1, "#c58b12")], 0.35, 0.3), sw=1.8)
    for wx in (30, 52):
        px, py = iso.p(wx, -52, z + 4)
        s.circle(px, py, 5, "#3a4552", sw=2)
    if stage >= 1:
        # a headframe over the shaft
        iso.box(-70, -62, 20, 28, z, z + 70, "#6b4a2c" if stage == 1 else "#6f7e8e")
        iso.box(-30, -22, 20, 28, z, z + 70, "#6b4a2c" if stage == 1 else "#6f7e8e")
        iso.box(-74, -18, 16, 32, z + 70, z + 78, "#7b5634" if stage == 1 else "#8795a4")
        wx, wy = iso.p(-46, 24, z + 86)
        s.circle(wx, wy, 12, "#d9dde3", sw=2.5)
        s.circle(wx, wy, 4, "#3a4552", sw=1.5)
    if stage == 2:
        for px in (-80, 74):
            gx, gy = iso.p(px, -58, z + 2)
            s.poly(star_points(gx, gy - 14, 12, 5), GOLD, sw=2)
        tx, ty = iso.p(-46, 24, z + 104)
        s.poly(star_points(tx, ty, 10, 4), GOLD, sw=2)
    return s


def oil_refinery(stage):
    s, iso = new()
    z = pad(s, iso, stage)
    tank = ["#b9a3d9", "#a88ad6", "#9370db"][stage]
    n = [1, 2, 3][stage]
    spots = [(-44, 20, 34), (22, 28, 28), (56, -10, 22)][:n]
    for (x, y, r) in spots:
        h = 52 + r * 0.6 + stage * 8
        iso.cyl(x, y, r, z, z + h, tank)
        tx, ty = iso.p(x, y, z + h)
        s.ellipse(tx, ty, r * 0.45, r * 0.22, dark(tank, 0.25), sw=2)
        bx, by = iso.front_rect(x - r, x + r, y, z + h * 0.45, z + h * 0.55)[:2]
        s.rect(tx - r, ty + h * 0.42, 2 * r, 7, OIL if stage < 2 else GOLD, sw=2)
        # an oil drop painted on the tank
        dx, dy = tx - r * 0.2, ty + h * 0.72
        s.path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            f2(dx), f2(dy - 10), f2(dx + 8), f2(dy), f2(dx + 6), f2(dy + 8), f2(dx), f2(dy + 8),
            f2(dx - 6), f2(dy + 8), f2(dx - 8), f2(dy), f2(dx), f2(dy - 10)), "#3d2466", sw=1.5)
    # pump jack in front
    px, py = iso.p(-30, -40, z)
    s.poly([(px - 24, py), (px + 24, py), (px + 4, py - 40), (px - 4, py - 40)], "#4d5966")
    s.poly([(px - 46, py - 52), (px + 40, py - 34), (px + 40, py - 26), (px - 46, py - 44)], "#e0a93a", sw=2.5)
    s.path("M%s,%s q-10,0 -10,10 l0,12 l10,0 z" % (f2(px - 46), f2(py - 52)), "#e0a93a", sw=2.5)
    s.circle(px, py - 42, 5, "#2a3440", sw=2)
    s.line([(px - 52, py - 30), (px - 52, py - 2)], sw=2.5)
    # pipes
    a, b = iso.p(-10, -30, z + 10), iso.p(40, -30, z + 10)
    s.line([a, b], sw=9)
    s.line([a, b], stroke="#8f9aa6", sw=5)
    if stage >= 1:
        ch = iso.p(70, 40, z)
        iso.cyl(70, 40, 9, z, z + 110 + stage * 10, "#a9b3bd")
        fx, fy = iso.p(70, 40, z + 118 + stage * 10)
        s.glow(fx, fy - 4, 18, "#ffb340", 0.9)
        s.path("M%s,%s c-8,-6 -4,-16 2,-22 c0,8 8,10 6,18 z" % (f2(fx - 2), f2(fy + 2)), "#ff9a2e", sw=1.5)
    return s


def training_camp(stage):
    s, iso = new()
    z = pad(s, iso, stage)
    if stage == 0:
        for x, y in ((-40, 18), (30, 24)):
            iso.gable(x - 30, x + 30, y - 24, y + 24, z, 40, "#6f8f3e")
            fx, fy = iso.p(x, y - 24, z)
            s.poly([(fx - 8, fy), (fx, fy - 30), (fx + 8, fy)], "#2f3d1f", sw=2)
    else:
        col = "#7c9a4c" if stage == 1 else "#5f7f3c"
        iso.box(-74, 20, -4, 44, z, z + 42, "#d9d2bd")
        iso.gable(-78, 24, -8, 48, z + 42, 26, col)
        x, y, w, h = iso.front_rect(-40, -16, -4, z, z + 28)
        s.rect(x, y, w, h, "#3a3226", r=3)
        iso.windows(-70, -46, -4, z + 14, z + 34, 1, 1)
        iso.windows(-10, 14, -4, z + 14, z + 34, 1, 1)
        if stage == 2:
            iso.box(30, 80, 10, 50, z, z + 60, "#cfc6ad")
            iso.box(26, 84, 6, 54, z + 60, z + 66, GOLD)
            iso.windows(32, 78, 10, z + 12, z + 54, 2, 2)
            iso.flag(55, 30, z + 66, 40, TEAM)
    # a target board and a climbing wall / obstacle
    tx, ty = iso.p(56, -34, z)
    s.line([(tx - 8, ty), (tx - 4, ty - 30)], sw=3)
    s.line([(tx + 8, ty), (tx + 4, ty - 30)], sw=3)
    for r, c in ((18, "#f2f6fa"), (13, RED), (8, "#f2f6fa"), (4, RED)):
        s.circle(tx, ty - 40, r, c, sw=2)
    # hurdles
    for i in range(2 + stage):
        hx, hy = iso.p(-62 + i * 26, -40, z)
        s.line([(hx - 9, hy), (hx - 9, hy - 16)], sw=2.5)
        s.line([(hx + 9, hy), (hx + 9, hy - 16)], sw=2.5)
        s.rect(hx - 13, hy - 20, 26, 6, "#f6c445" if i % 2 == 0 else "#f2f6fa", sw=2)
    if stage == 0:
        iso.flag(0, 40, z, 70, TEAM)
    return s


def ai_center(stage):
    s, iso = new()
    z = pad(s, iso, stage)
    wall = ["#e8edf2", "#eef3f7", "#f4f7fa"][stage]
    h = [50, 62, 74][stage]
    iso.box(-70, 70, -34, 40, z, z + h, wall)
    iso.box(-74, 74, -38, 44, z + h, z + h + 6, "#2fb5c8")
    iso.windows(-64, 64, -34, z + 14, z + h - 8, 4, 1 + stage // 2, color="#47d7ea")
    # a big chip on the roof
    cx0, cx1 = -34, 34
    iso.box(cx0, cx1, -20, 26, z + h + 6, z + h + 14, "#25303c", top="#3a4a5a")
    for i in range(5):
        a = iso.p(cx0 + 8 + i * 13, -20, z + h + 6)
        s.line([a, (a[0], a[1] + 8)], stroke="#c0ccd8", sw=3)
    t = iso.p(0, 3, z + h + 14)
    s.rect(t[0] - 14, t[1] - 8, 28, 16, "#47d7ea", r=3, sw=2)
    s.glow(t[0], t[1], 26, "#7ff0ff", 0.6)
    # antenna
    ax, ay = iso.p(54, 24, z + h + 6)
    s.line([(ax, ay), (ax, ay - 40 - stage * 10)], sw=3.5)
    s.circle(ax, ay - 42 - stage * 10, 5, RED, sw=2)
    # robot arm on the left
    if stage >= 1:
        bx, by = iso.p(-82, -30, z)
        s.rect(bx - 8, by - 12, 16, 12, "#f6c445", sw=2.5)
        s.line([(bx, by - 12), (bx + 6, by - 44), (bx + 26, by - 52)], sw=9)
        s.line([(bx, by - 12), (bx + 6, by - 44), (bx + 26, by - 52)], stroke="#f6c445", sw=5)
        s.circle(bx + 6, by - 44, 5, "#3a4552", sw=2)
        s.line([(bx + 26, by - 52), (bx + 34, by - 46)], sw=3)
        s.line([(bx + 26, by - 52), (bx + 34, by - 58)], sw=3)
    if stage == 2:
        sx, sy = iso.p(0, 3, z + h + 14)
        s.circle(sx, sy - 26, 10, s.rad([(0, "#ffffff"), (0.4, "#8ff4ff"), (1, "#1aa0b5")]), sw=2)
    return s


def research_center(stage):
    s, iso = new()
    z = pad(s, iso, stage)
    r = [46, 52, 58][stage]
    iso.cyl(0, 10, r + 8, z, z + 30 + stage * 6, "#e6ebf0")
    top = z + 30 + stage * 6
    tx, ty = iso.dome(0, 10, r, top, r * 0.9, "#7fd8e6")
    # the telescope slot
    dx, dy = iso.p(0, 10, top)
    s.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (
        f2(dx + 4), f2(dy - r * 0.85), f2(dx + 14), f2(dy - r * 0.86), f2(dx + 20), f2(dy - 4),
        f2(dx + 6), f2(dy - 2)), "#24405a", sw=2)
    s.line([(dx + 10, dy - r * 0.5), (dx + 40, dy - r * 1.05)], sw=10)
    s.line([(dx + 10, dy - r * 0.5), (dx + 40, dy - r * 1.05)], stroke="#d5dde6", sw=6)
    s.shine(dx - r * 0.35, dy - r * 0.55, r * 0.3, r * 0.2, 0.7)
    x, y, w, h = iso.front_rect(-10, 10, -48, z, z + 24)
    s.rect(x - 4, y + 2, w + 8, h - 2, "#2b3c52", r=4)
    # a flask sign
    fx, fy = iso.p(-62, -40, z)
    s.line([(fx, fy), (fx, fy - 26)], sw=3)
    s.path("M%s,%s l0,10 l-10,16 a4,4 0 0 0 4,6 l20,0 a4,4 0 0 0 4,-6 l-10,-16 l0,-10 z" % (
        f2(fx - 4), f2(fy - 56)), s.lin([(0, "#eafcff"), (0.5, "#eafcff"), (0.5, GO), (1, dark(GO, 0.2))], 0, 0, 0, 1), sw=2.5)
    if stage >= 1:
        iso.box(48, 78, -30, 10, z, z + 40 + stage * 10, "#d5dce3")
        iso.windows(48, 78, -30, z + 10, z + 34 + stage * 10, 1, 2, color="#7fd8e6")
    if stage == 2:
        s.rect(tx - 30, ty + r * 0.9 - 4, 60, 7, GOLD, r=3, sw=2)
        for a in (-40, 0, 40):
            ex = dx + a
            s.glow(ex, dy - r * 1.2, 10, "#9ff7ff", 0.7)
    return s


def shadow_nexus(stage):
    s, iso = new()
    z = pad(s, iso, stage)
    stone = ["#4a3f66", "#3c3158", "#2e2448"][stage]
    hgt = [70, 86, 100][stage]
    ax, ay = iso.pyramid(-64, 64, -44, 44, z, hgt, stone)
    # glowing seams
    p = iso.p
    a, b = p(-64, -44, z), p(64, -44, z)
    for f in (0.33, 0.66):
        l = (a[0] + (ax - a[0]) * f, a[1] + (ay - a[1]) * f)
        r = (b[0] + (ax - b[0]) * f, b[1] + (ay - b[1]) * f)
        s.line([l, r], stroke="#c77dff", sw=2.5)
    # the core
    cx, cy = (a[0] + b[0]) / 2 * 0.5 + ax * 0.5, (a[1] + ay) / 2 + 6
    s.glow(cx, cy, 34, "#d68cff", 0.9)
    s.poly([(cx, cy - 16), (cx + 11, cy), (cx, cy + 16), (cx - 11, cy)], s.rad([(0, "#ffffff"), (0.5, "#e2a8ff"), (1, "#8d3fd6")]), sw=2)
    # door
    dx, dy = iso.p(0, -44, z)
    s.path("M%s,%s l0,-18 a8,8 0 0 1 16,0 l0,18 z" % (f2(dx - 8), f2(dy)), "#120c20", sw=2)
    # obelisks
    for i, (x, y) in enumerate([(-78, -50), (78, -50), (-78, 40), (78, 40)][: 2 + stage]):
        ox, oy = iso.p(x, y, z)
        h = 34 + stage * 6
        s.poly([(ox - 6, oy), (ox + 6, oy), (ox + 3, oy - h), (ox, oy - h - 8), (ox - 3, oy - h)], "#2a2140", sw=2.2)
        s.glow(ox, oy - h - 4, 9, "#d68cff", 0.8)
    if stage == 2:
        s.glow(ax, ay - 6, 22, "#e8b8ff", 0.9)
        s.poly(star_points(ax, ay - 8, 8, 3, 4), "#ffffff", sw=1.5)
    return s


# ----- towers: a base and a turret layer that turns -----

TURRET_PIVOT = (OX + 4, OY - 64)


def tower_base(s, iso, stage, color="#7b8794", h=34, trim=None):
    z = pad(s, iso, stage, 70, 50)
    iso.cyl(0, 0, 50 + stage * 2, z, z + h + stage * 6, color)
    top = z + h + stage * 6
    tx, ty = iso.p(0, 0, top)
    if trim:
        bx, by = iso.p(0, 0, z + (h + stage * 6) * 0.45)
        r = 50 + stage * 2
        s.path("M%s,%s A%s,%s 0 0 0 %s,%s l0,8 A%s,%s 0 0 1 %s,%s z" % (
            f2(bx - r), f2(by), f2(r), f2(r * 0.55), f2(bx + r), f2(by), f2(r), f2(r * 0.55), f2(bx - r), f2(by + 8)),
            trim, sw=2.2)
    # hazard stripes on the rim
    s.ellipse(tx, ty, 46 + stage * 2, 24, dark(color, 0.2), sw=2)
    if stage == 2:
        s.ellipse(tx, ty + 2, 52, 27, None, stroke=GOLD, sw=3)
    return top


def turret_origin(top):
    return OX, OY - top * 1.0


def tower_mu(stage, part="both"):
    """Rapid turret: twin fast laser barrels."""
    s, iso = new()
    top = 40 + stage * 6 + [5, 7, 9][stage]
    if part in ("both", "base"):
        tower_base(s, iso, stage, "#73848f", trim="#6fae57")
    if part in ("both", "turret"):
        cx, cy = turret_origin(top)
        body = ["#6fae57", "#4f9a63", "#3d8a73"][stage]
        n = 2 + (1 if stage >= 1 else 0)
        for i in range(n):
            oy = (i - (n - 1) / 2) * 9
            L = 58 + stage * 6
            s.rect(cx + 8, cy - 14 + oy - 3, L, 7, "#3d4a57", r=3, sw=2.5)
            s.rect(cx + 8 + L - 8, cy - 14 + oy - 4, 10, 9, "#c3ccd6", r=2, sw=2)
        s.ellipse(cx, cy - 6, 34, 20, dark(body, 0.25))
        s.path("M%s,%s a30,22 0 0 1 60,0 z" % (f2(cx - 30), f2(cy - 6)),
               s.rad([(0, light(body, 0.5)), (0.6, body), (1, dark(body, 0.3))], 0.35, 0.25, 0.8))
        s.rect(cx - 8, cy - 22, 22, 8, "#9ff0ff", r=3, sw=2)
        if stage == 2:
            s.rect(cx - 30, cy - 8, 60, 5, GOLD, r=2, sw=1.8)
    return s


def tower_su(stage, part="both"):
    """Blast turret: one heavy cannon."""
    s, iso = new()
    top = 40 + stage * 6 + [5, 7, 9][stage]
    if part in ("both", "base"):
        tower_base(s, iso, stage, "#6b7480", trim="#e0503f")
    if part in ("both", "turret"):
        cx, cy = turret_origin(top)
        body = ["#8a8f5a", "#7a7f4a", "#5d6470"][stage]
        L = 66 + stage * 8
        R = 11 + stage
        s.rect(cx + 10, cy - 20 - R / 2, L, R * 1.2, s.lin([(0, "#6d7a88"), (1, "#2f3a46")], 0, 0, 0, 1), r=4)
        s.rect(cx + 10 + L - 10, cy - 20 - R / 2 - 4, 16, R * 1.2 + 8, "#3a4552", r=3)
        s.path("M%s,%s l8,-34 l44,0 l10,34 z" % (f2(cx - 36), f2(cy + 4)),
               s.lin([(0, light(body, 0.35)), (1, dark(body, 0.25))], 0, 0, 1, 1))
        s.poly([(cx - 28, cy - 30), (cx + 16, cy - 30), (cx + 12, cy - 38), (cx - 24, cy - 38)], light(body, 0.4))
        if stage >= 1:
            s.circle(cx - 6, cy - 14, 7, "#2b3440", sw=2)
            s.circle(cx - 6, cy - 14, 3, RED, stroke=False)
        if stage == 2:
            s.rect(cx - 30, cy - 2, 62, 5, GOLD, r=2, sw=1.8)
    return s


def tower_aoe(stage, part="both"):
    """Flame thrower turret: a fuel tank and a wide nozzle."""
    s, iso = new()
    top = 40 + stage * 6 + [5, 7, 9][stage]
    if part in ("both", "base"):
        tower_base(s, iso, stage, "#7a6d66", trim="#ff9a2e")
    if part in ("both", "turret"):
        cx, cy = turret_origin(top)
        L = 50 + stage * 6
        s.rect(cx + 6, cy - 22, L, 12, "#4a5563", r=4)
        nx = cx + 6 + L
        s.poly([(nx - 4, cy - 26), (nx + 16, cy - 32), (nx + 16, cy), (nx - 4, cy - 6)], "#2f3844")
        s.glow(nx + 18, cy - 16, 14, "#ff8a2a", 0.7)
        # fuel tanks
        for i, oy in enumerate((-10, 6)[: 1 + (1 if stage >= 1 else 0)]):
            s.rect(cx - 40, cy - 30 + oy, 40, 18, s.lin([(0, "#ffb25a"), (1, "#d9541f")], 0, 0, 0, 1), r=9)
            s.shine(cx - 28, cy - 26 + oy, 10, 4, 0.7)
        s.path("M%s,%s a20,16 0 0 1 40,0 z" % (f2(cx - 16), f2(cy - 6)), s.rad([(0, "#c1c9d2"), (1, "#5c6672")], 0.35, 0.3, 0.8))
        if stage == 2:
            s.rect(cx - 18, cy - 8, 40, 5, GOLD, r=2, sw=1.8)
    return s


def tower_air(stage, part="both"):
    """Ultra range turret: a tall mast with a missile rack and radar."""
    s, iso = new()
    mast = 40 + stage * 10
    base_top = 34 + stage * 6 + [5, 7, 9][stage]
    top = base_top + mast
    if part in ("both", "base"):
        bt = tower_base(s, iso, stage, "#6d7b8c", h=34, trim="#f2f6fa")
        bx, by = iso.p(0, 0, bt)
        s.poly([(bx - 14, by), (bx + 14, by), (bx + 8, by - mast), (bx - 8, by - mast)],
               s.lin([(0, "#c2ccd6"), (1, "#6d7b8c")]))
        for k in range(3):
            yk = by - mast * (k + 1) / 4
            s.line([(bx - 12 + k * 1.5, yk), (bx + 12 - k * 1.5, yk)], sw=2)
    if part in ("both", "turret"):
        cx, cy = turret_origin(top)
        rack = ["#4f6d8f", "#3e5f86", "#34507a"][stage]
        n = 2 + stage
        s.rect(cx - 20, cy - 22 - n * 4, 54, 10 + n * 8, rack, r=4)
        for i in range(n):
            yy = cy - 22 - n * 4 + 6 + i * 8
            s.rect(cx - 4, yy - 2, 44, 6, "#eef2f6", r=3, sw=2)
            s.poly([(cx + 40, yy - 3), (cx + 50, yy + 1), (cx + 40, yy + 5)], RED, sw=1.8)
        # radar dish
        s.ellipse(cx - 28, cy - 34 - n * 4, 8, 16, "#e6ebf0", sw=2.5)
        s.line([(cx - 28, cy - 34 - n * 4), (cx - 16, cy - 22 - n * 4)], sw=2.5)
        if stage == 2:
            s.rect(cx - 20, cy - 14 + n * 4, 54, 4, GOLD, r=2, sw=1.5)
    return s


def tower_stun(stage, part="both"):
    """Electric turret: a tesla coil with copper rings."""
    s, iso = new()
    top = 40 + stage * 6 + [5, 7, 9][stage]
    if part in ("both", "base"):
        tower_base(s, iso, stage, "#5e6e80", trim="#7fd0ff")
    if part in ("both", "turret"):
        cx, cy = turret_origin(top)
        rings = 3 + stage
        h = 18 + rings * 12
        s.rect(cx - 8, cy - h, 16, h, "#3c4856", r=3)
        for i in range(rings):
            yy = cy - 12 - i * 12
            rw = 26 - i * 2
            s.ellipse(cx, yy, rw, 6, s.lin([(0, "#f3b07a"), (1, "#b55f2a")]), sw=2.2)
        ty = cy - h - 10
        s.glow(cx, ty, 30, "#7fd0ff", 0.85)
        s.circle(cx, ty, 12, s.rad([(0, "#ffffff"), (0.5, "#bfe8ff"), (1, "#3f8fe0")], 0.35, 0.3), sw=2.5)
        # arcs
        for a in (-1, 1):
            s.line([(cx + a * 10, ty), (cx + a * 20, ty - 6), (cx + a * 16, ty + 2), (cx + a * 30, ty - 4)], stroke="#e6f6ff", sw=2.2)
        if stage == 2:
            s.ellipse(cx, cy - 2, 30, 7, None, stroke=GOLD, sw=3)
    return s


TOWERS = {
    "3TowerMU": tower_mu,
    "10TowerSU": tower_su,
    "11TowerAOE": tower_aoe,
    "12TowerAir": tower_air,
    "13TowerStun": tower_stun,
}


def turret_pivot(kind, stage):
    if kind == "12TowerAir":
        top = 34 + stage * 6 + [5, 7, 9][stage] + 40 + stage * 10
    else:
        top = 40 + stage * 6 + [5, 7, 9][stage]
    cx, cy = turret_origin(top)
    return px(cx, cy - 14)


PLAIN = {
    "1TownHall": town_hall,
    "4GoldMine": gold_mine,
    "5ElixirMine": oil_refinery,
    "6UnitsCamp": training_camp,
    "7MechShop": ai_center,
    "8ScieneLab": research_center,
    "9AirShop": shadow_nexus,
}


# ----- the wall -----

C = 64  # model pixels per halftile unit c
WALL_STYLE = [
    ("#cdb98a", "#b39a6c"),  # sandbags
    ("#cfd5dc", "#9aa3ad"),  # concrete
    ("#9fb0c2", "#5f7183"),  # armoured steel
]


def wall_h(stage):
    """A straight wall piece running east to west, 3.25c long."""
    L = 3.25 * C
    w, h = int(L + 16), 110
    s = Svg(w, h, sw=3)
    iso = Iso(s, w / 2 - 8, h - 30)
    s.shadow(w / 2, h - 28, L * 0.55, 14, 0.3)
    top, side = WALL_STYLE[stage]
    ht = [26, 34, 42][stage]
    hw = L / 2
    if stage == 0:
        for row in range(3):
            n = 8
            for i in range(n + (row % 2)):
                x = -hw + (i + (0.5 if row % 2 == 0 else 0)) * (L / n)
                if x < -hw - 2 or x > hw + 2:
                    continue
                px, py = iso.p(x, 0, 5 + row * 9)
                s.ellipse(px, py, L / n / 2 + 1, 6.5, s.lin([(0, light(top, 0.3)), (1, side)], 0, 0, 0, 1), sw=2)
    else:
        iso.box(-hw, hw, -9, 9, 0, ht, side, top=light(top, 0.2))
        # crenels
        n = 6
        for i in range(n):
            x0 = -hw + i * L / n + 4
            iso.box(x0, x0 + L / n * 0.55, -9, 9, ht, ht + 10, side, top=light(top, 0.3), sw=2.4)
        if stage == 2:
            a = iso.front_rect(-hw, hw, -9, ht * 0.45, ht * 0.55)
            s.rect(a[0], a[1], a[2], a[3], GOLD, sw=1.6)
    return s


def wall_v(stage):
    """A straight wall piece running north to south, 3.25c long, seen along its length."""
    L = 3.25 * C
    w, h = 80, int(L + 70)
    s = Svg(w, h, sw=3)
    top, side = WALL_STYLE[stage]
    ht = [26, 34, 42][stage]
    cx = w / 2
    y0, y1 = 40, 40 + L  # north end at the top
    s.shadow(cx + 4, (y0 + y1) / 2 + 8, 22, L * 0.5, 0.3)
    if stage == 0:
        for i in range(9):
            yy = y0 + i * L / 8
            s.ellipse(cx, yy - ht * 0.6, 14, L / 16 + 2, s.lin([(0, light(top, 0.3)), (1, side)]), sw=2)
    else:
        # right side, then the top, then the south end face
        s.poly([(cx + 10, y0 - ht), (cx + 16, y0 - ht + 6), (cx + 16, y1), (cx + 10, y1 - 6)], dark(side, 0.25))
        s.rect(cx - 10, y0 - ht, 20, L, light(top, 0.2))
        s.rect(cx - 10, y1 - ht, 20, ht, side)
        for i in range(6):
            yy = y0 - ht + 4 + i * L / 6
            s.rect(cx - 11, yy, 22, L / 6 * 0.55, light(top, 0.35), sw=2.2)
        if stage == 2:
            s.line([(cx, y0 - ht + 4), (cx, y1 - ht - 4)], stroke=GOLD, sw=3)
    return s


def wall_corner(stage):
    """The post at a corner of the wall."""
    w, h = 96, 130
    s = Svg(w, h, sw=3)
    iso = Iso(s, w / 2 - 6, h - 26)
    s.shadow(w / 2, h - 24, 36, 14, 0.35)
    top, side = WALL_STYLE[stage]
    if stage == 0:
        for row in range(4):
            for i in range(3):
                px, py = iso.p(-18 + i * 18, 0, 6 + row * 10)
                s.ellipse(px, py, 11, 7, s.lin([(0, light(top, 0.3)), (1, side)], 0, 0, 0, 1), sw=2)
        iso.flag(0, 0, 46, 30, TEAM, size=0.8)
    else:
        ht = [0, 54, 66][stage]
        iso.box(-22, 22, -18, 18, 0, ht, side, top=light(top, 0.2))
        for (x0, y0) in ((-24, -20), (6, -20), (-24, 4), (6, 4)):
            iso.box(x0, x0 + 18, y0, y0 + 16, ht, ht + 12, side, top=light(top, 0.3), sw=2.2)
        if stage == 2:
            a = iso.front_rect(-22, 22, -18, ht * 0.5, ht * 0.58)
            s.rect(a[0], a[1], a[2], a[3], GOLD, sw=1.6)
            cx, cy = iso.p(0, 0, ht + 12)
            s.glow(cx, cy - 4, 14, "#ffe48a", 0.7)
    return s


def wall_layout():
    """The 20 pieces around a 6x6-cell city, at 6.5c, clockwise from the north-west corner.

    Each entry: (kind, x, y) with x east and y north, in units of c from the city centre.
    """
    out = []
    q = [-4.875, -1.625, 1.625, 4.875]
    R = 6.5
    out.append(("corner", -R, R))
    out += [("h", x, R) for x in q]
    out.append(("corner", R, R))
    out += [("v", R, y) for y in reversed(q)]
    out.append(("corner", R, -R))
    out += [("h", x, -R) for x in reversed(q)]
    out.append(("corner", -R, -R))
    out += [("v", -R, y) for y in q]
    return out


def wall_preview(stage):
    """The picture on the panels: a corner with a run of wall each way."""
    s, iso = new()
    z = 0
    fx, fy = iso.p(0, -40, 0)
    s.shadow(fx, fy, 104, 16, 0.3)
    wx, wy = iso.p(-90, 30, 0)
    s.shadow(wx, wy, 34, 46, 0.25)
    top, side = WALL_STYLE[stage]
    ht = [26, 34, 42][stage]
    def run(x0, x1, y0, y1):
        if stage == 0:
            steps = int(max(abs(x1 - x0), abs(y1 - y0)) / 14)
            for row in range(3):
                for i in range(steps + 1):
                    f = i / steps
                    px, py = iso.p(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, 5 + row * 9)
                    s.ellipse(px, py, 9, 6, s.lin([(0, light(top, 0.3)), (1, side)], 0, 0, 0, 1), sw=2)
        else:
            iso.box(min(x0, x1) - 7, max(x0, x1) + 7, min(y0, y1) - 7, max(y0, y1) + 7, 0, ht, side, top=light(top, 0.2))
            n = 5
            for i in range(n):
                f0 = i / n
                xa = x0 + (x1 - x0) * f0
                ya = y0 + (y1 - y0) * f0
                xb = x0 + (x1 - x0) * (f0 + 0.55 / n)
                yb = y0 + (y1 - y0) * (f0 + 0.55 / n)
                iso.box(min(xa, xb) - 7, max(xa, xb) + 7, min(ya, yb) - 7, max(ya, yb) + 7, ht, ht + 9, side,
                        top=light(top, 0.3), sw=2.2)
    run(-90, -90, 100, -40)  # west run, back to front
    run(-90, 96, -40, -40)  # south run
    # corner post
    hp = [40, 54, 66][stage]
    iso.box(-106, -74, -56, -24, 0, hp, side, top=light(top, 0.2))
    iso.box(-110, -70, -60, -20, hp, hp + 10, side, top=light(top, 0.35))
    if stage == 2:
        a = iso.front_rect(-106, -74, -56, hp * 0.5, hp * 0.6)
        s.rect(a[0], a[1], a[2], a[3], GOLD, sw=1.6)
    iso.flag(-90, -40, hp + 10, 40, TEAM)
    return s


def city_ground():
    """The ground of a city: 14c square with a paved 6x6 grid of building cells."""
    n = 14 * C
    s = Svg(n, n, sw=4)
    s.rect(8, 8, n - 16, n - 16, s.rad([(0, "#b9d39a"), (0.7, "#a4c583"), (1, "#8fb570")]), r=64, sw=4)
    # scattered tufts so the ground is never one flat green
    import random
    rnd = random.Random(7)
    for _ in range(70):
        x, y = rnd.uniform(40, n - 40), rnd.uniform(40, n - 40)
        if C * 0.6 < x < n - C * 0.6 and C * 0.6 < y < n - C * 0.6 and C < x < n - C and C < y < n - C:
            if 1 * C < x < 13 * C and 1 * C < y < 13 * C:
                continue
        s.ellipse(x, y, rnd.uniform(6, 14), rnd.uniform(3, 6), "#7fa85f", stroke=False, opacity=0.7)
    # the plaza under the 6x6 cells (each cell 2c)
    g0 = 1 * C
    size = 12 * C
    s.rect(g0, g0, size, size, "#d9d4c4", r=28, sw=4)
    for i in range(6):
        for j in range(6):
            x = g0 + 8 + i * 2 * C
            y = g0 + 8 + j * 2 * C
            s.rect(x, y, 2 * C - 16, 2 * C - 16, s.lin([(0, "#ece7d8"), (1, "#d2ccba")], 0, 0, 1, 1), r=10, sw=1.5)
    return s


def marker(color):
    """The square under a preview, one cell wide; tinted by the game or pre-coloured."""
    s = Svg(128, 128, sw=4)
    s.rect(8, 8, 112, 112, color, r=18, sw=0, stroke=False, opacity=0.35)
    s.rect(8, 8, 112, 112, None, stroke=color, r=18, sw=8)
    for (x, y, dx, dy) in ((8, 8, 1, 1), (120, 8, -1, 1), (8, 120, 1, -1), (120, 120, -1, -1)):
        s.line([(x + dx * 30, y), (x, y), (x, y + dy * 30)], stroke="#ffffff", sw=5, opacity=0.9)
    return s


def city_marker(color):
    """The marker under a city preview: the city's whole area (14c), dashed, for tinting."""
    n = 14 * C
    s = Svg(n, n, sw=6)
    s.rect(12, 12, n - 24, n - 24, color, r=64, stroke=False, opacity=0.22)
    for i in range(28):
        # dashes around the rounded square
        t0 = i / 28.0
        t1 = t0 + 0.6 / 28.0
        def at(t):
            side = int(t * 4) % 4
            f = t * 4 - int(t * 4)
            a, b = 40, n - 40
            return [(a + (b - a) * f, 12), (n - 12, a + (b - a) * f), (b - (b - a) * f, n - 12), (12, b - (b - a) * f)][side]
        if int(t0 * 4) == int(t1 * 4):
            s.line([at(t0), at(t1)], stroke=color, sw=14)
    for (x, y, dx, dy) in ((12, 12, 1, 1), (n - 12, 12, -1, 1), (12, n - 12, 1, -1), (n - 12, n - 12, -1, -1)):
        s.line([(x + dx * 90, y), (x, y), (x, y + dy * 90)], stroke="#ffffff", sw=12, opacity=0.9)
    return s

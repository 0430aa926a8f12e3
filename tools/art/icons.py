"""Interface art: HUD icons, currencies, packs, shields, quests, the prize wheel, the tutorial's
officer, bubble and hands, the logo and loading screen, and the missiles."""

import math

from svgkit import Svg, Iso, light, dark, mix, f2, pts, star_points, gear_path, OUTLINE
import units as U
import buildings as BLD

NAVY = "#16263a"
NAVY2 = "#22384f"
TEXT = "#f2f6fa"
GO = "#3fb55b"
DANGER = "#e0503f"
GOLD = "#f6c445"
OIL = "#a070e0"
GEM = "#3fd6c6"
BLUE = "#3d7fd1"


def icon(size=64):
    return Svg(size, size, sw=3)


# ----- currency glyphs, drawn into any Svg at a centre and radius -----

def coin(s, cx, cy, r):
    s.circle(cx, cy + r * 0.12, r, dark(GOLD, 0.35))
    s.circle(cx, cy, r, s.rad([(0, "#fff6c8"), (0.45, GOLD), (1, "#c8901a")], 0.35, 0.3, 0.8))
    s.circle(cx, cy, r * 0.68, None, stroke="#c8901a", sw=max(1.5, r * 0.1))
    s.poly(star_points(cx, cy, r * 0.42, r * 0.18), "#fff3b0", stroke="#b07a10", sw=max(1, r * 0.06))


def oil_drop(s, cx, cy, r):
    d = "M%s,%s C%s,%s %s,%s %s,%s A%s,%s 0 1 1 %s,%s C%s,%s %s,%s %s,%s Z" % (
        f2(cx), f2(cy - r * 1.25), f2(cx + r * 0.3), f2(cy - r * 0.7), f2(cx + r * 0.85), f2(cy - r * 0.25),
        f2(cx + r * 0.85), f2(cy + r * 0.25), f2(r * 0.85), f2(r * 0.85), f2(cx - r * 0.85), f2(cy + r * 0.25),
        f2(cx - r * 0.85), f2(cy - r * 0.25), f2(cx - r * 0.3), f2(cy - r * 0.7), f2(cx), f2(cy - r * 1.25))
    s.path(d, s.rad([(0, "#e6d2ff"), (0.45, OIL), (1, "#5b34a0")], 0.35, 0.45, 0.8))
    s.shine(cx - r * 0.35, cy - r * 0.05, r * 0.22, r * 0.32, 0.8)


def gem(s, cx, cy, r):
    top = [(cx - r, cy - r * 0.3), (cx - r * 0.5, cy - r * 0.85), (cx + r * 0.5, cy - r * 0.85), (cx + r, cy - r * 0.3)]
    s.poly(top + [(cx, cy + r)], s.lin([(0, "#bffff7"), (0.5, GEM), (1, "#178f86")], 0, 0, 1, 1))
    s.poly([(cx - r, cy - r * 0.3), (cx + r, cy - r * 0.3), (cx, cy + r)], s.lin([(0, GEM), (1, "#138077")], 0, 0, 1, 1), sw=s.sw * 0.6)
    s.poly([(cx - r * 0.5, cy - r * 0.85), (cx + r * 0.5, cy - r * 0.85), (cx + r * 0.25, cy - r * 0.3), (cx - r * 0.25, cy - r * 0.3)],
           "#d9fffb", sw=s.sw * 0.6)
    s.line([(cx - r * 0.25, cy - r * 0.3), (cx, cy + r), (cx + r * 0.25, cy - r * 0.3)], sw=s.sw * 0.5)


def shield_shape(s, cx, cy, r, color, inner=None):
    d = "M%s,%s L%s,%s L%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s L%s,%s Z" % (
        f2(cx), f2(cy - r), f2(cx + r * 0.85), f2(cy - r * 0.7), f2(cx + r * 0.85), f2(cy - r * 0.05),
        f2(cx + r * 0.85), f2(cy + r * 0.55), f2(cx + r * 0.3), f2(cy + r * 0.85), f2(cx), f2(cy + r),
        f2(cx - r * 0.3), f2(cy + r * 0.85), f2(cx - r * 0.85), f2(cy + r * 0.55), f2(cx - r * 0.85), f2(cy - r * 0.05),
        f2(cx - r * 0.85), f2(cy - r * 0.7))
    s.path(d, s.lin([(0, light(color, 0.35)), (1, dark(color, 0.25))], 0, 0, 1, 1))
    s.path("M%s,%s L%s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
        f2(cx), f2(cy - r * 0.72), f2(cx + r * 0.6), f2(cy - r * 0.5), f2(cx + r * 0.6), f2(cy),
        f2(cx + r * 0.6), f2(cy + r * 0.4), f2(cx + r * 0.2), f2(cy + r * 0.62), f2(cx), f2(cy + r * 0.72)),
        inner or light(color, 0.5), stroke=False, opacity=0.55)


# ----- a badge behind HUD glyphs -----

def badge(s, color, shape="circle"):
    n = s.w
    if shape == "circle":
        s.circle(n / 2, n / 2 + 2, n * 0.44, dark(color, 0.45), sw=2.5)
        s.circle(n / 2, n / 2, n * 0.44, s.lin([(0, light(color, 0.3)), (1, dark(color, 0.2))], 0, 0, 0, 1), sw=2.5)
        s.shine(n * 0.4, n * 0.3, n * 0.24, n * 0.12, 0.45)
    else:
        s.rect(n * 0.07, n * 0.1, n * 0.86, n * 0.86, dark(color, 0.45), r=n * 0.2, sw=2.5)
        s.rect(n * 0.07, n * 0.06, n * 0.86, n * 0.86, s.lin([(0, light(color, 0.3)), (1, dark(color, 0.2))], 0, 0, 0, 1),
               r=n * 0.2, sw=2.5)
        s.shine(n * 0.38, n * 0.24, n * 0.26, n * 0.1, 0.45)


def glyph_house(s, cx, cy, r, color="#f2f6fa"):
    s.poly([(cx - r, cy - r * 0.1), (cx, cy - r), (cx + r, cy - r * 0.1)], DANGER)
    s.rect(cx - r * 0.75, cy - r * 0.1, r * 1.5, r * 1.0, color)
    s.rect(cx - r * 0.2, cy + r * 0.3, r * 0.4, r * 0.6, NAVY2, sw=2)


def glyph_city(s, cx, cy, r):
    s.rect(cx - r * 0.95, cy - r * 0.2, r * 0.7, r * 1.1, "#dfe6ee")
    s.rect(cx - r * 0.3, cy - r * 0.9, r * 0.7, r * 1.8, "#f2f6fa")
    s.rect(cx + r * 0.35, cy - r * 0.45, r * 0.6, r * 1.35, "#c9d3de")
    for i in range(3):
        s.rect(cx - r * 0.15, cy - r * 0.7 + i * r * 0.45, r * 0.4, r * 0.22, "#7fd0ff", sw=1.2)
    s.line([(cx - r * 1.05, cy + r * 0.9), (cx + r * 1.05, cy + r * 0.9)], sw=3)


def glyph_swords(s, cx, cy, r):
    for sgn in (-1, 1):
        a = (cx - sgn * r * 0.8, cy + r * 0.8)
        b = (cx + sgn * r * 0.75, cy - r * 0.75)
        s.line([a, b], sw=r * 0.34)
        s.line([a, b], stroke="#e8eef4", sw=r * 0.18)
        hx, hy = cx - sgn * r * 0.45, cy + r * 0.45
        s.line([(hx - r * 0.3, hy - sgn * 0 - r * 0.3 * sgn * -1), (hx + r * 0.3, hy + r * 0.3 * sgn * -1)], stroke=GOLD, sw=r * 0.2)
        s.circle(cx - sgn * r * 0.85, cy + r * 0.85, r * 0.16, GOLD, sw=1.5)


def glyph_trophy(s, cx, cy, r):
    s.path("M%s,%s l%s,0 c0,%s %s,%s %s,%s c%s,0 %s,%s %s,%s z" % (
        f2(cx - r * 0.7), f2(cy - r * 0.8), f2(r * 1.4), f2(r * 0.8), f2(-r * 0.3), f2(r * 1.1), f2(-r * 0.7), f2(r * 1.1),
        f2(-r * 0.4), f2(-r * 0.7), f2(-r * 1.1), f2(-r * 0.7), f2(-r * 1.1)), s.lin([(0, "#fff3b0"), (1, "#d9a21c")]))
    s.path("M%s,%s c%s,0 %s,%s 0,%s" % (f2(cx - r * 0.7), f2(cy - r * 0.6), f2(-r * 0.5), f2(-r * 0.5), f2(r * 0.6), f2(r * 0.6)), None, sw=3)
    s.path("M%s,%s c%s,0 %s,%s 0,%s" % (f2(cx + r * 0.7), f2(cy - r * 0.6), f2(r * 0.5), f2(r * 0.5), f2(r * 0.6), f2(r * 0.6)), None, sw=3)
    s.rect(cx - r * 0.15, cy + r * 0.3, r * 0.3, r * 0.35, "#d9a21c", sw=2)
    s.rect(cx - r * 0.55, cy + r * 0.62, r * 1.1, r * 0.3, "#8a5a2b", r=2, sw=2)
    s.poly(star_points(cx, cy - r * 0.25, r * 0.28, r * 0.12), "#ffffff", sw=1.2)


def glyph_scroll(s, cx, cy, r):
    s.rect(cx - r * 0.7, cy - r * 0.85, r * 1.4, r * 1.7, "#f6ecd2", r=3)
    for i in range(4):
        s.line([(cx - r * 0.4, cy - r * 0.45 + i * r * 0.33), (cx + r * (0.4 if i < 3 else 0.1), cy - r * 0.45 + i * r * 0.33)], stroke="#8a7a5a", sw=2.5)
    s.rect(cx - r * 0.85, cy - r * 0.95, r * 1.7, r * 0.25, "#c9a86a", r=3, sw=2)
    s.rect(cx - r * 0.85, cy + r * 0.72, r * 1.7, r * 0.25, "#c9a86a", r=3, sw=2)


def glyph_gift(s, cx, cy, r):
    s.rect(cx - r * 0.8, cy - r * 0.2, r * 1.6, r * 1.05, s.lin([(0, "#ff7a6a"), (1, "#c23a2e")], 0, 0, 0, 1))
    s.rect(cx - r * 0.9, cy - r * 0.5, r * 1.8, r * 0.35, "#ff8f80")
    s.rect(cx - r * 0.16, cy - r * 0.5, r * 0.32, r * 1.35, GOLD, sw=2)
    s.path("M%s,%s c%s,%s %s,%s 0,%s c%s,%s %s,%s 0,%s" % (
        f2(cx), f2(cy - r * 0.5), f2(-r * 0.6), f2(-r * 0.6), f2(-r * 0.8), f2(r * 0.1), f2(0), f2(r * 0.7), f2(-r * 0.1),
        f2(r * 0.8), f2(r * 0.6), f2(0)), GOLD, sw=2)


def glyph_gear(s, cx, cy, r):
    s.poly(gear_path(cx, cy, r * 0.78, r, 8), s.lin([(0, "#e6ebf0"), (1, "#8d9bab")], 0, 0, 1, 1))
    s.circle(cx, cy, r * 0.32, NAVY2)


def glyph_target(s, cx, cy, r):
    for rr, c in ((1.0, "#f2f6fa"), (0.7, DANGER), (0.4, "#f2f6fa"), (0.16, DANGER)):
        s.circle(cx, cy, r * rr, c, sw=2)
    s.line([(cx, cy), (cx + r * 0.95, cy - r * 0.95)], sw=4)
    s.poly([(cx + r * 0.95, cy - r * 0.95), (cx + r * 0.5, cy - r * 0.9), (cx + r * 0.9, cy - r * 0.5)], GOLD, sw=1.5)


def glyph_helmet(s, cx, cy, r):
    s.path("M%s,%s a%s,%s 0 0 1 %s,0 l%s,%s l%s,0 z" % (f2(cx - r), f2(cy + r * 0.2), f2(r), f2(r), f2(2 * r), f2(r * 0.2),
                                                   f2(r * 0.3), f2(-r * 2.4)), s.rad([(0, "#a8c070"), (1, "#4d6a2a")], 0.35, 0.3, 0.8))
    s.rect(cx - r * 1.05, cy + r * 0.2, r * 2.3, r * 0.3, "#3f5a25", r=2, sw=2)
    s.poly(star_points(cx, cy - r * 0.3, r * 0.3, r * 0.13), GOLD, sw=1.2)


def glyph_arrow_up(s, cx, cy, r, color=GO):
    s.poly([(cx, cy - r), (cx + r * 0.85, cy), (cx + r * 0.35, cy), (cx + r * 0.35, cy + r), (cx - r * 0.35, cy + r),
            (cx - r * 0.35, cy), (cx - r * 0.85, cy)], s.lin([(0, light(color, 0.4)), (1, dark(color, 0.2))], 0, 0, 0, 1))


def glyph_check(s, cx, cy, r):
    s.line([(cx - r * 0.7, cy), (cx - r * 0.2, cy + r * 0.55), (cx + r * 0.75, cy - r * 0.55)], sw=r * 0.5)
    s.line([(cx - r * 0.7, cy), (cx - r * 0.2, cy + r * 0.55), (cx + r * 0.75, cy - r * 0.55)], stroke="#ffffff", sw=r * 0.28)


def glyph_cross(s, cx, cy, r):
    for a, b in (((-1, -1), (1, 1)), ((-1, 1), (1, -1))):
        s.line([(cx + a[0] * r * 0.6, cy + a[1] * r * 0.6), (cx + b[0] * r * 0.6, cy + b[1] * r * 0.6)], sw=r * 0.5)
    for a, b in (((-1, -1), (1, 1)), ((-1, 1), (1, -1))):
        s.line([(cx + a[0] * r * 0.6, cy + a[1] * r * 0.6), (cx + b[0] * r * 0.6, cy + b[1] * r * 0.6)], stroke="#ffffff", sw=r * 0.28)


def glyph_clock(s, cx, cy, r):
    s.circle(cx, cy, r, "#f2f6fa")
    s.circle(cx, cy, r * 0.78, None, stroke="#c9d3de", sw=2)
    s.line([(cx, cy), (cx, cy - r * 0.6)], sw=3.5)
    s.line([(cx, cy), (cx + r * 0.45, cy + r * 0.15)], sw=3.5)
    s.circle(cx, cy, r * 0.1, OUTLINE, stroke=False)


def glyph_lock(s, cx, cy, r):
    s.path("M%s,%s l0,%s a%s,%s 0 0 1 %s,0 l0,%s" % (f2(cx - r * 0.5), f2(cy - r * 0.1), f2(-r * 0.35), f2(r * 0.5), f2(r * 0.5),
                                                   f2(r), f2(r * 0.35)), None, sw=r * 0.32)
    s.path("M%s,%s l0,%s a%s,%s 0 0 1 %s,0 l0,%s" % (f2(cx - r * 0.5), f2(cy - r * 0.1), f2(-r * 0.35), f2(r * 0.5), f2(r * 0.5),
                                                   f2(r), f2(r * 0.35)), None, stroke="#c9d3de", sw=r * 0.16)
    s.rect(cx - r * 0.8, cy - r * 0.15, r * 1.6, r * 1.1, s.lin([(0, "#ffe17a"), (1, "#c8901a")], 0, 0, 0, 1), r=4)
    s.circle(cx, cy + r * 0.3, r * 0.16, OUTLINE, stroke=False)


def glyph_star(s, cx, cy, r, color=GOLD):
    s.poly(star_points(cx, cy, r, r * 0.45), s.rad([(0, "#fffbe0"), (0.5, color), (1, dark(color, 0.3))], 0.4, 0.35, 0.8))


def glyph_battery(s, cx, cy, r, fill=1.0):
    w, h = r * 1.0, r * 1.8
    s.rect(cx - w * 0.25, cy - h / 2 - r * 0.2, w * 0.5, r * 0.25, "#8d9bab", r=2, sw=2)
    s.rect(cx - w / 2, cy - h / 2, w, h, "#2b3c52", r=5)
    fh = (h - 8) * fill
    s.rect(cx - w / 2 + 4, cy + h / 2 - 4 - fh, w - 8, fh, s.lin([(0, "#8ff0a8"), (1, GO)]), r=3, sw=1.5)
    s.path("M%s,%s l%s,%s l%s,0 l%s,%s l%s,%s l%s,0 z" % (f2(cx + r * 0.1), f2(cy - r * 0.6), f2(-r * 0.35), f2(r * 0.7), f2(r * 0.3),
                                                        f2(-r * 0.15), f2(r * 0.55), f2(r * 0.4), f2(-r * 0.75), f2(-r * 0.3)), "#fff3b0", sw=1.5)


def glyph_video(s, cx, cy, r):
    s.rect(cx - r, cy - r * 0.7, r * 2, r * 1.4, "#f2f6fa", r=6)
    s.poly([(cx - r * 0.3, cy - r * 0.4), (cx + r * 0.5, cy), (cx - r * 0.3, cy + r * 0.4)], DANGER, sw=2)


def glyph_magnifier_minus(s, cx, cy, r):
    s.line([(cx + r * 0.35, cy + r * 0.35), (cx + r * 0.95, cy + r * 0.95)], sw=r * 0.38)
    s.line([(cx + r * 0.35, cy + r * 0.35), (cx + r * 0.95, cy + r * 0.95)], stroke="#8a5a2b", sw=r * 0.2)
    s.circle(cx - r * 0.1, cy - r * 0.1, r * 0.65, "#bfe8ff", sw=3.5)
    s.line([(cx - r * 0.42, cy - r * 0.1), (cx + r * 0.22, cy - r * 0.1)], sw=4)


def glyph_plus(s, cx, cy, r, color=GO):
    s.rect(cx - r * 0.3, cy - r, r * 0.6, r * 2, color, r=3)
    s.rect(cx - r, cy - r * 0.3, r * 2, r * 0.6, color, r=3)
    s.rect(cx - r * 0.22, cy - r * 0.22, r * 0.44, r * 0.44, color, stroke=False)


def glyph_move(s, cx, cy, r):
    for a in range(4):
        ang = math.radians(a * 90)
        dx, dy = math.cos(ang), math.sin(ang)
        tip = (cx + dx * r, cy + dy * r)
        b1 = (cx + dx * r * 0.55 - dy * r * 0.35, cy + dy * r * 0.55 + dx * r * 0.35)
        b2 = (cx + dx * r * 0.55 + dy * r * 0.35, cy + dy * r * 0.55 - dx * r * 0.35)
        s.poly([tip, b1, b2], "#f2f6fa", sw=2)
    s.rect(cx - r * 0.62, cy - r * 0.14, r * 1.24, r * 0.28, "#f2f6fa", stroke=False)
    s.rect(cx - r * 0.14, cy - r * 0.62, r * 0.28, r * 1.24, "#f2f6fa", stroke=False)


def glyph_flask(s, cx, cy, r):
    s.path("M%s,%s l0,%s l%s,%s a%s,%s 0 0 0 %s,%s l%s,0 a%s,%s 0 0 0 %s,%s l%s,%s l0,%s z" % (
        f2(cx - r * 0.25), f2(cy - r), f2(r * 0.7), f2(-r * 0.6), f2(r * 0.9), f2(r * 0.15), f2(r * 0.15), f2(r * 0.15), f2(r * 0.25),
        f2(r * 1.4), f2(r * 0.15), f2(r * 0.15), f2(r * 0.15), f2(-r * 0.25), f2(-r * 0.6), f2(-r * 0.9), f2(-r * 0.7)),
        s.lin([(0, "#eafcff"), (0.55, "#eafcff"), (0.55, GO), (1, dark(GO, 0.25))], 0, 0, 0, 1))
    s.circle(cx + r * 0.1, cy + r * 0.45, r * 0.1, "#ffffff", stroke=False)


def glyph_hammer(s, cx, cy, r):
    s.line([(cx - r * 0.7, cy + r * 0.8), (cx + r * 0.25, cy - r * 0.2)], sw=r * 0.32)
    s.line([(cx - r * 0.7, cy + r * 0.8), (cx + r * 0.25, cy - r * 0.2)], stroke="#b07a3a", sw=r * 0.16)
    s.poly([(cx - r * 0.05, cy - r * 0.55), (cx + r * 0.45, cy - r * 1.0), (cx + r * 0.95, cy - r * 0.5), (cx + r * 0.5, cy - r * 0.05)],
           s.lin([(0, "#e6ebf0"), (1, "#7d8894")], 0, 0, 1, 1))


def glyph_coins_stack(s, cx, cy, r):
    for i in range(3):
        y = cy + r * 0.6 - i * r * 0.32
        s.ellipse(cx - r * 0.3, y, r * 0.6, r * 0.22, GOLD, sw=2)
    coin(s, cx + r * 0.35, cy - r * 0.15, r * 0.55)


def glyph_sell(s, cx, cy, r):
    coin(s, cx - r * 0.2, cy + r * 0.1, r * 0.7)
    s.poly([(cx + r * 0.55, cy - r * 0.95), (cx + r * 1.0, cy - r * 0.45), (cx + r * 0.75, cy - r * 0.45), (cx + r * 0.75, cy + r * 0.1),
            (cx + r * 0.35, cy + r * 0.1), (cx + r * 0.35, cy - r * 0.45), (cx + r * 0.1, cy - r * 0.45)], GO, sw=2)


def glyph_info(s, cx, cy, r):
    s.circle(cx, cy - r * 0.6, r * 0.2, "#f2f6fa", sw=2)
    s.rect(cx - r * 0.18, cy - r * 0.25, r * 0.36, r * 1.05, "#f2f6fa", r=3, sw=2)


def glyph_mail(s, cx, cy, r):
    s.rect(cx - r, cy - r * 0.65, r * 2, r * 1.3, "#f2f6fa", r=4)
    s.line([(cx - r, cy - r * 0.6), (cx, cy + r * 0.1), (cx + r, cy - r * 0.6)], sw=3)


def glyph_note(s, cx, cy, r):
    s.line([(cx - r * 0.3, cy + r * 0.6), (cx - r * 0.3, cy - r * 0.8), (cx + r * 0.6, cy - r)], sw=4)
    s.line([(cx + r * 0.6, cy - r), (cx + r * 0.6, cy + r * 0.4)], sw=4)
    s.ellipse(cx - r * 0.55, cy + r * 0.65, r * 0.32, r * 0.25, "#f2f6fa", sw=2.5)
    s.ellipse(cx + r * 0.35, cy + r * 0.45, r * 0.32, r * 0.25, "#f2f6fa", sw=2.5)


def glyph_speaker(s, cx, cy, r):
    s.poly([(cx - r * 0.9, cy - r * 0.3), (cx - r * 0.4, cy - r * 0.3), (cx + r * 0.1, cy - r * 0.8), (cx + r * 0.1, cy + r * 0.8),
            (cx - r * 0.4, cy + r * 0.3), (cx - r * 0.9, cy + r * 0.3)], "#f2f6fa")
    s.path("M%s,%s a%s,%s 0 0 1 0,%s" % (f2(cx + r * 0.35), f2(cy - r * 0.4), f2(r * 0.4), f2(r * 0.4), f2(r * 0.8)), None, sw=3.5)
    s.path("M%s,%s a%s,%s 0 0 1 0,%s" % (f2(cx + r * 0.55), f2(cy - r * 0.75), f2(r * 0.75), f2(r * 0.75), f2(r * 1.5)), None, sw=3.5)


def glyph_map_pin(s, cx, cy, r):
    s.path("M%s,%s c%s,%s %s,%s %s,%s a%s,%s 0 1 0 %s,0 c%s,%s %s,%s %s,%s z" % (
        f2(cx), f2(cy + r), f2(-r * 0.2), f2(-r * 0.5), f2(-r * 0.7), f2(-r * 0.8), f2(-r * 0.7), f2(-r * 1.3), f2(r * 0.7), f2(r * 0.7),
        f2(r * 1.4), f2(0), f2(r * 0.5), f2(-r * 0.2), f2(r * 0.8), f2(-r * 0.7), f2(r * 1.3)), DANGER)
    s.circle(cx, cy - r * 0.3, r * 0.28, "#f2f6fa", sw=2)


def glyph_exclaim(s, cx, cy, r):
    s.rect(cx - r * 0.2, cy - r, r * 0.4, r * 1.25, "#f2f6fa", r=3)
    s.circle(cx, cy + r * 0.7, r * 0.22, "#f2f6fa")


def glyph_warning(s, cx, cy, r):
    """A warning triangle, amber with a dark mark, for refusals."""
    top, left, right = (cx, cy - r * 1.05), (cx - r * 1.15, cy + r * 0.9), (cx + r * 1.15, cy + r * 0.9)
    s.poly([top, left, right], "#ffe08a", sw=3)
    s.rect(cx - r * 0.13, cy - r * 0.45, r * 0.26, r * 0.8, "#14202e", stroke=False, r=2)
    s.circle(cx, cy + r * 0.58, r * 0.15, "#14202e", stroke=False)


def glyph_broken_shield(s, cx, cy, r):
    """A shield split down its middle: a battle lost."""
    shield_shape(s, cx, cy, r, "#8a98a8")
    s.line([(cx + r * 0.1, cy - r), (cx - r * 0.2, cy - r * 0.35), (cx + r * 0.2, cy + r * 0.1), (cx - r * 0.1, cy + r)],
           stroke="#14202e", sw=r * 0.26)
    s.line([(cx + r * 0.1, cy - r), (cx - r * 0.2, cy - r * 0.35), (cx + r * 0.2, cy + r * 0.1), (cx - r * 0.1, cy + r)],
           stroke="#e0503f", sw=r * 0.12)


def glyph_chevrons(s, cx, cy, r):
    for i in range(3):
        y = cy + r * 0.6 - i * r * 0.55
        s.poly([(cx - r * 0.8, y), (cx, y - r * 0.45), (cx + r * 0.8, y), (cx + r * 0.8, y + r * 0.3), (cx, y - r * 0.15),
                (cx - r * 0.8, y + r * 0.3)], GOLD, sw=2)


def glyph_back(s, cx, cy, r):
    s.poly([(cx - r, cy), (cx - r * 0.1, cy - r * 0.8), (cx - r * 0.1, cy - r * 0.3), (cx + r * 0.9, cy - r * 0.3),
            (cx + r * 0.9, cy + r * 0.3), (cx - r * 0.1, cy + r * 0.3), (cx - r * 0.1, cy + r * 0.8)], "#f2f6fa")


def glyph_tent(s, cx, cy, r):
    s.poly([(cx - r, cy + r * 0.7), (cx, cy - r * 0.8), (cx + r, cy + r * 0.7)], s.lin([(0, "#a8c070"), (1, "#4d6a2a")]))
    s.poly([(cx - r * 0.25, cy + r * 0.7), (cx, cy), (cx + r * 0.25, cy + r * 0.7)], "#2f3d1f", sw=2)


def glyph_spinner(s, cx, cy, r):
    """Eight dots fading round a circle; the screen turns it while it waits."""
    for i in range(8):
        a = math.radians(-90 + i * 45)
        s.circle(cx + r * 0.72 * math.cos(a), cy + r * 0.72 * math.sin(a), r * (0.12 + 0.012 * i), "#f2f6fa",
                 sw=1.5, opacity=0.3 + 0.09 * i)


def glyph_no_signal(s, cx, cy, r):
    for i, h in enumerate((0.4, 0.8, 1.2, 1.6)):
        x = cx - r * 0.75 + i * r * 0.45
        s.rect(x, cy + r * 0.8 - r * h, r * 0.3, r * h, "#f2f6fa", r=2, sw=2)
    s.line([(cx - r * 0.9, cy - r * 0.9), (cx + r * 0.9, cy + r * 0.9)], sw=7)
    s.line([(cx - r * 0.9, cy - r * 0.9), (cx + r * 0.9, cy + r * 0.9)], stroke=GOLD, sw=3.5)


def glyph_download(s, cx, cy, r):
    s.poly([(cx - r * 0.3, cy - r), (cx + r * 0.3, cy - r), (cx + r * 0.3, cy - r * 0.1), (cx + r * 0.75, cy - r * 0.1),
            (cx, cy + r * 0.6), (cx - r * 0.75, cy - r * 0.1), (cx - r * 0.3, cy - r * 0.1)], "#f2f6fa")
    s.rect(cx - r * 0.9, cy + r * 0.75, r * 1.8, r * 0.28, "#f2f6fa", r=2, sw=2)


def glyph_devices(s, cx, cy, r):
    for dx, c in ((-0.45, "#c9d3de"), (0.35, "#f2f6fa")):
        x = cx + dx * r
        s.rect(x - r * 0.4, cy - r * 0.8, r * 0.8, r * 1.5, c, r=4, sw=2.5)
        s.rect(x - r * 0.28, cy - r * 0.62, r * 0.56, r * 1.0, "#7fd0ff", r=2, sw=1.5)
    s.poly([(cx - r * 0.2, cy + r * 0.95), (cx + r * 0.1, cy + r * 0.7), (cx + r * 0.1, cy + r * 1.2)], DANGER, sw=1.5)


def battery_frame():
    """The battery on the rewards screen; `battery_fill` sits inside it and fills from the bottom."""
    s = Svg(64, 112, sw=4)
    s.rect(22, 4, 20, 10, "#8d9bab", r=3)
    s.rect(6, 12, 52, 96, "#2b3c52", r=10)
    s.rect(12, 18, 40, 84, "#1b2838", r=6, sw=2)
    return s


def battery_fill():
    s = Svg(40, 84, sw=2)
    for i in range(10):
        s.rect(2, 2 + i * 8.2, 36, 6.6, s.lin([(0, "#b2f5c2"), (1, GO)]), r=2, sw=1.5)
    s.path("M23,18 l-10,24 l9,0 l-5,22 l14,-28 l-9,0 z", "#fff3b0", sw=2)
    return s


def glyph_stall(s):
    """A market stall: a striped awning over a counter, with a coin."""
    s.rect(16, 30, 32, 18, "#f2f6fa")
    s.rect(22, 36, 10, 12, NAVY2, sw=2)
    for i in range(4):
        x = 12 + i * 10
        s.path("M%s,16 l10,0 l0,12 a5,5 0 0 1 -10,0 z" % f2(x), DANGER if i % 2 == 0 else "#f2f6fa", sw=2.2)
    s.rect(10, 12, 44, 6, "#c23a2e", r=2, sw=2.2)
    coin(s, 42, 42, 8)


def hud_icon(kind):
    s = icon(64)
    c, g = 32, 20
    colors = {"shop": GO, "cities": BLUE, "quests": "#c9872e", "rewards": DANGER, "army": "#5f7f3c", "leaderboard": "#c8901a",
              "logs": "#6b7a8c", "settings": "#5a6b80", "attack": DANGER, "units": "#5f7f3c", "zoomout": BLUE, "videoad": "#8a4fd6",
              "resources": GO, "exp": "#2f8fd6", "level": "#34507a", "prize": DANGER, "close": DANGER, "back": NAVY2, "confirm": GO,
              "cancel": DANGER, "move": BLUE, "upgrade": GO, "sell": "#c8901a", "info": BLUE, "produce": "#2f8fd6", "collect": GO,
              "research": "#22a89a", "timer": NAVY2, "lock": "#5a6b80", "music": "#5a6b80", "sfx": "#5a6b80", "contact": "#5a6b80",
              "gotocity": BLUE, "finishgems": GEM, "buildings": "#8a5a2b", "shields": BLUE, "battery": "#2b3c52", "place": GO,
              "userrank": "#c8901a", "worldrank": BLUE, "newlog": DANGER, "delete": DANGER, "rename": "#5a6b80", "capital": GOLD,
              "waiting": NAVY2, "noconnection": DANGER, "update": GO, "anotherlogin": "#c8901a",
              "warning": "#c8641a", "alert": DANGER, "victory": GOLD, "defeat": "#5a6b80"}
    badge(s, colors[kind], "square" if kind in ("shop", "cities", "quests", "rewards", "army", "leaderboard", "logs", "settings",
                                                 "units", "videoad", "attack", "buildings", "shields") else "circle")
    draw = {
        "shop": lambda: glyph_stall(s),
        "cities": lambda: glyph_city(s, c, c + 2, g),
        "quests": lambda: glyph_scroll(s, c, c, g),
        "rewards": lambda: glyph_gift(s, c, c + 2, g),
        "army": lambda: glyph_helmet(s, c, c + 2, g * 0.9),
        "leaderboard": lambda: glyph_trophy(s, c, c, g),
        "logs": lambda: (glyph_scroll(s, c - 2, c, g * 0.9), glyph_swords(s, c + 10, c + 10, g * 0.45)),
        "settings": lambda: glyph_gear(s, c, c, g),
        "attack": lambda: glyph_swords(s, c, c, g),
        "units": lambda: glyph_tent(s, c, c, g),
        "zoomout": lambda: glyph_magnifier_minus(s, c, c, g),
        "videoad": lambda: glyph_video(s, c, c, g),
        "resources": lambda: glyph_plus(s, c, c, g * 0.8, "#f2f6fa"),
        "exp": lambda: glyph_star(s, c, c, g),
        "level": lambda: glyph_chevrons(s, c, c, g),
        "prize": lambda: glyph_exclaim(s, c, c, g),
        "close": lambda: glyph_cross(s, c, c, g),
        "back": lambda: glyph_back(s, c, c, g),
        "confirm": lambda: glyph_check(s, c, c, g),
        "cancel": lambda: glyph_cross(s, c, c, g),
        "move": lambda: glyph_move(s, c, c, g),
        "upgrade": lambda: glyph_arrow_up(s, c, c, g, "#f2f6fa"),
        "sell": lambda: glyph_sell(s, c - 2, c + 2, g * 0.9),
        "info": lambda: glyph_info(s, c, c, g),
        "produce": lambda: glyph_hammer(s, c, c, g),
        "collect": lambda: glyph_coins_stack(s, c, c, g),
        "research": lambda: glyph_flask(s, c, c, g),
        "timer": lambda: glyph_clock(s, c, c, g),
        "lock": lambda: glyph_lock(s, c, c, g),
        "music": lambda: glyph_note(s, c, c, g),
        "sfx": lambda: glyph_speaker(s, c, c, g),
        "contact": lambda: glyph_mail(s, c, c, g),
        "gotocity": lambda: glyph_map_pin(s, c, c + 3, g),
        "finishgems": lambda: gem(s, c, c, g),
        "buildings": lambda: glyph_house(s, c, c + 2, g),
        "shields": lambda: shield_shape(s, c, c, g, BLUE),
        "battery": lambda: glyph_battery(s, c, c + 2, g),
        "place": lambda: glyph_check(s, c, c, g),
        "userrank": lambda: glyph_helmet(s, c, c + 2, g * 0.9),
        "worldrank": lambda: (s.circle(c, c, g, s.rad([(0, "#bfe8ff"), (1, "#1d5b8c")], 0.35, 0.3, 0.8)),
                              s.path("M20,26 q8,-6 12,2 q6,8 -2,12 q-6,4 -4,10", "#6fae57", sw=2),
                              s.path("M38,18 q8,4 6,12 q-4,4 -8,-2 z", "#6fae57", sw=2)),
        "newlog": lambda: glyph_exclaim(s, c, c, g),
        "delete": lambda: (s.rect(22, 24, 20, 24, "#f2f6fa", r=3), s.rect(18, 18, 28, 6, "#f2f6fa", r=2),
                           s.line([(28, 29), (28, 43)], sw=2.5), s.line([(36, 29), (36, 43)], sw=2.5)),
        "rename": lambda: (s.line([(18, 46), (44, 20)], sw=10), s.line([(18, 46), (44, 20)], stroke=GOLD, sw=6),
                           s.poly([(14, 50), (16, 42), (22, 48)], "#f0c59a", sw=2)),
        "capital": lambda: s.poly(star_points(c, c, g, g * 0.45), "#fff3b0"),
        "waiting": lambda: glyph_spinner(s, c, c, g),
        "noconnection": lambda: glyph_no_signal(s, c, c, g),
        "update": lambda: glyph_download(s, c, c, g),
        "anotherlogin": lambda: glyph_devices(s, c, c, g),
        "warning": lambda: glyph_warning(s, c, c + 1, g),
        "alert": lambda: glyph_swords(s, c, c, g),
        "victory": lambda: glyph_trophy(s, c, c, g),
        "defeat": lambda: glyph_broken_shield(s, c, c, g),
    }
    draw[kind]()
    return s


HUD = ["shop", "cities", "quests", "rewards", "army", "leaderboard", "logs", "settings", "attack", "units", "zoomout",
       "videoad", "resources", "exp", "level", "prize", "close", "back", "confirm", "cancel", "move", "upgrade", "sell", "info",
       "produce", "collect", "research", "timer", "lock", "music", "sfx", "contact", "gotocity", "finishgems", "buildings",
       "shields", "battery", "place", "userrank", "worldrank", "newlog", "delete", "rename", "capital",
       "waiting", "noconnection", "update", "anotherlogin", "warning", "alert", "victory", "defeat"]


def currency(kind):
    s = icon(64)
    if kind == "gold":
        coin(s, 32, 32, 24)
    elif kind == "oil":
        oil_drop(s, 32, 36, 22)
    else:
        gem(s, 32, 34, 24)
    return s


def pack(kind, size_index, n):
    """A shop pack: more of the currency for bigger packs."""
    s = icon(96)
    s.shadow(48, 82, 36, 8, 0.3)
    spots = [[(48, 52)], [(36, 58), (60, 58), (48, 40)],
             [(28, 62), (48, 62), (68, 62), (38, 46), (58, 46), (48, 30)]][min(size_index, 2)]
    if n > 3:
        spots = [(22, 66), (40, 66), (58, 66), (76, 66), (30, 50), (48, 50), (66, 50), (39, 34), (57, 34), (48, 18)][: 4 + size_index * 1 if size_index < 6 else 10]
    r = [24, 18, 14, 12, 12, 11][min(size_index, 5)]
    for (x, y) in spots:
        if kind == "gold":
            coin(s, x, y, r)
        elif kind == "oil":
            oil_drop(s, x, y + 2, r * 0.9)
        else:
            gem(s, x, y, r)
    if kind == "gems" and size_index >= 4:
        s.glow(48, 40, 40, "#bffff7", 0.5)
    return s


def gem_pack(i):
    s = icon(96)
    s.shadow(48, 84, 38, 8, 0.3)
    if i == 0:
        gem(s, 48, 52, 26)
    elif i == 1:
        for (x, y) in ((34, 60), (62, 60), (48, 40)):
            gem(s, x, y, 18)
    elif i == 2:
        s.path("M18,60 l60,0 l-6,22 l-48,0 z", "#8a5a2b")
        for (x, y) in ((30, 50), (48, 44), (66, 50), (40, 34), (58, 34)):
            gem(s, x, y, 14)
    elif i == 3:
        s.path("M14,56 l68,0 l-6,26 l-56,0 z", "#8a5a2b")
        s.rect(12, 52, 72, 8, "#b07a3a", r=3)
        for (x, y) in ((24, 46), (40, 42), (56, 42), (72, 46), (32, 30), (48, 26), (64, 30)):
            gem(s, x, y, 12)
    else:
        # a chest brimming with gems; the biggest pack glows
        s.rect(14, 48, 68, 34, s.lin([(0, "#b07a3a"), (1, "#6b4a2c")], 0, 0, 0, 1), r=6)
        s.rect(14, 60, 68, 6, GOLD, sw=2)
        s.rect(42, 56, 12, 14, GOLD, r=2, sw=2)
        n = 7 if i == 4 else 9
        if i == 5:
            s.glow(48, 36, 46, "#bffff7", 0.7)
        for k in range(n):
            x = 22 + (k % 5) * 13 + (6 if k >= 5 else 0)
            y = 44 - (k // 5) * 14
            gem(s, x, y, 10 if i == 4 else 11)
        if i == 5:
            s.poly(star_points(76, 20, 8, 3, 4), "#ffffff", sw=1.5)
            s.poly(star_points(18, 30, 6, 2.5, 4), "#ffffff", sw=1.5)
    return s


def shield_icon(kind):
    s = icon(64)
    color = BLUE if kind == "1DayShield" else "#8a4fd6"
    shield_shape(s, 32, 32, 26, color)
    if kind == "1DayShield":
        s.circle(32, 30, 8, GOLD, sw=2)
        for a in range(8):
            ang = math.radians(a * 45)
            s.line([(32 + math.cos(ang) * 11, 30 + math.sin(ang) * 11), (32 + math.cos(ang) * 15, 30 + math.sin(ang) * 15)], stroke=GOLD, sw=2.5)
    else:
        for i in range(7):
            s.rect(17 + i * 4.4, 38 - (i % 2) * 2, 3.2, 3.2, "#fff3b0", sw=0.8)
        s.rect(17, 22, 30, 10, "#fff3b0", r=2, sw=1.5)
    return s


def city_icon():
    s = icon(96)
    s.shadow(48, 80, 38, 10, 0.35)
    iso = Iso(s, 48, 76, 0.55, 0.32)
    iso.box(-36, 36, -22, 22, 0, 4, "#9aa3ad", top="#d5dae0")
    iso.box(-28, -6, -12, 10, 4, 30, "#e4e7eb")
    iso.box(-2, 20, -14, 8, 4, 48, "#f2f6fa")
    iso.pyramid(-4, 22, -16, 10, 48, 14, BLUE)
    iso.box(22, 34, -10, 12, 4, 22, "#cfd5dc")
    iso.windows(-2, 20, -14, 12, 42, 2, 3)
    iso.flag(9, -3, 62, 20, BLUE, size=0.7)
    return s


def production_none():
    s = icon(64)
    s.rect(6, 6, 52, 52, NAVY2, r=12, stroke="#4a6280", sw=3)
    s.line([(32, 20), (32, 44)], stroke="#6f87a3", sw=5)
    s.line([(20, 32), (44, 32)], stroke="#6f87a3", sw=5)
    return s


def production_resource(kind):
    s = icon(64)
    s.rect(6, 6, 52, 52, NAVY2, r=12, sw=3)
    if kind == "Gold":
        for (x, y, r) in ((22, 40, 12), (42, 40, 12), (32, 24, 13)):
            coin(s, x, y, r)
    else:
        s.rect(14, 18, 22, 34, s.lin([(0, "#c8b0ec"), (1, "#6a46a8")]), r=5)
        s.rect(14, 28, 22, 4, "#3d2466", stroke=False)
        oil_drop(s, 44, 38, 12)
    return s


def unit_portrait(t, stage=0, upgrade=False):
    """A unit on a framed tile: the production and research pictures."""
    parts, _ = U.parts_for(t, stage)
    inner = U.flatten(parts, t)
    body = inner.split("</defs>", 1)
    defs = body[0].split("<defs>", 1)[1]
    content = body[1].rsplit("</svg>", 1)[0]
    s = icon(64)
    s.rect(4, 4, 56, 56, s.lin([(0, "#2e4a66"), (1, NAVY)], 0, 0, 0, 1), r=12, sw=3)
    s.defs.append(defs)
    size = max(U.FIGURE[t] + 10, 72)
    vx, vy = U.GX + 4 - size / 2, U.GY + 6 - size
    k = 52.0 / size
    s.raw('<g transform="translate(6,8) scale(%s) translate(%s,%s)">%s</g>' % (f2(k), f2(-vx), f2(-vy), content))
    if upgrade:
        s.circle(48, 48, 11, GO, sw=2.5)
        glyph_arrow_up(s, 48, 48, 7, "#ffffff")
    return s


def quest_image(key):
    s = icon(64)
    if key == "RewardExp":
        badge(s, "#2f8fd6")
        glyph_star(s, 32, 32, 20)
    elif key == "CityReward":
        embed(s, city_icon(), "scale(0.6667)", "city")
    else:
        for (x, y) in ((22, 40), (42, 40), (32, 24)):
            gem(s, x, y, 13)
    return s


# ----- the prize wheel -----

WHEEL_COLORS = ["#e0503f", "#f6c445", "#3d7fd1", "#3fb55b", "#a070e0", "#3fd6c6"]


def wheel():
    n = 512
    s = Svg(n, n, sw=5)
    c = n / 2
    R = 236
    s.circle(c, c + 6, R + 14, "#0b1320", stroke=False, opacity=0.35)
    s.circle(c, c, R + 14, s.lin([(0, "#fff3b0"), (0.5, GOLD), (1, "#b07a10")], 0, 0, 1, 1), sw=5)
    s.circle(c, c, R, NAVY, sw=4)
    # Sector i spans 30*i to 30*(i+1) degrees clockwise from twelve o'clock.
    for i in range(12):
        a0 = math.radians(-90 + 30 * i)
        a1 = math.radians(-90 + 30 * (i + 1))
        col = WHEEL_COLORS[i % 6]
        x0, y0 = c + R * math.cos(a0), c + R * math.sin(a0)
        x1, y1 = c + R * math.cos(a1), c + R * math.sin(a1)
        g = s.rad([(0, light(col, 0.55)), (0.7, col), (1, dark(col, 0.2))], c, c, R, user=True)
        s.path("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z" % (f2(c), f2(c), f2(x0), f2(y0), f2(R), f2(R), f2(x1), f2(y1)), g, sw=3.5)
    # pegs on the rim
    for i in range(12):
        a = math.radians(-90 + 30 * i)
        s.circle(c + (R + 7) * math.cos(a), c + (R + 7) * math.sin(a), 7, "#ffffff", sw=2.5)
    s.circle(c, c, 44, s.rad([(0, "#fff6c8"), (0.5, GOLD), (1, "#b07a10")], 0.35, 0.3, 0.8), sw=5)
    s.poly(star_points(c, c, 26, 11), "#fff3b0", sw=3)
    return s


def wheel_pointer():
    s = Svg(96, 128, sw=4)
    s.shadow(50, 116, 24, 6, 0.35)
    s.path("M48,122 L18,40 A32,32 0 1 1 78,40 Z", s.lin([(0, "#ff8a7a"), (1, "#b8342a")], 0, 0, 1, 1))
    s.circle(48, 34, 14, s.rad([(0, "#fff6c8"), (1, GOLD)], 0.35, 0.3, 0.8), sw=3)
    s.shine(38, 22, 10, 6, 0.6)
    return s


def wheel_decoration(kind):
    """The pictures shown over sectors 0, 2 and 10: the special prize or the regular one."""
    if kind in ("city",):
        return city_icon()
    if kind == "shield":
        s = icon(96)
        shield_shape(s, 48, 48, 38, BLUE)
        s.circle(48, 44, 12, GOLD, sw=2.5)
        return s
    parts, _ = U.parts_for(kind, 0)
    txt = U.flatten(parts, kind)
    return txt.replace('width="128" height="128"', 'width="96" height="96"')


# ----- tutorial -----

def officer():
    s = Svg(256, 320, sw=4)
    skin = "#f0c59a"
    s.shadow(128, 306, 90, 14, 0.35)
    # body and uniform
    s.path("M40,320 C40,240 70,214 128,210 C186,214 216,240 216,320 Z", s.lin([(0, "#4f7a4a"), (1, "#2f4f2c")], 0, 0, 1, 1))
    s.path("M104,212 L128,262 L152,212 Z", "#e6ebf0", sw=3)
    s.path("M120,222 L136,222 L132,270 L128,276 L124,270 Z", DANGER, sw=2.5)
    s.rect(56, 226, 40, 14, GOLD, r=5, sw=3)
    s.rect(160, 226, 40, 14, GOLD, r=5, sw=3)
    for i in range(3):
        s.rect(160 + i * 9, 260, 7, 14, [DANGER, BLUE, GOLD][i], r=1.5, sw=1.5)
    s.poly(star_points(80, 270, 9, 4), GOLD, sw=2)
    # neck and head
    s.rect(110, 176, 36, 40, dark(skin, 0.1), r=10)
    s.ellipse(128, 136, 56, 62, s.rad([(0, light(skin, 0.35)), (0.7, skin), (1, dark(skin, 0.2))], 0.38, 0.35, 0.8))
    s.ellipse(74, 140, 10, 16, skin, sw=3)
    s.ellipse(182, 140, 10, 16, skin, sw=3)
    # face: eyes, brows, moustache, smile
    for x in (106, 150):
        s.ellipse(x, 136, 8, 10, "#ffffff", sw=2.5)
        s.circle(x + 2, 138, 4.5, OUTLINE, stroke=False)
        s.circle(x + 3.5, 136, 1.5, "#ffffff", stroke=False)
    s.path("M92,118 q14,-10 28,-2", None, sw=6)
    s.path("M136,116 q14,-8 28,2", None, sw=6)
    s.path("M104,168 q24,-16 48,0 q-8,10 -24,4 q-16,6 -24,-4 z", "#6b4a2c", sw=3)
    s.path("M112,180 q16,12 32,0", None, sw=3.5)
    s.path("M124,146 q4,12 -4,14", None, sw=3)
    # peaked cap
    s.path("M62,100 C66,54 190,54 194,100 Z", s.lin([(0, "#5f8f58"), (1, "#2f4f2c")], 0, 0, 0, 1))
    s.path("M64,98 L192,98 C196,110 60,110 64,98 Z", "#24331f")
    s.path("M70,100 C90,122 166,122 186,100 Z", "#1b2618", sw=3)
    s.rect(62, 88, 132, 12, "#3b2a1a", r=3, sw=3)
    s.poly(star_points(128, 76, 14, 6), GOLD, sw=3)
    s.shine(100, 70, 26, 10, 0.35)
    return s


def bubble():
    """The speech bubble; the tail points down-left at the officer. The game stretches it."""
    s = Svg(512, 256, sw=5)
    s.rect(14, 18, 484, 182, "#0b1320", stroke=False, r=36, opacity=0.3)
    s.path("M60,196 L40,246 L120,196 Z", "#f2f6fa", sw=5)
    s.rect(10, 10, 484, 190, s.lin([(0, "#ffffff"), (1, "#e2e9f1")], 0, 0, 0, 1), r=36, sw=5)
    s.path("M62,194 L44,236 L118,194", "#f2f6fa", stroke=False)
    s.line([(62, 198), (44, 238), (118, 198)], sw=5)
    s.rect(26, 22, 452, 12, "#ffffff", r=6, stroke=False, opacity=0.8)
    return s


def hand_picture(kind):
    """The pointing hand; the fingertip is at (36, 6) of the 96 x 128 picture."""
    s = Svg(96, 128, sw=4)
    skin = "#f7d1ad"
    sleeve = "#2f4f7f"
    # palm, fingers folded, the index finger pointing up
    s.path("M26,62 L26,16 A10,10 0 0 1 46,16 L46,58 Z", s.lin([(0, light(skin, 0.3)), (1, skin)]), sw=4)
    s.path("M20,70 C14,64 16,52 26,54 L62,54 C72,54 78,60 78,72 L78,92 C78,104 70,110 58,110 L36,110 C26,110 20,100 20,92 Z",
           s.lin([(0, light(skin, 0.3)), (1, dark(skin, 0.12))], 0, 0, 1, 1), sw=4)
    for x in (46, 58, 70):
        s.path("M%s,56 a6,6 0 0 1 12,0 l0,14 a6,6 0 0 1 -12,0 z" % f2(x - 6 + (x - 46) * 0.0), skin, sw=3)
    s.path("M20,72 C10,70 8,84 18,90 L30,96", None, sw=4)
    s.rect(28, 108, 46, 18, s.lin([(0, light(sleeve, 0.3)), (1, sleeve)]), r=4, sw=4)
    s.rect(28, 108, 46, 6, "#f2f6fa", r=3, sw=3)
    s.shine(32, 22, 5, 8, 0.6)
    if kind == "pinch":
        pass
    return s


def ripple():
    s = Svg(96, 96, sw=0)
    s.circle(48, 48, 40, None, stroke="#ffffff", sw=6, opacity=0.9)
    s.circle(48, 48, 24, None, stroke="#ffffff", sw=4, opacity=0.7)
    return s


def hand_models(write, write_json):
    """Touch, pinch and move: the same hand, moved by its own clip."""
    out = {}
    img = write("tutorial/hand.svg", hand_picture("touch"))
    rip = write("tutorial/hand_ripple.svg", ripple())
    tip = [36, 6]
    base = {"size": [96, 128], "anchor": tip, "fingertip": tip}
    touch = dict(base, layers=[
        {"name": "ripple", "image": rip, "offset": [-12, -42], "pivot": [36, 6], "z": 0},
        {"name": "hand", "image": img, "offset": [0, 0], "pivot": tip, "z": 1}],
        clips={"Idle": {"length": 1.2, "loop": True, "tracks": {
            "hand": [{"t": 0, "pos": [10, 14]}, {"t": 0.35, "pos": [0, 0], "scale": [1, 1]}, {"t": 0.45, "pos": [0, 0], "scale": [0.94, 0.94]},
                     {"t": 0.65, "pos": [0, 0], "scale": [1, 1]}, {"t": 1.2, "pos": [10, 14]}],
            "ripple": [{"t": 0, "scale": [0.2, 0.2], "alpha": 0}, {"t": 0.4, "scale": [0.3, 0.3], "alpha": 0},
                       {"t": 0.45, "scale": [0.4, 0.4], "alpha": 1}, {"t": 0.9, "scale": [1.2, 1.2], "alpha": 0},
                       {"t": 1.2, "scale": [1.2, 1.2], "alpha": 0}]}}})
    out["TouchHand"] = write_json("tutorial/touch_hand.model.json", touch)
    move = dict(base, layers=[{"name": "hand", "image": img, "offset": [0, 0], "pivot": tip, "z": 1}],
                clips={"Idle": {"length": 1.6, "loop": True, "tracks": {
                    "hand": [{"t": 0, "pos": [-40, 0], "alpha": 0}, {"t": 0.15, "pos": [-40, 0], "alpha": 1},
                             {"t": 1.1, "pos": [40, 0], "alpha": 1}, {"t": 1.4, "pos": [40, 0], "alpha": 0},
                             {"t": 1.6, "pos": [-40, 0], "alpha": 0}]}}})
    out["MoveHand"] = write_json("tutorial/move_hand.model.json", move)
    thumb = write("tutorial/hand_thumb.svg", thumb_picture())
    pinch = dict(base, layers=[
        {"name": "hand", "image": img, "offset": [0, 0], "pivot": [50, 100], "z": 1},
        {"name": "thumb", "image": thumb, "offset": [0, 0], "pivot": [30, 80], "z": 2}],
        clips={"Idle": {"length": 1.4, "loop": True, "tracks": {
            "hand": [{"t": 0, "pos": [0, 0], "rot": 0}, {"t": 0.7, "pos": [6, -6], "rot": 10}, {"t": 1.4, "pos": [0, 0], "rot": 0}],
            "thumb": [{"t": 0, "pos": [0, 0], "rot": 0}, {"t": 0.7, "pos": [-10, 10], "rot": -25}, {"t": 1.4, "pos": [0, 0], "rot": 0}]}}})
    out["PinchHand"] = write_json("tutorial/pinch_hand.model.json", pinch)
    for k in ("TouchHand", "PinchHand", "MoveHand"):
        out[k + "InGame"] = out[k]
    return out


def thumb_picture():
    s = Svg(96, 128, sw=4)
    skin = "#f7d1ad"
    s.path("M30,84 C20,70 6,70 4,60 A8,8 0 0 1 18,54 C26,62 34,66 40,74 Z", s.lin([(0, light(skin, 0.3)), (1, skin)]), sw=4)
    return s


# ----- launch -----

def logo(part="both"):
    """The logo: an emblem (a globe in a shield under a star) beside the name in block letters."""
    s = Svg(512, 256, sw=6)
    if part in ("both", "emblem"):
        logo_emblem(s)
    if part in ("both", "word"):
        logo_word(s)
    return s


def logo_emblem(s):
    shield_shape(s, 92, 128, 92, BLUE)
    s.circle(92, 124, 52, s.rad([(0, "#8fd0ff"), (0.7, "#2f7fc0"), (1, "#1d5b8c")], 0.35, 0.3, 0.8), sw=5)
    s.path("M58,104 q14,-14 30,-4 q10,10 0,22 q-8,8 -2,22 q-18,-4 -26,-16 q-8,-12 -2,-24 z", "#6fcf6a", sw=3.5)
    s.path("M100,90 q20,0 30,16 q-10,4 -16,-2 q-10,4 -14,-14 z", "#6fcf6a", sw=3.5)
    s.path("M104,140 q16,-4 20,10 q-6,14 -18,12 q-6,-10 -2,-22 z", "#6fcf6a", sw=3.5)
    s.poly(star_points(92, 42, 22, 9), GOLD, sw=4)


def logo_word(s):
    x0, y0, h = 196, 84, 96
    sw = 5
    letters = []
    def L(x):
        return "M%d,%d l20,0 l0,%d l40,0 l0,20 l-60,0 z" % (x, y0, h - 20)
    def U_(x):
        return "M%d,%d l20,0 l0,%d l24,0 l0,%d l20,0 l0,%d l-64,0 z" % (x, y0, h - 20, -(h - 20), h)
    def M(x):
        return "M%d,%d l0,%d l20,0 l16,22 l16,-22 l20,0 l0,%d l-20,0 l0,-54 l-16,22 l-16,-22 l0,54 z" % (x, y0 + h, -h, h)
    def E(x):
        return "M%d,%d l56,0 l0,20 l-36,0 l0,18 l30,0 l0,20 l-30,0 l0,18 l36,0 l0,20 l-56,0 z" % (x, y0)
    def R(x):
        return ("M%d,%d l38,0 a22,22 0 0 1 4,43 l22,%d l-23,0 l-19,-32 l-2,0 l0,32 l-20,0 z M%d,%d l0,24 l16,0 a12,12 0 0 0 0,-24 z"
                % (x, y0, h - 43, x + 20, y0 + 18))
    def A(x):
        return ("M%d,%d l24,-%d l20,0 l24,%d l-21,0 l-5,-16 l-16,0 l-5,16 z M%d,%d l10,0 l-5,-20 z"
                % (x, y0 + h, h, h, x + 29, y0 + h - 34))
    xs = [x0, x0 + 62, x0 + 130, x0 + 218, x0 + 280, x0 + 350]
    d = L(xs[0]) + " " + U_(xs[1]) + " " + M(xs[2]) + " " + E(xs[3]) + " " + R(xs[4]) + " " + A(xs[5])
    # scale the word to fit
    s.raw('<g transform="translate(196,84) scale(0.74) translate(-196,-84)">')
    s.path(d.replace("M", "M").replace("", ""), "#0b1320", sw=0, stroke=False, opacity=0.4)
    s.raw("</g>")
    s.raw('<g transform="translate(196,80) scale(0.74) translate(-196,-84)">')
    s.path(d, s.lin([(0, "#fff3b0"), (0.5, GOLD), (1, "#d9901a")], 0, 0, 0, 1), sw=sw)
    s.raw("</g>")
    s.rect(196, 172, 290, 8, BLUE, r=4, sw=3)


def logo_model(write, write_json):
    """The logo's intro: the emblem drops in and settles, then the name slides in beside it.

    The clip raises "PlayInitialAudio" as the emblem starts to fall, so the sound's chord lands with
    it, and "AllowSceneActivation" at the end.
    """
    emblem = write("launch/logo_emblem.svg", logo("emblem"))
    word = write("launch/logo_word.svg", logo("word"))
    return write_json("launch/logo.model.json", {
        "size": [512, 256], "anchor": [256, 128],
        "layers": [{"name": "emblem", "image": emblem, "offset": [0, 0], "pivot": [92, 128], "z": 0},
                   {"name": "word", "image": word, "offset": [0, 0], "pivot": [340, 128], "z": 1}],
        "clips": {"Intro": {"length": 3.2, "loop": False, "events": [[0.2, "PlayInitialAudio"], [3.2, "AllowSceneActivation"]],
                            "tracks": {
                                "emblem": [{"t": 0, "scale": [0.2, 0.2], "alpha": 0}, {"t": 0.2, "scale": [0.2, 0.2], "alpha": 0},
                                           {"t": 0.7, "scale": [1.18, 1.18], "alpha": 1}, {"t": 0.85, "scale": [0.94, 0.94]},
                                           {"t": 1.0, "scale": [1, 1]}],
                                "word": [{"t": 0, "pos": [80, 0], "alpha": 0}, {"t": 0.8, "pos": [80, 0], "alpha": 0},
                                         {"t": 1.3, "pos": [-6, 0], "alpha": 1}, {"t": 1.45, "pos": [0, 0], "alpha": 1},
                                         {"t": 3.2, "pos": [0, 0], "alpha": 1}]}}}})


def loading_background():
    w, h = 1280, 640
    s = Svg(w, h, sw=4)
    s.rect(0, 0, w, h, s.lin([(0, "#2c6fa6"), (0.55, "#3f93c4"), (1, "#1d5b8c")], 0, 0, 0, 1), stroke=False)
    # a big globe horizon with continents
    s.circle(640, 1500, 1050, s.rad([(0, "#4fa7d8"), (0.9, "#2a78b0"), (1, "#1d5b8c")], 0.5, 0.2, 0.6), stroke=False)
    s.path("M120,560 C200,470 330,470 420,520 C470,480 560,470 600,520 C640,560 580,640 500,640 L140,640 Z", "#7fbf6a", stroke=False)
    s.path("M700,500 C780,430 900,440 960,480 C1040,450 1140,470 1180,540 C1200,600 1100,640 1000,640 L740,640 C690,600 680,540 700,500 Z",
           "#8fc775", stroke=False)
    s.path("M480,430 C520,410 560,420 570,440 C540,460 500,460 480,430 Z", "#9fd080", stroke=False)
    # soft clouds
    for (x, y, r) in ((180, 140, 60), (260, 120, 80), (340, 150, 56), (900, 90, 70), (990, 70, 90), (1080, 100, 60)):
        s.circle(x, y, r, "#ffffff", stroke=False, opacity=0.22)
    # the toy world at both sides, leaving the middle to the logo and the bar
    def building(fn, stage, x, y, k, prefix):
        embed(s, fn(stage), "translate(%s,%s) scale(%s) translate(-128,-200)" % (f2(x), f2(y), f2(k)), prefix)

    def unit(t, stage, x, y, k, prefix, mirror=False):
        parts, _ = U.parts_for(t, stage)
        m = "scale(-1,1) " if mirror else ""
        for n in U.ORDER:
            embed(s, parts[n], "translate(%s,%s) %sscale(%s) translate(-64,-108)" % (f2(x), f2(y), m, f2(k)),
                  prefix + n)

    building(BLD.research_center, 1, 150, 470, 0.9, "lab")
    building(BLD.town_hall, 3, 260, 560, 1.35, "hq")
    building(BLD.tower_su, 2, 1130, 470, 0.9, "tsu")
    building(BLD.oil_refinery, 1, 1010, 560, 1.1, "oil")
    unit("ASoldier", 1, 90, 630, 1.5, "u1")
    unit("FFemaleSoldier", 2, 150, 625, 1.5, "u2")
    unit("CTank", 1, 410, 632, 1.3, "u3")
    unit("DMech", 2, 1200, 632, 1.3, "u4", mirror=True)
    unit("BSwordman", 1, 880, 630, 1.4, "u5", mirror=True)
    return s


def vignette():
    s = Svg(1280, 640, sw=0)
    s.rect(0, 0, 1280, 640, s.rad([(0, "#0b1320", 0), (0.65, "#0b1320", 0.05), (1, "#0b1320", 0.7)], 0.5, 0.5, 0.75), stroke=False)
    return s


def bar_back():
    s = Svg(640, 48, sw=4)
    s.rect(4, 6, 632, 38, "#0b1320", r=19, stroke=False, opacity=0.4)
    s.rect(4, 4, 632, 36, NAVY, r=18, sw=4)
    return s


def bar_fill():
    s = Svg(624, 28, sw=0)
    s.rect(0, 0, 624, 28, s.lin([(0, "#8ff0a8"), (0.5, GO), (1, dark(GO, 0.2))], 0, 0, 0, 1), r=14, stroke=False)
    s.rect(10, 4, 604, 6, "#ffffff", r=3, stroke=False, opacity=0.45)
    return s


def embed(s, sub, transform, prefix):
    """Draws another drawing inside this one, its gradient ids renamed so they cannot clash."""
    defs = "".join(sub.defs).replace('id="', 'id="%s' % prefix).replace("url(#", "url(#%s" % prefix)
    body = "".join(sub.body).replace("url(#", "url(#%s" % prefix)
    s.defs.append(defs)
    s.raw('<g transform="%s">%s</g>' % (transform, body))


def window_icon():
    """The logo's emblem on a rounded square, for the window and the launcher."""
    s = Svg(64, 64, sw=3)
    badge(s, NAVY2, "square")
    e = Svg(512, 256, sw=9)
    logo_emblem(e)
    embed(s, e, "translate(32,34) scale(0.25) translate(-92,-118)", "emb")
    return s


def tab(highlighted):
    s = Svg(160, 56, sw=3)
    c = GO if highlighted else NAVY2
    s.rect(3, 5, 154, 48, dark(c, 0.45), r=14)
    s.rect(3, 3, 154, 46, s.lin([(0, light(c, 0.25)), (1, dark(c, 0.1))], 0, 0, 0, 1), r=14)
    s.rect(12, 8, 136, 8, "#ffffff", r=4, stroke=False, opacity=0.25)
    return s


def button(color, state="normal"):
    s = Svg(192, 64, sw=3)
    if state == "pressed":
        s.rect(3, 9, 186, 52, s.lin([(0, dark(color, 0.1)), (1, dark(color, 0.25))], 0, 0, 0, 1), r=16)
        return s
    if state == "disabled":
        color = "#6f7d8c"
    s.rect(3, 9, 186, 52, dark(color, 0.45), r=16)
    s.rect(3, 3, 186, 52, s.lin([(0, light(color, 0.3)), (1, dark(color, 0.1))], 0, 0, 0, 1), r=16)
    s.rect(14, 8, 164, 10, "#ffffff", r=5, stroke=False, opacity=0.3)
    return s


def panel():
    s = Svg(256, 256, sw=4)
    s.rect(6, 10, 244, 240, "#0b1320", r=28, stroke=False, opacity=0.35)
    s.rect(4, 4, 248, 244, s.lin([(0, NAVY2), (1, NAVY)], 0, 0, 0, 1), r=28, sw=4)
    s.rect(14, 12, 228, 10, "#ffffff", r=5, stroke=False, opacity=0.08)
    return s


def city_label():
    """The plate behind a city's floating name on the map, with room for the flag on the left."""
    s = Svg(320, 72, sw=3)
    s.rect(4, 8, 312, 60, "#0b1320", r=18, stroke=False, opacity=0.3)
    s.rect(4, 4, 312, 60, NAVY, r=18, sw=3, opacity=0.85)
    s.rect(12, 12, 60, 44, NAVY2, r=8, stroke="#4a6280", sw=2)
    return s


def progress_back():
    s = Svg(256, 32, sw=3)
    s.rect(2, 2, 252, 28, "#0b1320", r=14, stroke=False, opacity=0.5)
    s.rect(2, 2, 252, 28, None, r=14, sw=3)
    return s


def progress_fill(color):
    s = Svg(248, 24, sw=0)
    s.rect(0, 0, 248, 24, s.lin([(0, light(color, 0.35)), (1, dark(color, 0.15))], 0, 0, 0, 1), r=12, stroke=False)
    s.rect(8, 3, 232, 5, "#ffffff", r=2.5, stroke=False, opacity=0.4)
    return s


# ----- missiles: each points east, centre at the middle -----

def missile(kind):
    s = Svg(64, 32, sw=2)
    if kind == "1regular":
        s.glow(40, 16, 18, "#3fff8a", 0.9)
        s.rect(6, 11, 50, 10, s.lin([(0, "#3fff8a", 0), (0.5, "#3fff8a"), (1, "#3fff8a")]), r=5, stroke=False)
        s.rect(26, 12, 32, 8, "#ffffff", r=4, stroke="#1f9f4a", sw=2)
    elif kind == "2bullet":
        s.rect(4, 14, 40, 4, s.lin([(0, "#fff3b0", 0), (1, "#fff3b0", 0.9)]), r=2, stroke=False)
        s.path("M36,11 l14,0 a5,5 0 0 1 0,10 l-14,0 z", s.lin([(0, "#e0a93a"), (1, "#fff3b0")], 0, 0, 0, 1), sw=1.8)
    elif kind == "3big":
        s.glow(30, 16, 18, "#ffb340", 0.6)
        s.circle(34, 16, 11, s.rad([(0, "#8a96a4"), (1, "#2a323c")], 0.35, 0.3, 0.8), sw=2.2)
        s.circle(30, 12, 3, "#ffffff", stroke=False, opacity=0.6)
        s.path("M6,16 l16,-6 l0,12 z", "#ff9a2e", stroke=False, opacity=0.7)
    elif kind == "4missile":
        s.path("M4,16 l12,-6 l0,12 z", s.lin([(0, "#ff9a2e", 0), (1, "#ffd24a")]), stroke=False)
        s.rect(16, 11, 34, 10, s.lin([(0, "#ffffff"), (1, "#b9c6d3")], 0, 0, 0, 1), r=3, sw=2)
        s.path("M50,11 l10,5 l-10,5 z", DANGER, sw=2)
        s.poly([(18, 11), (24, 4), (28, 11)], DANGER, sw=1.6)
        s.poly([(18, 21), (24, 28), (28, 21)], DANGER, sw=1.6)
    elif kind == "5fire":
        s.glow(36, 16, 18, "#ff6a1a", 0.8)
        s.path("M6,16 C16,6 30,4 46,8 C56,10 60,14 60,16 C60,18 56,22 46,24 C30,28 16,26 6,16 Z",
               s.rad([(0, "#fff6c8"), (0.4, "#ffc23a"), (1, "#e0401a")], 0.75, 0.5, 0.6), sw=1.8)
        s.path("M30,16 C36,12 46,12 52,16 C46,20 36,20 30,16 Z", "#fffbe0", stroke=False)
    else:  # 6stun
        s.glow(32, 16, 18, "#3fa8ff", 1.0)
        s.circle(32, 16, 9, s.rad([(0, "#ffffff"), (0.5, "#bfe8ff"), (1, "#3f8fe0")], 0.4, 0.35), sw=1.8)
        for pts_ in ([(14, 6), (22, 13), (17, 18), (26, 23)], [(50, 26), (42, 19), (47, 14), (38, 9)]):
            s.line(pts_, sw=4)
            s.line(pts_, stroke="#e6f6ff", sw=2)
    return s


MISSILES = ["1regular", "2bullet", "3big", "4missile", "5fire", "6stun"]


def make(index, write, write_json, btypes, utypes):
    index["icons"] = {k: write("ui/icons/%s.svg" % k, hud_icon(k)) for k in HUD}
    index["currency"] = {"CoinSprite": write("ui/currency/gold.svg", currency("gold")),
                         "ElixirSprite": write("ui/currency/oil.svg", currency("oil")),
                         "GemSprite": write("ui/currency/gems.svg", currency("gems"))}
    packs = {}
    for i, n in enumerate((5000, 60000, 800000)):
        packs["gold%d" % n] = write("ui/shop/gold_%d.svg" % n, pack("gold", i, 1))
        packs["oil%d" % n] = write("ui/shop/oil_%d.svg" % n, pack("oil", i, 1))
    for i, n in enumerate((80, 500, 1200, 2500, 6500, 14000)):
        packs["com.kovessa.lumera.gems%d" % n] = write("ui/shop/gems_%d.svg" % n, gem_pack(i))
    packs["1DayShield"] = write("ui/shop/shield_day.svg", shield_icon("1DayShield"))
    packs["1WeekShield"] = write("ui/shop/shield_week.svg", shield_icon("1WeekShield"))
    packs["City"] = write("ui/shop/city.svg", city_icon())
    index["shopPacks"] = packs
    prod = {"none": write("ui/production/none.svg", production_none()),
            "Gold": write("ui/production/gold.svg", production_resource("Gold")),
            "Elixir": write("ui/production/oil.svg", production_resource("Elixir"))}
    upg = {}
    for t in utypes:
        prod[t] = write("ui/production/%s.svg" % t.lower(), unit_portrait(t))
        upg[t] = write("ui/research/%s.svg" % t.lower(), unit_portrait(t, 1, upgrade=True))
    index["productionImages"] = prod
    index["unitUpgradeImages"] = upg
    spawn = {t: index["buildingImages"][t][0] for t in btypes}
    spawn["City"] = packs["City"]
    index["buildingSpawnImages"] = spawn
    index["questImages"] = {k: write("ui/quests/%s.svg" % k.lower(), quest_image(k)) for k in ("RewardExp", "CityReward", "GemsReward")}
    index["wheel"] = {
        "Wheel": write("ui/wheel/wheel.svg", wheel()),
        "WheelPointer": write("ui/wheel/pointer.svg", wheel_pointer()),
        "zeroPrizeSpecial": write("ui/wheel/zero_special.svg", wheel_decoration("city")),
        "ZeroPrizeRegular": write("ui/wheel/zero_regular.svg", wheel_decoration("FFemaleSoldier")),
        "twoPriceSpecial": write("ui/wheel/two_special.svg", wheel_decoration("shield")),
        "twoPrizeRegular": write("ui/wheel/two_regular.svg", wheel_decoration("BSwordman")),
        "tenPrizeSpecial": write("ui/wheel/ten_special.svg", wheel_decoration("shield")),
        "tenPrizeRegular": write("ui/wheel/ten_regular.svg", wheel_decoration("EPlane")),
    }
    hands = hand_models(write, write_json)
    index["tutorial"] = {"Officer": write("tutorial/officer.svg", officer()),
                         "Bubble": write("tutorial/bubble.svg", bubble()),
                         "Hand": "art/tutorial/hand.svg", "HandThumb": "art/tutorial/hand_thumb.svg",
                         "HandRipple": "art/tutorial/hand_ripple.svg"}
    index["tutorialHands"] = hands
    index["launch"] = {"IntroLogo": write("launch/logo.svg", logo()),
                       "IntroLogoModel": logo_model(write, write_json),
                       "LoadingBackground": write("launch/loading_background.svg", loading_background()),
                       "Vignette": write("launch/vignette.svg", vignette()),
                       "fillBarBack": write("launch/bar_back.svg", bar_back()),
                       "fillBar": write("launch/bar_fill.svg", bar_fill()),
                       "WindowIcon": write("launch/window_icon.svg", window_icon())}
    index["ui"] = {"HighlightedSprite": write("ui/widgets/tab_on.svg", tab(True)),
                   "nonHighlightedSprite": write("ui/widgets/tab_off.svg", tab(False)),
                   "ButtonGo": write("ui/widgets/button_go.svg", button(GO)),
                   "ButtonGoPressed": write("ui/widgets/button_go_pressed.svg", button(GO, "pressed")),
                   "ButtonDanger": write("ui/widgets/button_danger.svg", button(DANGER)),
                   "ButtonDangerPressed": write("ui/widgets/button_danger_pressed.svg", button(DANGER, "pressed")),
                   "ButtonNavy": write("ui/widgets/button_navy.svg", button("#2e4a66")),
                   "ButtonNavyPressed": write("ui/widgets/button_navy_pressed.svg", button("#2e4a66", "pressed")),
                   "ButtonDisabled": write("ui/widgets/button_disabled.svg", button(GO, "disabled")),
                   "Panel": write("ui/widgets/panel.svg", panel()),
                   "ProgressBack": write("ui/widgets/progress_back.svg", progress_back()),
                   "ProgressFill": write("ui/widgets/progress_fill.svg", progress_fill(GO)),
                   "HPFillFriend": write("ui/widgets/hp_fill_green.svg", progress_fill(GO)),
                   "HPFillEnemy": write("ui/widgets/hp_fill_red.svg", progress_fill(DANGER)),
                   "UpgradingFill": write("ui/widgets/upgrade_fill.svg", progress_fill(GOLD)),
                   "CityLabel": write("ui/widgets/city_label.svg", city_label()),
                   "BatteryFrame": write("ui/widgets/battery_frame.svg", battery_frame()),
                   "BatteryFill": write("ui/widgets/battery_fill.svg", battery_fill())}
    index["missiles"] = {k: write("missiles/%s.svg" % k, missile(k)) for k in MISSILES}




"""Dough stage: the bowl and its rim, what lies in it, the ingredients and their streams.

The bowl (440 x 300) is centred on (384, 357); its opening is an ellipse whose front edge the
rim picture draws over the contents. The contents are centred near (378, 335), so their top
shows in the opening and their lower part hides behind the rim.
"""
import math

import paint as p
from registry import picture

BOWL = "sky"
RIM = (220, 112, 212, 100)      # centre x, y, radius x, y of the bowl's lip (picture space)
INNER = (220, 116, 188, 80)     # the opening inside the lip


def bowl_outline(ctx):
    cx, cy, rx, ry = RIM
    ctx.move_to(cx - rx, cy)
    ctx.curve_to(cx - rx + 4, cy + 130, cx - 120, 292, cx, 292)
    ctx.curve_to(cx + 120, 292, cx + rx - 4, cy + 130, cx + rx, cy)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc_negative(0, 0, 1, 0, math.pi)
    ctx.restore()
    ctx.close_path()


def draw_bowl(ctx, with_inside):
    p.shape(ctx, bowl_outline, BOWL, line=5, shade=0.3, shine=0.15)
    for i, x in enumerate((110, 170, 230, 290, 350)):   # dots round the belly
        y = 232 + (0 if i in (0, 4) else 14 if i in (1, 3) else 20)
        p.shape(ctx, p.circle(x - 10, y, 11), "white", line=3, shade=0.1)
    p.shape(ctx, p.ellipse(*RIM), p.lighter(BOWL, 0.35), line=5, shade=0, shine=0)
    cx, cy, rx, ry = INNER
    if with_inside:
        p.shape(ctx, p.ellipse(cx, cy, rx, ry), p.lighter(BOWL, 0.6), line=3.5, shade=0,
                shine=0)
        p.flat(ctx, p.ellipse(cx, cy - 18, rx - 14, ry - 30), p.darker(BOWL, 0.12), 0.35)
    else:
        ctx.save()
        ctx.set_operator(0)  # CLEAR: the opening lets the contents show
        p.flat(ctx, p.ellipse(cx, cy, rx, ry), (0, 0, 0))
        ctx.restore()
        p.stroke(ctx, p.ellipse(cx, cy, rx, ry), width=3.5)
    p.shine(ctx, 60, 150, 12, 34, 0.3, 0.45)


@picture("L1_bowl.png")
def bowl(ctx, w, h, name, lib):
    draw_bowl(ctx, True)


@picture("L1_bowl_UP.png")
def bowl_rim(ctx, w, h, name, lib):
    draw_bowl(ctx, False)


def mound(ctx, w, h, colour, bumps, seed, line=3.5):
    """A heap filling the bowl: a wide surface, bumpy on top."""
    p.shape(ctx, p.blob_path(w / 2, h / 2 + 6, w / 2 - 8, 30, bumps, seed, squash=(h - 20) / w),
            colour, line=line, shade=0.18, shine=0.3)


@picture("flour_02.png")
def flour_in_bowl(ctx, w, h, name, lib):
    mound(ctx, w, h, "paper", 0.06, 2)
    p.shine(ctx, w / 2 - 60, 30, 40, 10, -0.1, 0.8)


@picture("flour_watr_03.png")
def wet_flour(ctx, w, h, name, lib):
    mound(ctx, w, h, "#f0ead8", 0.08, 3)
    for x, y, r in ((120, 50, 34), (230, 60, 28), (180, 36, 20)):
        p.shape(ctx, p.ellipse(x, y, r, r * 0.4), p.lighter("sky", 0.3), line=2.5, shine=0.5)


@picture("flour_mix_04.png", "flour_mix_05.png", "flour_mix_06.png", "flour_mix_07.png",
         "flour_mix_08.png")
def dough(ctx, w, h, name, lib):
    stage = int(name[-5]) - 4          # 0 lumpy .. 4 one smooth ball
    p.shape(ctx, p.blob_path(w / 2, h / 2 + 10, w / 2 - 10, 26, 0.1 - stage * 0.02, stage,
                             squash=(h - 30) / w), "dough", line=3.5, shade=0.15)
    rnd = p.rand(stage + 40)
    for _ in range(8 - stage * 2):     # lumps that are mixed away
        x, y = rnd(60, w - 60), rnd(30, 60)
        p.shape(ctx, p.circle(x, y, rnd(14, 24)), p.lighter("dough", 0.3), line=3)
    if stage:
        r = 50 + stage * 14
        p.shape(ctx, p.ellipse(w / 2, 62, r * 1.3, r * 0.62), "dough", line=4, shade=0.22,
                shine=0.35)
        p.shine(ctx, w / 2 - r * 0.5, 62 - r * 0.3, r * 0.3, r * 0.1, -0.2, 0.7)


@picture("oil.png")
def oil_in_bowl(ctx, w, h, name, lib):
    p.shape(ctx, p.blob_path(w / 2, h / 2, w / 2 - 8, 16, 0.08, 5, squash=(h - 16) / w),
            "yellow", line=3, alpha=0.85, shine=0.4)
    p.shine(ctx, w / 2 - 40, h / 2 - 8, 24, 6, 0, 0.8)


@picture("sugar.png")
def sugar_in_bowl(ctx, w, h, name, lib):
    p.shape(ctx, p.ellipse(w / 2, h / 2 + 6, w / 2 - 14, h / 2 - 14), "white", line=3)
    rnd = p.rand(8)
    for _ in range(40):
        x, y = rnd(24, w - 24), rnd(14, h - 14)
        if ((x - w / 2) / (w / 2 - 14)) ** 2 + ((y - h / 2 - 6) / (h / 2 - 14)) ** 2 < 1:
            p.shape(ctx, p.rrect(x - 3, y - 3, 6, 6, 1), "white", line=1.5, shade=0, shine=0)
    p.sparkle(ctx, w / 2 + 40, 22, 9, "yellow")


@picture("Salt_bowl.png")
def salt_pile(ctx, w, h, name, lib):
    rnd = p.rand(9)
    for _ in range(70):
        x, y = rnd(12, w - 12), rnd(10, h - 10)
        if ((x - w / 2) / (w / 2 - 10)) ** 2 + ((y - h / 2) / (h / 2 - 8)) ** 2 < 1:
            p.shape(ctx, p.circle(x, y, 3), "white", line=1.5, shade=0, shine=0)


# ---- streams --------------------------------------------------------------------------

def stream(ctx, w, h, colour, phase, alpha=0.9):
    """A pour that starts thin at the top and splashes at the bottom; phase shifts its wave."""
    pts_l, pts_r = [], []
    for i in range(11):
        t = i / 10
        y = 4 + t * (h - 22)
        half = 5 + t * (w / 2 - 14)
        sway = math.sin(t * 7 + phase) * 4 * t
        pts_l.append((w / 2 - half + sway, y))
        pts_r.append((w / 2 + half + sway, y))
    path = p.poly(pts_l + pts_r[::-1], smooth=True)
    p.shape(ctx, path, colour, line=3, alpha=alpha, shine=0.35, shade=0.1)
    p.line(ctx, [(w / 2 - 2, 14), (w / 2 - 4 + math.sin(phase) * 3, h - 40)], "white", 3, 0.6)
    for k in range(3):    # the splash
        x = w / 2 + (k - 1) * (w / 2 - 10)
        p.shape(ctx, p.circle(x, h - 12 - (k % 2) * 6 + math.sin(phase + k) * 2, 6), colour,
                line=2.5, alpha=alpha)


@picture("water_02.png", "water_03.png")
def water_stream(ctx, w, h, name, lib):
    stream(ctx, w, h, p.lighter("blue", 0.35), 0 if name == "water_02.png" else 2.4, 0.85)


@picture("oil_animation_01.png", "oil_animation_02.png")
def oil_stream(ctx, w, h, name, lib):
    # also poured red-tinted as the tomato sauce, so it stays light enough to tint
    stream(ctx, w, h, p.lighter("yellow", 0.2), 0 if name.endswith("1.png") else 2.4, 0.95)


@picture("sugar_animation_02.png")
def powder_stream(ctx, w, h, name, lib):
    rnd = p.rand(21)
    for i in range(46):
        t = i / 45
        y = 6 + t * (h - 12)
        x = w / 2 + rnd(-1, 1) * (5 + t * (w / 2 - 12))
        p.shape(ctx, p.circle(x, y, 3 + t * 3), "white", line=1.5, shade=0, shine=0)


# ---- ingredients on the shelf and in the hand ------------------------------------------

def jug(ctx, w, h):
    p.stroke(ctx, lambda c: (c.new_sub_path(), c.arc(w - 26, h / 2, 22, -1.4, 1.4)),
             p.OUTLINE, 14)
    p.stroke(ctx, lambda c: (c.new_sub_path(), c.arc(w - 26, h / 2, 22, -1.4, 1.4)),
             "white", 7)
    body = p.poly([(10, 14), (w - 30, 14), (w - 20, h - 10), (16, h - 10)], smooth=False)
    p.shape(ctx, body, p.lighter("sky", 0.55), line=4, shade=0.1, alpha=0.95)
    p.shape(ctx, p.poly([(16, 58), (w - 28, 58), (w - 22, h - 14), (20, h - 14)],
                        smooth=False), "blue", line=3, alpha=0.75, shine=0.4)
    p.shape(ctx, p.poly([(4, 6), (26, 18), (10, 24)], smooth=False), p.lighter("sky", 0.55),
            line=3.5)   # spout
    p.line(ctx, [(28, 28), (32, h - 24)], "white", 6, 0.7)


@picture("water_01.png")
def water_jug(ctx, w, h, name, lib):
    jug(ctx, w, h)


def bottle(ctx, w, h, cap, drop):
    cx = w / 2
    body = lambda c: (c.move_to(cx - 14, 40), c.curve_to(cx - 14, 62, cx - 42, 66, cx - 42, 92),
                      c.line_to(cx - 42, h - 16), c.curve_to(cx - 42, h - 4, cx + 42, h - 4,
                                                              cx + 42, h - 16),
                      c.line_to(cx + 42, 92), c.curve_to(cx + 42, 66, cx + 14, 62, cx + 14, 40),
                      c.close_path())
    p.shape(ctx, body, "yellow", line=4, shade=0.25, shine=0.45, alpha=0.95)
    p.shape(ctx, p.rrect(cx - 16, 30, 32, 14, 5), p.lighter("yellow", 0.3), line=3.5)
    p.shape(ctx, p.rrect(cx - 34, 98, 68, 44, 10), "green", line=3.5)
    p.shape(ctx, p.ellipse(cx, 120, 13, 10, 0.5), "leaf", line=2.5)   # an olive leaf label
    p.line(ctx, [(cx - 26, 74), (cx - 30, h - 30)], "white", 6, 0.6)
    if cap:
        p.shape(ctx, p.rrect(cx - 17, 8, 34, 26, 8), "red", line=3.5)
    if drop:
        p.shape(ctx, p.ellipse(cx - 6, 20, 7, 11), "yellow", line=3)


@picture("oil_01.png")
def oil_bottle(ctx, w, h, name, lib):
    bottle(ctx, w, h, cap=True, drop=False)


@picture("oil_02.png")
def oil_bottle_open(ctx, w, h, name, lib):
    bottle(ctx, w, h, cap=False, drop=False)


@picture("oil_03.png")
def oil_bottle_pouring(ctx, w, h, name, lib):
    bottle(ctx, w, h, cap=False, drop=True)


def sack(ctx, w, h, colour, open_top, emblem):
    top = 36 if open_top else 26
    body = p.poly([(14, top), (w - 14, top), (w - 6, h - 10), (6, h - 10)], smooth=False)
    p.shape(ctx, body, colour, line=4.5, shade=0.22, shine=0.2)
    if open_top:
        p.shape(ctx, p.ellipse(w / 2, top, w / 2 - 14, 12), "white", line=3.5)
        p.shape(ctx, p.ellipse(w / 2, top - 4, w / 2 - 26, 9), "paper", line=0, shine=0.3)
    else:
        p.shape(ctx, p.poly([(14, top), (24, 8), (w - 24, 8), (w - 14, top)], smooth=False),
                p.darker(colour, 0.08), line=4)
        for x in range(30, int(w) - 20, 16):
            p.line(ctx, [(x, 12), (x + 2, top - 4)], p.darker(colour, 0.2), 2)
    emblem(ctx, w / 2, h / 2 + 16)


def wheat(ctx, x, y):
    p.line(ctx, [(x, y + 30), (x, y - 26)], "wood_dark", 4)
    for k in range(4):
        yy = y - 18 + k * 12
        for side in (-1, 1):
            p.shape(ctx, p.ellipse(x + side * 8, yy, 8, 4.5, side * 0.6), "yellow", line=2.5)


def cube(ctx, x, y):
    for dx, dy in ((-14, 8), (14, 8), (0, -14)):
        p.shape(ctx, p.rrect(x + dx - 12, y + dy - 12, 24, 24, 5), "white", line=3, shine=0.4)


@picture("flour_desk.png")
def flour_sack(ctx, w, h, name, lib):
    sack(ctx, w, h, "cream", False, wheat)


@picture("flour_01.png")
def flour_sack_open(ctx, w, h, name, lib):
    sack(ctx, w, h, "cream", True, wheat)


@picture("sugar_01.png")
def sugar_bag_open(ctx, w, h, name, lib):
    sack(ctx, w, h, "pink", True, cube)


@picture("sugar_desk.png")
def sugar_jar(ctx, w, h, name, lib):
    p.shape(ctx, p.rrect(10, 30, w - 20, h - 36, 24), p.lighter("sky", 0.7), line=4.5,
            alpha=0.95, shine=0.4)
    rnd = p.rand(3)
    for i in range(9):
        x = 30 + (i % 3) * 30 + rnd(-3, 3)
        y = h - 32 - (i // 3) * 26 + rnd(-3, 3)
        p.shape(ctx, p.rrect(x - 12, y - 12, 24, 24, 5), "white", line=3, shine=0.4)
    p.shape(ctx, p.rrect(4, 12, w - 8, 26, 10), "pink", line=4, shine=0.4)
    p.shape(ctx, p.rrect(w / 2 - 14, 2, 28, 14, 6), p.darker("pink", 0.1), line=3)
    p.line(ctx, [(24, 50), (24, h - 22)], "white", 6, 0.7)


def shaker(ctx, w, h, cap, body, dots):
    cx = w / 2
    p.shape(ctx, p.rrect(8, 38, w - 16, h - 44, 22), body, line=4.5, shade=0.22, shine=0.35)
    p.shape(ctx, lambda c: (c.move_to(10, 44), c.curve_to(10, 4, w - 10, 4, w - 10, 44),
                            c.close_path()), cap, line=4.5, shine=0.4)
    for x, y in ((cx - 14, 26), (cx, 20), (cx + 14, 26), (cx - 7, 34), (cx + 7, 34)):
        p.flat(ctx, p.circle(x, y, 3), p.OUTLINE)
    p.line(ctx, [(20, 58), (20, h - 24)], "white", 6, 0.55)
    dots(ctx, cx, h / 2 + 26)


def salt_face(ctx, x, y):
    p.shape(ctx, p.circle(x, y, 20), "white", line=3)
    for dx in (-7, 7):
        p.flat(ctx, p.circle(x + dx, y - 3, 2.5), p.OUTLINE)
    p.curve(ctx, (x - 7, y + 6), (x - 3, y + 10), (x + 3, y + 10), (x + 7, y + 6), width=2.5)


@picture("salt_01.png")
def salt_shaker(ctx, w, h, name, lib):
    shaker(ctx, w, h, "blue", p.lighter("sky", 0.6), salt_face)


@picture("back_mix.png")
def mix_area(ctx, w, h, name, lib):
    # the stirring area: never seen (drawn under the background), only its box counts
    p.flat(ctx, p.ellipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2), "dough")

"""Sauce stage: the bowl seen from above (the sauce turns in it while stirred), the sauce,
what is shaken into it, and the shakers, can and jar on the shelf."""
import math

import paint as p
from registry import picture
from pictures.stage1 import shaker


@picture("L3_bowl.png")
def sauce_bowl(ctx, w, h, name, lib):
    c = w / 2
    p.shape(ctx, p.circle(c, c, c - 4), "teal", line=5, shade=0.3, shine=0.25)
    p.shape(ctx, p.circle(c, c, c - 28), p.lighter("teal", 0.75), line=4, shade=0, shine=0)
    p.flat(ctx, p.circle(c + 10, c + 14, c - 60), p.lighter("teal", 0.55), 0.5)
    for i in range(12):
        a = 2 * math.pi * i / 12
        p.flat(ctx, p.circle(c + math.cos(a) * (c - 16), c + math.sin(a) * (c - 16), 5),
               "white", 0.85)
    p.shine(ctx, c - 120, c - 140, 40, 12, -0.7, 0.5)


def swirl(ctx, c, r, colour, turns=2.2, width=10, alpha=0.7):
    ctx.new_path()
    for i in range(121):
        t = i / 120
        a = t * turns * 2 * math.pi
        rr = r * (0.1 + 0.85 * t)
        (ctx.move_to if i == 0 else ctx.line_to)(c + math.cos(a) * rr, c + math.sin(a) * rr)
    ctx.set_line_width(width)
    p.set_colour(ctx, colour, alpha)
    ctx.stroke()


@picture("L3_mix_01.png")
def sauce(ctx, w, h, name, lib):
    c = w / 2
    p.shape(ctx, p.blob_path(c, c, c - 8, 24, 0.04, 6), "tomato", line=3.5, shade=0.12,
            shine=0.2)
    swirl(ctx, c, c - 30, p.lighter("tomato", 0.35))


@picture("L3_mix_02.png")
def sauce_ready(ctx, w, h, name, lib):
    c = w / 2
    p.shape(ctx, p.blob_path(c, c, c - 8, 24, 0.03, 6), p.darker("tomato", 0.08), line=3.5,
            shade=0.12, shine=0.25)
    swirl(ctx, c, c - 30, p.lighter("tomato", 0.3), width=8, alpha=0.6)
    rnd = p.rand(12)
    for _ in range(40):
        r, a = math.sqrt(rnd()) * (c - 30), rnd(0, 2 * math.pi)
        p.flat(ctx, p.ellipse(c + math.cos(a) * r, c + math.sin(a) * r, 5, 3, a), "leaf")
    for x, y in ((c - 60, c - 70), (c + 70, c + 30)):
        p.sparkle(ctx, x, y, 14, "white", 0.9)


@picture("L3_tomato.png")
def tomato_puddle(ctx, w, h, name, lib):
    c = w / 2
    p.shape(ctx, p.blob_path(c, c, c - 10, 14, 0.18, 2), "red", line=3.5, shine=0.35)
    p.shine(ctx, c - 25, c - 30, 18, 8, -0.5, 0.6)


def sprinkle(ctx, w, h, colours, seed, leaf):
    rnd = p.rand(seed)
    for _ in range(34):
        x, y = rnd(14, w - 14), rnd(12, h - 12)
        if ((x - w / 2) / (w / 2 - 10)) ** 2 + ((y - h / 2) / (h / 2 - 8)) ** 2 >= 1:
            continue
        colour = colours[int(rnd() * len(colours))]
        if leaf:
            p.shape(ctx, p.ellipse(x, y, 6, 3.5, rnd(0, 3)), colour, line=1.5, shade=0,
                    shine=0)
        else:
            p.flat(ctx, p.circle(x, y, rnd(2.5, 4)), colour)


@picture("L3_Pepper_greek.png")
def pepper_in_bowl(ctx, w, h, name, lib):
    sprinkle(ctx, w, h, [p.OUTLINE, (0.15, 0.12, 0.12), p.rgb("brown")], 4, False)


@picture("L3_marjoram_greek.png")
def marjoram_in_bowl(ctx, w, h, name, lib):
    sprinkle(ctx, w, h, [p.rgb("leaf"), p.rgb("green"), p.darker("leaf", 0.2)], 5, True)


def salt_mark(ctx, x, y):
    for dx, dy in ((-8, -4), (6, -8), (0, 6), (10, 6), (-10, 8)):
        p.shape(ctx, p.rrect(x + dx - 3, y + dy - 3, 6, 6, 1), "white", line=1.5, shade=0)


def pepper_mark(ctx, x, y):
    for dx, dy in ((-8, -4), (6, -8), (0, 6), (10, 6), (-10, 8)):
        p.flat(ctx, p.circle(x + dx, y + dy, 3), p.OUTLINE)


@picture("L3_salt_01.png")
def salt_shaker(ctx, w, h, name, lib):
    shaker(ctx, w, h, "red", "white", salt_mark)


@picture("L3_Pepper_01.png")
def pepper_shaker(ctx, w, h, name, lib):
    shaker(ctx, w, h, "olive", p.mix("brown", "white", 0.45), pepper_mark)


@picture("L3_papr_open_02.png")
def pepper_shaker_open(ctx, w, h, name, lib):
    shaker(ctx, w, h, p.lighter("olive", 0.25), p.mix("brown", "white", 0.45), pepper_mark)
    for x, y in ((30, 6), (50, 2), (70, 8)):   # pepper on its way out
        p.flat(ctx, p.circle(x, y + 4, 3), p.OUTLINE)


def can(ctx, w, h, opened):
    p.shape(ctx, p.rrect(8, 18, w - 16, h - 24, 14), "metal", line=4.5, shade=0.2, shine=0.3)
    p.shape(ctx, p.rrect(8, 42, w - 16, h - 70, 4), "red", line=3.5, shade=0.1)
    cx, cy = w / 2, h / 2 + 6
    p.shape(ctx, p.circle(cx, cy, 26), "tomato", line=3.5, shine=0.45)
    p.shape(ctx, p.star(cx, cy - 24, 10, 0.45), "leaf", line=2.5)
    p.shape(ctx, p.ellipse(w / 2, 20, w / 2 - 8, 10), p.lighter("metal", 0.3), line=4)
    if opened:
        p.shape(ctx, p.ellipse(w / 2, 20, w / 2 - 16, 6), "tomato", line=2.5, shine=0.3)
        p.shape(ctx, p.ellipse(w - 26, 8, 24, 6, -0.9), "metal", line=3.5)   # lid bent up
    p.line(ctx, [(20, 50), (20, h - 34)], "white", 6, 0.5)


@picture("L3_Tomato_soup.png")
def tomato_can(ctx, w, h, name, lib):
    can(ctx, w, h, False)


@picture("L3_Tomato_soup_open.png")
def tomato_can_open(ctx, w, h, name, lib):
    can(ctx, w, h, True)


def leaf_mark(ctx, x, y):
    p.line(ctx, [(x - 14, y + 14), (x + 10, y - 10)], "leaf", 3)
    for k in range(3):
        p.shape(ctx, p.ellipse(x - 8 + k * 8, y + 6 - k * 8, 9, 5, -0.8), "green", line=2.5)


@picture("L3_marjoram.png")
def marjoram_jar(ctx, w, h, name, lib):
    shaker(ctx, w, h, "green", p.lighter("mint", 0.5), leaf_mark)

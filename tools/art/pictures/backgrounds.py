"""The six backgrounds: one bright kitchen, seen from the scenes' different places.

Drawn in picture space (y down); a design point (x, y) is the picture point (x, 1024 - y).
"""
import math

import paint as p
from registry import picture

W, H = 768, 1024


def fill(ctx, colour):
    p.flat(ctx, p.rrect(0, 0, W, H, 0), colour)


def tiles(ctx, top, bottom, colour, size=64):
    p.flat(ctx, p.rrect(0, top, W, bottom - top, 0), colour)
    for i, y in enumerate(range(int(top), int(bottom), size)):
        for j, x in enumerate(range(0, W, size)):
            tint = p.lighter(colour, 0.35) if (i + j) % 2 else p.lighter(colour, 0.15)
            p.flat(ctx, p.rrect(x + 3, y + 3, size - 6, size - 6, 10), tint)


def bunting(ctx, y, colours=("red", "yellow", "green", "sky", "pink")):
    p.curve(ctx, (-10, y), (200, y + 40), (568, y + 40), (778, y), width=4)
    for i in range(13):
        x = 20 + i * 60
        yy = y + 30 * math.sin(math.pi * x / W) * 1.0
        p.shape(ctx, p.poly([(x - 22, yy), (x + 22, yy), (x, yy + 40)]),
                colours[i % len(colours)], line=3)


def counter(ctx, top, front, wood="wood", doors="sky"):
    """A worktop from `top` to `front`, with cupboard doors below it."""
    p.shape(ctx, p.rrect(-10, top, W + 20, front - top, 0), p.lighter(wood, 0.25), line=4,
            shade=0.1, shine=0.2)
    p.shape(ctx, p.rrect(-10, front, W + 20, 26, 0), p.darker(wood, 0.1), line=4)
    p.flat(ctx, p.rrect(0, front + 26, W, H - front - 26, 0), p.lighter(doors, 0.2))
    for x in range(12, W, 192):
        p.shape(ctx, p.rrect(x, front + 44, 168, H - front - 30, 20), doors, line=4, shade=0.15)
        p.shape(ctx, p.rrect(x + 70, front + 64, 28, 10, 5), "metal", line=3)


def shelf(ctx, y):
    p.shape(ctx, p.rrect(-10, y, W + 20, 22, 4), "wood", line=4, shine=0.3)
    for x in (120, 380, 640):
        p.shape(ctx, p.poly([(x - 14, y + 22), (x + 14, y + 22), (x, y + 54)]), "wood_dark",
                line=3)


def rail(ctx, x0, x1, y):
    p.line(ctx, [(x0, y), (x1, y)], p.OUTLINE, 12)
    p.line(ctx, [(x0, y), (x1, y)], "metal", 6)
    for x in (x0, x1):
        p.shape(ctx, p.circle(x, y, 9), "metal_dark", line=3)


def kitchen(ctx, wall):
    tiles(ctx, 0, 760, wall)
    bunting(ctx, 10)
    # a window with sky and a cloud, between the shelf and the worktop
    p.shape(ctx, p.rrect(24, 390, 130, 150, 18), "white", line=4)
    p.shape(ctx, p.rrect(36, 402, 106, 126, 10), "sky", line=3, shade=0, shine=0.3)
    p.shape(ctx, p.blob_path(80, 450, 26, 9, 0.3, 2, squash=0.5), "white", line=0)
    p.line(ctx, [(89, 402), (89, 528)], "white", 6)
    shelf(ctx, 312)
    rail(ctx, 604, 730, 428)
    counter(ctx, 720, 840)


@picture("L1_bg.png")
def dough_kitchen(ctx, w, h, name, lib):
    kitchen(ctx, "yellow")


@picture("L3_bg.png")
def sauce_kitchen(ctx, w, h, name, lib):
    kitchen(ctx, "mint")


def planks(ctx, colour):
    fill(ctx, colour)
    for i, x in enumerate(range(0, W, 128)):
        p.flat(ctx, p.rrect(x + 2, 0, 124, H, 0), p.lighter(colour, 0.08 if i % 2 else 0.16))
        p.line(ctx, [(x, 0), (x, H)], p.darker(colour, 0.2), 3)
        rnd = p.rand(i + 1)
        for _ in range(3):
            y = rnd(0, H)
            p.curve(ctx, (x + 20, y), (x + 50, y - 20), (x + 80, y + 20), (x + 110, y),
                    p.darker(colour, 0.12), 3)


@picture("L2_bg.png")
def rolling_table(ctx, w, h, name, lib):
    planks(ctx, "wood")
    # a tea towel under the rolling pin, a floured board under the dough
    p.shape(ctx, p.rrect(120, 130, 528, 150, 20), "white", line=4)
    for x in range(140, 640, 40):
        p.flat(ctx, p.rrect(x, 132, 18, 146, 0), "pink", 0.6)
    p.shape(ctx, p.rrect(96, 320, 576, 420, 60), p.lighter("wood", 0.35), line=5, shine=0.15)
    rnd = p.rand(4)
    for _ in range(60):
        p.flat(ctx, p.circle(rnd(130, 640), rnd(350, 710), rnd(2, 6)), "white", 0.6)


def gingham(ctx, colour, size=48):
    fill(ctx, "white")
    for x in range(0, W, size * 2):
        p.flat(ctx, p.rrect(x, 0, size, H, 0), colour, 0.45)
    for y in range(0, H, size * 2):
        p.flat(ctx, p.rrect(0, y, W, size, 0), colour, 0.45)


@picture("L4_bg.png")
def topping_table(ctx, w, h, name, lib):
    gingham(ctx, "sky")
    # a wooden peel under the pizza, a tray under the toppings' column
    p.shape(ctx, p.rrect(230, 700, 54, 330, 20), "wood_dark", line=4)
    p.shape(ctx, p.circle(257, 573, 236), "wood", line=5, shine=0.25)
    p.shape(ctx, p.rrect(560, 60, 180, 930, 40), p.lighter("wood", 0.3), line=5, shine=0.2)


@picture("L5_bg.png")
def oven_kitchen(ctx, w, h, name, lib):
    tiles(ctx, 0, 540, "pink")
    bunting(ctx, 10)
    # the worktop the oven stands on, then the table in front
    p.shape(ctx, p.rrect(-10, 500, W + 20, 60, 0), p.lighter("wood", 0.25), line=4)
    p.flat(ctx, p.rrect(0, 560, W, H - 560, 0), "wood")
    for i, y in enumerate(range(560, H, 90)):
        p.flat(ctx, p.rrect(0, y + 2, W, 86, 0), p.lighter("wood", 0.1 if i % 2 else 0.2))
    p.line(ctx, [(-10, 562), (W + 10, 562)], p.OUTLINE, 4)
    p.shape(ctx, p.ellipse(322, 767, 190, 176), p.lighter("wood", 0.4), line=5, shine=0.2)
    p.shape(ctx, p.rrect(505, 740, 120, 44, 20), "wood_dark", line=4)


def sunburst(ctx, cx, cy, a, b):
    fill(ctx, a)
    for i in range(24):
        if i % 2:
            continue
        a0, a1 = 2 * math.pi * i / 24, 2 * math.pi * (i + 1) / 24
        far = 1400
        p.flat(ctx, p.poly([(cx, cy), (cx + math.cos(a0) * far, cy + math.sin(a0) * far),
                            (cx + math.cos(a1) * far, cy + math.sin(a1) * far)]), b)


@picture("mainscreen_bg.png")
def title_background(ctx, w, h, name, lib):
    sunburst(ctx, 384, 560, p.rgb("yellow"), p.lighter("yellow", 0.35))
    bunting(ctx, 8)
    counter(ctx, 800, 880, doors="orange")
    for x, y in ((80, 200), (690, 160), (60, 640), (700, 600)):
        p.sparkle(ctx, x, y, 22, "white", 0.9)


@picture("levelscreen_bg.png")
def choice_background(ctx, w, h, name, lib):
    gingham(ctx, "red")
    p.shape(ctx, p.rrect(16, 300, W - 32, 700, 50), "white", line=0, shade=0, shine=0,
            alpha=0.35)
    bunting(ctx, 8)

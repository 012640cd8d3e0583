"""The backdrop beside the game's column: a quiet kitchen wall and a string of bunting.

Both are repeated by the renderer, so each is drawn as one period of its pattern: anything
that crosses an edge is drawn again one period over, and the copies meet at the seam.
"""
import math

import paint as p
from registry import picture

TILE = 64                     # four wall tiles a side in the 256 picture
GROUT = p.mix("cream", "wood", 0.28)
SOFT_LINE = p.mix(p.OUTLINE, "cream", 0.45)   # the outline, quietened for the margins


def wall_tile(ctx, x, y, tint):
    p.shape(ctx, p.rrect(x + 3, y + 3, TILE - 6, TILE - 6, 12), tint, line=0, shade=0.07,
            shine=0.3)
    p.shine(ctx, x + 16, y + 13, 7, 3, -0.4, 0.35)


def little_tomato(ctx, cx, cy):
    red = p.mix("tomato", "cream", 0.42)
    p.shape(ctx, p.ellipse(cx, cy + 2, 13, 11.5), red, line=2.5, outline=SOFT_LINE,
            shade=0.1, shine=0.25)
    p.shine(ctx, cx - 5, cy - 2, 3.5, 2, -0.6, 0.55)
    leaf = p.mix("leaf", "cream", 0.38)
    for a in (-2.4, -1.57, -0.75):
        tip = (cx + math.cos(a) * 8, cy - 8 + math.sin(a) * 5 + 2)
        p.line(ctx, [(cx, cy - 8), tip], SOFT_LINE, 6)
        p.line(ctx, [(cx, cy - 8), tip], leaf, 3)


def herb_leaf(ctx, cx, cy):
    green = p.mix("green", "cream", 0.42)
    shape = lambda c: (c.move_to(cx - 12, cy + 10),
                       c.curve_to(cx - 12, cy - 4, cx + 2, cy - 12, cx + 13, cy - 11),
                       c.curve_to(cx + 12, cy + 2, cx + 2, cy + 12, cx - 12, cy + 10),
                       c.close_path())
    p.shape(ctx, shape, green, line=2.5, outline=SOFT_LINE, shade=0.1, shine=0.25)
    p.curve(ctx, (cx - 14, cy + 12), (cx - 4, cy + 3), (cx + 4, cy - 4), (cx + 10, cy - 8),
            SOFT_LINE, 2)


@picture("backdrop_wall.png")
def wall(ctx, w, h, name, lib):
    # warm cream tiles on soft grout, a little paler than the scenes' own walls
    p.flat(ctx, p.rrect(0, 0, w, h, 0), GROUT)
    light, butter = p.mix("cream", "paper", 0.5), p.mix("cream", "yellow", 0.16)
    for i in range(h // TILE):
        for j in range(w // TILE):
            wall_tile(ctx, j * TILE, i * TILE, butter if (i + j) % 2 else light)
    # a motif on two tiles, zigzagging across the repeats; both stay below the top two rows,
    # which the bunting hangs over (its repeat starts at the same column edge as the wall's)
    half = TILE / 2
    little_tomato(ctx, TILE + half, 2 * TILE + half)
    herb_leaf(ctx, 3 * TILE + half, 3 * TILE + half)


# ---- bunting -----------------------------------------------------------------------------

CORD_END, CORD_SAG = 16, 20   # the cord meets both edges at 16 and hangs to 36 midway
FLAGS = ["red", "yellow", "green", "cream", "pizza"]


def cord_y(x, w):
    return CORD_END + CORD_SAG * math.sin(math.pi * (x % w) / w)


def cord_slope(x, w):
    return CORD_SAG * math.pi / w * math.cos(math.pi * (x % w) / w)


def soften(colour):
    return p.mix(colour, "cream", 0.22)


def pennant(ctx, kind, half, drop):
    """One flag in its own frame: the top edge on the cord at y 0, the point at (0, drop)."""
    body = p.poly([(-half, 0), (half, 0), (0, drop)], smooth=False)
    if kind == "pizza":
        # a slice hung point down: cheese, three slices of tomato, the crust along the cord
        p.shape(ctx, body, soften("cheese"), line=3.5, shade=0.15, shine=0.25)
        for dx, dy, r in ((-12, 22, 7), (10, 28, 6.5), (-1, 50, 5.5)):
            p.shape(ctx, p.circle(dx, dy, r), soften("tomato"), line=2.5, shade=0.1)
        p.shape(ctx, p.rrect(-half - 3, -5, 2 * half + 6, 14, 7), soften("crust"), line=3.5,
                shade=0.15, shine=0.3)
        return
    fill = soften(kind)
    p.shape(ctx, body, fill, line=3.5, shade=0.18, shine=0.22)
    # the hem the cord runs through
    p.shape(ctx, p.rrect(-half, -3, 2 * half, 10, 4), p.darker(fill, 0.08), line=3, shade=0,
            shine=0.25)
    if kind == "cream":
        for dx, dy in ((-11, 18), (11, 18), (0, 36)):
            p.flat(ctx, p.circle(dx, dy, 4.5), soften("red"), 0.8)
    else:
        p.shine(ctx, -half * 0.45, 16, 6, 3, -1.0, 0.45)


def cord(ctx, w, dx):
    pts = [(dx + x, cord_y(x, w)) for x in range(0, w + 1, 8)]
    p.line(ctx, pts, p.OUTLINE, 5)
    p.line(ctx, [(x, y - 0.6) for x, y in pts], p.mix("wood", "cream", 0.3), 2)


@picture("backdrop_bunting.png")
def bunting(ctx, w, h, name, lib):
    gap = w / len(FLAGS)
    half, drop = 30, 84
    for dx in (-w, 0, w):
        cord(ctx, w, dx)
    for i, kind in enumerate(FLAGS):
        x = gap * (i + 0.5)
        ctx.save()
        ctx.translate(x, cord_y(x, w) - 1)
        ctx.rotate(math.atan(cord_slope(x, w)))
        pennant(ctx, kind, half, drop)
        ctx.restore()
    # a little wooden peg where the cord is pinned up, on the seam between repeats
    for dx in (0, w):
        p.shape(ctx, p.circle(dx, CORD_END, 7), soften("wood_dark"), line=3, shine=0.35)

"""The browser's waiting scene, shown while the next scene's files download: a pizza that
turns slowly on the title's yellow.

The pizza is seen straight from above in flat colours, so no side looks lit as it turns. It
is in the first download, so it is drawn to stay small as a palette picture:
- opaque colours only: a see-through layer makes new colours wherever it crosses an edge;
- coarse edge coverage, a few dozen edge shades in place of hundreds, which looks the same
  at its size;
- the lower half is the upper one upside down (it turns: no one sees it), so the PNG's
  compression finds most lower rows a few rows up.
"""
import math

import cairo

import paint as p
from registry import picture

PEPPERONI = p.mix("red", "brown", 0.28)
MELTED = p.mix("tomato", "cheese", 0.55)  # the cheese melted over the sauce


def disc(ctx, path, fill, line=p.LINE):
    """A flat fill and its outline."""
    p.shape(ctx, path, fill, line=line, shade=0, shine=0)


def crust(ctx, cx, cy, r):
    disc(ctx, p.circle(cx, cy, r), "crust")
    for k in range(8):  # little baking bubbles
        a = (k + 0.5) * 2 * math.pi / 8
        p.flat(ctx, p.ellipse(cx + math.cos(a) * r * 0.93, cy + math.sin(a) * r * 0.93, 5, 3,
                              a + math.pi / 2), p.lighter("crust", 0.4))
    disc(ctx, p.circle(cx, cy, r * 0.86), "dough", line=2.5)


def sauce(ctx, cx, cy, r):
    disc(ctx, p.blob_path(cx, cy, r, 28, 0.05, 4), "tomato", line=3)
    p.flat(ctx, p.blob_path(cx, cy, r * 0.92, 24, 0.1, 9), MELTED)


def shred(ctx, x, y, a):
    dx, dy = math.cos(a) * 9, math.sin(a) * 9
    p.line(ctx, [(x - dx, y - dy), (x + dx, y + dy)], p.darker("cheese", 0.25), 8)
    p.line(ctx, [(x - dx, y - dy), (x + dx, y + dy)], "cheese", 4.5)


def pepperoni(ctx, x, y, r, a):
    disc(ctx, p.circle(x, y, r), PEPPERONI, line=3)
    for k, (d, s) in enumerate(((0.5, 0.16), (0.45, 0.12), (0.2, 0.11))):
        ang = a + k * 2.2
        p.flat(ctx, p.circle(x + math.cos(ang) * r * d, y + math.sin(ang) * r * d, r * s),
               p.lighter(PEPPERONI, 0.32))


def basil(ctx, x, y, length, a):
    """A leaf along angle a: two curved sides meeting at pointed ends, and its vein."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(a)
    half, wide = length / 2, length * 0.3
    leaf = lambda c: (c.move_to(-half, 0),
                      c.curve_to(-half * 0.4, -wide * 1.3, half * 0.5, -wide * 1.1, half, 0),
                      c.curve_to(half * 0.5, wide * 1.1, -half * 0.4, wide * 1.3, -half, 0),
                      c.close_path())
    disc(ctx, leaf, "green", line=2.5)
    p.curve(ctx, (-half * 0.85, 0), (-half * 0.2, -wide * 0.25), (half * 0.3, -wide * 0.2),
            (half * 0.7, 0), "leaf", 2)
    ctx.restore()


def upper_half_mirrored(ctx, w, h):
    """Copies the upper half upside down over the lower one."""
    upper = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h // 2)
    copy = cairo.Context(upper)
    copy.set_source_surface(ctx.get_target(), 0, 0)
    copy.paint()
    ctx.save()
    ctx.rectangle(0, h // 2, w, h - h // 2)
    ctx.clip()
    ctx.translate(0, h)
    ctx.scale(1, -1)
    ctx.set_source_surface(upper, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_NEAREST)
    ctx.set_operator(cairo.OPERATOR_SOURCE)
    ctx.paint()
    ctx.restore()


@picture("waiting_pizza.png")
def waiting_pizza(ctx, w, h, name, lib):
    ctx.set_antialias(cairo.ANTIALIAS_FAST)
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 8
    crust(ctx, cx, cy, r)
    sauce(ctx, cx, cy, r * 0.79)
    # six slices round one in the middle, and basil leaves between them: (x, y, size)
    slices = [(cx + math.cos(a) * r * 0.47, cy + math.sin(a) * r * 0.47, r * 0.14)
              for a in (k * math.pi / 3 for k in range(6))] + [(cx, cy, r * 0.14)]
    leaves = [(cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.62, r * 0.3, a)
              for a in (-5 * math.pi / 6, -math.pi / 6)]
    # big shreds where they show: between the toppings, apart, and clear of the middle row
    near = [(x, y, s + 6) for x, y, s in slices] + [(x, y, s * 0.45) for x, y, s, _ in leaves]
    rnd, shreds = p.rand(29), 0
    while shreds < 6:
        d, a = math.sqrt(rnd(0.04, 1)) * r * 0.63, rnd(math.pi, 2 * math.pi)
        x, y = cx + math.cos(a) * d, cy + math.sin(a) * d
        if y < cy - 12 and all(math.hypot(x - tx, y - ty) > s for tx, ty, s in near):
            shred(ctx, x, y, rnd(0, math.pi))
            near.append((x, y, 24))
            shreds += 1
    for k, (x, y, s) in enumerate(slices):
        pepperoni(ctx, x, y, s, 0.4 + 1.3 * k)
    for x, y, s, a in leaves:
        basil(ctx, x, y, s, a + math.pi / 2 + 0.3)
    upper_half_mirrored(ctx, w, h)


@picture("waiting_bg.png")
def waiting_background(ctx, w, h, name, lib):
    # stretched over the whole screen, so one flat colour
    p.flat(ctx, p.rrect(0, 0, w, h, 0), "yellow")

"""The browser's waiting scene, shown while the next scene's files download: a pizza that
turns slowly on the title's yellow.

The pizza is seen straight from above and its big layers are lit from the centre out, not
from the top, so no side looks lit as it turns.
"""
import math

import cairo

import paint as p
from registry import picture

PEPPERONI = p.mix("red", "brown", 0.28)


def domed(ctx, path, fill, cx, cy, r, line=p.LINE, light=0.22, dark=0.2):
    """A round thing's fill and outline, lighter in the middle and darker to its edge."""
    ctx.new_path()
    path(ctx)
    p.set_colour(ctx, fill)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0.0, 1, 1, 1, light)
    g.add_color_stop_rgba(0.55, 1, 1, 1, 0)
    g.add_color_stop_rgba(0.8, 0, 0, 0, 0)
    g.add_color_stop_rgba(1.0, 0.2, 0.05, 0.05, dark)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()
    ctx.set_line_width(line)
    p.set_colour(ctx, p.OUTLINE)
    ctx.stroke()
    ctx.new_path()


def crust(ctx, cx, cy, r):
    domed(ctx, p.circle(cx, cy, r), "crust", cx, cy, r, line=p.LINE, light=0, dark=0.3)
    # the puffed rim catches the light all the way round
    p.stroke(ctx, p.circle(cx, cy, r * 0.93), p.lighter("crust", 0.3), r * 0.05, 0.9)
    rnd = p.rand(23)
    for _ in range(22):  # little baking bubbles
        a, k = rnd(0, 2 * math.pi), rnd(0.9, 0.96)
        p.flat(ctx, p.ellipse(cx + math.cos(a) * r * k, cy + math.sin(a) * r * k, 4.5, 2.5,
                              a + math.pi / 2), p.lighter("crust", 0.5), 0.8)
    domed(ctx, p.circle(cx, cy, r * 0.86), "dough", cx, cy, r * 0.86, line=2.5, light=0,
          dark=0.08)


def sauce_and_cheese(ctx, cx, cy, r):
    domed(ctx, p.blob_path(cx, cy, r, 28, 0.05, 4), "tomato", cx, cy, r, line=3, light=0.2,
          dark=0.15)
    p.flat(ctx, p.blob_path(cx, cy, r * 0.92, 24, 0.1, 9), "cheese", 0.55)
    rnd = p.rand(29)
    for _ in range(90):
        d, a = math.sqrt(rnd()) * r * 0.88, rnd(0, 2 * math.pi)
        x, y = cx + math.cos(a) * d, cy + math.sin(a) * d
        ang = rnd(0, math.pi)
        dx, dy = math.cos(ang) * 6.5, math.sin(ang) * 6.5
        p.line(ctx, [(x - dx, y - dy), (x + dx, y + dy)], p.darker("cheese", 0.25), 5.5)
        p.line(ctx, [(x - dx, y - dy), (x + dx, y + dy)], "cheese", 3.2)


def pepperoni(ctx, x, y, r, a):
    domed(ctx, p.circle(x, y, r), PEPPERONI, x, y, r, line=3, light=0.25, dark=0.25)
    for k, (d, s) in enumerate(((0.5, 0.16), (0.45, 0.12), (0.2, 0.11))):
        ang = a + k * 2.2
        p.flat(ctx, p.circle(x + math.cos(ang) * r * d, y + math.sin(ang) * r * d, r * s),
               p.lighter(PEPPERONI, 0.35), 0.9)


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
    domed(ctx, leaf, "green", 0, 0, half, line=2.5, light=0.2, dark=0.2)
    p.curve(ctx, (-half * 0.85, 0), (-half * 0.2, -wide * 0.25), (half * 0.3, -wide * 0.2),
            (half * 0.7, 0), "leaf", 2)
    ctx.restore()


@picture("waiting_pizza.png")
def waiting_pizza(ctx, w, h, name, lib):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 8
    crust(ctx, cx, cy, r)
    sauce_and_cheese(ctx, cx, cy, r * 0.79)
    # six slices round one in the middle, and a basil leaf between every other pair
    for k in range(6):
        a = -math.pi / 3 + k * math.pi / 3
        pepperoni(ctx, cx + math.cos(a) * r * 0.47, cy + math.sin(a) * r * 0.47, r * 0.14,
                  a + 1.3 * k)
    pepperoni(ctx, cx, cy, r * 0.14, 0.4)
    for k in range(3):
        a = -math.pi / 2 + k * 2 * math.pi / 3
        basil(ctx, cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.62, r * 0.3,
              a + math.pi / 2 + 0.3)


@picture("waiting_bg.png")
def waiting_background(ctx, w, h, name, lib):
    # stretched over the whole screen, so one flat colour
    p.flat(ctx, p.rrect(0, 0, w, h, 0), "yellow")

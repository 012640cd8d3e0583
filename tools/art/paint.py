"""Drawing helpers shared by every picture: one palette, soft shading, rounded dark outlines.

Pictures are drawn in their own pixel space (origin top left, y down); one pixel is one
design point, since the game scales every sprite by the screen's design scale.
"""
import math

import cairo

OUTLINE = (0.29, 0.17, 0.16)
LINE = 4.0

PALETTE = {
    "cream": "#fff4dc",
    "paper": "#fffaf0",
    "yellow": "#ffd25a",
    "cheese": "#ffd84d",
    "orange": "#ff9f43",
    "red": "#e8483b",
    "tomato": "#e53e32",
    "pink": "#ff8fa3",
    "rose": "#f7b6c2",
    "green": "#5cbf4a",
    "leaf": "#3f9d3c",
    "mint": "#9fe0b5",
    "sky": "#8fd8f5",
    "blue": "#3d9be9",
    "navy": "#2b5c9e",
    "teal": "#3fb7b0",
    "purple": "#9b7fd8",
    "wood": "#e0a96d",
    "wood_dark": "#b57a45",
    "dough": "#f6deb0",
    "crust": "#e2a65a",
    "white": "#ffffff",
    "metal": "#cfd7e1",
    "metal_dark": "#8a96a6",
    "olive": "#3b3340",
    "brown": "#8b5a3c",
    "skin": "#ffd6b0",
    "grey": "#9aa3ad",
}


def rgb(name_or_hex):
    """A palette name or '#rrggbb' as a cairo colour triple."""
    h = PALETTE.get(name_or_hex, name_or_hex).lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(c1, c2, t):
    a, b = rgb(c1) if isinstance(c1, str) else c1, rgb(c2) if isinstance(c2, str) else c2
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1), t)


def darker(c, t=0.25):
    return mix(c, (0, 0, 0), t)


def canvas(w, h, opaque=False):
    fmt = cairo.FORMAT_RGB24 if opaque else cairo.FORMAT_ARGB32
    surface = cairo.ImageSurface(fmt, int(w), int(h))
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def set_colour(ctx, c, alpha=1.0):
    c = rgb(c) if isinstance(c, str) else c
    ctx.set_source_rgba(c[0], c[1], c[2], alpha)


# ---- paths -------------------------------------------------------------------------------

def rrect(x, y, w, h, r):
    def path(ctx):
        rr = min(r, w / 2, h / 2)
        ctx.new_sub_path()
        ctx.arc(x + w - rr, y + rr, rr, -math.pi / 2, 0)
        ctx.arc(x + w - rr, y + h - rr, rr, 0, math.pi / 2)
        ctx.arc(x + rr, y + h - rr, rr, math.pi / 2, math.pi)
        ctx.arc(x + rr, y + rr, rr, math.pi, 3 * math.pi / 2)
        ctx.close_path()
    return path


def ellipse(cx, cy, rx, ry, angle=0.0):
    def path(ctx):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(angle)
        ctx.scale(rx, ry)
        ctx.new_sub_path()
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
    return path


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def poly(points, smooth=False):
    """A closed polygon; smooth rounds it through the midpoints of its edges."""
    def path(ctx):
        if not smooth:
            ctx.move_to(*points[0])
            for p in points[1:]:
                ctx.line_to(*p)
            ctx.close_path()
            return
        n = len(points)
        mids = [((points[i][0] + points[(i + 1) % n][0]) / 2,
                 (points[i][1] + points[(i + 1) % n][1]) / 2) for i in range(n)]
        ctx.move_to(*mids[-1])
        for i in range(n):
            p, m = points[i], mids[i]
            ctx.curve_to(*_lerp(mids[i - 1], p, 0.65), *_lerp(m, p, 0.65), *m)
        ctx.close_path()
    return path


def _lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def blob_path(cx, cy, r, n, wobble, seed, squash=1.0, angle=0.0):
    """A rounded lumpy outline: n points on a circle, radius varied deterministically."""
    pts = []
    for i in range(n):
        a = angle + 2 * math.pi * i / n
        k = 1 + wobble * math.sin(seed * 12.9898 + i * 78.233) * 0.5
        k += wobble * 0.5 * math.sin(seed * 3.1 + i * 2.7)
        pts.append((cx + math.cos(a) * r * k, cy + math.sin(a) * r * k * squash))
    return poly(pts, smooth=True)


def group(*paths):
    def path(ctx):
        for p in paths:
            p(ctx)
    return path


# ---- painting ----------------------------------------------------------------------------

def shape(ctx, path, fill, line=LINE, shade=0.18, shine=0.22, outline=OUTLINE, alpha=1.0):
    """Fill a path with soft top-light shading and a rounded dark outline."""
    fill = rgb(fill) if isinstance(fill, str) else fill
    ctx.new_path()
    path(ctx)
    x0, y0, x1, y1 = ctx.path_extents()
    set_colour(ctx, fill, alpha)
    ctx.fill_preserve()
    if shade or shine:
        ctx.save()
        ctx.clip_preserve()
        g = cairo.LinearGradient(x0, y0, x0, y1)
        g.add_color_stop_rgba(0.0, 1, 1, 1, shine * alpha)
        g.add_color_stop_rgba(0.45, 1, 1, 1, 0)
        g.add_color_stop_rgba(0.6, 0, 0, 0, 0)
        g.add_color_stop_rgba(1.0, 0.2, 0.05, 0.05, shade * alpha)
        ctx.set_source(g)
        ctx.paint()
        ctx.restore()
    if line:
        ctx.set_line_width(line)
        set_colour(ctx, outline, alpha)
        ctx.stroke()
    ctx.new_path()


def flat(ctx, path, fill, alpha=1.0):
    ctx.new_path()
    path(ctx)
    set_colour(ctx, fill, alpha)
    ctx.fill()


def stroke(ctx, path, colour=OUTLINE, width=LINE, alpha=1.0):
    ctx.new_path()
    path(ctx)
    ctx.set_line_width(width)
    set_colour(ctx, colour, alpha)
    ctx.stroke()


def line(ctx, points, colour=OUTLINE, width=LINE, alpha=1.0):
    ctx.new_path()
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.set_line_width(width)
    set_colour(ctx, colour, alpha)
    ctx.stroke()


def curve(ctx, p0, c1, c2, p1, colour=OUTLINE, width=LINE, alpha=1.0):
    ctx.new_path()
    ctx.move_to(*p0)
    ctx.curve_to(*c1, *c2, *p1)
    ctx.set_line_width(width)
    set_colour(ctx, colour, alpha)
    ctx.stroke()


def shine(ctx, cx, cy, rx, ry, angle=-0.5, alpha=0.55):
    """A small white highlight, the soft shine on a rounded thing."""
    flat(ctx, ellipse(cx, cy, rx, ry, angle), "white", alpha)


def sparkle(ctx, cx, cy, r, colour="white", alpha=1.0):
    """A four-pointed twinkle."""
    pts = []
    for i in range(8):
        a = math.pi / 4 * i - math.pi / 2
        rr = r if i % 2 == 0 else r * 0.3
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    flat(ctx, poly(pts), colour, alpha)


def star(cx, cy, r, inner=0.48, points=5, angle=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        a = angle + math.pi * i / points
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    return poly(pts, smooth=False)


def rand(seed):
    """A small deterministic generator (xorshift), so every run draws the same picture."""
    state = [seed * 2654435761 % 4294967296 or 1]

    def nxt(lo=0.0, hi=1.0):
        x = state[0]
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        state[0] = x
        return lo + (hi - lo) * (x / 4294967296.0)
    return nxt


def paste(ctx, surface, x, y, sx=1.0, sy=1.0, alpha=1.0, angle=0.0, centre=False):
    """Draw another picture into this one, scaled (and rotated about its centre)."""
    ctx.save()
    w, h = surface.get_width(), surface.get_height()
    ctx.translate(x, y)
    if centre:
        ctx.rotate(angle)
        ctx.scale(sx, sy)
        ctx.translate(-w / 2, -h / 2)
    else:
        ctx.scale(sx, sy)
    ctx.set_source_surface(surface, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def flipped(surface, vertical=True):
    w, h = surface.get_width(), surface.get_height()
    out, ctx = canvas(w, h)
    if vertical:
        ctx.translate(0, h)
        ctx.scale(1, -1)
    else:
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
    ctx.set_source_surface(surface, 0, 0)
    ctx.paint()
    return out

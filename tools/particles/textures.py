"""Draws the small particle pictures with cairo (python3-cairo).

Each picture is square because a particle is drawn as a square of its size. The glow
pictures are white so that the description's colours tint them; the food bits carry
their own colours and are drawn at white tint. Like the other pictures, each is written
as a palette PNG where that looks the same (tools/art/quantise.py, which needs pngquant).
"""
import math
import os
import sys

import cairo

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
import quantise  # noqa: E402

OUTLINE = (0.36, 0.22, 0.12)


def _surface(size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    return surface, cairo.Context(surface)


def soft_dot(ctx, size):
    """A round blob that fades out to its edge: powder, glints, halo sparkles."""
    r = size / 2.0
    glow = cairo.RadialGradient(r, r, 0, r, r, r)
    glow.add_color_stop_rgba(0.0, 1, 1, 1, 1.0)
    glow.add_color_stop_rgba(0.45, 1, 1, 1, 0.75)
    glow.add_color_stop_rgba(1.0, 1, 1, 1, 0.0)
    ctx.set_source(glow)
    ctx.paint()


def _star_path(ctx, cx, cy, outer, inner, points=5):
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        ctx.line_to(cx + radius * math.cos(a), cy + radius * math.sin(a))
    ctx.close_path()


def star(ctx, size):
    """A plump five-pointed star with a soft halo, white for tinting; the grey edge
    keeps it readable on the light kitchen backgrounds."""
    c = size / 2.0
    halo = cairo.RadialGradient(c, c, 0, c, c, c)
    halo.add_color_stop_rgba(0.0, 1, 1, 1, 0.55)
    halo.add_color_stop_rgba(1.0, 1, 1, 1, 0.0)
    ctx.set_source(halo)
    ctx.paint()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    _star_path(ctx, c, c * 1.06, size * 0.40, size * 0.19)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill_preserve()
    ctx.set_line_width(size * 0.05)
    ctx.set_source_rgba(0.5, 0.5, 0.5, 1)
    ctx.stroke()


def cheese_shred(ctx, size):
    """A short, rounded strip of grated cheese lying on the diagonal."""
    ctx.translate(size / 2.0, size / 2.0)
    ctx.rotate(-math.pi / 4)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(-size * 0.34, 0)
    ctx.curve_to(-size * 0.1, -size * 0.08, size * 0.1, size * 0.08, size * 0.34, 0)
    ctx.set_line_width(size * 0.36)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke_preserve()
    ctx.set_line_width(size * 0.25)
    ctx.set_source_rgb(1.0, 0.84, 0.30)
    ctx.stroke_preserve()
    ctx.set_line_width(size * 0.06)
    ctx.set_source_rgba(1.0, 0.95, 0.7, 0.9)
    ctx.stroke()


def _grain(ctx, size, fill, edge, corners):
    ctx.translate(size / 2.0, size / 2.0)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for x, y in corners:
        ctx.line_to(x * size, y * size)
    ctx.close_path()
    ctx.set_source_rgb(*fill)
    ctx.fill_preserve()
    ctx.set_line_width(size * 0.1)
    ctx.set_source_rgb(*edge)
    ctx.stroke()


def salt_grain(ctx, size):
    """A tiny white crystal, edged grey-blue so it shows on a light bowl."""
    _grain(ctx, size, (1.0, 1.0, 1.0), (0.45, 0.52, 0.66),
           ((-0.32, -0.26), (0.28, -0.34), (0.34, 0.26), (-0.26, 0.32)))


def pepper_flake(ctx, size):
    """A cracked-pepper flake: a dark, uneven bit."""
    _grain(ctx, size, (0.24, 0.17, 0.12), (0.1, 0.07, 0.05),
           ((-0.36, -0.12), (-0.05, -0.38), (0.34, -0.2), (0.3, 0.3), (-0.2, 0.34)))


def herb_leaf(ctx, size):
    """A little dried marjoram leaf with its middle vein."""
    ctx.translate(size / 2.0, size / 2.0)
    ctx.rotate(math.pi / 5)
    ctx.move_to(0, -size * 0.42)
    ctx.curve_to(size * 0.34, -size * 0.2, size * 0.3, size * 0.26, 0, size * 0.42)
    ctx.curve_to(-size * 0.3, size * 0.26, -size * 0.34, -size * 0.2, 0, -size * 0.42)
    ctx.close_path()
    ctx.set_source_rgb(0.42, 0.62, 0.22)
    ctx.fill_preserve()
    ctx.set_line_width(size * 0.07)
    ctx.set_source_rgb(0.18, 0.32, 0.1)
    ctx.stroke()
    ctx.move_to(0, -size * 0.3)
    ctx.line_to(0, size * 0.32)
    ctx.set_line_width(size * 0.05)
    ctx.set_source_rgba(0.7, 0.85, 0.45, 0.9)
    ctx.stroke()


# File name in resources/ -> (painter, size in pixels).
TEXTURES = {
    "particle_dot.png": (soft_dot, 32),
    "particle_star.png": (star, 64),
    "particle_cheese.png": (cheese_shred, 32),
    "particle_salt.png": (salt_grain, 16),
    "particle_pepper.png": (pepper_flake, 16),
    "particle_herb.png": (herb_leaf, 32),
}


def draw_all(out_dir):
    """Writes every picture; returns each one's (name, palette kept, Difference)."""
    written = []
    for name, (paint, size) in TEXTURES.items():
        surface, ctx = _surface(size)
        paint(ctx, size)
        png, diff, palette = quantise.encode(quantise.png_bytes(surface))
        with open(os.path.join(out_dir, name), "wb") as out:
            out.write(png)
        written.append((name, palette, diff))
    return written

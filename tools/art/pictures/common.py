"""Pictures every stage shares: hint glove, probe, settings buttons, completion panel, spoons."""
import math

import paint as p
from registry import picture


def glove_up(ctx, w, h):
    """A friendly white cartoon glove, index finger up, tip at the top centre."""
    cx = w / 2
    p.shape(ctx, p.rrect(cx - 12, 4, 24, 60, 12), "white", shade=0.12)
    p.shape(ctx, p.ellipse(cx - 26, 64, 13, 18, -0.6), "white", shade=0.12)  # thumb
    p.shape(ctx, p.rrect(cx - 30, 44, 62, 48, 22), "white", shade=0.15)      # palm
    for i, y in enumerate((54, 66, 78)):                                      # folded fingers
        p.curve(ctx, (cx + 4, y), (cx + 18, y - 3), (cx + 28, y + 2), (cx + 30, y + 6), width=3)
    p.stroke(ctx, p.rrect(cx - 12, 4, 24, 60, 12), width=3)
    p.shape(ctx, p.rrect(cx - 26, 88, 52, 17, 7), "orange")                  # cuff
    p.line(ctx, [(cx - 18, 96), (cx + 18, 96)], p.lighter("orange", 0.5), 3)
    p.shine(ctx, cx - 4, 16, 4, 8, 0)


@picture("hint_up.png")
def hint_up(ctx, w, h, name, lib):
    glove_up(ctx, w, h)


@picture("hint_down.png")
def hint_down(ctx, w, h, name, lib):
    ctx.set_source_surface(p.flipped(lib.get("hint_up.png")), 0, 0)
    ctx.paint()


@picture("dott_sprite.png")
def dott(ctx, w, h, name, lib):
    # a probe: only its box counts and it is never seen, so a plain soft dot
    p.flat(ctx, p.circle(w / 2, h / 2, w / 2 - 1), "white", 0.9)


def round_button(ctx, w, h, colour):
    r = min(w, h) / 2 - 3
    p.shape(ctx, p.circle(w / 2, h / 2 + 2, r), p.darker(colour, 0.3), line=0, shade=0, shine=0)
    p.shape(ctx, p.circle(w / 2, h / 2 - 1, r - 1), colour, shade=0.15, shine=0.3)
    p.shine(ctx, w / 2 - r * 0.45, h / 2 - r * 0.5, r * 0.22, r * 0.12, -0.6, 0.6)


@picture("setting.png")
def setting(ctx, w, h, name, lib):
    round_button(ctx, w, h, "purple")
    cx, cy = w / 2, h / 2 - 1
    pts = []
    for i in range(16):
        a = math.pi * 2 * i / 16
        r = 27 if (i // 2) % 2 == 0 else 20
        pts.append((cx + math.cos(a + 0.1) * r, cy + math.sin(a + 0.1) * r))
    p.shape(ctx, p.poly(pts), "white", line=3.5, shade=0.1)
    p.shape(ctx, p.circle(cx, cy, 8), p.rgb("purple"), line=3)


@picture("home.png")
def home(ctx, w, h, name, lib):
    round_button(ctx, w, h, "green")
    cx, cy = w / 2, h / 2
    p.shape(ctx, p.rrect(cx - 17, cy - 6, 34, 28, 4), "white", line=3.5)
    p.shape(ctx, p.poly([(cx - 26, cy - 2), (cx, cy - 26), (cx + 26, cy - 2)], smooth=False),
            "red", line=3.5)
    p.shape(ctx, p.rrect(cx - 6, cy + 6, 12, 16, 4), "wood", line=3)


def note(ctx, w, h):
    cx, cy = w / 2, h / 2
    p.shape(ctx, p.poly([(cx - 10, cy - 20), (cx + 18, cy - 26), (cx + 18, cy - 18),
                         (cx - 10, cy - 12)]), "white", line=3)
    p.shape(ctx, p.rrect(cx - 10, cy - 20, 5, 36, 2), "white", line=3)
    p.shape(ctx, p.rrect(cx + 13, cy - 26, 5, 34, 2), "white", line=3)
    p.shape(ctx, p.ellipse(cx - 14, cy + 16, 9, 7, -0.4), "white", line=3)
    p.shape(ctx, p.ellipse(cx + 9, cy + 10, 9, 7, -0.4), "white", line=3)


@picture("music_on.png")
def music_on(ctx, w, h, name, lib):
    round_button(ctx, w, h, "blue")
    note(ctx, w, h)


@picture("music_off.png")
def music_off(ctx, w, h, name, lib):
    round_button(ctx, w, h, "grey")
    note(ctx, w, h)
    p.line(ctx, [(20, 22), (72, 70)], p.OUTLINE, 11)
    p.line(ctx, [(20, 22), (72, 70)], "red", 6)


@picture("Refresh.png")
def refresh(ctx, w, h, name, lib):
    round_button(ctx, w, h, "orange")
    cx, cy = w / 2, h / 2 - 1
    for width, colour in ((13, p.OUTLINE), (7, p.rgb("white"))):
        ctx.new_path()
        ctx.arc(cx, cy, 20, -0.3, math.pi * 1.55)
        ctx.set_line_width(width)
        p.set_colour(ctx, colour)
        ctx.stroke()
    tip = (cx + 20 * math.cos(-0.3), cy + 20 * math.sin(-0.3))
    p.shape(ctx, p.poly([(tip[0] - 12, tip[1] - 4), (tip[0] + 10, tip[1] - 8),
                         (tip[0] + 2, tip[1] + 12)]), "white", line=3)


@picture("LC_Frame.png")
def completion_frame(ctx, w, h, name, lib):
    p.shape(ctx, p.rrect(10, 40, w - 20, h - 50, 46), "orange", line=5, shade=0.25)
    p.shape(ctx, p.rrect(30, 60, w - 60, h - 90, 34), "cream", line=4, shade=0.08)
    # bunting across the panel
    for i in range(9):
        x = 50 + i * 57
        p.shape(ctx, p.poly([(x, 66), (x + 44, 66), (x + 22, 100)]),
                ["red", "yellow", "green", "sky"][i % 4], line=3)
    # three big stars on a ribbon
    p.shape(ctx, p.poly([(40, 150), (w - 40, 150), (w - 70, 190), (w - 40, 230), (40, 230),
                         (70, 190)]), "red", line=4)
    for i, (x, y, r) in enumerate(((160, 180, 54), (280, 160, 70), (400, 180, 54))):
        p.shape(ctx, p.star(x, y, r), "yellow", line=5, shade=0.2, shine=0.35)
        p.shine(ctx, x - r * 0.25, y - r * 0.3, r * 0.12, r * 0.07, -0.5, 0.7)
    # a happy face under the stars
    cx, cy = w / 2, 268
    for dx in (-38, 38):
        p.flat(ctx, p.ellipse(cx + dx, cy, 7, 9), p.OUTLINE)
    p.curve(ctx, (cx - 20, cy + 12), (cx - 8, cy + 26), (cx + 8, cy + 26), (cx + 20, cy + 12),
            width=5)
    for x, y in ((70, 300), (490, 300), (60, 400), (500, 410)):
        p.sparkle(ctx, x, y, 16, "yellow")


@picture("LC_lvl_btn.png")
def completion_button(ctx, w, h, name, lib):
    p.shape(ctx, p.rrect(6, 10, w - 12, h - 14, 40), p.darker("green", 0.3), line=0, shade=0)
    p.shape(ctx, p.rrect(6, 4, w - 12, h - 16, 40), "green", line=4.5, shine=0.35)
    cx, cy = w / 2 + 6, h / 2 - 2
    p.shape(ctx, p.poly([(cx - 22, cy - 28), (cx + 30, cy), (cx - 22, cy + 28)], smooth=False),
            "white", line=4)
    p.shine(ctx, 40, 22, 16, 6, -0.1, 0.6)


def wooden_spoon(ctx, handle_from, handle_to, bowl_at, bowl_r):
    """A wooden spoon whose bowl (the part that stirs) is centred on bowl_at."""
    ang = math.atan2(handle_to[1] - bowl_at[1], handle_to[0] - bowl_at[0])
    p.line(ctx, [handle_from, handle_to], p.OUTLINE, 22)
    p.line(ctx, [handle_from, handle_to], "wood", 14)
    p.line(ctx, [(handle_from[0] + 2, handle_from[1] - 2), (handle_to[0] + 2, handle_to[1] - 2)],
           p.lighter("wood", 0.4), 4)
    p.shape(ctx, p.ellipse(bowl_at[0], bowl_at[1], bowl_r * 1.35, bowl_r, ang), "wood",
            line=4.5, shade=0.25)
    p.shape(ctx, p.ellipse(bowl_at[0], bowl_at[1], bowl_r * 0.9, bowl_r * 0.6, ang),
            p.darker("wood", 0.12), line=0, shade=0, shine=0)
    p.shine(ctx, bowl_at[0] - bowl_r * 0.4, bowl_at[1] - bowl_r * 0.35, bowl_r * 0.25,
            bowl_r * 0.12, ang, 0.5)


@picture("spoon_01.png")
def spoon_desk(ctx, w, h, name, lib):
    # hanging from the utensil rail by a loop at the top
    ctx.new_path()
    ctx.arc(w / 2, 16, 9, 0, 2 * math.pi)
    ctx.set_line_width(7)
    p.set_colour(ctx, p.OUTLINE)
    ctx.stroke()
    wooden_spoon(ctx, (w / 2, 26), (w / 2, 130), (w / 2, 156), 30)


@picture("spoon_02.png")
def spoon_tool(ctx, w, h, name, lib):
    # held at the top right corner; the spoon's bowl sits 130 left of, 250 below it
    wooden_spoon(ctx, (w - 12, 12), (68, 214), (w - 130, 250), 27)

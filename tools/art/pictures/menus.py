"""Title scene and pizza-choice scene: the cook, the game's name, the play button, the cards."""
import math

import paint as p
from registry import picture
from pictures.pizza import whole_pizza

# "Tiny Oven" in round strokes: each letter is a list of strokes in a 100-high box
# (baseline at 100); an arc stroke is ("arc", cx, cy, r, from, to) in radians.
LETTERS = {
    "T": (62, [[(0, 4), (62, 4)], [(31, 4), (31, 100)]]),
    "i": (14, [[(7, 46), (7, 100)], [("dot", 7, 16)]]),
    "n": (50, [[(0, 46), (0, 100)], [("arc", 25, 68, 25, math.pi, 2 * math.pi)],
               [(50, 68), (50, 100)]]),
    "y": (52, [[(0, 46), (26, 98)], [(52, 46), (18, 132)]]),
    "O": (86, [[("arc", 43, 52, 44, 0, 2 * math.pi)]]),
    "v": (52, [[(0, 46), (26, 100), (52, 46)]]),
    "e": (52, [[(2, 74), (50, 74)], [("arc", 26, 74, 26, 0, math.pi * 1.72)]]),
}
WORD_COLOURS = ["red", "orange", "green", "blue", "red", "orange", "green", "purple"]


def letter_path(ctx, strokes, x, y, k):
    for s in strokes:
        if s[0][0] == "arc":
            _, cx, cy, r, a0, a1 = s[0]
            ctx.new_sub_path()
            ctx.arc(x + cx * k, y + cy * k, r * k, a0, a1)
        elif s[0][0] == "dot":
            ctx.new_sub_path()
            ctx.arc(x + s[0][1] * k, y + s[0][2] * k, 0.5, 0, 2 * math.pi)
        else:
            ctx.move_to(x + s[0][0] * k, y + s[0][1] * k)
            for px, py in s[1:]:
                ctx.line_to(x + px * k, y + py * k)


def word(ctx, text, x, y, k, colours):
    """Draws chunky round letters: a dark outline stroke, the colour, then a shine."""
    layout, cx = [], x
    for ch in text:
        if ch == " ":
            cx += 34 * k
            continue
        width, strokes = LETTERS[ch]
        layout.append((strokes, cx))
        cx += (width + 22) * k
    for width, alpha, dy, pick in ((44, 1, 6, None), (44, 1, 0, None), (30, 1, 0, "c"),
                                   (8, 0.5, -6, "w")):
        for i, (strokes, lx) in enumerate(layout):
            ctx.new_path()
            letter_path(ctx, strokes, lx, y + dy, k)
            ctx.set_line_width(width * k)
            colour = p.OUTLINE if pick is None else (
                p.rgb(colours[i % len(colours)]) if pick == "c" else p.rgb("white"))
            p.set_colour(ctx, colour, alpha)
            ctx.stroke()
    return [lx for _, lx in layout]


@picture("mainscreen_title.png")
def title(ctx, w, h, name, lib):
    p.shape(ctx, p.blob_path(w / 2, h / 2 + 4, w / 2 - 14, 22, 0.08, 3,
                             squash=(h - 36) / (w - 20)), "cream", line=5, shade=0.15)
    k = 0.84
    width = 0
    for ch in "Tiny Oven":
        width += 34 * k if ch == " " else (LETTERS[ch][0] + 22) * k
    xs = word(ctx, "Tiny Oven", (w - width + 22 * k) / 2, 70, k, WORD_COLOURS)
    ox, oy = xs[4] + 43 * k, 70 + 52 * k     # the O is a little pizza
    for dx, dy in ((-14, -18), (16, -6), (-4, 20)):
        p.shape(ctx, p.circle(ox + dx, oy + dy, 8), "red", line=3)
    p.sparkle(ctx, 34, 30, 16, "yellow")
    p.sparkle(ctx, w - 34, h - 30, 16, "yellow")


@picture("mainscreen_play_btn.png")
def play_button(ctx, w, h, name, lib):
    c = w / 2
    p.shape(ctx, p.circle(c, c + 5, c - 8), p.darker("green", 0.3), line=0, shade=0, shine=0)
    p.shape(ctx, p.circle(c, c, c - 8), "green", line=6, shine=0.35)
    p.shape(ctx, p.circle(c, c, c - 26), p.lighter("green", 0.2), line=0, shade=0, shine=0.2)
    p.shape(ctx, p.poly([(c - 26, c - 40), (c + 44, c), (c - 26, c + 40)]), "white",
            line=5)
    p.shine(ctx, c - 44, c - 50, 20, 10, -0.6, 0.7)


def cook(ctx, w, h):
    cx = w / 2
    # body: chef's jacket and apron
    jacket = p.poly([(cx - 110, 470), (cx - 96, 300), (cx - 50, 262), (cx + 50, 262),
                     (cx + 96, 300), (cx + 110, 470)], smooth=True)
    p.shape(ctx, jacket, "white", line=5, shade=0.15)
    p.shape(ctx, p.rrect(cx - 66, 330, 132, 150, 26), "red", line=4.5, shade=0.2)
    p.shape(ctx, p.rrect(cx - 40, 370, 80, 40, 12), p.lighter("red", 0.2), line=3.5)
    for y in (300, 330):
        p.shape(ctx, p.circle(cx - 30, y, 6), "red", line=2.5)
    p.shape(ctx, p.poly([(cx - 46, 262), (cx, 300), (cx + 46, 262)]), "yellow", line=4)
    # arms: one waves, one holds a slice
    p.line(ctx, [(cx + 86, 300), (cx + 150, 230), (cx + 160, 150)], p.OUTLINE, 44)
    p.line(ctx, [(cx + 86, 300), (cx + 150, 230), (cx + 160, 150)], "white", 34)
    p.shape(ctx, p.circle(cx + 160, 134, 26), "skin", line=4.5)
    for a in (-0.9, -0.4, 0.1):
        p.line(ctx, [(cx + 160 + math.cos(a - 1.2) * 22, 134 + math.sin(a - 1.2) * 22),
                     (cx + 160 + math.cos(a - 1.2) * 40, 134 + math.sin(a - 1.2) * 40)],
               "white", 4, 0.8)
    p.line(ctx, [(cx - 86, 300), (cx - 120, 380), (cx - 60, 410)], p.OUTLINE, 44)
    p.line(ctx, [(cx - 86, 300), (cx - 120, 380), (cx - 60, 410)], "white", 34)
    slice_ = p.poly([(cx - 110, 340), (cx + 10, 360), (cx - 60, 460)], smooth=False)
    p.shape(ctx, slice_, "cheese", line=4.5)
    p.shape(ctx, p.poly([(cx - 114, 336), (cx + 14, 358), (cx + 8, 372), (cx - 112, 352)],
                        smooth=True), "crust", line=4)
    for x, y in ((cx - 60, 380), (cx - 36, 404), (cx - 66, 422)):
        p.shape(ctx, p.circle(x, y, 9), "red", line=3)
    p.shape(ctx, p.circle(cx - 40, 410, 24), "skin", line=4.5)
    # head
    p.shape(ctx, p.circle(cx - 92, 186, 18), "skin", line=4.5)
    p.shape(ctx, p.circle(cx + 92, 186, 18), "skin", line=4.5)
    p.shape(ctx, p.ellipse(cx, 180, 94, 90), "skin", line=5, shade=0.12, shine=0.2)
    for dx in (-38, 38):
        p.shape(ctx, p.ellipse(cx + dx, 176, 15, 19), p.OUTLINE, line=0, shade=0, shine=0)
        p.flat(ctx, p.circle(cx + dx + 5, 168, 6), "white")
        p.flat(ctx, p.circle(cx + dx - 5, 184, 3), "white")
        p.flat(ctx, p.ellipse(cx + dx * 1.55, 212, 17, 11), "pink", 0.75)
    p.shape(ctx, p.ellipse(cx, 200, 12, 9), p.darker("skin", 0.12), line=3.5)
    smile = lambda c: (c.move_to(cx - 34, 222), c.curve_to(cx - 22, 262, cx + 22, 262,
                                                         cx + 34, 222), c.close_path())
    p.shape(ctx, smile, "#b03a3a", line=4.5, shade=0, shine=0)
    p.flat(ctx, p.ellipse(cx, 244, 14, 7), "pink")
    # moustache and hat
    for side in (-1, 1):
        p.shape(ctx, p.ellipse(cx + side * 20, 214, 22, 9, side * 0.25), "brown", line=3.5)
    p.shape(ctx, p.rrect(cx - 72, 92, 144, 42, 10), "white", line=5, shade=0.15)
    puff = p.group(p.circle(cx - 52, 70, 40), p.circle(cx, 44, 48), p.circle(cx + 52, 70, 40))
    p.shape(ctx, puff, "white", line=5, shade=0.12)
    p.flat(ctx, p.rrect(cx - 68, 88, 136, 20, 6), "white")
    p.line(ctx, [(cx - 74, 96), (cx + 74, 96)], "grey", 3, 0.6)


@picture("mainscreen_charector.png")
def character(ctx, w, h, name, lib):
    cook(ctx, w, h)


@picture("levelscreen_title.png")
def choice_heading(ctx, w, h, name, lib):
    ribbon = p.poly([(10, 36), (w - 10, 36), (w - 40, 70), (w - 10, 104), (10, 104), (40, 70)])
    p.shape(ctx, ribbon, "red", line=5, shade=0.2)
    p.shape(ctx, p.rrect(60, 14, w - 120, 96, 30), "orange", line=5, shine=0.3)
    for i, x in enumerate((120, w / 2, w - 120)):
        slice_ = p.poly([(x - 34, 34), (x + 34, 34), (x, 98)], smooth=False)
        p.shape(ctx, slice_, "cheese", line=4)
        p.shape(ctx, p.rrect(x - 38, 26, 76, 16, 8), "crust", line=3.5)
        for dx, dy in ((-12, 52), (10, 60), (0, 78)):
            p.shape(ctx, p.circle(x + dx, dy, 6), "red", line=2.5)
    p.sparkle(ctx, 190, 40, 10, "white")
    p.sparkle(ctx, w - 190, 88, 10, "white")


def choice_card(pizza, colour):
    def draw(ctx, w, h, name, lib):
        p.shape(ctx, p.rrect(6, 10, w - 12, h - 14, 40), p.darker(colour, 0.3), line=0,
                shade=0, shine=0)
        p.shape(ctx, p.rrect(6, 4, w - 12, h - 14, 40), colour, line=5, shine=0.3)
        p.shape(ctx, p.ellipse(w / 2, h / 2 - 2, 138, 126), "white", line=4, shade=0.12)
        p.stroke(ctx, p.ellipse(w / 2, h / 2 - 2, 124, 112), p.lighter("sky", 0.2), 4)
        pie = whole_pizza(lib, pizza)
        k = 0.56
        p.paste(ctx, pie, w / 2 - pie.get_width() * k / 2, h / 2 - 2 - pie.get_height() * k / 2,
                k, k)
    return draw


for _n, _colour in ((1, "yellow"), (2, "green"), (3, "sky"), (4, "pink")):
    picture("levelscreen_level_%d.png" % _n)(choice_card(_n, _colour))

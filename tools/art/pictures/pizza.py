"""The pizza: base, sauce, cheese, the eight toppings, and the pizzas composed from them.

Every pizza picture elsewhere (choice cards, the oven's big and small pizzas) is composed
from these same layer pictures, so the pizza a child made is the one it bakes.
"""
import math

import paint as p
from registry import SIZES, picture

# the layers are drawn centred 12 points above the base's centre (and 1 to the right)
BASE = "L4_pizza_bun.png"
LAYER_OFFSET = (1, -12)

RECIPES = {
    1: [("green_chili", "pizza_01_green_chili_01.png"), ("paneer", "pizza_01_panir_02.png"),
        ("red_chili", "pizza_01_red_chili_03.png")],
    2: [("olive", "pizza_02_drax_04.png"), ("green_chili", "pizza_02_gren_chili_01.png"),
        ("mushroom", "pizza_02_masrum_02.png"), ("tomato", "pizza_02_tomato_03.png")],
    3: [("olive", "pizza_03_drax_05.png"), ("corn", "pizza_03_corn_03.png"),
        ("green_chili", "pizza_03_green_chili_04.png"), ("onion", "pizza_03_onian_01.png"),
        ("tomato", "pizza_03_tomato_02.png")],
    4: [("green_chili", "pizza_04_green_chili_01.png"), ("onion", "pizza_04_onion_03.png"),
        ("paneer", "pizza_04_panir_02.png"), ("tomato", "pizza_04_tomato_04.png")],
}


# ---- one piece of each topping, centred on (x, y), size s --------------------------------

def ring(ctx, x, y, s, a, fill, hole, squash=0.8):
    p.shape(ctx, p.ellipse(x, y, s, s * squash, a), fill, line=3, shade=0.2)
    p.shape(ctx, p.ellipse(x, y, s * 0.55, s * 0.55 * squash, a), hole, line=2.5, shade=0,
            shine=0)


def green_chili(ctx, x, y, s, a):
    ring(ctx, x, y, s, a, "green", p.lighter("mint", 0.3))
    p.flat(ctx, p.circle(x + s * 0.2, y - s * 0.1, s * 0.12), "white", 0.9)


def red_chili(ctx, x, y, s, a):
    ring(ctx, x, y, s, a, "red", p.lighter("pink", 0.3))
    p.flat(ctx, p.circle(x - s * 0.15, y + s * 0.1, s * 0.12), "yellow")


def olive(ctx, x, y, s, a):
    ring(ctx, x, y, s * 0.85, a, "olive", p.mix("olive", "red", 0.35), squash=0.9)
    p.shine(ctx, x - s * 0.4, y - s * 0.4, s * 0.14, s * 0.08, -0.6, 0.5)


def paneer(ctx, x, y, s, a):
    pts = [(x + math.cos(a + k * math.pi / 2 + math.pi / 4) * s * 0.95,
            y + math.sin(a + k * math.pi / 2 + math.pi / 4) * s * 0.95) for k in range(4)]
    p.shape(ctx, p.poly(pts, smooth=False), "paper", line=3, shade=0.2)
    p.flat(ctx, p.circle(x - s * 0.2, y - s * 0.2, s * 0.12), "crust", 0.6)


def mushroom(ctx, x, y, s, a):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(a)
    cap = lambda c: (c.new_sub_path(), c.arc(0, 0, s, math.pi, 2 * math.pi),
                     c.curve_to(s, s * 0.3, -s, s * 0.3, -s, 0))
    p.shape(ctx, cap, "#e8d2b0", line=3, shade=0.2)
    p.shape(ctx, p.rrect(-s * 0.3, s * 0.05, s * 0.6, s * 0.85, s * 0.2), "#f3e4c8", line=3)
    p.line(ctx, [(-s * 0.6, -s * 0.1), (s * 0.6, -s * 0.1)], "#b89570", 2)
    ctx.restore()


def tomato(ctx, x, y, s, a):
    p.shape(ctx, p.circle(x, y, s), "tomato", line=3, shade=0.2)
    p.flat(ctx, p.circle(x, y, s * 0.72), p.lighter("tomato", 0.25))
    for k in range(5):
        ang = a + k * 2 * math.pi / 5
        p.flat(ctx, p.ellipse(x + math.cos(ang) * s * 0.42, y + math.sin(ang) * s * 0.42,
                              s * 0.14, s * 0.09, ang), "yellow")
    p.flat(ctx, p.circle(x, y, s * 0.12), p.lighter("tomato", 0.5))


def corn(ctx, x, y, s, a):
    for dx, dy in ((0, 0), (s * 0.7, s * 0.3), (-s * 0.5, s * 0.55)):
        p.shape(ctx, p.ellipse(x + dx, y + dy, s * 0.45, s * 0.38, a), "yellow", line=2.5,
                shine=0.35)


def onion(ctx, x, y, s, a):
    for r in (1.0, 0.66):
        ctx.new_path()
        ctx.arc(x, y, s * r, a, a + math.pi * 1.3)
        for width, colour in ((9, p.OUTLINE), (5, p.rgb("purple"))):
            ctx.set_line_width(width * s / 20)
            p.set_colour(ctx, colour)
            ctx.stroke_preserve()
        ctx.new_path()


PIECES = {"green_chili": green_chili, "red_chili": red_chili, "olive": olive,
          "paneer": paneer, "mushroom": mushroom, "tomato": tomato, "corn": corn,
          "onion": onion}
PIECE_SIZE = {"green_chili": 22, "red_chili": 22, "olive": 19, "paneer": 17, "mushroom": 23,
              "tomato": 25, "corn": 13, "onion": 23}


def spots(count, rx, ry, seed):
    """Evenly spread points in an ellipse (sunflower pattern), nudged deterministically."""
    rnd = p.rand(seed)
    golden = math.pi * (3 - math.sqrt(5))
    out = []
    for i in range(count):
        r = math.sqrt((i + 0.6) / count)
        a = i * golden + seed
        out.append((math.cos(a) * r * rx + rnd(-6, 6), math.sin(a) * r * ry + rnd(-6, 6),
                    rnd(0, 2 * math.pi)))
    return out


def topping_picture(pizza, index):
    """Pizza `pizza`'s topping number `index`: every n-th spot of the pizza's own spread,
    so the pizza's toppings interleave instead of piling up."""
    kinds = RECIPES[pizza]
    per_kind = {3: 7, 4: 6, 5: 5}[len(kinds)]
    all_spots = spots(per_kind * len(kinds), 124, 110, pizza * 7 + 3)
    order = [k for k in range(len(kinds)) for _ in range(per_kind)]
    shuffle = p.rand(pizza * 31 + 5)
    for i in range(len(order) - 1, 0, -1):  # a fixed shuffle, so neighbours differ
        j = int(shuffle() * (i + 1))
        order[i], order[j] = order[j], order[i]
    mine = [s for s, k in zip(all_spots, order) if k == index]
    kind = kinds[index][0]

    def draw(ctx, w, h, name, lib):
        for x, y, a in mine:
            PIECES[kind](ctx, w / 2 + x, h / 2 + y, PIECE_SIZE[kind], a)
    return draw


for _n, _kinds in RECIPES.items():
    for _i, (_kind, _file) in enumerate(_kinds):
        picture(_file)(topping_picture(_n, _i))


# ---- base, sauce, cheese -----------------------------------------------------------------

@picture(BASE)
def pizza_base(ctx, w, h, name, lib):
    cx, cy = w / 2 + LAYER_OFFSET[0], h / 2 + LAYER_OFFSET[1]
    p.shape(ctx, p.ellipse(cx, cy + 22, 204, 188), p.darker("crust", 0.2), shade=0.3)
    p.shape(ctx, p.ellipse(cx, cy, 204, 188), "crust", shade=0.15, shine=0.3)
    p.shape(ctx, p.ellipse(cx, cy + 2, 182, 168), "dough", line=2.5, shade=0.05, shine=0.1)
    rnd = p.rand(11)
    for _ in range(26):  # little baking bubbles on the crust
        a = rnd(0, 2 * math.pi)
        p.flat(ctx, p.ellipse(cx + math.cos(a) * 194, cy + math.sin(a) * 178, 5, 3, a),
               p.lighter("crust", 0.4), 0.8)


@picture("L4_mixup.png")
def pizza_sauce(ctx, w, h, name, lib):
    p.shape(ctx, p.blob_path(w / 2, h / 2, 166, 28, 0.05, 4, squash=0.93), "tomato",
            line=3, shade=0.15, shine=0.25)
    rnd = p.rand(5)
    for _ in range(14):
        x, y = rnd(-120, 120), rnd(-110, 110)
        if (x / 130) ** 2 + (y / 120) ** 2 < 1:
            p.flat(ctx, p.ellipse(w / 2 + x, h / 2 + y, 10, 5, rnd(0, 3)),
                   p.lighter("tomato", 0.35), 0.8)


@picture("L4_cheese.png")
def pizza_cheese(ctx, w, h, name, lib):
    p.flat(ctx, p.blob_path(w / 2, h / 2, 152, 24, 0.1, 9, squash=0.93), "cheese", 0.55)
    rnd = p.rand(17)
    for _ in range(240):
        r, a = math.sqrt(rnd()) * 150, rnd(0, 2 * math.pi)
        x, y = w / 2 + math.cos(a) * r, h / 2 + math.sin(a) * r * 0.93
        ang = rnd(0, math.pi)
        dx, dy = math.cos(ang) * 9, math.sin(ang) * 9
        p.line(ctx, [(x - dx, y - dy), (x + dx, y + dy)], p.darker("cheese", 0.25), 7)
        p.line(ctx, [(x - dx, y - dy), (x + dx, y + dy)], "cheese", 4.5)


# ---- whole pizzas ------------------------------------------------------------------------

def whole_pizza(lib, pizza):
    """The pizza as stage 4 leaves it, on the base's canvas."""
    w, h = SIZES[BASE]
    surface, ctx = p.canvas(w, h)
    p.paste(ctx, lib.get(BASE), 0, 0)
    cx, cy = w / 2 + LAYER_OFFSET[0], h / 2 + LAYER_OFFSET[1]
    for layer in ["L4_mixup.png", "L4_cheese.png"] + [f for _, f in RECIPES[pizza]]:
        lw, lh = SIZES[layer]
        p.paste(ctx, lib.get(layer), cx - lw / 2, cy - lh / 2)
    return surface


def composed(pizza):
    def draw(ctx, w, h, name, lib):
        bw, bh = SIZES[BASE]
        p.paste(ctx, whole_pizza(lib, pizza), 0, 0, w / bw, h / bh)
    return draw


for _n in RECIPES:
    picture("L5_big_pizza_%d.png" % _n)(composed(_n))
    picture("L5_pizza%d.png" % _n)(composed(_n))

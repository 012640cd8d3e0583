"""Topping stage: the mixture bowl, the cheese block and grater, the topping bowls."""
import paint as p
from registry import picture
from pictures.pizza import PIECES, PIECE_SIZE

DESK_TOPPINGS = {
    "L4_black_olives.png": ("olive", "sky"), "L4_corn.png": ("corn", "blue"),
    "L4_green_peppers.png": ("green_chili", "pink"), "L4_mushrooms.png": ("mushroom", "teal"),
    "L4_onion.png": ("onion", "yellow"), "L4_paneer.png": ("paneer", "orange"),
    "L4_red_peppers.png": ("red_chili", "mint"), "L4_tomato.png": ("tomato", "purple"),
}


def small_bowl(ctx, cx, top, rx, depth, colour, inside):
    """A bowl seen from the front; `inside` draws what lies in it (clipped to the opening)."""
    body = lambda c: (c.move_to(cx - rx, top), c.curve_to(cx - rx, top + depth * 1.2,
                      cx + rx, top + depth * 1.2, cx + rx, top), c.close_path())
    p.shape(ctx, p.ellipse(cx, top, rx, rx * 0.3), p.darker(colour, 0.35), line=4, shade=0)
    inside()
    p.shape(ctx, body, colour, line=4, shade=0.25, shine=0.2)
    p.line(ctx, [(cx - rx * 0.6, top + depth * 0.45), (cx + rx * 0.6, top + depth * 0.45)],
           p.lighter(colour, 0.5), 5)


def topping_bowl(kind, colour):
    def draw(ctx, w, h, name, lib):
        rnd = p.rand(len(name))
        size = PIECE_SIZE[kind] * 0.95

        def heap():
            for i in range(9):
                x = w / 2 + (i % 3 - 1) * size * 1.5 + rnd(-5, 5)
                y = 70 - (i // 3) * size * 0.9 + rnd(-4, 4)
                PIECES[kind](ctx, x, y, size, rnd(0, 6.28))
        small_bowl(ctx, w / 2, 82, w / 2 - 8, 50, colour, heap)
    return draw


for _file, (_kind, _colour) in DESK_TOPPINGS.items():
    picture(_file)(topping_bowl(_kind, _colour))


def sauce_in(ctx, cx, cy, rx, ry):
    p.shape(ctx, p.ellipse(cx, cy, rx, ry), "tomato", line=3, shade=0.1, shine=0.3)
    p.shine(ctx, cx - rx * 0.4, cy - ry * 0.2, rx * 0.2, ry * 0.25, -0.3, 0.45)


@picture("L4_mix01.png")
def mixture_desk(ctx, w, h, name, lib):
    small_bowl(ctx, w / 2, 62, w / 2 - 10, 78, "sky",
               lambda: sauce_in(ctx, w / 2, 64, w / 2 - 24, 16))
    p.line(ctx, [(w / 2 + 30, 60), (w - 20, 6)], p.OUTLINE, 16)   # a spoon in the sauce
    p.line(ctx, [(w / 2 + 30, 60), (w - 20, 6)], "wood", 9)


@picture("L4_mix02.png")
def mixture_tool(ctx, w, h, name, lib):
    # tipped to the left: its lip is at (22, 100), where the mixture probe is
    lip = (22, 100)
    p.shape(ctx, p.blob_path(lip[0] + 4, lip[1] + 30, 16, 10, 0.15, 3, squash=1.6), "tomato",
            line=3)
    ctx.save()
    ctx.translate(150, 86)
    ctx.rotate(-0.45)
    small_bowl(ctx, 0, 0, 124, 100, "sky", lambda: sauce_in(ctx, -20, 2, 100, 24))
    ctx.restore()
    p.shape(ctx, p.ellipse(lip[0] + 8, lip[1] + 4, 14, 9, -0.4), "tomato", line=3)


def cheese_block(ctx, cx, cy, bw, bh):
    top = bh * 0.35
    front = p.rrect(cx - bw / 2, cy - bh / 2 + top, bw, bh - top, 10)
    p.shape(ctx, p.poly([(cx - bw / 2 + 4, cy - bh / 2 + top + 6), (cx - bw / 2 + bw * 0.25,
                          cy - bh / 2), (cx + bw / 2, cy - bh / 2),
                         (cx + bw / 2 - 4, cy - bh / 2 + top + 6)], smooth=False),
            p.lighter("cheese", 0.3), line=4)
    p.shape(ctx, front, "cheese", line=4, shade=0.2)
    rnd = p.rand(int(bw))
    for _ in range(max(3, int(bw / 28))):
        x = cx + rnd(-bw * 0.35, bw * 0.35)
        y = cy - bh / 2 + top + rnd(12, bh - top - 12)
        r = rnd(5, 10)
        p.shape(ctx, p.ellipse(x, y, r, r * 0.8), p.darker("cheese", 0.15), line=2.5, shade=0,
                shine=0)


@picture("L4_Cheese_01.png", "L4_Cheese_02.png", "L4_Cheese_03.png", "L4_Cheese_04.png")
def cheese(ctx, w, h, name, lib):
    k = {"1": 1.0, "2": 0.85, "3": 0.7, "4": 0.56}[name[-5]]
    cheese_block(ctx, w / 2, h / 2, (w - 16) * k, (h - 14) * k)


@picture("L4_cheese_Grater.png")
def grater(ctx, w, h, name, lib):
    handle = p.rrect(w / 2 - 28, 10, 56, 36, 16)
    p.stroke(ctx, handle, p.OUTLINE, 17)
    p.stroke(ctx, handle, "red", 9)
    p.shape(ctx, p.poly([(w / 2 - 46, 36), (w / 2 + 46, 36), (w - 8, h - 8), (8, h - 8)],
                        smooth=False), "metal", line=4.5, shade=0.25, shine=0.35)
    for row in range(9):
        y = 62 + row * 17
        half = 38 + row * 3.5
        for col in range(-3, 4):
            x = w / 2 + col * half / 3.4
            p.shape(ctx, p.ellipse(x, y, 4.5, 3), "metal_dark", line=1.5, shade=0, shine=0)
    p.line(ctx, [(w / 2 - 30, 50), (24, h - 20)], "white", 4, 0.6)
